#include "editor/GridGeometry.h"

#include "formats/Units.h"
#include "model/NumberText.h"

#include <cmath>

namespace quillet {

namespace {

// A card read from a damaged file can be absurdly large; beyond this many lines the
// grid is unreadable anyway, and the loop must stay short.
constexpr long long kMaxLinesPerDirection = 20000;

long long lineCount(double extent, int gridSize)
{
    const double whole = roundHalfEven(extent);
    if (!std::isfinite(whole) || whole <= 0)
        return 0;
    const long long count = static_cast<long long>(std::floor(whole / gridSize));
    return std::min(count, kMaxLinesPerDirection);
}

QString numberText(long long value)
{
    return QStringLiteral(" ") + QString::number(value);
}

} // namespace

double rulerUnitFor(int gridSize)
{
    switch (gridSize) {
    case 180: case 360: case 720: return kTwipsPerInch;
    case 71: case 142: case 284: case 567: return kTwipsPerCentimetreGrid;
    default: return 0;
    }
}

GridGeometry gridGeometry(double cardWidth, double cardHeight, int gridSize)
{
    GridGeometry grid;
    grid.unitTwips = rulerUnitFor(gridSize);
    const double w = cardWidth;
    const double h = cardHeight;
    if (gridSize < kSmallestGrid) {
        grid.horizontalLines.push_back(QLineF(0, h, w, h));
        grid.verticalLines.push_back(QLineF(w, 0, w, h));
        return grid;
    }
    // The fractions of a centimetre are rounded to whole twips, so a unit is not always a
    // whole multiple of the step: every n-th line carries the number.
    const long long linesPerUnit =
        grid.unitTwips > 0 ? std::llround(grid.unitTwips / gridSize) : 0;
    const auto numbered = [&](long long k) { return linesPerUnit > 0 && k % linesPerUnit == 0; };
    const long long columns = lineCount(w, gridSize);
    for (long long k = 1; k <= columns; ++k) {
        const long long x = k * gridSize;
        if (numbered(k))
            grid.topNumbers.push_back({numberText(k / linesPerUnit), QPointF(x - 180, 0)});
        grid.verticalLines.push_back(QLineF(x, 0, x, h));
    }
    const long long rows = lineCount(h, gridSize);
    for (long long k = 1; k <= rows; ++k) {
        const long long y = k * gridSize;
        grid.horizontalLines.push_back(QLineF(0, y, w, y));
        if (numbered(k))
            grid.leftNumbers.push_back({numberText(k / linesPerUnit), QPointF(0, y - 180)});
    }
    // The card's right and bottom edges show even where the size is no whole number of
    // steps (a line within a twip of the edge already marks it).
    const auto marksEdge = [](const std::vector<QLineF> &lines, bool vertical, double edge) {
        return !lines.empty() && std::fabs((vertical ? lines.back().x1() : lines.back().y1()) - edge) < 1;
    };
    if (std::isfinite(w) && w > 0 && !marksEdge(grid.verticalLines, true, w))
        grid.verticalLines.push_back(QLineF(w, 0, w, h));
    if (std::isfinite(h) && h > 0 && !marksEdge(grid.horizontalLines, false, h))
        grid.horizontalLines.push_back(QLineF(0, h, w, h));
    return grid;
}

} // namespace quillet
