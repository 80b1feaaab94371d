#pragma once

#include "model/DesignObjects.h"

#include <QPainter>
#include <QRectF>
#include <optional>

namespace quillet {

class ImageComponent;

// Card twips to surface pixels, one twip of the design being one twip of the screen.
struct SurfaceScale {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;

    QPointF toPixels(const QPointF &twips) const
    {
        return {twips.x() / twipsPerPixelX, twips.y() / twipsPerPixelY};
    }
    QRectF toPixels(const QRectF &twips) const
    {
        return {toPixels(twips.topLeft()), toPixels(twips.bottomRight())};
    }
    QPointF toTwips(const QPointF &pixels) const
    {
        return {pixels.x() * twipsPerPixelX, pixels.y() * twipsPerPixelY};
    }
};

// The rectangle a label takes on the card: its own size, or the size of its caption
// in its font when it sizes itself to its text.
QRectF textObjectRect(const TextObject &object);

// The screen drawing of each object kind; the painter works in surface pixels.
// A caller that knows where the label lies (twips) passes it, so that a label sizing
// itself to its text is not measured again.
void paintTextObject(QPainter &painter, const TextObject &object, const SurfaceScale &scale,
                     std::optional<QRectF> box = std::nullopt);
void paintDrawnLine(QPainter &painter, const DrawnLine &line, const SurfaceScale &scale);
void paintDrawnShape(QPainter &painter, const DrawnShape &shape, const SurfaceScale &scale);
void paintRotatedObject(QPainter &painter, const RotatedTextObject &object, const SurfaceScale &scale);
void paintGraphicsObject(QPainter &painter, const GraphicsObject &object, const ImageComponent *image,
                         const SurfaceScale &scale);

// Pen style of a line or outline border style; nothing for 0 (transparent).
Qt::PenStyle penStyleFor(int borderStyle);
// Brush style of a shape's fill style (0 solid, 1 none, 2..7 the six hatches).
Qt::BrushStyle brushStyleFor(int fillStyle);

} // namespace quillet
