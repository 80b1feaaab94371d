#pragma once

#include "model/FormDesign.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace quillet {

// The lighter marks of the selected objects other than the last picked: a thin outline
// just outside each object's box with a small hollow square at each corner (the last
// picked has the eight handles). One see-through widget over the card picture draws them
// all, and a change repaints only where marks were and are, never the whole card for a
// few objects.
class SelectionOverlay : public QWidget {
public:
    // boxOf gives where an object lies in picture pixels (nothing for an object gone).
    SelectionOverlay(QWidget *surface, std::function<std::optional<QRect>(const ObjectRef &)> boxOf);

    // The objects to mark; repaints where the old and the new marks lie.
    void mark(const QList<ObjectRef> &refs);
    // The marked objects moved or the zoom changed: their marks are drawn again.
    void refresh();
    const QList<ObjectRef> &marked() const { return m_refs; }
    // Where each mark is drawn (picture pixels), as last placed.
    const std::vector<QRect> &markRects() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QRect> placeMarks() const;
    void repaintMarks(const std::vector<QRect> &rects);

    std::function<std::optional<QRect>(const ObjectRef &)> m_boxOf;
    QList<ObjectRef> m_refs;
    std::vector<QRect> m_drawn;
};

} // namespace quillet
