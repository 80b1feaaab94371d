#pragma once

namespace quillet {

// The card's zoom bounds (1 is true size).
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 8.0;

// A zoom held within its bounds.
double boundedZoom(double zoom);
// The first step above (below) a zoom, or the bound when none is left. A zoom between
// steps (a fitted one) goes to the neighbouring step.
double zoomStepAbove(double zoom);
double zoomStepBelow(double zoom);
// The largest zoom at which a card fits a view, within the bounds; true size for an
// empty card or view.
double zoomToFit(double cardWidth, double cardHeight, double viewWidth, double viewHeight);

} // namespace quillet
