#pragma once

#include <QPointF>
#include <optional>

namespace quillet {

// The character picker's grid: codes 161 to 255, ten to a row, in cells of 300 × 300
// twips, the first column 120 twips from the left edge.
constexpr int kFirstPickedCode = 161;
constexpr int kLastPickedCode = 255;
constexpr int kPickerColumns = 10;
constexpr double kPickerCellTwips = 300;
constexpr double kPickerMarginTwips = 120;

// Where the character with a code is drawn (its top-left corner, in twips).
QPointF characterPlace(int code);

// The code a press at (x, y) twips picks: the left margin counts as the first column;
// the right margin, the "(none)" entry and the empty cells after it pick nothing.
std::optional<int> pickedCharacterCode(QPointF twips);

} // namespace quillet
