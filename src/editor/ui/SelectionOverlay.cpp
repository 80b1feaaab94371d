#include "editor/ui/SelectionOverlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <tuple>

namespace quillet {

namespace {

// Pixels between an object's box and its outline, and the side of a corner square.
constexpr int kGap = 2;
constexpr int kCorner = 5;
const QColor kMarkColor(0, 90, 200);
// Past this many marks a change repaints their bounding box instead of each mark.
constexpr size_t kSeparateRepaints = 32;

} // namespace

SelectionOverlay::SelectionOverlay(QWidget *surface, std::function<std::optional<QRect>(const ObjectRef &)> boxOf)
    : QWidget(surface), m_boxOf(std::move(boxOf))
{
    setObjectName(QStringLiteral("SelectionMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(surface->rect());
    // Always shown: showing or hiding a see-through widget over the whole card would
    // repaint the whole card.
    show();
}

std::vector<QRect> SelectionOverlay::placeMarks() const
{
    std::vector<QRect> rects;
    rects.reserve(size_t(m_refs.size()));
    const int reach = kGap + kCorner / 2 + 1;
    for (const ObjectRef &ref : m_refs)
        if (const auto box = m_boxOf(ref))
            rects.push_back(box->adjusted(-reach, -reach, reach, reach));
    return rects;
}

void SelectionOverlay::repaintMarks(const std::vector<QRect> &rects)
{
    if (rects.size() <= kSeparateRepaints) {
        for (const QRect &rect : rects)
            update(rect);
        return;
    }
    QRect bounds;
    for (const QRect &rect : rects)
        bounds |= rect;
    update(bounds);
}

void SelectionOverlay::mark(const QList<ObjectRef> &refs)
{
    if (refs.isEmpty() && m_refs.isEmpty())
        return;
    m_refs = refs;
    refresh();
}

void SelectionOverlay::refresh()
{
    std::vector<QRect> placed = placeMarks();
    // Only marks that come, go or move are repainted: a Shift+press among many selected
    // objects changes two marks, not all of them.
    std::vector<QRect> before = m_drawn;
    std::vector<QRect> after = placed;
    const auto order = [](const QRect &a, const QRect &b) {
        return std::tuple(a.top(), a.left(), a.bottom(), a.right()) < std::tuple(b.top(), b.left(), b.bottom(), b.right());
    };
    std::sort(before.begin(), before.end(), order);
    std::sort(after.begin(), after.end(), order);
    std::vector<QRect> changed;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed),
                                  order);
    repaintMarks(changed);
    m_drawn = std::move(placed);
}

void SelectionOverlay::paintEvent(QPaintEvent *event)
{
    if (m_drawn.empty())
        return;
    const QRect clip = event->rect();
    QPainter painter(this);
    painter.setPen(QPen(kMarkColor, 0));
    painter.setBrush(Qt::white);
    const int reach = kGap + kCorner / 2 + 1;
    for (const QRect &mark : m_drawn) {
        if (!mark.intersects(clip))
            continue;
        const QRect outline = mark.adjusted(reach - kGap, reach - kGap, kGap - reach, kGap - reach);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::white);
        for (const QPoint corner : {outline.topLeft(), outline.topRight(), outline.bottomLeft(), outline.bottomRight()})
            painter.drawRect(QRect(corner - QPoint(kCorner / 2, kCorner / 2), QSize(kCorner - 1, kCorner - 1)));
    }
}

} // namespace quillet
