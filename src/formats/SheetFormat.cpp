/*
 * Answers unit questions, places labels on the sheet in twips and compares two layouts apart from
 * their crop marks.
 */
#include "formats/SheetFormat.h"

#include "model/NumberText.h"

namespace quillet {

bool SheetFormat::inches() const
{
    return truthOf(inchFormat);
}

void SheetFormat::setUnit(bool inch)
{
    inchFormat = truthText(inch);
    metricFormat = truthText(!inch);
}

bool SheetFormat::sameStoredLayout(const SheetFormat &other) const
{
    SheetFormat withMarks = other;
    withMarks.cropMarks = cropMarks;
    return *this == withMarks;
}

QPointF SheetFormat::labelOrigin(int position) const
{
    const int columns = printedColumns();
    // Counting from 0 makes the division work: with 3 columns, position 5 is column 1, row 1.
    const int column = (position - 1) % columns;
    const int row = (position - 1) / columns;
    return {sheetLeftMargin + column * horizontalPitch(), sheetTopMargin + row * verticalPitch()};
}

} // namespace quillet
