/*
 * A repaint has to call fit, then takeStale, paint the returned region through image(), and only
 * then call drawOnto, because drawOnto copies pixels without checking whether they are stale.
 */
#include "editor/ui/KeptPicture.h"

#include <QPainter>

namespace quillet {

void KeptPicture::fit(const QRect &area, double zoom, qreal ratio)
{
    if (area == m_area && zoom == m_zoom && ratio == m_ratio && !m_image.isNull())
        return;
    m_area = area;
    m_zoom = zoom;
    m_ratio = ratio;
    // Opaque, as the window's own backing store is: text is drawn into it the same way.
    m_image = QImage((QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    // The new image's pixels are uninitialised, so none may be copied before it is painted.
    m_stale = QRegion(area);
}

void KeptPicture::markStale(const QRegion &region)
{
    m_stale |= region & m_area;
}

void KeptPicture::markAllStale()
{
    m_stale = QRegion(m_area);
}

QRegion KeptPicture::takeStale(const QRegion &repaint)
{
    const QRegion stale = repaint & m_stale;
    if (!stale.isEmpty())
        m_stale -= stale;
    return stale;
}

void KeptPicture::drawOnto(QPainter &painter, const QRegion &region) const
{
    const QRegion inside = region & m_area;
    const qreal ratio = m_image.devicePixelRatio();
    for (const QRect &rect : inside) {
        // The source rectangle is in device pixels from the area's corner: at ratio 2, a rect
        // starting 10 pixels in and 5 wide is read from x 20, 10 wide.
        const QRect source(QPointF(QPointF(rect.topLeft() - m_area.topLeft()) * ratio).toPoint(),
                           (QSizeF(rect.size()) * ratio).toSize());
        painter.drawImage(QRectF(rect), m_image, QRectF(source));
    }
}

} // namespace quillet
