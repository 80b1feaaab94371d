/*
 * Works out how many rows and columns of a layout start on the paper, or why the layout is
 * refused. Rows and columns are counted separately by the same helper, and the label limit is
 * applied to the product of what remains. A refused layout comes back with zero rows and columns.
 */
#include "print/SheetBounds.h"

#include <cmath>

namespace quillet {

namespace {

// How many of count labels, the first starting at first and each pitch further on,
// start before the paper's far edge.
qint64 startingOnPaper(double first, double pitch, int count, double paper)
{
    // Written as a negation so that a NaN margin also counts as off the paper.
    if (!(first < paper))
        return 0;
    if (!(pitch > 0))
        return count;   // every label starts where the first does, or before it
    // With paper 12240, first 240 and pitch 4000 this gives 3: labels start at 240, 4240 and 8240,
    // and one at 12240 would start on the edge. Comparing as double comes first, so a huge
    // quotient is never cast.
    const double fitting = std::ceil((paper - first) / pitch);
    return fitting >= count ? count : qint64(fitting);
}

} // namespace

VisitedLayout visitedLayout(const SheetFormat &sheet, double paperWidth, double paperHeight)
{
    VisitedLayout visited;
    const int rows = sheet.printedRows();
    const int columns = sheet.printedColumns();
    // A single label is exempt from the size test; qint64 keeps the product from overflowing.
    if (qint64(rows) * columns > 1 && (!(sheet.labelWidth >= 1) || !(sheet.labelHeight >= 1))) {
        visited.refusal = QStringLiteral("Nothing was printed: the labels are smaller than a twip "
                                         "(%1 by %2 twips).")
                              .arg(double(sheet.labelWidth))
                              .arg(double(sheet.labelHeight));
        return visited;
    }
    const qint64 visitedRows = startingOnPaper(sheet.sheetTopMargin, sheet.verticalPitch(), rows, paperHeight);
    const qint64 visitedColumns =
        startingOnPaper(sheet.sheetLeftMargin, sheet.horizontalPitch(), columns, paperWidth);
    if (visitedRows == 0 || visitedColumns == 0) {
        visited.refusal = QStringLiteral("Nothing was printed: no label of the layout starts on the paper.");
        return visited;
    }
    if (visitedRows * visitedColumns > kMaxLabelsPerSheet) {
        visited.refusal = QStringLiteral("Nothing was printed: %1 labels on one sheet are more than a "
                                         "sheet can hold (at most %2).")
                              .arg(visitedRows * visitedColumns)
                              .arg(kMaxLabelsPerSheet);
        return visited;
    }
    visited.rows = int(visitedRows);
    visited.columns = int(visitedColumns);
    return visited;
}

} // namespace quillet
