#pragma once

#include "model/BarcodeTag.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

// Turns a bar-code object's data into the filled shapes of its symbol, in twips from the
// object's top-left corner (y downwards). The symbol itself comes from libzint; this
// step only checks the data, sizes the symbol to the object's box and hands the shapes
// over. The printer and the design surface draw the same shapes.
namespace quillet {

struct SymbolMark {
    enum class Kind { Box, Text };
    Kind kind = Kind::Box;
    QRectF rect;           // Box: the filled rectangle; Text: from the line's top to its baseline
    QString text;          // Text: the human-readable characters
    double fontPoints = 0; // Text: the font size ("Arial") in points
    bool operator==(const SymbolMark &) const = default;
};

struct BarcodeSymbol {
    QString error;                 // why nothing can be printed; empty when encoded
    std::vector<SymbolMark> marks;
    QSizeF size;                   // the whole symbol, text line included
    double module = 0;             // the narrowest bar (one module), twips
    // The Box marks counted in modules, to whole thousandths, as the printer fills them
    // ("3 0 7 1", not "2.99999999 0 7 1"): worked out once a symbol, not once a label.
    std::vector<QRectF> cells;

    bool ok() const { return error.isEmpty(); }
};

// The printer's dot at 300 dpi: modules are whole dots so that every bar prints crisp.
constexpr double kSymbolDotTwips = 4.8;

// The symbol for data in a box of the given size. Blank data gives an empty symbol with
// no error (nothing is printed, as for Code 39). Data the symbology cannot hold, or a
// symbol that does not fit the box with modules of at least two dots, gives an error
// such as "EAN-13 needs 12 or 13 digits.".
BarcodeSymbol encodeBarcode(const BarcodeSpec &spec, const QString &data, const QSizeF &box);
// The same symbol as the encoder keeps it, without a copy of its shapes (a print run
// draws thousands).
std::shared_ptr<const BarcodeSymbol> sharedBarcode(const BarcodeSpec &spec, const QString &data,
                                                   const QSizeF &box);

// Hands this thread's encoder a symbol made elsewhere for the same spec, data and box
// (a print run's symbols encoded ahead on another thread); the next encodeBarcode of
// exactly those takes it instead of encoding again.
void rememberBarcode(const BarcodeSpec &spec, const QString &data, const QSizeF &box,
                     std::shared_ptr<const BarcodeSymbol> symbol);

// The same symbol, made again without looking among the recent ones or keeping it: for
// a thread that encodes every symbol once.
BarcodeSymbol encodeBarcodeAfresh(const BarcodeSpec &spec, const QString &data, const QSizeF &box);

// Lets this thread's encoder keep at least this many recent symbols (it keeps eight).
void keepRecentBarcodes(size_t count);

// How many symbols this thread's encoder has made itself (not found among its recent
// symbols or those handed to it).
qint64 barcodesEncodedOnThisThread();

// Whether the symbol carries a human-readable line (measured with the program's fonts).
bool symbolHasTextLine(const BarcodeSpec &spec);

} // namespace quillet
