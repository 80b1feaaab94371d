#include "print/SymbolCapacity.h"

#include "print/BarcodeEncoder.h"

#include <array>
#include <cmath>

namespace quillet {

namespace {

// Data codewords of versions 1 to 40 at the levels L, M, Q and H.
constexpr std::array<std::array<short, 4>, 40> kDataCodewords = {{
    {19, 16, 13, 9},         {34, 28, 22, 16},        {55, 44, 34, 26},        {80, 64, 48, 36},
    {108, 86, 62, 46},       {136, 108, 76, 60},      {156, 124, 88, 66},      {194, 154, 110, 86},
    {232, 182, 132, 100},    {274, 216, 154, 122},    {324, 254, 180, 140},    {370, 290, 206, 158},
    {428, 334, 244, 180},    {461, 365, 261, 197},    {523, 415, 295, 223},    {589, 453, 325, 253},
    {647, 507, 367, 283},    {721, 563, 397, 313},    {795, 627, 445, 341},    {861, 669, 485, 385},
    {932, 714, 512, 406},    {1006, 782, 568, 442},   {1094, 860, 614, 464},   {1174, 914, 664, 514},
    {1276, 1000, 718, 538},  {1370, 1062, 754, 596},  {1468, 1128, 808, 628},  {1531, 1193, 871, 661},
    {1631, 1267, 911, 701},  {1735, 1373, 985, 745},  {1843, 1455, 1033, 793}, {1955, 1541, 1115, 845},
    {2071, 1631, 1171, 901}, {2191, 1725, 1231, 961}, {2306, 1812, 1286, 986}, {2434, 1914, 1354, 1054},
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142}, {2812, 2216, 1582, 1222}, {2956, 2334, 1666, 1276},
}};

constexpr double kSmallestModule = 2 * kSymbolDotTwips;

bool allAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

int qrDataCodewords(int version, QrErrorCorrection level)
{
    if (version < 1 || version > 40)
        return 0;
    return kDataCodewords[size_t(version - 1)][size_t(level)];
}

int largestQrVersionInBox(const QSizeF &box)
{
    // The encoder lays the grid out in whole dots, as large as the box's shorter side allows.
    const double side = std::min(box.width(), box.height());
    for (int version = 40; version >= 1; --version) {
        const double module = std::floor(side / (17 + 4 * version) / kSymbolDotTwips + 1e-9) * kSymbolDotTwips;
        if (module >= kSmallestModule)
            return version;
    }
    return 0;
}

bool symbolSurelyEncodes(const BarcodeSpec &spec, const QString &data, const QSizeF &box)
{
    if (data.trimmed().isEmpty())
        return true;
    // Other characters are converted (Latin-1, Kanji, or UTF-8 under an ECI) before the
    // encoder counts them: those are encoded.
    if (spec.symbology != Symbology::QrCode || !allAscii(data))
        return false;
    const int version = largestQrVersionInBox(box);
    if (version == 0)
        return false;
    const qint64 characters = data.size();
    // One segment of bytes: its mode and count, 8 bits a character; the encoder's mix of
    // numeric and alphanumeric segments is no longer than that but for less than a bit a
    // segment, and a segment is never under three characters. A byte to spare besides.
    const qint64 countBits = version < 10 ? 8 : 16;
    const qint64 needed = 4 + countBits + 8 * characters + (characters + 2) / 3 + 8;
    return needed <= 8ll * qrDataCodewords(version, spec.errorCorrection);
}

} // namespace quillet
