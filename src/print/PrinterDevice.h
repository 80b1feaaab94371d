#pragma once

#include "model/Colors.h"
#include "print/Calibration.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace quillet {

// One thing the device drew, in page twips (origin already applied). Kept only by a
// recording device, so that tests can see what a run put on which page.
struct DrawnItem {
    enum class Kind { Text, Line, Box, Ellipse, Image, RotatedText };
    Kind kind = Kind::Text;
    int page = 1;
    QLineF line;            // Line
    QRectF rect;            // Box, Ellipse, Image, RotatedText; Text: its line box
    QString text;           // Text, RotatedText caption; Image: file name
    QFont font;
    QColor color;           // pen or text colour
    int fillStyle = 1;
    QColor fillColor;
    int drawStyle = 0;
    int drawWidth = 1;
};

// The printer as the print run sees it: lengths in twips on a page whose origin lies a
// quarter inch (360 twips) in from the paper corner, a movable origin (ScaleLeft,
// ScaleTop), a current position, font and pen state, and page breaks. It draws through
// QPainter on any paint device (a PDF writer, a system printer, an image), or only
// records what it would draw.
class PrinterDevice {
public:
    static constexpr double kOriginInset = 360;  // paper twips to the page origin
    static constexpr double kPenTwips = 4.8;     // DrawWidth 1: one dot at 300 dpi

    // Draws on a paged device; its margins are set to zero so that the page origin
    // is measured from the paper edge.
    explicit PrinterDevice(QPagedPaintDevice *device);
    // Draws on any device (an image: page breaks only count pages).
    PrinterDevice(QPaintDevice *device, QSizeF paperTwips);
    virtual ~PrinterDevice();

    PrinterDevice(const PrinterDevice &) = delete;
    PrinterDevice &operator=(const PrinterDevice &) = delete;

    // Paper size in twips.
    double pageWidth() const { return m_paper.width(); }
    double pageHeight() const { return m_paper.height(); }
    // The part of the page twips that lands on the paper once calibrated (page twip
    // (0, 0) being kOriginInset in from the paper's corner), whatever the origin.
    QRectF visiblePage() const;

    double scaleLeft = 0;
    double scaleTop = 0;
    double currentX = 0;
    double currentY = 0;

    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    QColor foreColor = Qt::black;
    int fillStyle = 1;       // 0 solid, 1 transparent, 2..7 hatches
    QColor fillColor = Qt::black;
    int drawStyle = 0;       // 0 solid .. 4 dash-dot-dot, 5 transparent, 6 inside solid
    int drawWidth = 1;

    QFont font() const;

    // Prints text at the current position; every line break starts a new line at
    // x = 0, one line lower. Afterwards the position is at the start of the next line.
    void print(const QString &text);
    // Prints text and leaves the position after it on the same line. Only the characters
    // that can reach the paper's right edge are printed.
    void printInline(const QString &text);
    double textWidth(const QString &text) const;   // widest line
    double textHeight(const QString &text = QStringLiteral("X")) const;

    void line(double x1, double y1, double x2, double y2);
    // A box between two corners, outlined with the pen and filled by the fill settings;
    // the current position moves to the second corner.
    void box(double x1, double y1, double x2, double y2);
    // Boxes filled with the fill colour and no outline, as one shape: a symbol's modules
    // cost the output one fill instead of one for each. The boxes count in `unit` twips
    // (a symbol's module) from the origin, so that a PDF writes "0 0 7 1 re" for a run
    // of seven modules, short and alike from one symbol to the next. The position does
    // not move.
    void fillBoxes(const std::vector<QRectF> &cells, double unit);
    // A circle or ellipse: aspect = height / width of the ellipse.
    void circle(double cx, double cy, double radius, double aspect = 1.0);

    // Images and rotated text are drawn by their components in device units.
    template <typename Draw> void drawInDevice(const QRectF &twips, Draw &&draw);
    void recordImage(const QRectF &twips, const QString &fileName);
    void recordRotatedText(const QRectF &twips, const QString &caption);

    // Makes sure the current page exists (starts the document on first use).
    void touchPage();
    // Ends the page; the next page begins with the next output, so a page break
    // followed by the end of the document feeds no blank page.
    void newPage();
    void endDoc();
    // Throws away a document that was begun; nothing comes out.
    void abortDoc();

    bool started() const { return m_started; }
    bool ended() const { return m_ended; }
    bool aborted() const { return m_aborted; }
    // The paint device refused to start (a PDF file that cannot be written, a printer
    // that went away): nothing was drawn.
    bool beginFailed() const { return m_beginFailed; }
    // Set by the output behind the device: true once writing the pages has failed
    // (a full disk), so that a run need not draw the rest for nothing.
    std::function<bool()> writeFailed;
    bool hasWriteFailed() const { return writeFailed && writeFailed(); }
    int pagesBegun() const { return m_pages; }

    // The printer's calibration moves and stretches everything painted on every page
    // (text, lines, pens and images alike); what is recorded stays in page twips.
    void setCalibration(const Calibration &calibration) { m_calibration = calibration; }
    const Calibration &calibration() const { return m_calibration; }

    // Recording: what was drawn, when recording was switched on.
    void setRecording(bool on) { m_recording = on; }
    const std::vector<DrawnItem> &items() const { return m_items; }
    void clearItems() { m_items.clear(); }

    // Page twips to device units.
    QPointF toDevice(double x, double y) const;
    QRectF toDevice(const QRectF &twips) const;
    double dotsPerTwip() const { return m_dpi / 1440.0; }

protected:
    // For a recording-only device.
    explicit PrinterDevice(QSizeF paperTwips);

private:
    bool ensurePage();          // false when there is nothing to paint on
    void applyCalibration();
    // The metrics of the current font on this device, rebuilt only when the font changes.
    const QFontMetricsF &metrics() const;
    // Hands pen and brush to the painter only when they change: every change costs the
    // PDF writer a new graphics state.
    void usePen(const QPen &pen);
    void useBrush(const QBrush &brush);
    QPen pen() const;
    QBrush brush() const;
    DrawnItem item(DrawnItem::Kind kind) const;
    void record(DrawnItem item);

    QPaintDevice *m_device = nullptr;
    QPagedPaintDevice *m_paged = nullptr;
    std::unique_ptr<QPainter> m_painter;
    QSizeF m_paper;
    double m_dpi = 1440;
    bool m_started = false;
    bool m_pendingBreak = false;
    bool m_ended = false;
    bool m_aborted = false;
    bool m_beginFailed = false;
    int m_pages = 0;
    bool m_recording = false;
    Calibration m_calibration;
    std::vector<DrawnItem> m_items;

    struct FontKey {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false;
        bool operator==(const FontKey &) const = default;
    };
    mutable FontKey m_metricsKey;
    mutable std::unique_ptr<QFontMetricsF> m_metrics;
};

template <typename Draw> void PrinterDevice::drawInDevice(const QRectF &twips, Draw &&draw)
{
    if (!ensurePage())
        return;
    m_painter->save();
    draw(*m_painter, toDevice(twips));
    m_painter->restore();
}

} // namespace quillet
