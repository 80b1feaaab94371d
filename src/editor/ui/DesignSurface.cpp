#include "editor/ui/DesignSurface.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "components/RotatedText.h"
#include "editor/DesignEdits.h"
#include "editor/ZoomSteps.h"
#include "model/NumberText.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>

namespace quillet {

namespace {

constexpr double kPanelStrip = 3600;     // property panels and tool bar, right of the picture
constexpr double kBottomStrip = 1440;
constexpr double kVerticalBarWidth = 255;
constexpr double kHorizontalBarHeight = 240;
const QColor kGridColor(0, 128, 0);
// Pixels past an object's box that its drawing may reach (italic overhang, antialiasing).
constexpr int kPaintMargin = 8;

int scrollRange(double twips, double zoom = 1)
{
    // A card past the 16-bit range scrolls as far as it can; zoomed in, that far at the zoom.
    const double limit = 32767 * std::max(1.0, zoom);
    if (twips <= 0)
        return 0;
    if (zoom == 1) {
        const auto value = toInt16(twips);
        return value ? std::max<int>(0, *value) : 32767;
    }
    return int(std::min(limit, std::round(twips)));
}

// Restores the pointer however drawGrid leaves.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

DesignSurface::DesignSurface(AppState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    installFontSubstitutions();
    setObjectName(QStringLiteral("Bizcardimage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    QFont rulerFont(QStringLiteral("MS Sans Serif"));
    rulerFont.setPointSizeF(9.75);
    rulerFont.setBold(true);
    setFont(rulerFont);

    // The bars stay where they are while the picture slides, so they are the
    // picture's siblings.
    QWidget *barParent = parent ? parent : this;
    m_hScroll = new QScrollBar(Qt::Horizontal, barParent);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_vScroll = new QScrollBar(Qt::Vertical, barParent);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_hScroll->setMinimum(0);
    m_vScroll->setMinimum(0);
    connect(m_hScroll, &QScrollBar::valueChanged, this, &DesignSurface::horizontalScrolled);
    connect(m_vScroll, &QScrollBar::valueChanged, this, &DesignSurface::verticalScrolled);
}

SurfaceScale DesignSurface::trueScale() const
{
    return SurfaceScale{screenTwipsPerPixelX(), screenTwipsPerPixelY()};
}

SurfaceScale DesignSurface::scale() const
{
    return SurfaceScale{screenTwipsPerPixelX() / m_zoom, screenTwipsPerPixelY() / m_zoom};
}

double DesignSurface::fitZoom() const
{
    const SheetFormat &sheet = m_state.sheetFormat;
    return zoomToFit(sheet.labelWidth, sheet.labelHeight, viewWidthTwips(), viewHeightTwips());
}

void DesignSurface::zoomIn(std::optional<QPointF> anchorPixel)
{
    setZoom(zoomStepAbove(m_zoom), anchorPixel);
}

void DesignSurface::zoomOut(std::optional<QPointF> anchorPixel)
{
    setZoom(zoomStepBelow(m_zoom), anchorPixel);
}

void DesignSurface::setZoom(double zoom, std::optional<QPointF> anchorPixel)
{
    zoom = boundedZoom(zoom);
    if (zoom == m_zoom)
        return;
    // The anchor's card point and where in the view it shows (screen twips from the
    // view's corner) stay; the bars then scroll the card to keep it there.
    const QPointF anchor = anchorPixel.value_or(QPointF(-x(), -y()));
    const QPointF card = scale().toTwips(anchor);
    const QPointF inView(anchor.x() * screenTwipsPerPixelX() + m_pictureLeft,
                         anchor.y() * screenTwipsPerPixelY() + m_pictureTop);
    m_zoom = zoom;
    const QSignalBlocker blockH(m_hScroll);
    const QSignalBlocker blockV(m_vScroll);
    setupScrollBars();
    m_hScroll->setValue(m_hScroll->isHidden() ? 0 : int(std::lround(card.x() * zoom - inView.x())));
    m_vScroll->setValue(m_vScroll->isHidden() ? 0 : int(std::lround(card.y() * zoom - inView.y())));
    m_pictureLeft = -m_hScroll->value();
    m_pictureWidth = m_windowWidth - kPanelStrip + m_hScroll->value();
    m_pictureTop = -m_vScroll->value();
    m_pictureHeight = m_windowHeight - 1200 + m_vScroll->value();
    placePicture();
    drawGrid();
    emit zoomChanged(m_zoom);
}

void DesignSurface::placePicture()
{
    // m_pictureLeft and m_pictureTop are 0 or less; turning the sign before and after the
    // conversion rounds the scrolled distance as a positive length, whichever way the converter
    // rounds.
    setGeometry(-twipsToPixelsX(-m_pictureLeft), -twipsToPixelsY(-m_pictureTop),
                twipsToPixelsX(m_pictureWidth), twipsToPixelsY(m_pictureHeight));
    // After a vertical scroll the picture reaches down over the horizontal bar.
    if (m_hScroll && m_hScroll->parentWidget() != this)
        m_hScroll->raise();
    if (m_vScroll && m_vScroll->parentWidget() != this)
        m_vScroll->raise();
}

// Puts the picture back to its unscrolled place and the bars along its right and bottom edges. The
// bars' ranges and the grid are left alone; applyCardSize brings them up to date.
void DesignSurface::layoutForWindow(double windowWidthTwips, double windowHeightTwips)
{
    m_windowWidth = windowWidthTwips;
    m_windowHeight = windowHeightTwips;
    m_pictureLeft = 0;
    m_pictureTop = 0;
    m_pictureWidth = windowWidthTwips - kPanelStrip;
    m_pictureHeight = windowHeightTwips - kBottomStrip;
    placePicture();
    m_vScroll->setGeometry(twipsToPixelsX(m_pictureWidth), 0, twipsToPixelsX(kVerticalBarWidth),
                           twipsToPixelsY(m_pictureHeight));
    m_hScroll->setGeometry(0, twipsToPixelsY(m_pictureHeight), twipsToPixelsX(m_pictureWidth),
                           twipsToPixelsY(kHorizontalBarHeight));
}

double DesignSurface::pictureWidthTwips() const { return m_pictureWidth; }
double DesignSurface::pictureHeightTwips() const { return m_pictureHeight; }

void DesignSurface::applyCardSize()
{
    m_pictureTop = 0;
    m_pictureLeft = 0;
    placePicture();
    // Each value change runs its handler, which also redraws the grid.
    m_hScroll->setValue(0);
    m_vScroll->setValue(0);
    setupScrollBars();
    // setValue(0) emits nothing for a bar already at 0, so the grid is drawn here in any case.
    drawGrid();
}

void DesignSurface::setupScrollBars()
{
    // Each bar's range ends where the card's far edge meets the far edge of the view
    // (left of the vertical bar, above the horizontal one); one click on an arrow moves
    // a tenth of the card. The bars are judged against the view, not the picture, which
    // grows while scrolled: a Refresh then must not hide a bar the card still needs.
    const SheetFormat &sheet = m_state.sheetFormat;
    auto setUp = [this](QScrollBar *bar, double card, double view) {
        if (card <= view) {
            bar->setVisible(false);
            return;
        }
        bar->setVisible(true);
        bar->setMaximum(scrollRange(card - view, m_zoom));
        bar->setSingleStep(int(roundHalfEven(scrollRange(card, m_zoom) / 10.0)));
        bar->setPageStep(std::max(1, int(view)));
        prompts().letEventsRun();
    };
    setUp(m_vScroll, sheet.labelHeight * m_zoom, viewHeightTwips());
    setUp(m_hScroll, sheet.labelWidth * m_zoom, viewWidthTwips());
}

double DesignSurface::viewWidthTwips() const { return m_windowWidth - kPanelStrip; }
double DesignSurface::viewHeightTwips() const { return m_windowHeight - kBottomStrip; }

// The picture moves left by the scrolled distance and grows by as much, so its right edge stays
// put: in a window 12000 wide, a value of 600 gives left -600 and width 9000, ending at 8400 as
// before.
void DesignSurface::horizontalScrolled(int value)
{
    m_pictureLeft = -value;
    m_pictureWidth = m_windowWidth - kPanelStrip + value;
    placePicture();
    drawGrid();
    prompts().letEventsRun();
}

void DesignSurface::verticalScrolled(int value)
{
    m_pictureTop = -value;
    // As with the width, the bottom edge stays while scrolling. The 1200 is kHorizontalBarHeight
    // less than kBottomStrip, so the picture ends 240 twips lower than layoutForWindow puts it,
    // under the bar that placePicture raises.
    m_pictureHeight = m_windowHeight - 1200 + value;
    placePicture();
    drawGrid();
    prompts().letEventsRun();
}

void DesignSurface::paintGridInto(QPixmap &pixmap, QPoint origin) const
{
    const SheetFormat &sheet = m_state.sheetFormat;
    const GridGeometry grid = gridGeometry(sheet.labelWidth, sheet.labelHeight, m_state.gridSize);
    const SurfaceScale s = scale();
    QPainter painter(&pixmap);
    painter.translate(-origin);
    painter.setPen(QPen(kGridColor, 0));
    painter.setFont(font());
    const double ascent = painter.fontMetrics().ascent();
    auto pixelPoint = [&s](const QPointF &twips) {
        const QPointF p = s.toPixels(twips);
        return QPointF(std::round(p.x()), std::round(p.y()));
    };
    auto drawLines = [&](const std::vector<QLineF> &lines) {
        for (const QLineF &line : lines)
            painter.drawLine(pixelPoint(line.p1()), pixelPoint(line.p2()));
    };
    auto drawNumbers = [&](const std::vector<GridNumber> &numbers) {
        for (const GridNumber &number : numbers)
            painter.drawText(pixelPoint(number.topLeft) + QPointF(0, ascent), number.text);
    };
    drawNumbers(grid.topNumbers);
    drawLines(grid.verticalLines);
    prompts().letEventsRun();
    drawLines(grid.horizontalLines);
    drawNumbers(grid.leftNumbers);
}

void DesignSurface::drawGrid()
{
    // Events run while the grid is painted; a request made meanwhile (a scroll, a
    // Grid menu choice) paints once more afterwards instead of nesting.
    if (m_drawingGrid) {
        m_gridAgain = true;
        return;
    }
    m_drawingGrid = true;
    WaitCursor wait;
    do {
        m_gridAgain = false;
        const qreal ratio = devicePixelRatioF();
        // Only the part of the picture inside the window is kept: zoomed in, the whole
        // picture could run to thousands of pixels each way.
        const QRect shown = shownArea();
        QPixmap pixmap((QSizeF(shown.size()) * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::white);
        paintGridInto(pixmap, shown.topLeft());
        m_background = pixmap;
        m_backgroundImage = pixmap.toImage();
        m_backgroundOrigin = shown.topLeft();
        ++m_gridDrawCount;
        prompts().letEventsRun();
    } while (m_gridAgain);
    m_drawingGrid = false;
    repaintCard();
}

QRect DesignSurface::shownArea() const
{
    QRect shown = rect();
    if (parentWidget())
        shown &= QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
    return shown.isEmpty() ? QRect(0, 0, 1, 1) : shown;
}

void DesignSurface::repaintCard()
{
    m_kept.markAllStale();
    update();
}

void DesignSurface::repaintCard(const QRect &pixels)
{
    m_kept.markStale(pixels);
    update(pixels);
}

QString DesignSurface::resolvePicturePath(const QString &picture) const
{
    return resolveImageFile(picture, m_state.designFileName);
}

// Returns the cached image for this index, loading it again when the path changed or the decoded
// one does not cover the box. The pointer leads into m_images and lasts until refreshObjects
// erases the entry; null means there is no such object.
const ImageComponent *DesignSurface::image(int graphicsIndex) const
{
    const GraphicsObject *object = m_state.design.graphics(graphicsIndex);
    if (!object)
        return nullptr;
    const QString path = resolvePicturePath(object->picture);
    // Decoded for the object's box, as the print run decodes it, so both share it.
    const QSizeF box(object->width, object->height);
    auto found = m_images.find(graphicsIndex);
    if (found == m_images.end() || found->second.fileName() != path || !found->second.covers(box)) {
        ImageComponent component;
        // After an odd number of quarter turns the box's width runs along the picture's height: a
        // box of 2000 by 1000 turned once loads the file for 1000 by 2000.
        component.load(path, (object->quarterTurns % 2 ? box.transposed() : box));
        found = m_images.insert_or_assign(graphicsIndex, std::move(component)).first;
    }
    found->second.turnTo(object->quarterTurns);
    return &found->second;
}

void DesignSurface::refreshObjects()
{
    // Forget images of removed objects; the others reload when their name changed.
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (!m_state.design.graphics(it->first))
            it = m_images.erase(it);
        else
            ++it;
    }
    repaintCard();
}

QRectF DesignSurface::labelRect(int index, const TextObject &label, bool store) const
{
    if (!label.autoSize)
        return QRectF(label.left, label.top, label.width, label.height);
    // The kept caption shares its characters with the label's until the label's caption
    // changes, so the same characters are known equal without comparing them.
    const auto same = [](const QString &kept, const QString &now) {
        return (kept.constData() == now.constData() && kept.size() == now.size()) || kept == now;
    };
    const auto known = m_textSizes.find(index);
    if (known != m_textSizes.end() && !known->second.size.isEmpty() && same(known->second.caption, label.caption)
        && same(known->second.fontName, label.fontName) && known->second.fontSize == label.fontSize
        && known->second.bold == label.fontBold && known->second.italic == label.fontItalic
        && known->second.underline == label.fontUnderline)
        return QRectF(QPointF(label.left, label.top), known->second.size);
    const QSizeF size = textObjectRect(label).size();
    if (store)
        m_textSizes[index] = MeasuredText{label.caption, label.fontName, label.fontSize, label.fontBold,
                                          label.fontItalic, label.fontUnderline, size};
    return QRectF(QPointF(label.left, label.top), size);
}

void DesignSurface::paintObjects(QPainter &painter, const QRegion &clip) const
{
    paintObjectsOf(m_paintOrder.of(m_state.design), painter, clip, {scale(), trueScale()}, false);
}

void DesignSurface::paintObjectsOf(const std::vector<PaintedObject> &objects, QPainter &painter, const QRegion &clip,
                                   const PaintScales &scales, bool shared) const
{
    // The screen's scales come from the caller: the band painters' threads ask no screen.
    const SurfaceScale &s = scales.card;
    const SurfaceScale &drawn = scales.drawn;
    painter.save();
    painter.scale(m_zoom, m_zoom);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Each object saves and restores this state. A painter starts with the pen and font
    // every painter shares, and the band threads' copies of those fight over one counter:
    // this painter gets a pen and font of its own, of the same values.
    {
        QPen own(painter.pen());
        own.setWidthF(own.widthF() + 1);
        own.setWidthF(painter.pen().widthF());
        painter.setPen(QPen(Qt::NoPen));
        painter.setPen(own);
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF());
        painter.setFont(font);
    }
    // A small repaint (the drag outline's strips, a handle, one edited object) skips the
    // objects it does not touch; the margin covers pens and glyphs that reach past a box.
    // The region's bounding box turns most of them away before the region is asked.
    const QRect clipBounds = clip.boundingRect();
    const bool oneRect = clip.rectCount() <= 1;
    auto outside = [&](const QRectF &twips, int pen = 0) {
        if (clip.isEmpty())
            return false;
        const int margin = int(std::ceil((kPaintMargin + pen) * m_zoom));
        const QRect pixels = s.toPixels(twips).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
        return !clipBounds.intersects(pixels) || (!oneRect && !clip.intersects(pixels));
    };
    auto paintSlot = [&](const PaintedObject &object) {
        const TextObject &label = *object.label;
        const QRectF labelBox = labelRect(object.ref.index, label, !shared);
        if (!clip.isEmpty()) {
            QRectF box = labelBox;
            int pen = 0;
            if (const DrawnShape *shape = object.shape) {
                box |= QRectF(shape->left, shape->top, shape->width, shape->height);
                pen = std::clamp(shape->borderWidth, 1, 100);
            }
            if (const DrawnLine *line = object.line) {
                box |= QRectF(QPointF(line->x1, line->y1), QPointF(line->x2, line->y2)).normalized();
                pen = std::max(pen, std::clamp(line->borderWidth, 1, 100));
            }
            if (outside(box, pen))
                return;
        }
        if (object.shape)
            paintDrawnShape(painter, *object.shape, drawn);
        if (object.line)
            paintDrawnLine(painter, *object.line, drawn);
        paintTextObject(painter, label, drawn, labelBox);
    };
    for (const PaintedObject &object : objects) {
        if (object.label) {
            if (object.label->visible)
                paintSlot(object);
        } else if (const RotatedTextObject *rotated = object.rotated) {
            if (rotated->visible && !outside(QRectF(rotated->left, rotated->top, rotated->width, rotated->height)))
                paintRotatedObject(painter, *rotated, drawn);
        } else if (const GraphicsObject *graphics = object.graphics) {
            if (graphics->visible && !outside(QRectF(graphics->left, graphics->top, graphics->width, graphics->height)))
                paintGraphicsObject(painter, *graphics, image(object.ref.index), drawn);
        }
    }
    painter.restore();
}

void DesignSurface::repaintTwips(const QRectF &twips, int pen)
{
    if (twips.isNull())
        return;
    const int margin = int(std::ceil((kPaintMargin + std::clamp(pen, 0, 100)) * m_zoom));
    repaintCard(scale().toPixels(twips).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

void DesignSurface::repaintEdit(const DesignEdit &edit)
{
    // Both states count: the old place must be cleared and the new one drawn. A snapshot that
    // holds no object asks for nothing.
    for (const ObjectSnapshot *slot : {&edit.before, &edit.after}) {
        if (slot->label) {
            // Measured directly and not by labelRect, whose cache is kept for the design's current
            // labels and would take in the old caption's size.
            QRectF box = textObjectRect(*slot->label);
            int pen = 0;
            if (slot->shape) {
                box |= QRectF(slot->shape->left, slot->shape->top, slot->shape->width, slot->shape->height);
                pen = slot->shape->borderWidth;
            }
            if (slot->line) {
                box |= QRectF(QPointF(slot->line->x1, slot->line->y1), QPointF(slot->line->x2, slot->line->y2))
                           .normalized();
                pen = std::max(pen, slot->line->borderWidth);
            }
            repaintTwips(box, pen);
        } else if (slot->rotated) {
            repaintTwips(QRectF(slot->rotated->left, slot->rotated->top, slot->rotated->width, slot->rotated->height));
        } else if (slot->graphics) {
            repaintTwips(QRectF(slot->graphics->left, slot->graphics->top, slot->graphics->width,
                                slot->graphics->height));
        }
    }
}

void DesignSurface::repaintObject(const ObjectRef &ref)
{
    // Covers the rectangle objectRect gives, without the reach of a drawn shape or line, which
    // repaintEdit adds. A hidden or missing object asks for nothing.
    if (const auto rect = objectRect(ref))
        repaintTwips(*rect);
}

void DesignSurface::setPaintBands(int bands)
{
    m_bandsWanted = std::max(0, bands);
    m_bandPainters.reset();
    repaintCard();
}

void DesignSurface::setKeepPicture(bool keep)
{
    m_keepPicture = keep;
    repaintCard();
}

bool DesignSurface::paintInBands(QPainter &painter, const QRegion &region)
{
    // Worth it only for a large repaint of many objects (a zoom step, a scroll, a new
    // design); an image's drawing is not shared between threads, so a card with images
    // paints on this thread alone.
    const QRect bounds = region.boundingRect();
    const std::vector<PaintedObject> &objects = m_paintOrder.of(m_state.design);
    const bool chosen = m_bandsWanted > 1;
    // The area itself counts, not its bounds: a drag outline's four thin strips around
    // the whole card are a small repaint.
    qint64 area = 0;
    for (const QRect &rect : region)
        area += qint64(rect.width()) * rect.height();
    if ((m_bandsWanted == 1 || bounds.height() < 64)
        || (!chosen && (area < 256 * 256 || objects.size() < 2000))
        || (!objects.empty() && objects.back().graphics))
        return false;
    if (!m_bandPainters) {
        const int bands = chosen ? m_bandsWanted : std::min(4, QThread::idealThreadCount());
        if (bands < 2)
            return false;
        m_bandPainters = std::make_unique<BandPainters>(bands);
    }
    // The threads only read: every self-sizing label is measured here first. The bands
    // are cut where they share the objects evenly (zoomed out, the card fills only the
    // top of the picture).
    const int count = m_bandPainters->bands();
    const double pixelTwips = scale().twipsPerPixelY;
    std::vector<int> rows(size_t(bounds.height()), 0);
    int counted = 0;
    for (const PaintedObject &object : objects) {
        QRectF box;
        if (const TextObject *label = object.label) {
            if (!label->visible)
                continue;
            box = labelRect(object.ref.index, *label);
        } else if (const RotatedTextObject *rotated = object.rotated) {
            box = QRectF(rotated->left, rotated->top, rotated->width, rotated->height);
        }
        const double top = box.top() / pixelTwips, bottom = box.bottom() / pixelTwips;
        if (bottom < bounds.top() || top > bounds.bottom() + 1)
            continue;
        const int row = int(std::clamp((top + bottom) / 2 - bounds.top(), 0.0, double(bounds.height() - 1)));
        ++rows[size_t(row)];
        ++counted;
    }
    auto edges = std::vector<int>(size_t(count) + 1, bounds.bottom() + 1);
    edges[0] = bounds.top();
    for (int row = 0, sum = 0, band = 1; row < bounds.height() && band < count; ++row) {
        sum += rows[size_t(row)];
        while (band < count && sum * count >= band * std::max(1, counted))
            edges[size_t(band++)] = bounds.top() + row + 1;
    }
    const qreal ratio = devicePixelRatioF();
    const PaintScales scales{scale(), trueScale()};
    auto pictures = std::vector<QImage>(size_t(count));
    auto bands = std::vector<QRect>(size_t(count));
    m_bandPainters->run([&](int band) {
        const QRect area(bounds.left(), edges[size_t(band)], bounds.width(), edges[size_t(band) + 1] - edges[size_t(band)]);
        if (area.isEmpty())
            return;
        // Each band is painted as the card itself would be: white, the grid, then the
        // objects that reach into it, clipped to it. Its picture is as large as the card's
        // own, so that the painter cuts dashed and hatched strokes at the same places.
        QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        QPainter bandPainter(&picture);
        bandPainter.fillRect(area, Qt::white);
        const QRegion part = region & area;
        bandPainter.setClipRegion(part);
        if (!m_backgroundImage.isNull())
            bandPainter.drawImage(m_backgroundOrigin, m_backgroundImage);
        paintObjectsOf(objects, bandPainter, part, scales, true);
        bandPainter.end();
        pictures[size_t(band)] = std::move(picture);
        bands[size_t(band)] = area;
    });
    for (size_t band = 0; band < pictures.size(); ++band)
        if (!pictures[band].isNull())
            painter.drawImage(QRectF(bands[band]), pictures[band],
                              QRectF(QPointF(bands[band].topLeft()) * ratio, QSizeF(bands[band].size()) * ratio));
    return true;
}

void DesignSurface::paintCard(QPainter &painter, const QRegion &region)
{
    if (!m_background.isNull())
        painter.drawPixmap(m_backgroundOrigin, m_background);
    // Zoomed in, most of the card lies outside what is painted: those objects are skipped.
    if (!paintInBands(painter, region))
        paintObjects(painter, region);
}

void DesignSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion region = event->region();
    if (!m_keepPicture) {
        paintCard(painter, region);
        return;
    }
    // The marks, outlines and the band over the card repaint it where they were; where
    // nothing of the card changed since, it is copied from the kept picture.
    const QRect shown = shownArea();
    m_kept.fit(shown, m_zoom, devicePixelRatioF());
    if (const QRegion fresh = m_kept.takeStale(region); !fresh.isEmpty()) {
        QPainter kept(&m_kept.image());
        kept.translate(-m_kept.origin());
        kept.setClipRegion(fresh);
        kept.fillRect(fresh.boundingRect(), Qt::white);
        paintCard(kept, fresh);
    }
    m_kept.drawOnto(painter, region);
    // A grab paints the whole picture, also what lies outside the window.
    if (const QRegion outside = region - shown; !outside.isEmpty()) {
        painter.setClipRegion(outside);
        paintCard(painter, outside);
    }
}

void DesignSurface::changeEvent(QEvent *event)
{
    // The rulers' numbers and the card's white follow the font, palette and style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        repaintCard();
    QWidget::changeEvent(event);
}

void DesignSurface::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // angleDelta counts eighths of a degree; a notch (120) is one zoom step.
        // The pointer's place in the window stays; the picture moves under it each step.
        m_zoomRest += event->angleDelta().y() ? event->angleDelta().y() : event->angleDelta().x();
        const QPointF inWindow = event->position() + QPointF(pos());
        for (; m_zoomRest >= 120; m_zoomRest -= 120)
            zoomIn(inWindow - QPointF(pos()));
        for (; m_zoomRest <= -120; m_zoomRest += 120)
            zoomOut(inWindow - QPointF(pos()));
        event->accept();
        return;
    }
    QPoint turn = event->angleDelta();
    const bool sideways = (event->modifiers() & Qt::ShiftModifier)
                          || (m_vScroll->isHidden() && !m_hScroll->isHidden());
    if (sideways)
        turn = QPoint(turn.x() + turn.y(), 0);
    bool scrolled = false;
    auto roll = [&](QScrollBar *bar, int eighths, int &rest) {
        if (bar->isHidden() || eighths == 0)
            return;
        scrolled = true;
        // angleDelta counts eighths of a degree; a notch is 15 degrees, 120 eighths.
        rest += eighths * bar->singleStep();
        const int twips = rest / 120;
        rest -= twips * 120;
        const int step = std::clamp(twips, -bar->pageStep(), bar->pageStep());
        bar->setValue(bar->value() - step);
    };
    roll(m_vScroll, turn.y(), m_wheelRest.ry());
    roll(m_hScroll, turn.x(), m_wheelRest.rx());
    // A card that fits leaves the wheel to the windows around it.
    event->setAccepted(scrolled);
}

// Hidden and missing objects have no rectangle, which also keeps objectAt from finding them.
std::optional<QRectF> DesignSurface::objectRect(const ObjectRef &ref) const
{
    const FormDesign &design = m_state.design;
    switch (ref.space) {
    case IndexSpace::Label:
        if (const TextObject *label = design.text(ref.index); label && label->visible)
            return labelRect(ref.index, *label);
        break;
    case IndexSpace::Rotated:
        if (const RotatedTextObject *o = design.rotated(ref.index); o && o->visible)
            return QRectF(o->left, o->top, o->width, o->height);
        break;
    case IndexSpace::Graphics:
        if (const GraphicsObject *o = design.graphics(ref.index); o && o->visible)
            return QRectF(o->left, o->top, o->width, o->height);
        break;
    }
    return std::nullopt;
}

std::optional<ObjectRef> DesignSurface::objectAt(QPointF cardTwips) const
{
    // Front to back, as painted: the kinds from the top, each from its front.
    const std::vector<PaintedObject> &objects = m_paintOrder.of(m_state.design);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        QRectF rect;
        if (const TextObject *label = it->label) {
            if (!label->visible)
                continue;
            rect = labelRect(it->ref.index, *label);
        } else {
            const DesignObject *object = it->rotated ? static_cast<const DesignObject *>(it->rotated) : it->graphics;
            if (!object || !object->visible)
                continue;
            rect = QRectF(object->left, object->top, object->width, object->height);
        }
        if (rect.normalized().contains(cardTwips))
            return it->ref;
    }
    return std::nullopt;
}

} // namespace quillet
