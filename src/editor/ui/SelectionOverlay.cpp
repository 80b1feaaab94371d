#include "editor/ui/SelectionOverlay.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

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
// The cells marks are filed under, in pixels, and the most cells one mark is filed in.
constexpr int kCell = 64;
constexpr int kMostCells = 64;

quint64 cellKey(int column, int row)
{
    return (quint64(quint32(column)) << 32) | quint32(row);
}

int cellOf(int pixel)
{
    return pixel >= 0 ? pixel / kCell : -((-pixel + kCell - 1) / kCell);
}

// Past this many marks in a repaint they are set into a picture pixel by pixel and the
// picture drawn once: the painter's cost for each rectangle adds up to a frame and more
// for thousands of marks.
constexpr qsizetype kMarksByHand = 64;

// Sets each outline and corner square into a see-through picture of the repainted area
// as the painter draws them (a rectangle outlined with a one-pixel pen covers one pixel
// more each way than its size; a corner square is white inside its outline), then draws
// the picture over the card.
void drawByHand(QPainter &painter, const QList<QRect> &outlines, const QList<QRect> &corners, const QRect &bounds)
{
    if (bounds.isEmpty())
        return;
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QRect inside(QPoint(0, 0), bounds.size());
    auto fill = [&](const QRect &area, QRgb colour) {
        const QRect r = area.translated(-bounds.topLeft()) & inside;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
            std::fill(line + r.left(), line + r.right() + 1, colour);
        }
    };
    const QRgb mark = kMarkColor.rgba();
    for (const QRect &outline : outlines) {
        const QRect r = outline.adjusted(0, 0, 1, 1);
        fill(QRect(r.left(), r.top(), r.width(), 1), mark);
        fill(QRect(r.left(), r.bottom(), r.width(), 1), mark);
        fill(QRect(r.left(), r.top(), 1, r.height()), mark);
        fill(QRect(r.right(), r.top(), 1, r.height()), mark);
    }
    for (const QRect &corner : corners) {
        const QRect r = corner.adjusted(0, 0, 1, 1);
        fill(r, mark);
        fill(r.adjusted(1, 1, -1, -1), qRgb(255, 255, 255));
    }
    painter.drawImage(bounds.topLeft(), layer);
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
    std::vector<QRect> rects;
    std::unordered_map<quint32, size_t> byRef;
    rects.reserve(size_t(m_refs.size()));
    byRef.reserve(size_t(m_refs.size()));
    for (const ObjectRef &ref : std::as_const(m_refs))
        if (const auto box = m_boxOf(ref)) {
            byRef.emplace(objectKey(ref), rects.size());
            rects.push_back(box->adjusted(-kReach, -kReach, kReach, kReach));
        }
    // Only the marks that appeared, went or moved are repainted.
    std::vector<QRect> changed;
    for (const auto &[key, at] : m_byRef) {
        const auto now = byRef.find(key);
        if (now == byRef.end() || rects[now->second] != m_rects[at])
            changed.push_back(m_rects[at]);
    }
    for (const auto &[key, at] : byRef) {
        const auto before = m_byRef.find(key);
        if (before == m_byRef.end() || m_rects[before->second] != rects[at])
            changed.push_back(rects[at]);
    }
    m_rects = std::move(rects);
    m_byRef = std::move(byRef);
    fileIntoCells();
    repaintMarks(changed);
}

void SelectionOverlay::fileIntoCells()
{
    m_cells.clear();
    m_large.clear();
    m_paintedAt.assign(m_rects.size(), 0);
    m_paintCount = 0;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const QRect &r = m_rects[i];
        const int left = cellOf(r.left()), right = cellOf(r.right());
        const int top = cellOf(r.top()), bottom = cellOf(r.bottom());
        if ((right - left + 1) * (bottom - top + 1) > kMostCells) {
            m_large.push_back(i);
            continue;
        }
        for (int column = left; column <= right; ++column)
            for (int row = top; row <= bottom; ++row)
                m_cells[cellKey(column, row)].push_back(i);
    }
}

void SelectionOverlay::addMark(const QRect &mark, QList<QRect> &outlines, QList<QRect> &corners) const
{
    const QRect outline = mark.adjusted(kReach - kGap, kReach - kGap, kGap - kReach, kGap - kReach);
    outlines.append(outline.adjusted(0, 0, -1, -1));
    for (const QPoint corner : {outline.topLeft(), outline.topRight(), outline.bottomLeft(), outline.bottomRight()})
        corners.append(QRect(corner - QPoint(kCorner / 2, kCorner / 2), QSize(kCorner - 1, kCorner - 1)));
}

void SelectionOverlay::paintEvent(QPaintEvent *event)
{
    if (m_rects.empty())
        return;
    // The marks are found by the cells of each rectangle of the region: the strips of an
    // outline around the card reach only the marks along its edges.
    if (++m_paintCount == 0) {
        std::fill(m_paintedAt.begin(), m_paintedAt.end(), 0);
        m_paintCount = 1;
    }
    // Gathered first and drawn in two calls: thousands of marks in a repaint cost little.
    QList<QRect> outlines;
    QList<QRect> corners;
    auto addIfDue = [&](size_t i, const QRect &area) {
        if (m_paintedAt[i] == m_paintCount || !m_rects[i].intersects(area))
            return;
        m_paintedAt[i] = m_paintCount;
        addMark(m_rects[i], outlines, corners);
    };
    for (const QRect &area : event->region()) {
        for (size_t i : m_large)
            addIfDue(i, area);
        const int left = cellOf(area.left()), right = cellOf(area.right());
        const int top = cellOf(area.top()), bottom = cellOf(area.bottom());
        for (int column = left; column <= right; ++column)
            for (int row = top; row <= bottom; ++row) {
                const auto cell = m_cells.find(cellKey(column, row));
                if (cell == m_cells.end())
                    continue;
                for (size_t i : cell->second)
                    addIfDue(i, area);
            }
    }
    if (outlines.isEmpty())
        return;
    QPainter painter(this);
    if (outlines.size() >= kMarksByHand && devicePixelRatioF() == 1) {
        drawByHand(painter, outlines, corners, event->region().boundingRect() & rect());
        return;
    }
    painter.setPen(QPen(kMarkColor, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(outlines);
    painter.setBrush(Qt::white);
    painter.drawRects(corners);
}

} // namespace quillet
