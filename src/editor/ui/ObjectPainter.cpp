#include "editor/ui/ObjectPainter.h"

#include "components/ImageComponent.h"
#include "components/KeptTextLayouts.h"
#include "components/RotatedText.h"
#include "components/TextRoom.h"
#include "editor/ui/BarcodePainter.h"
#include "model/TextFit.h"
#include "print/StrokeStyle.h"

#include <QPen>
#include <cmath>

namespace quillet {

namespace {

QFont textFont(const TextObject &object)
{
    return objectFont(object.fontName, object.fontSize, object.fontBold, object.fontItalic,
                      object.fontUnderline);
}

Qt::Alignment horizontalAlignment(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QPen borderPen(int style, ColorValue color, int width, const SurfaceScale &scale)
{
    QPen pen(toQColor(color));
    pen.setStyle(penStyleFor(style));
    pen.setWidth(std::clamp(width, 1, 100));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    applyDashes(pen, 1 / scale.twipsPerPixelX);
    return pen;
}

// Square and circle shapes keep equal sides, centred in the rectangle.
QRectF squared(const QRectF &rect)
{
    const double side = std::min(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(rect.center());
    return square;
}

} // namespace

Qt::PenStyle penStyleFor(int borderStyle)
{
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine; // 1 solid, 6 inside solid
    }
}

Qt::BrushStyle brushStyleFor(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;   // upward diagonal: /
    case 5: return Qt::FDiagPattern;   // downward diagonal: \ (backslash)
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

QRectF textObjectRect(const TextObject &object)
{
    if (object.autoSize) {
        const QSizeF size = measureTextTwips(object.caption, textFont(object));
        return QRectF(object.left, object.top, size.width(), size.height());
    }
    return QRectF(object.left, object.top, object.width, object.height);
}

void paintTextObject(QPainter &painter, const TextObject &object, const SurfaceScale &scale,
                     std::optional<QRectF> box)
{
    if (const std::optional<BarcodeSpec> spec = barcodeSpecOf(object.tag)) {
        paintBarcodeObject(painter, object, *spec, scale);
        return;
    }
    const QRectF rect = scale.toPixels(box ? *box : textObjectRect(object));
    if (!rect.isValid())
        return;
    painter.save();
    if (object.backStyle == 1)
        painter.fillRect(rect, toQColor(object.backColor));
    if (!object.caption.isEmpty()) {
        // A label that sizes itself to its text shows all of it even where the screen's
        // hinted glyphs come out a little wider than the measured size.
        if (!object.autoSize)
            painter.setClipRect(rect, Qt::IntersectClip);
        // Built once: a font is costly to make for each of thousands of objects.
        QFont font = textFont(object);
        painter.setFont(font);
        painter.setPen(toQColor(object.foreColor));
        // A label that keeps its own size wraps its words at its width, except a text that
        // shrinks to fit: it shows its lines as the page prints them, at the size it would
        // print at (running past the box, clipped, when even its floor is too large). Only
        // what the box shows is laid out: a self-sizing label its measured lines.
        const bool shrinks = object.shrinkToFit && !object.autoSize;
        const int flags = int(horizontalAlignment(object.alignment)) | Qt::AlignTop
                          | (object.autoSize ? int(Qt::TextDontClip) : shrinks ? 0 : int(Qt::TextWordWrap));
        if (shrinks) {
            font.setPointSizeF(fittedFontSize(object.fontSize, object.shrinkFloor,
                                              QSizeF(object.width, object.height), [&](double points) {
                                                  QFont sized = font;
                                                  sized.setPointSizeF(points);
                                                  return measureTextTwips(object.caption, sized);
                                              }));
            painter.setFont(font);
        }
        const QString shown =
            object.autoSize || shrinks
                ? measuredLines(object.caption, font).join(u'\n')
                : displayLines(wrappedRoomText(object.caption,
                                               textRoom(QSizeF(object.width, object.height), font.pointSizeF(), 20)));
        drawKeptText(painter, rect, flags, shown);
    }
    if (object.borderStyle == 1) {
        painter.setClipping(false);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void paintDrawnLine(QPainter &painter, const DrawnLine &line, const SurfaceScale &scale)
{
    if (line.borderStyle == 0)
        return;
    painter.save();
    QPen pen = borderPen(line.borderStyle, line.borderColor, line.borderWidth, scale);
    // Solid lines reach over their end points; broken ones keep flat ends and gaps.
    if (pen.style() == Qt::SolidLine)
        pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(scale.toPixels(QPointF(line.x1, line.y1)), scale.toPixels(QPointF(line.x2, line.y2)));
    painter.restore();
}

void paintDrawnShape(QPainter &painter, const DrawnShape &shape, const SurfaceScale &scale)
{
    QRectF rect = scale.toPixels(QRectF(shape.left, shape.top, shape.width, shape.height));
    if (!rect.isValid())
        return;
    const bool square = shape.shape == 1 || shape.shape == 3 || shape.shape == 5;
    if (square)
        rect = squared(rect);
    const int width = std::clamp(shape.borderWidth, 1, 100);
    // An inside-solid outline stays within the rectangle; the other styles centre the
    // pen on the rectangle's edge.
    const double inset = shape.borderStyle == 6 ? width / 2.0 : 0;
    const QRectF outline = rect.adjusted(inset, inset, -inset, -inset);

    painter.save();
    const bool oval = shape.shape == 2 || shape.shape == 3;
    const bool rounded = shape.shape == 4 || shape.shape == 5;
    const double radius = std::min(rect.width(), rect.height()) / 8;
    // Hatches are drawn as lines at the printed pitch, so the card shows what the page will.
    if (isHatchFill(shape.fillStyle)) {
        QPainterPath area;
        if (oval)
            area.addEllipse(outline);
        else if (rounded)
            area.addRoundedRect(outline, radius, radius);
        else
            area.addRect(outline);
        paintHatch(painter, area, shape.fillStyle, toQColor(shape.fillColor), 1 / scale.twipsPerPixelX);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setBrush(QBrush(toQColor(shape.fillColor), brushStyleFor(shape.fillStyle)));
    }
    painter.setPen(borderPen(shape.borderStyle, shape.borderColor, width, scale));
    painter.setBackgroundMode(Qt::TransparentMode);
    if (oval) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(outline);
    } else if (rounded) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(outline, radius, radius);
    } else {
        painter.drawRect(outline);
    }
    painter.restore();
}

void paintRotatedObject(QPainter &painter, const RotatedTextObject &object, const SurfaceScale &scale)
{
    const QRectF rect = scale.toPixels(QRectF(object.left, object.top, object.width, object.height));
    // The card's painter has the hint on already; saving its whole state for nothing
    // costs as much as drawing a short text.
    if (painter.testRenderHint(QPainter::TextAntialiasing)) {
        drawRotatedText(painter, object, object.caption, rect, true);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawRotatedText(painter, object, object.caption, rect, true);
    painter.restore();
}

void paintGraphicsObject(QPainter &painter, const GraphicsObject &object, const ImageComponent *image,
                         const SurfaceScale &scale)
{
    const QRectF rect = scale.toPixels(QRectF(object.left, object.top, object.width, object.height));
    if (!rect.isValid())
        return;
    if (image && image->errCode() == 0 && !image->isNull()) {
        image->draw(painter, rect);
        return;
    }
    // A picture that did not load (or an import placeholder) is only an outline on the
    // screen, so the object can still be found, selected and given another file.
    painter.save();
    painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace quillet
