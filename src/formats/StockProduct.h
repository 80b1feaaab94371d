#pragma once

#include "formats/SheetFormat.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillet {

enum class StockShape { Rectangle, Round, Ellipse, Cd };

// One grid of labels on a product's sheet, lengths in twips.
struct StockLayout {
    int columns = 1;
    int rows = 1;
    double left = 0;
    double top = 0;
    double columnPitch = 0;   // from one column's left edge to the next one's
    double rowPitch = 0;
    int count() const { return columns * rows; }
    bool operator==(const StockLayout &) const = default;
};

// One label product of the catalogue: a brand's part number, its sheet and its labels.
struct StockProduct {
    QString brand;
    QString part;
    QString description;
    QString paperId;          // the catalogue's paper name ("US-Letter", "A4", "Other")
    QString paperName;        // as shown ("US Letter", "A4", "3 × 5 in")
    QSizeF paper;             // twips; empty when the paper is not known
    StockShape shape = StockShape::Rectangle;
    double labelWidth = 0;    // twips; for round, oval and CD labels the bounding box
    double labelHeight = 0;
    int shapeCount = 1;       // label shapes the product defines; the first is used
    bool inches = true;       // the product is measured in inches
    std::vector<StockLayout> layouts;
    QString equivalentOf;     // the part this one is the same stock as, if any
    QString sourceFile;

    QString name() const { return brand + u' ' + part; }

    // Labels on the whole sheet, and the ones the layout model uses (the first layout).
    int labelsPerSheet() const;
    int labelsUsed() const;

    // The sheet layout holds the product exactly: one rectangular label shape in one
    // grid. Otherwise approximation() says what is used instead.
    bool exact() const;
    QString approximation() const;

    QString labelSizeText() const;        // "2.625 × 1 in", "63.5 × 38.1 mm"
    QString shapeText() const;            // "Rectangular", "Round", "Oval", "CD/DVD"

    // The layout the program uses for this product, and the Form Editor's caption.
    SheetFormat sheetFormat() const;
    QString editorCaption() const;

    // Sets a sheet to this product's layout as a standard format does: the crop-mark
    // choice stays the user's.
    void applyTo(SheetFormat &sheet) const;
};

// A length in twips as the product's unit shows it: at most three decimals, no
// trailing zeros ("2.625", "63.5").
QString stockLengthText(double twips, bool inches);

} // namespace quillet
