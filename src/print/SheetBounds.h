#pragma once

#include "formats/SheetFormat.h"

#include <QString>

namespace quillet {

// No label stock comes near this many labels on one sheet.
inline constexpr qint64 kMaxLabelsPerSheet = 10000;

// The rows and columns of a layout that a run visits on paper of a given size. Rows and
// columns that start past the paper's far edge are never visited (nothing of them could
// be seen, and a layout may declare 32767 of each); refusal says why a layout that
// makes no sense is not printed at all.
struct VisitedLayout {
    int rows = 0;
    int columns = 0;
    QString refusal;
};

// Margins as the layout gives them, from the paper's corner.
VisitedLayout visitedLayout(const SheetFormat &sheet, double paperWidth, double paperHeight);

} // namespace quillet
