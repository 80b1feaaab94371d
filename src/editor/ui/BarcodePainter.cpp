/*
 * Draws a bar-code object within its box, either as a dashed note or as the encoded symbol. The
 * encoder gets the box size in twips, and the marks it returns are shifted by the object's
 * position and then scaled to pixels.
 */
#include "editor/ui/BarcodePainter.h"

#include "components/RotatedText.h"
#include "print/BarcodeEncoder.h"
#include "print/ObjectRenderer.h"

#include <QFontMetricsF>

namespace quillet {

namespace {

void paintNote(QPainter &painter, const QRectF &rect, const QString &text, const QColor &ink,
               const QColor &fill)
{
    painter.fillRect(rect, fill);
    painter.setPen(QPen(ink, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // One pixel less on the right and bottom keeps the frame inside the box, to which the painter
    // is clipped.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setFont(objectFont(QStringLiteral("Arial"), 7, false, false, false));
    painter.setPen(ink);
    painter.drawText(rect.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text);
}

} // namespace

void paintBarcodeObject(QPainter &painter, const TextObject &object, const BarcodeSpec &spec,
                        const SurfaceScale &scale)
{
    const QRectF rect = scale.toPixels(QRectF(object.left, object.top, object.width, object.height));
    // A box without width or height draws nothing; the return comes before save(), so no restore()
    // is due.
    if (!rect.isValid())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (object.backStyle == 1)
        painter.fillRect(rect, toQColor(object.backColor));
    const QString name = QLatin1StringView(symbologyInfo(spec.symbology).displayName);

    // The first eight characters decide, in upper or lower case: "*import*Name" is not encoded but
    // named in a note.
    if (object.caption.left(8).compare(QLatin1StringView("*IMPORT*"), Qt::CaseInsensitive) == 0) {
        paintNote(painter, rect, name + QStringLiteral("\n") + object.caption, QColor(96, 96, 96),
                  QColor(255, 255, 255, 160));
        painter.restore();
        return;
    }
    // The first label's data: a serial number starts at its own value.
    const QString data = textObjectText(object.caption, ImportFields{}, 1);
    const BarcodeSymbol symbol = encodeBarcode(spec, data, QSizeF(object.width, object.height));
    if (!symbol.ok()) {
        paintNote(painter, rect, symbol.error, QColor(176, 0, 0), QColor(255, 224, 224));
        painter.restore();
        return;
    }
    // Without antialiasing the bar edges stay sharp instead of blending into grey.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF origin(object.left, object.top);
    for (const SymbolMark &mark : symbol.marks) {
        if (mark.kind == SymbolMark::Kind::Box)
            painter.fillRect(scale.toPixels(mark.rect.translated(origin)), Qt::black);
    }
    // The texts come in a second pass, so no box is painted over them.
    painter.setPen(Qt::black);
    for (const SymbolMark &mark : symbol.marks) {
        if (mark.kind != SymbolMark::Kind::Text)
            continue;
        const QFont font = objectFont(QStringLiteral("Arial"), mark.fontPoints, false, false, false);
        painter.setFont(font);
        const QPointF topLeft = scale.toPixels(mark.rect.topLeft() + origin);
        // drawText takes the baseline, so the ascent leads down to it from the text's top edge.
        painter.drawText(topLeft + QPointF(0, QFontMetricsF(font, painter.device()).ascent()),
                         mark.text);
    }
    painter.restore();
}

} // namespace quillet
