#include "components/KeptTextLayouts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace quillet {

namespace {

constexpr int kHandledFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap
                              | Qt::TextDontClip;
// A layout of a short label is a few kilobytes; a design of tens of thousands of labels
// keeps one each, and past this many the kept ones are dropped and laid out afresh.
constexpr int kMostKept = 60000;

struct LayoutKey {
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    int flags = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // The box only matters to the lines when they wrap at its width or stop at its foot.
    double width = 0;
    double height = 0;
    bool operator==(const LayoutKey &) const = default;
};

size_t qHash(const LayoutKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, key.flags, int(key.direction), key.width,
                      key.height);
}

QHash<LayoutKey, std::shared_ptr<const QTextLayout>> &keptLayouts()
{
    // Each thread keeps its own: the card paints on the main thread, and a print run on
    // its own threads never uses them.
    static thread_local QHash<LayoutKey, std::shared_ptr<const QTextLayout>> layouts;
    return layouts;
}

// The lines as the painter lays them out for drawText: a line break starts a new line,
// other control characters read as spaces, each line's top on a whole device unit, lines
// past the foot of a clipped box not laid out.
std::shared_ptr<const QTextLayout> layOut(const QString &text, const QFont &font, QPaintDevice *device, int flags,
                                          const QRectF &rect, Qt::LayoutDirection direction)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    auto layout = std::make_shared<QTextLayout>(shown, font, device);
    layout->setCacheEnabled(true);
    QTextOption option = layout->textOption();
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    const bool wrap = flags & Qt::TextWordWrap;
    const bool clipped = !(flags & Qt::TextDontClip);
    const double lineWidth = wrap ? std::max(0.0, rect.width()) : double(0x01000000);
    const double leading = QFontMetricsF(font, device).leading();
    double height = -leading;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        if (clipped && height >= rect.height())
            break;
    }
    layout->endLayout();
    return layout;
}

} // namespace

void drawKeptText(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    QPaintDevice *device = painter.device();
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if ((flags & ~kHandledFlags) || text.isEmpty() || !device || direction == Qt::RightToLeft
        || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft()) || text.contains(QChar(0x9c))) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QFont font = painter.font();
    const bool wrap = flags & Qt::TextWordWrap;
    const bool clipped = !(flags & Qt::TextDontClip);
    LayoutKey key{text, font, device->logicalDpiX(), device->logicalDpiY(), flags, direction,
                  wrap ? rect.width() : 0, clipped ? rect.height() : 0};
    auto &layouts = keptLayouts();
    auto found = layouts.find(key);
    if (found == layouts.end()) {
        if (layouts.size() >= kMostKept)
            layouts.clear();
        found = layouts.insert(key, layOut(text, font, device, flags, rect, direction));
    }
    const QTextLayout &layout = **found;
    // A clipped text that reaches past its box keeps to it, as drawText does.
    bool restore = false;
    if (clipped) {
        double width = 0;
        for (int i = 0; i < layout.lineCount(); ++i)
            width = std::max(width, layout.lineAt(i).naturalTextWidth());
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        const double height = last.isValid() ? last.y() + last.ascent() + last.descent() : 0;
        double left = 0;
        if (flags & Qt::AlignRight)
            left = rect.width() - width;
        else if (flags & Qt::AlignHCenter)
            left = (rect.width() - width) / 2;
        if (!rect.contains(QRectF(rect.x() + left, rect.y(), width, height))) {
            restore = true;
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        }
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double left = 0;
        if (flags & Qt::AlignRight)
            left = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            left = (rect.width() - advance) / 2;
        line.draw(&painter, QPointF(rect.x() + left, rect.y()));
    }
    if (restore)
        painter.restore();
}

int keptTextLayoutCount()
{
    return int(keptLayouts().size());
}

void forgetKeptTextLayouts()
{
    keptLayouts().clear();
}

} // namespace quillet
