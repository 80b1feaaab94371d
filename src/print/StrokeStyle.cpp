/*
 * Draws hatch fills as clipped lines and stretches the dashes of thin pens, with sizes converted
 * from twips to device units. Hatching collects its lines over the bounding box of the shape and
 * lets the clip cut them to the outline. Both functions do nothing for styles they do not handle.
 */
#include "print/StrokeStyle.h"

#include <QList>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// More hatch lines than this across one shape cannot be told apart anyway.
constexpr double kMostHatchLines = 100000;

// Dash and gap lengths alternate, counted in pen widths; an empty list means the pen is not one to
// change.
QList<qreal> basePattern(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return {4, 2};
    case Qt::DotLine: return {1, 2};
    case Qt::DashDotLine: return {4, 2, 1, 2};
    case Qt::DashDotDotLine: return {4, 2, 1, 2, 1, 2};
    default: return {};
    }
}

} // namespace

bool isHatchFill(int fillStyle)
{
    return fillStyle >= 2 && fillStyle <= 7;
}

void paintHatch(QPainter &painter, const QPainterPath &area, int fillStyle, const QColor &color,
                double devicePerTwip)
{
    if (!isHatchFill(fillStyle))
        return;
    const QRectF bounds = area.boundingRect();
    const double pitch = kHatchPitchTwips * devicePerTwip;
    // Width plus height is the distance a diagonal's c sweeps, so this bounds the line count of
    // each direction before any list is built.
    if (bounds.isEmpty() || !(pitch > 0) || (bounds.width() + bounds.height()) / pitch > kMostHatchLines)
        return;
    const bool horizontal = fillStyle == 2 || fillStyle == 6;
    const bool vertical = fillStyle == 3 || fillStyle == 6;
    const bool upward = fillStyle == 4 || fillStyle == 7;
    const bool downward = fillStyle == 5 || fillStyle == 7;
    const double left = bounds.left(), right = bounds.right();
    const double top = bounds.top(), bottom = bounds.bottom();
    // Lines stand on the device's own grid of pitches, so neighbouring shapes line up.
    const auto from = [pitch](double value) { return std::ceil(value / pitch) * pitch; };

    QVector<QLineF> lines;
    if (horizontal)
        for (double y = from(top); y <= bottom; y += pitch)
            lines.append(QLineF(left, y, right, y));
    if (vertical)
        for (double x = from(left); x <= right; x += pitch)
            lines.append(QLineF(x, top, x, bottom));
    // For a box from (0,0) to (240,120) with pitch 120, c runs from 0 to 360; c = 120 gives the
    // line from (0,120) to (120,0). Ends may lie outside the box, where the clip removes them.
    if (upward)   // "/": x + y = c
        for (double c = from(left + top); c <= right + bottom; c += pitch)
            lines.append(QLineF(c - bottom, bottom, c - top, top));
    if (downward) // "\": x - y = c
        for (double c = from(left - bottom); c <= right - top; c += pitch)
            lines.append(QLineF(c + top, top, c + bottom, bottom));

    painter.save();
    // Intersecting keeps a clip the caller has already set in force.
    painter.setClipPath(area, Qt::IntersectClip);
    // Never thinner than one device unit, so lines do not fade at low resolution.
    QPen pen(color, std::max(kHatchLineTwips * devicePerTwip, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(lines);
    painter.restore();
}

void applyDashes(QPen &pen, double devicePerTwip)
{
    const QList<qreal> pattern = basePattern(pen.style());
    if (pattern.isEmpty())
        return;
    pen.setCapStyle(Qt::FlatCap);
    const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    // QPen multiplies the pattern by its width, hence the division below. At one unit per twip, a
    // pen 5 wide has unit 15, so {4, 2} becomes {12, 6}: dashes of 60 and gaps of 30.
    const double unit = std::max(width, kDashUnitTwips * devicePerTwip);
    QList<qreal> scaled;
    for (const qreal length : pattern)
        scaled.append(length * unit / width);
    // This changes the style to Qt::CustomDashLine, for which basePattern is empty, so a second
    // call leaves the pen as it is.
    pen.setDashPattern(scaled);
}

} // namespace quillet
