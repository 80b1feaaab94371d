#pragma once

#include "model/FormDesign.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <vector>

namespace quillet {

// The lighter marks of the selected objects other than the last picked: a thin outline
// just outside each object's box with a small hollow square at each corner (the last
// picked has the eight handles). One see-through widget over the card picture draws them
// all. A change repaints only the marks that appeared, went or moved, and a repaint (the
// strips of a drag outline across the card, say) draws only the marks in its region,
// found through a grid of cells, so that thousands of marks cost little per move.
class SelectionOverlay : public QWidget {
public:
    // boxOf gives where an object lies in picture pixels (nothing for an object gone).
    SelectionOverlay(QWidget *surface, std::function<std::optional<QRect>(const ObjectRef &)> boxOf);

    // The objects to mark.
    void mark(const QList<ObjectRef> &refs);
    // The marked objects moved or the zoom changed: their marks are placed again.
    void refresh();
    const QList<ObjectRef> &marked() const { return m_refs; }
    // Where each mark is drawn (picture pixels), in the order of marked().
    const std::vector<QRect> &markRects() const { return m_rects; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repaintMarks(const std::vector<QRect> &rects);
    void fileIntoCells();
    void addMark(const QRect &mark, QList<QRect> &outlines, QList<QRect> &corners) const;

    std::function<std::optional<QRect>(const ObjectRef &)> m_boxOf;
    QList<ObjectRef> m_refs;
    std::vector<QRect> m_rects;                 // the marks, in picked order
    std::unordered_map<quint32, size_t> m_byRef; // object to its mark
    // The marks by the cells of the picture they reach into; a mark larger than a
    // block of cells is kept apart and looked at on every repaint.
    std::unordered_map<quint64, std::vector<size_t>> m_cells;
    std::vector<size_t> m_large;
    mutable std::vector<unsigned> m_paintedAt; // the repaint that last drew each mark
    mutable unsigned m_paintCount = 0;
};

} // namespace quillet
