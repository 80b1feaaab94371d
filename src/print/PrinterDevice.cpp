/*
 * Draws text, lines, boxes and circles given in twips on a paint device, and can keep a list of
 * what was drawn. A drawing call first goes through ensurePage, which opens the painter or feeds a
 * page that is due, then measures, paints if there is a painter, records an item and, for text and
 * shapes, moves the current position. Colours, styles, font and scale origin are shared state,
 * read at the moment of the call, so they must be set beforehand. With no device the same path
 * still counts pages, measures and records. After endDoc or abortDoc no page is fed.
 */
#include "print/PrinterDevice.h"

#include "print/Paper.h"

#include "components/RotatedText.h"
#include "components/TextRoom.h"
#include "print/StrokeStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <cmath>

namespace quillet {

namespace {

// Measuring without a device: an image at 1440 dots per inch counts in twips.
const QImage &twipsImage()
{
    // Built once, on first use. 1440 / 0.0254 is about 56692.9, rounded to 56693 dots per metre.
    static const QImage image = [] {
        QImage result(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1440.0 / 0.0254);
        result.setDotsPerMeterX(dotsPerMeter);
        result.setDotsPerMeterY(dotsPerMeter);
        return result;
    }();
    return image;
}

// The result has at least one entry: an empty text is one empty line, and "a\n" is two, the second
// empty.
QStringList textLines(const QString &text)
{
    // Most texts are one line; they need no pattern search.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return {text};
    // The two-character break stands first in the pattern; otherwise "a\r\nb" would split twice
    // and give an empty line between a and b.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

// Style 6 falls to the solid pen here; box and circle themselves move its outline inwards.
Qt::PenStyle penStyleOf(int drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

PrinterDevice::PrinterDevice(QPagedPaintDevice *device)
    : m_device(device), m_paged(device)
{
    // Zero margins put the painter's origin at the paper's corner, so toDevice and the calibration
    // alone decide where things land. They are set here because painting begins only later, in
    // ensurePage.
    if (m_paged) {
        m_paged->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        m_paper = paperSizeTwips(m_paged->pageLayout());
    }
    if (m_device)
        m_dpi = m_device->logicalDpiX();
}

// Without a paged device a page break only raises the page count: ensurePage has nothing to call
// newPage on.
PrinterDevice::PrinterDevice(QPaintDevice *device, QSizeF paperTwips)
    : m_device(device), m_paper(paperTwips)
{
    if (m_device)
        m_dpi = m_device->logicalDpiX();
}

// Measures and records only; ensurePage returns false here, but the drawing calls carry on without
// painting.
PrinterDevice::PrinterDevice(QSizeF paperTwips) : m_paper(paperTwips) {}

PrinterDevice::~PrinterDevice()
{
    // The painter still works on the device when a document was neither ended nor aborted, so the
    // device must outlive this object in that case.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QFont PrinterDevice::font() const
{
    return objectFont(fontName, fontSize, fontBold, fontItalic, fontUnderline);
}

QRectF PrinterDevice::visiblePage() const
{
    // The paper point q lands at offset + scale × q, which shows from 0 to the paper's size.
    // A device that knows no paper bounds nothing.
    if (!(m_paper.width() > 0) || !(m_paper.height() > 0))
        return QRectF(QPointF(-1e12, -1e12), QSizeF(2e12, 2e12));
    const double sx = m_calibration.scaleX / 100;
    const double sy = m_calibration.scaleY / 100;
    // A scale that is zero, negative or not a number cannot be divided by; the uncalibrated paper
    // is taken instead.
    if (!(sx > 0) || !(sy > 0))
        return QRectF(QPointF(-kOriginInset, -kOriginInset), m_paper);
    // Solves offset + scale × q for the two paper edges. With offset 100, scale 50 % and a paper
    // 12000 wide, q runs from -200 to 23800.
    const QPointF from(-m_calibration.offsetX / sx, -m_calibration.offsetY / sy);
    const QPointF to((m_paper.width() - m_calibration.offsetX) / sx,
                     (m_paper.height() - m_calibration.offsetY) / sy);
    // toDevice adds the inset before the calibration applies, so it is taken off again to get
    // coordinates counted from scaleLeft and scaleTop.
    return QRectF(from, to).translated(-kOriginInset, -kOriginInset);
}

// The calibration is not part of this result: it sits in the painter's transform and is applied on
// top.
QPointF PrinterDevice::toDevice(double x, double y) const
{
    const double scale = dotsPerTwip();
    return {(x - scaleLeft + kOriginInset) * scale, (y - scaleTop + kOriginInset) * scale};
}

QRectF PrinterDevice::toDevice(const QRectF &twips) const
{
    const double scale = dotsPerTwip();
    return {toDevice(twips.left(), twips.top()), twips.size() * scale};
}

// Makes the current page real and tells whether there is a painter to draw with. False does not
// mean stop: without a device, or when the painter could not begin, callers still record and move
// on, and they test m_ended and m_aborted for themselves.
bool PrinterDevice::ensurePage()
{
    if (m_ended || m_aborted)
        return false;
    if (!m_started) {
        m_started = true;
        m_pages = 1;
        if (m_device) {
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(m_device)) {
                // With the painter gone, later calls return false but still count pages. m_started
                // stays set, so begin is not tried again.
                m_painter.reset();
                m_beginFailed = true;
            } else {
                applyCalibration();
            }
        }
    } else if (m_pendingBreak) {
        // A break is fed only when something follows it. Drawing, newPage, drawing, newPage,
        // endDoc gives two pages, because endDoc drops the last break.
        m_pendingBreak = false;
        ++m_pages;
        // The painter keeps its transform, and with it the calibration, across pages.
        if (m_paged && m_painter)
            m_paged->newPage();
    }
    return m_painter != nullptr;
}

void PrinterDevice::applyCalibration()
{
    // An uncalibrated page keeps the painter's own transform (and the same PDF bytes).
    if (!m_calibration.isNone())
        m_painter->setWorldTransform(calibrationTransform(m_calibration, dotsPerTwip()));
}

// Feeds a page that is due even if nothing gets drawn on it.
void PrinterDevice::touchPage()
{
    ensurePage();
}

void PrinterDevice::newPage()
{
    if (!m_started)
        ensurePage();       // a page break on a fresh document feeds its first page
    if (m_pendingBreak)
        ensurePage();       // two breaks in a row feed the empty page between them
    // Only noted here. Two calls on a fresh document leave m_pages at 2 with a third page pending.
    m_pendingBreak = true;
}

// A document in which no page was ever started has no painter, so nothing reaches the device.
void PrinterDevice::endDoc()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_ended = true;
    m_pendingBreak = false;
}

void PrinterDevice::abortDoc()
{
    if (m_painter && m_painter->isActive()) {
        // A QPrinter cancels its job; other devices simply get no more pages.
        m_painter->end();
    }
    m_painter.reset();
    m_aborted = true;
    m_pendingBreak = false;
}

QPen PrinterDevice::pen() const
{
    if (drawStyle == 5)
        return Qt::NoPen;
    QPen result(foreColor);
    result.setStyle(penStyleOf(drawStyle));
    // A drawWidth below 1 counts as 1. The width is worked out in device dots, since shapes are
    // passed to the painter in dots too.
    result.setWidthF(std::max(1, drawWidth) * kPenTwips * dotsPerTwip());
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    applyDashes(result, dotsPerTwip());
    return result;
}

QBrush PrinterDevice::brush() const
{
    // Hatches are drawn as lines of their own (paintHatch): a device's pattern brush
    // would shrink them to its own pixels.
    return fillStyle == 0 ? QBrush(fillColor, Qt::SolidPattern) : QBrush(Qt::NoBrush);
}

// Takes the page number and styles as they are now, so ensurePage has to run first; before it, a
// pending break would leave the item on the previous page.
DrawnItem PrinterDevice::item(DrawnItem::Kind kind) const
{
    DrawnItem result;
    result.kind = kind;
    result.page = m_pages;
    result.color = foreColor;
    result.fillStyle = fillStyle;
    result.fillColor = fillColor;
    result.drawStyle = drawStyle;
    result.drawWidth = drawWidth;
    return result;
}

void PrinterDevice::record(DrawnItem drawn)
{
    if (m_recording)
        m_items.push_back(std::move(drawn));
}

// Keeps the metrics of the last font used and rebuilds them when a font setting differs. The
// reference holds only until a call with another font replaces the object.
const QFontMetricsF &PrinterDevice::metrics() const
{
    const FontKey key{fontName, fontSize, fontBold, fontItalic, fontUnderline};
    if (!m_metrics || !(key == m_metricsKey)) {
        m_metricsKey = key;
        // A device with a resolution measures in its own dots, which textWidth and textHeight then
        // divide by dotsPerTwip. The image's dots are twips already.
        if (m_device && m_device->logicalDpiX() > 0)
            m_metrics = std::make_unique<QFontMetricsF>(font(), m_device);
        else
            m_metrics = std::make_unique<QFontMetricsF>(font(), &twipsImage());
    }
    return *m_metrics;
}

// Device units to twips: a device without its own resolution measures in twips.
double PrinterDevice::textWidth(const QString &text) const
{
    const QFontMetricsF &fm = metrics();
    double widest = 0;
    // The widest line counts, not the sum: "ab\nabcd" is as wide as "abcd".
    for (const QString &part : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(part));
    return m_device && m_device->logicalDpiX() > 0 ? widest / dotsPerTwip() : widest;
}

double PrinterDevice::textHeight(const QString &text) const
{
    const int lines = int(textLines(text).size());
    const double height = lines * metrics().height();
    return m_device && m_device->logicalDpiX() > 0 ? height / dotsPerTwip() : height;
}

// Needs a painter, so it is called only after ensurePage returned true. A pen equal to the current
// one is not set again.
void PrinterDevice::usePen(const QPen &pen)
{
    if (m_painter->pen() != pen)
        m_painter->setPen(pen);
}

void PrinterDevice::useBrush(const QBrush &brush)
{
    if (m_painter->brush() != brush)
        m_painter->setBrush(brush);
}

// Prints one line at the current position and moves currentX past it, leaving currentY alone so
// that more can follow on the same line.
void PrinterDevice::printInline(const QString &line)
{
    const bool paint = ensurePage();
    if (m_ended || m_aborted)
        return;
    // Characters past the paper's right edge are not laid out (a merged field or a
    // listed cell may be megabytes long).
    const double room = visiblePage().right() - (currentX - scaleLeft);
    const qsizetype reach = textRoom(QSizeF(room, 0), fontSize, 20).charactersPerLine;
    // The cut text is also what gets measured and recorded, so currentX advances by the shortened
    // width.
    const QString text = line.size() > reach ? line.left(reach) : line;
    const double width = textWidth(text);
    const double height = textHeight();
    DrawnItem drawn = item(DrawnItem::Kind::Text);
    drawn.rect = QRectF(currentX - scaleLeft, currentY - scaleTop, width, height);
    drawn.text = text;
    drawn.font = font();
    // Blank text paints nothing, yet it is recorded and moves currentX like any other.
    if (paint && !text.trimmed().isEmpty()) {
        if (m_painter->font() != drawn.font)
            m_painter->setFont(drawn.font);
        usePen(QPen(foreColor));
        // drawText wants the baseline while currentY is the top of the line, so the ascent is
        // added. It must be in device dots; metrics from the twips image would not be, hence the
        // second measurement.
        const double ascent = m_device && m_device->logicalDpiX() > 0
                                  ? metrics().ascent()
                                  : QFontMetricsF(drawn.font, m_painter->device()).ascent();
        m_painter->drawText(toDevice(currentX, currentY) + QPointF(0, ascent), text);
    }
    record(std::move(drawn));
    currentX += width;
}

// The first line starts at currentX, later ones at 0. With a line height of 240 and currentY at
// 100, "a\nb" prints at 100 and 340 and leaves currentY at 580.
void PrinterDevice::print(const QString &text)
{
    const QStringList lines = textLines(text);
    const double height = textHeight();
    for (const QString &part : lines) {
        printInline(part);
        currentX = 0;
        currentY += height;
    }
}

void PrinterDevice::line(double x1, double y1, double x2, double y2)
{
    const bool paint = ensurePage();
    if (m_ended || m_aborted)
        return;
    DrawnItem drawn = item(DrawnItem::Kind::Line);
    drawn.line = QLineF(x1 - scaleLeft, y1 - scaleTop, x2 - scaleLeft, y2 - scaleTop);
    // An invisible line is still recorded and still moves the current position.
    if (paint && drawStyle != 5) {
        QPen linePen = pen();
        // Solid lines reach over their end points; broken ones keep flat ends and gaps.
        if (drawStyle == 0)
            linePen.setCapStyle(Qt::SquareCap);
        usePen(linePen);
        m_painter->drawLine(toDevice(x1, y1), toDevice(x2, y2));
    }
    record(std::move(drawn));
    currentX = x2;
    currentY = y2;
}

void PrinterDevice::box(double x1, double y1, double x2, double y2)
{
    const bool paint = ensurePage();
    if (m_ended || m_aborted)
        return;
    // The corners may come in any order. From (500, 300) to (100, 100) the rectangle is 400 by 200
    // at (100, 100), while the current position becomes the second corner as given.
    const QRectF twips = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    DrawnItem drawn = item(DrawnItem::Kind::Box);
    drawn.rect = twips.translated(-scaleLeft, -scaleTop);
    if (paint) {
        QRectF target = toDevice(twips);
        QPen outline = pen();
        if (drawStyle == 6) {
            // Inside solid: the outline stays within the box.
            const double half = outline.widthF() / 2;
            // A pen paints half its width on either side of the outline. For a box 100 dots wide
            // and a pen of 10, the outline runs from 5 to 95 and the ink from 0 to 100.
            target.adjust(half, half, -half, -half);
            // The box is narrower or lower than the pen: 6 dots less a pen of 10 leaves -4. The
            // whole box is then filled in the outline's colour.
            if (target.width() < 0 || target.height() < 0) {
                target = toDevice(twips);
                outline = Qt::NoPen;
                useBrush(QBrush(foreColor));
                usePen(outline);
                m_painter->drawRect(target);
                record(std::move(drawn));
                currentX = x2;
                currentY = y2;
                return;
            }
        }
        // Hatching comes before the outline, which then lies on top. brush() gives no fill for
        // these styles, so drawRect does not cover the lines.
        if (isHatchFill(fillStyle)) {
            QPainterPath area;
            area.addRect(target);
            paintHatch(*m_painter, area, fillStyle, fillColor, dotsPerTwip());
        }
        usePen(outline);
        useBrush(brush());
        m_painter->drawRect(target);
    }
    record(std::move(drawn));
    currentX = x2;
    currentY = y2;
}

// Fills many boxes in one go, with cells counted in steps of unit twips from (0, 0). The fill is
// solid fillColor whatever fillStyle says, and the current position stays.
void PrinterDevice::fillBoxes(const std::vector<QRectF> &cells, double unit)
{
    const bool paint = ensurePage();
    if (m_ended || m_aborted || cells.empty() || !(unit > 0))
        return;
    // A symbol has hundreds of boxes: no item is made for a device that keeps none.
    if (m_recording) {
        for (const QRectF &cell : cells) {
            DrawnItem drawn = item(DrawnItem::Kind::Box);
            drawn.fillStyle = 0;
            drawn.drawStyle = 5;
            drawn.rect = QRectF(cell.left() * unit, cell.top() * unit, cell.width() * unit,
                                cell.height() * unit)
                             .translated(-scaleLeft, -scaleTop);
            record(std::move(drawn));
        }
    }
    if (!paint)
        return;
    usePen(Qt::NoPen);
    useBrush(QBrush(fillColor, Qt::SolidPattern));
    const QTransform before = m_painter->worldTransform();
    const double scale = unit * dotsPerTwip();
    const QPointF origin = toDevice(0, 0);
    // The cell scaling applies first and the earlier transform, with any calibration, after it. A
    // cell at 3 with unit 15 lands where toDevice puts 45 twips, without a scaled copy of the
    // list.
    m_painter->setWorldTransform(QTransform(scale, 0, 0, scale, origin.x(), origin.y()) * before);
    m_painter->drawRects(cells.data(), int(cells.size()));
    // Later drawing relies on the transform that stood before, since it carries the calibration.
    m_painter->setWorldTransform(before);
}

void PrinterDevice::circle(double cx, double cy, double radius, double aspect)
{
    const bool paint = ensurePage();
    if (m_ended || m_aborted)
        return;
    // The radius lies along the longer axis, as with a printer's circle with aspect.
    double rx = radius;
    // With radius 100, aspect 0.5 gives 100 across by 50 down, and aspect 2 gives 50 by 100.
    double ry = radius * aspect;
    if (aspect > 1) {
        ry = radius;
        rx = radius / aspect;
    }
    const QRectF twips(cx - rx, cy - ry, 2 * rx, 2 * ry);
    DrawnItem drawn = item(DrawnItem::Kind::Ellipse);
    drawn.rect = twips.translated(-scaleLeft, -scaleTop);
    if (paint) {
        QRectF target = toDevice(twips);
        QPen outline = pen();
        if (drawStyle == 6) {
            const double half = outline.widthF() / 2;
            target.adjust(half, half, -half, -half);
        }
        if (isHatchFill(fillStyle)) {
            QPainterPath area;
            area.addEllipse(target);
            paintHatch(*m_painter, area, fillStyle, fillColor, dotsPerTwip());
        }
        usePen(outline);
        useBrush(brush());
        m_painter->drawEllipse(target);
    }
    record(std::move(drawn));
    // The current position ends at the centre, not at an edge.
    currentX = cx;
    currentY = cy;
}

// Paints nothing itself: it starts the page if needed, so that the item gets the right page
// number, and leaves the current position alone.
void PrinterDevice::recordImage(const QRectF &twips, const QString &fileName)
{
    ensurePage();
    DrawnItem drawn = item(DrawnItem::Kind::Image);
    drawn.rect = twips.translated(-scaleLeft, -scaleTop);
    drawn.text = fileName;
    record(std::move(drawn));
}

// Like recordImage, notes the item without painting it; the font is the one set at the time of the
// call.
void PrinterDevice::recordRotatedText(const QRectF &twips, const QString &caption)
{
    ensurePage();
    DrawnItem drawn = item(DrawnItem::Kind::RotatedText);
    drawn.rect = twips.translated(-scaleLeft, -scaleTop);
    drawn.text = caption;
    drawn.font = font();
    record(std::move(drawn));
}

} // namespace quillet
