/*
 * Rounds card coordinates to grid lines and arrow-key steps by whole-number division through
 * wholeQuotient.
 */
#include "editor/GridSnap.h"

#include "model/NumberText.h"

#include <cmath>

namespace quillet {

std::optional<long long> wholeQuotient(double a, double b)
{
    const auto divisor = static_cast<long long>(roundHalfEven(b));
    if (divisor == 0)
        return std::nullopt;
    return static_cast<long long>(roundHalfEven(a)) / divisor;
}

double snapEdge(double value, int gridSize)
{
    if (gridSize <= 0 || value <= gridSize)
        return value;
    // With a grid of 180, 500 gives the quotient 2 and so 360.
    return double(*wholeQuotient(value, gridSize) * gridSize);
}

double snapLineEnd(double value, int gridSize)
{
    if (gridSize <= 0)
        return value;
    const double fifth = gridSize / 5.0;
    const long long remainder = static_cast<long long>(roundHalfEven(value)) % gridSize;
    // With a grid of 180 the fifth is 36: 324 becomes 360 and snaps there, 323 becomes 359 and
    // drops to 180.
    const double base = remainder > fifth ? value + fifth : value;
    return double(*wholeQuotient(base, gridSize) * gridSize);
}

int nudgeStep(int gridSize, bool large)
{
    return large && gridSize > 0 ? gridSize : kSmallNudgeTwips;
}

double nudged(double value, int step, int direction)
{
    // 25 with step 12 goes to 36 upwards and to 12 downwards.
    const auto quotient = wholeQuotient(value + direction * step, step);
    return quotient ? double(*quotient * step) : value;
}

} // namespace quillet
