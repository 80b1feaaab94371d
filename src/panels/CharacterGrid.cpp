/*
 * Maps character codes to grid cells and presses back to codes, using the same constants both ways
 * so that drawing and picking agree.
 */
#include "panels/CharacterGrid.h"

#include "model/NumberText.h"

namespace quillet {

QPointF characterPlace(int code)
{
    const int offset = code - kFirstPickedCode;
    // Code 255 has offset 94, so it sits in column 4 of row 9, at (1320, 2700).
    return {kPickerMarginTwips + kPickerCellTwips * (offset % kPickerColumns),
            kPickerCellTwips * (offset / kPickerColumns)};
}

std::optional<int> pickedCharacterCode(QPointF twips)
{
    if (twips.x() < 0 || twips.y() < 0)
        return std::nullopt;
    // Truncated towards zero, so a press in the left margin counts as the first column.
    const auto row = static_cast<long long>(roundHalfEven(twips.y())) / static_cast<long long>(kPickerCellTwips);
    const auto column =
        static_cast<long long>(roundHalfEven(twips.x()) - kPickerMarginTwips) / static_cast<long long>(kPickerCellTwips);
    // A press at x = 3120 gives column 10, which would otherwise pick the first code of the next
    // row.
    if (column >= kPickerColumns)
        return std::nullopt;
    const long long code = kFirstPickedCode + column + kPickerColumns * row;
    if (code > kLastPickedCode)
        return std::nullopt;
    return int(code);
}

} // namespace quillet
