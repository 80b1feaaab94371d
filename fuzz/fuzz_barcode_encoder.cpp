// The bar-code encoder with the data a merge field can bring: the first byte picks the
// symbology, the second its options (QR level, text line, whether the data is read as
// UTF-8 or Latin-1, whether the symbol is made again), the next four the object's box in twips, the rest is the data.
// A symbol that encodes must lie inside its box with modules of whole printer dots;
// a refused one carries its message and no shapes; the same input gives the same symbol.
#include "FuzzSupport.h"

#include "print/BarcodeEncoder.h"

#include <cmath>
#include <cstdlib>

using namespace quillet;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    fuzz::ensureGuiApplication();   // the text line is measured with the font's metrics
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const std::vector<SymbologyInfo> &table = symbologies();
    const SymbologyInfo &info = table[data[0] % table.size()];
    BarcodeSpec spec;
    spec.symbology = info.symbology;
    spec.errorCorrection = QrErrorCorrection(data[1] & 3);
    spec.humanReadable = (data[1] & 4) == 0;
    // Boxes from nothing to about 14 inches: the sizes a design's objects take.
    const QSizeF box((data[2] | data[3] << 8) % 20000, (data[4] | data[5] << 8) % 20000);
    const QByteArray bytes = fuzz::bytesOf(data + 6, size - 6);
    const QString text = (data[1] & 8) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);

    const BarcodeSymbol symbol = encodeBarcode(spec, text, box);
    if (!symbol.ok()) {
        check(symbol.marks.empty());
        return 0;
    }
    if (!symbol.marks.empty()) {
        const double dots = symbol.module / kSymbolDotTwips;
        check(symbol.module >= 2 * kSymbolDotTwips - 1e-9);
        check(std::abs(dots - std::round(dots)) < 1e-6);
        const double slack = 0.01;
        if (info.shape != SymbolShape::Postal) {
            check(symbol.size.width() <= box.width() + slack);
            check(symbol.size.height() <= box.height() + slack);
        }
        for (const SymbolMark &mark : symbol.marks) {
            if (mark.kind != SymbolMark::Kind::Box)
                continue;
            check(mark.rect.width() > 0 && mark.rect.height() > 0);
            check(mark.rect.left() >= -slack && mark.rect.top() >= -slack);
            check(mark.rect.right() <= symbol.size.width() + slack);
            check(mark.rect.bottom() <= symbol.size.height() + slack);
        }
    }
    // A fresh encode (past the encoder's recent symbols) gives the same shapes; only
    // for some inputs, as it costs eight encodes more.
    if ((data[1] & 16) == 0)
        return 0;
    for (int other = 0; other < 8; ++other)
        (void)encodeBarcode(spec, text + QString::number(other), box);
    const BarcodeSymbol again = encodeBarcode(spec, text, box);
    check(again.marks == symbol.marks && again.size == symbol.size);
    return 0;
}
