#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

// How hatch fills and broken lines look, the same on the page and on the screen: the
// sizes are lengths on the paper (twips), so a device of any resolution draws them alike.
namespace quillet {

// A hatch line 1/96 inch wide every 1/12 inch (one pixel in eight on a 96 dpi screen).
inline constexpr double kHatchPitchTwips = 120;
inline constexpr double kHatchLineTwips = 15;
// Dashes and dots are counted in pen widths, but never in less than 1/96 inch, so the
// gaps of a thin line stay visible.
inline constexpr double kDashUnitTwips = 15;

// Fill styles 2 to 7: horizontal, vertical, upward and downward diagonal, cross, diagonal cross.
bool isHatchFill(int fillStyle);

// Hatches area (device units) in colour; devicePerTwip is the device's units per twip.
void paintHatch(QPainter &painter, const QPainterPath &area, int fillStyle, const QColor &color,
                double devicePerTwip);

// Gives a dashed, dotted, dash-dot or dash-dot-dot pen flat caps and dashes of at least
// the dash unit; other pens are left alone.
void applyDashes(QPen &pen, double devicePerTwip);

} // namespace quillet
