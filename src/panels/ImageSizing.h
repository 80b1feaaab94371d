#pragma once

#include <QSize>
#include <QSizeF>

namespace quillet {

// The resolution used when a file states none, or one no printer or screen has.
constexpr double kAssumedImageDpi = 400;

// The resolution an image is sized by: the file's own, or kAssumedImageDpi when the file
// states none or an absurd one (below 20 dots per inch, a fraction, not a number).
double usableResolution(double statedDpi);

// The size in twips a new image file gives its object: a raster image its natural size
// (pixels x 1440 / resolution), a vector image 720 twips wide in its own proportion.
// An image with no width or height keeps the current size; each side stays within
// 1 to 32767 twips.
QSizeF imageObjectSize(QSize pixels, double statedDpi, bool vector, QSizeF current);

// Re-proportion: the width stays and the height takes the image's proportion; nothing
// changes for an image with no width or height.
QSizeF reproportionedSize(QSizeF current, QSize pixels);

} // namespace quillet
