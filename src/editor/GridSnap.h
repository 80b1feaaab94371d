#pragma once

#include <optional>

namespace quillet {

// The small step of the arrow keys, in twips.
constexpr int kSmallNudgeTwips = 12;

// a \ b: both operands rounded to whole numbers (halves to even), the quotient with
// its fraction dropped (towards zero). Nothing when b rounds to 0.
std::optional<long long> wholeQuotient(double a, double b);

// A left or top edge snapped to the grid line at or before it. An edge of one grid
// size or less stays, so an object in the first cell is not pulled to 0. A grid of 0
// or less snaps nothing.
double snapEdge(double value, int gridSize);

// A line end snapped to the grid line at or before it, or to the next one when it lies
// within one fifth of the spacing before it. A grid of 0 or less snaps nothing.
double snapLineEnd(double value, int gridSize);

// The arrow keys' step: the grid size with Shift, Ctrl or Alt, else 12 twips. A grid
// of 0 or less gives the small step, so a large step never turns round.
int nudgeStep(int gridSize, bool large);

// A coordinate moved by one step in the direction (-1 or +1), landing on a whole
// multiple of the step (the quotient truncated towards zero).
double nudged(double value, int step, int direction);

} // namespace quillet
