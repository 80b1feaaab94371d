#pragma once

#include "model/BarcodeTag.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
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

    bool ok() const { return error.isEmpty(); }
};

// The printer's dot at 300 dpi: modules are whole dots so that every bar prints crisp.
constexpr double kSymbolDotTwips = 4.8;

// The symbol for data in a box of the given size. Blank data gives an empty symbol with
// no error (nothing is printed, as for Code 39). Data the symbology cannot hold, or a
// symbol that does not fit the box with modules of at least two dots, gives an error
// such as "EAN-13 needs 12 or 13 digits.".
BarcodeSymbol encodeBarcode(const BarcodeSpec &spec, const QString &data, const QSizeF &box);

} // namespace quillet
