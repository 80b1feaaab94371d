/*
 * Holds zooms within bounds, walks an ascending step table in either direction and scales a card
 * to a view.
 */
#include "editor/ZoomSteps.h"

#include <algorithm>
#include <array>

namespace quillet {

namespace {

constexpr std::array<double, 13> kSteps = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1,   1.25,
                                           1.5,  2,       3,   4,       6,    8};
// Zooms this close count as the same step (a fitted zoom a hair under a step).
constexpr double kSame = 1e-6;

} // namespace

double boundedZoom(double zoom)
{
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double zoomStepAbove(double zoom)
{
    // With kSame, 0.4999999 counts as 0.5, so the answer is 2/3 and not a barely visible move to
    // 0.5.
    for (double step : kSteps)
        if (step > zoom + kSame)
            return step;
    return kMaxZoom;
}

double zoomStepBelow(double zoom)
{
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < zoom - kSame)
            return *it;
    return kMinZoom;
}

double zoomToFit(double cardWidth, double cardHeight, double viewWidth, double viewHeight)
{
    if (cardWidth <= 0 || cardHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return 1;
    // The smaller ratio fits both sides: 4000 by 2000 in 8000 by 3000 gives min(2, 1.5) = 1.5.
    return boundedZoom(std::min(viewWidth / cardWidth, viewHeight / cardHeight));
}

} // namespace quillet
