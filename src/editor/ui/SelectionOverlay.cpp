#include "editor/ui/SelectionOverlay.h"

#include <QPaintEvent>
#include <QPainter>

namespace quillet {

namespace {

// Pixels between an object's box and its outline, and the side of a corner square.
constexpr int kGap = 2;
constexpr int kCorner = 5;
// How far a mark reaches past its object's box.
constexpr int kReach = kGap + kCorner / 2 + 1;
const QColor kMarkColor(0, 90, 200);
// Past this many changed marks a change repaints their bounding box instead of each
// mark: a region of thousands of boxes costs more to build than it saves.
constexpr size_t kSeparateRepaints = 32;

quint32 keyOf(const ObjectRef &ref)
{
    return (quint32(ref.space) << 16) | quint32(ref.index & 0xFFFF);
}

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

SelectionOverlay::Placed SelectionOverlay::placeMarks() const
{
    Placed placed;
    placed.reserve(size_t(m_refs.size()));
    for (const ObjectRef &ref : m_refs)
        if (const auto box = m_boxOf(ref))
            placed.emplace(keyOf(ref), box->adjusted(-kReach, -kReach, kReach, kReach));
    return placed;
}

std::vector<QRect> SelectionOverlay::markRects() const
{
    std::vector<QRect> rects;
    for (const ObjectRef &ref : m_refs)
        if (const auto found = m_drawn.find(keyOf(ref)); found != m_drawn.end())
            rects.push_back(found->second);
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
    Placed placed = placeMarks();
    // Only the marks that appeared, went or moved are repainted.
    std::vector<QRect> changed;
    for (const auto &[key, rect] : m_drawn) {
        const auto now = placed.find(key);
        if (now == placed.end() || now->second != rect)
            changed.push_back(rect);
    }
    for (const auto &[key, rect] : placed) {
        const auto before = m_drawn.find(key);
        if (before == m_drawn.end() || before->second != rect)
            changed.push_back(rect);
    }
    m_drawn = std::move(placed);
    repaintMarks(changed);
}

void SelectionOverlay::paintEvent(QPaintEvent *event)
{
    if (m_drawn.empty())
        return;
    // The region, not its bounding box: the strips of an outline around the card would
    // otherwise draw every mark on the card.
    const QRegion &clip = event->region();
    QPainter painter(this);
    painter.setPen(QPen(kMarkColor, 0));
    for (const auto &[key, mark] : m_drawn) {
        if (!clip.intersects(mark))
            continue;
        const QRect outline = mark.adjusted(kReach - kGap, kReach - kGap, kGap - kReach, kGap - kReach);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::white);
        for (const QPoint corner : {outline.topLeft(), outline.topRight(), outline.bottomLeft(), outline.bottomRight()})
            painter.drawRect(QRect(corner - QPoint(kCorner / 2, kCorner / 2), QSize(kCorner - 1, kCorner - 1)));
    }
}

} // namespace quillet
