#pragma once

#include <QImage>
#include <QRegion>

class QPainter;

namespace quillet {

// The card as last painted (white, the grid and the objects), kept for the part of the
// picture the window shows, so that a repaint only the selection marks, the drag outline
// or the rubber band asked for is copied from it instead of painting the objects again.
// What the card shows may have changed in some places: those are stale and are painted
// afresh before they are copied. A picture made at another zoom, size or pixel ratio is
// stale everywhere.
class KeptPicture {
public:
    // Makes the picture fit an area of the card picture (pixels) at a zoom and pixel ratio;
    // a picture that did not fit before is stale everywhere.
    void fit(const QRect &area, double zoom, qreal ratio);
    // What the card shows changed there (pixels of the card picture), or everywhere.
    void markStale(const QRegion &region);
    void markAllStale();
    // The stale part of a repaint inside the picture; it is taken as painted afresh.
    QRegion takeStale(const QRegion &repaint);
    // Paints into the picture in the card picture's pixels.
    QImage &image() { return m_image; }
    QPoint origin() const { return m_area.topLeft(); }
    QRect area() const { return m_area; }
    // Copies the picture onto a painter of the card picture, within a region of it.
    void drawOnto(QPainter &painter, const QRegion &region) const;

private:
    QImage m_image;
    QRect m_area;
    double m_zoom = 0;
    qreal m_ratio = 0;
    QRegion m_stale;
};

} // namespace quillet
