/*
 * Turns a catalogue product into what the rest of the program uses: display texts, label counts
 * and a SheetFormat. The sheet model takes one grid of rectangles, so sheetFormat() reads the
 * first layout and the label's width and height, and approximation() puts into words what that
 * leaves out. applyTo() and editorCaption() both build on sheetFormat(), so they follow the same
 * choice.
 */
#include "formats/StockProduct.h"

#include <QLocale>
#include <cmath>

namespace quillet {

namespace {

constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

} // namespace

QString stockLengthText(double twips, bool inches)
{
    const double value = inches ? twips / 1440.0 : twips / kTwipsPerMillimetre;
    QString text = QLocale::c().toString(std::round(value * 1000) / 1000, 'f', 3);
    // The three fixed decimals guarantee a point, so the loop stops there and zeros of the whole
    // part survive: 14400 twips in inches goes "10.000", "10.", "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative length rounds to minus zero and would show its sign.
    return text == u"-0" ? QStringLiteral("0") : text;
}

int StockProduct::labelsPerSheet() const
{
    int count = 0;
    for (const StockLayout &layout : layouts)
        count += layout.count();
    return count;
}

// Zero for a product without layouts, although sheetFormat() still gives that one a 1 by 1 grid.
int StockProduct::labelsUsed() const
{
    return layouts.empty() ? 0 : layouts.front().count();
}

bool StockProduct::exact() const
{
    return shape == StockShape::Rectangle && shapeCount == 1 && layouts.size() == 1;
}

QString StockProduct::shapeText() const
{
    switch (shape) {
    case StockShape::Round: return QStringLiteral("Round");
    case StockShape::Ellipse: return QStringLiteral("Oval");
    case StockShape::Cd: return QStringLiteral("CD/DVD");
    case StockShape::Rectangle: break;
    }
    return QStringLiteral("Rectangular");
}

QString StockProduct::labelSizeText() const
{
    return stockLengthText(labelWidth, inches) + QStringLiteral(" × ") + stockLengthText(labelHeight, inches)
           + (inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
}

QString StockProduct::approximation() const
{
    // Each limit that applies adds a clause, so round labels in two layouts give two, joined by a
    // semicolon.
    QStringList used;
    if (shape != StockShape::Rectangle)
        used << QStringLiteral("%1 labels: the card is their bounding rectangle, %2")
                    .arg(shapeText(), labelSizeText());
    if (layouts.size() > 1)
        used << QStringLiteral("%1 layouts on the sheet: the first is used, %2 of %3 labels")
                    .arg(layouts.size())
                    .arg(labelsUsed())
                    .arg(labelsPerSheet());
    if (shapeCount > 1)
        used << QStringLiteral("%1 label shapes on the sheet: the first is used").arg(shapeCount);
    return used.join(QStringLiteral("; "));
}

SheetFormat StockProduct::sheetFormat() const
{
    SheetFormat sheet;
    sheet.setUnit(inches);
    sheet.labelWidth = float(labelWidth);
    sheet.labelHeight = float(labelHeight);
    if (layouts.empty()) {
        sheet.rowCount = 1;
        sheet.columnCount = 1;
        return sheet;
    }
    const StockLayout &layout = layouts.front();
    sheet.sheetLeftMargin = float(layout.left);
    sheet.sheetTopMargin = float(layout.top);
    sheet.columnCount = qint16(layout.columns);
    sheet.rowCount = qint16(layout.rows);
    // A single column or row has no pitch to speak of; its gap is left at zero.
    sheet.columnGap = layout.columns > 1 ? float(layout.columnPitch - labelWidth) : 0.0f;
    sheet.rowGap = layout.rows > 1 ? float(layout.rowPitch - labelHeight) : 0.0f;
    return sheet;
}

void StockProduct::applyTo(SheetFormat &sheet) const
{
    // The assignment below replaces the whole sheet, so the crop marks are saved first.
    const int cropMarks = sheet.cropMarks;
    sheet = sheetFormat();
    sheet.cropMarks = cropMarks;
}

QString StockProduct::editorCaption() const
{
    const SheetFormat sheet = sheetFormat();
    QString caption = QStringLiteral("Form Editor (") + name();
    if (!description.isEmpty())
        caption += u' ' + description;
    caption += QStringLiteral(" %1, %2 c, %3 r)").arg(labelSizeText()).arg(sheet.columnCount).arg(sheet.rowCount);
    return caption;
}

} // namespace quillet
