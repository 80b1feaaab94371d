/*
 * Works out object sizes in twips from pixel counts, rounding and limiting each side it computes.
 */
#include "panels/ImageSizing.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

constexpr double kMaxTwips = 32767;

double clampTwips(double twips)
{
    return std::clamp(std::round(twips), 1.0, kMaxTwips);
}

} // namespace

double usableResolution(double statedDpi)
{
    // NaN is not less than 20, so the isfinite test is what catches it.
    if (!std::isfinite(statedDpi) || statedDpi < 20)
        return kAssumedImageDpi;
    return statedDpi;
}

QSizeF imageObjectSize(QSize pixels, double statedDpi, bool vector, QSizeF current)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return current;
    const double dpi = usableResolution(statedDpi);
    // At 400 dots per inch, 800 pixels are 2 inches, or 2880 twips.
    const double w = pixels.width() * 1440.0 / dpi;
    const double h = pixels.height() * 1440.0 / dpi;
    // The resolution cancels out in h / w: 200 x 100 pixels give 720 x 360 twips at any
    // resolution.
    if (vector)
        return QSizeF(720, clampTwips(720 * h / w));
    return QSizeF(clampTwips(w), clampTwips(h));
}

QSizeF reproportionedSize(QSizeF current, QSize pixels)
{
    // The negated comparison also turns away a NaN width.
    if (pixels.width() <= 0 || pixels.height() <= 0 || !(current.width() > 0))
        return current;
    return QSizeF(current.width(),
                  clampTwips(current.width() * pixels.height() / double(pixels.width())));
}

} // namespace quillet
