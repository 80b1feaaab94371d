#include "print/Code39.h"

#include <algorithm>
#include <array>

namespace quillet {

namespace {

// Widths in tenths of a twip so that the positions add up exactly (123 ends at 1353).
constexpr int kNarrowBar = 140;
constexpr int kWideBar = 430;
constexpr int kNarrowSpace = 236;
constexpr int kWideSpace = 526;
constexpr int kCharacterGap = 240;
constexpr double kBarHeight = 480;

struct Code39Char {
    char16_t code;
    const char *pattern; // bar, space, bar, ... nine elements; '1' wide, '0' narrow
};

constexpr std::array<Code39Char, 44> kTable = {{
    {u' ', "011000100"}, {u'$', "010101000"}, {u'%', "000101010"}, {u'*', "010010100"},
    {u'+', "010001010"}, {u'-', "010000101"}, {u'.', "110000100"}, {u'/', "010100010"},
    {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
    {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
    {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
    {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
    {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
    {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
    {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
    {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
    {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
}};

// Codes 0 to 4 share the table with its geometry constants (module, narrow, wide,
// height, gap); such a character draws the bars its constant's digits spell.
constexpr std::array<const char *, 5> kGeometrySlots = {"19.2", "1", "2.5", "480", "19.2"};

const char *patternOf(char16_t code)
{
    if (code < kGeometrySlots.size())
        return kGeometrySlots[code];
    for (const Code39Char &entry : kTable) {
        if (entry.code == code)
            return entry.pattern;
    }
    return nullptr;
}

} // namespace

QString code39UpperCase(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        c = c.toUpper();
    return upper;
}

BarPattern code39Bars(const QString &upperText, double maxWidth)
{
    BarPattern bars;
    if (upperText.trimmed().isEmpty())
        return bars;

    const QString symbol = u'*' + upperText + u'*';
    const qint64 limit = qint64(std::clamp(maxWidth, -1.0, kMaxSymbolTwips) * 10);
    qint64 x = 0; // tenths of a twip
    for (const QChar c : symbol) {
        if (x > limit)
            break;
        // Codes from 100 up have no place in the symbol table: the symbol ends there,
        // without its stop character.
        if (c.unicode() >= 100)
            break;
        // A character outside the table leaves a gap of one character advance.
        if (const char *pattern = patternOf(c.unicode())) {
            for (int j = 0; j < 9 && pattern[j] != '\0'; ++j) {
                // Only '1' (wide) and '0' (narrow) are elements; other digits draw nothing.
                if (pattern[j] != '1' && pattern[j] != '0')
                    continue;
                const bool wide = pattern[j] == '1';
                if (j % 2 == 0) {
                    const int width = wide ? kWideBar : kNarrowBar;
                    if (x > limit)
                        break;
                    bars.push_back({x / 10.0, 0, width / 10.0, kBarHeight});
                    x += width;
                } else {
                    x += wide ? kWideSpace : kNarrowSpace;
                }
            }
        }
        x += kCharacterGap;
    }
    return bars;
}

} // namespace quillet
