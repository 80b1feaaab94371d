#pragma once

#include "editor/GridGeometry.h"
#include "editor/PaintOrder.h"
#include "editor/ui/BandPainters.h"
#include "editor/ui/KeptPicture.h"
#include "editor/ui/ObjectPainter.h"
#include "components/ImageComponent.h"
#include "model/FormDesign.h"

#include <QRegion>

#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace quillet {

struct AppState;
struct DesignEdit;

// The card at true size: the picture area Bizcardimage with its grid background,
// the objects of the design, and the scroll bars HScroll1 and VScroll1.
// The surface draws the records of the design itself; it keeps no copy of them.
class DesignSurface : public QWidget {
    Q_OBJECT
public:
    DesignSurface(AppState &state, QWidget *parent = nullptr);

    // Lays out picture and scroll bars for a Form Editor window of this size (twips).
    void layoutForWindow(double windowWidthTwips, double windowHeightTwips);

    double pictureWidthTwips() const;
    double pictureHeightTwips() const;
    double pictureLeftTwips() const { return m_pictureLeft; }
    // The part of the window the card shows through when nothing is scrolled.
    double viewWidthTwips() const;
    double viewHeightTwips() const;
    double pictureTopTwips() const { return m_pictureTop; }

    void applyCardSize();
    void drawGrid();
    void setupScrollBars();
    // Redraws the objects after the design changed (reloads images whose file changed).
    void refreshObjects();

    QScrollBar *horizontalScrollBar() const { return m_hScroll; }
    QScrollBar *verticalScrollBar() const { return m_vScroll; }

    // The front-most object under a point of the card (twips): the rotated-text and
    // image layer first, then labels, lines and shapes, each front to back.
    std::optional<ObjectRef> objectAt(QPointF cardTwips) const;
    // Where a visible object lies on the card (twips), as the surface draws it.
    std::optional<QRectF> objectRect(const ObjectRef &ref) const;

    // Card twips to picture pixels at the zoom; true size (1) is the screen's own twips.
    SurfaceScale scale() const;
    // What the objects are drawn with: true size, under a painter scaled by the zoom, so
    // fonts, pens, images and bar codes grow with the card.
    SurfaceScale trueScale() const;

    // The zoom: 1 is true size; 0.25 to 8. A view setting only: the design never changes.
    double zoom() const { return m_zoom; }
    // Sets the zoom keeping the card point under a picture pixel where it is in the view
    // (the view's top-left when none is given).
    void setZoom(double zoom, std::optional<QPointF> anchorPixel = std::nullopt);
    // The next step up or down of the zoom steps (25 % to 800 %).
    void zoomIn(std::optional<QPointF> anchorPixel = std::nullopt);
    void zoomOut(std::optional<QPointF> anchorPixel = std::nullopt);
    // The largest zoom that shows the whole card in the view, within the zoom's bounds.
    double fitZoom() const;
    QPointF cardToPixels(const QPointF &twips) const { return scale().toPixels(twips); }
    QPointF pixelsToCard(const QPointF &pixels) const { return scale().toTwips(pixels); }

    // The cached grid background; repainted only by drawGrid.
    // It covers the part of the picture the window shows, from backgroundOrigin().
    const QPixmap &background() const { return m_background; }
    QPoint backgroundOrigin() const { return m_backgroundOrigin; }
    int gridDrawCount() const { return m_gridDrawCount; }

    // The image component of a graphics object, loaded on first use.
    const ImageComponent *image(int graphicsIndex) const;
    // Where a picture name is looked for: beside the design file, else as written.
    QString resolvePicturePath(const QString &picture) const;

    // Draws every object of the design (no grid) in stacking order; with a clip (pixels)
    // only the objects that reach into it.
    void paintObjects(QPainter &painter, const QRegion &clip = {}) const;
    // Repaints where an edited object was drawn before the edit and where it is now.
    void repaintEdit(const DesignEdit &edit);
    // Repaints where an object is drawn.
    void repaintObject(const ObjectRef &ref);
    // How many bands (threads) a large repaint is shared among: 0 chooses (up to four, for
    // a repaint of many objects), 1 paints on this thread alone.
    void setPaintBands(int bands);
    // Whether repaints are copied from the kept picture of the card where nothing changed
    // (on unless turned off; off, every repaint paints the objects again).
    void setKeepPicture(bool keep);


signals:
    // The zoom changed: marks on the card are due at their new places.
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The wheel scrolls the card: a notch as far as a click on a bar's arrow, Shift or a
    // sideways wheel across; a card with only a horizontal bar goes across either way.
    // With Ctrl a notch is one zoom step around the pointer.
    void wheelEvent(QWheelEvent *event) override;

private:
    void horizontalScrolled(int value);
    void verticalScrolled(int value);
    void placePicture();
    void paintGridInto(QPixmap &pixmap, QPoint origin) const;
    // Where a label lies; the size of a label that sizes itself to its text is measured
    // once for each caption and font, not at every repaint.
    // A label is measured again when its caption or font changed; store false leaves
    // what is kept as it is (threads painting bands only read it).
    QRectF labelRect(int index, const TextObject &label, bool store = true) const;
    // Card twips to picture pixels, and the true-size scale the objects are drawn with.
    struct PaintScales {
        SurfaceScale card;
        SurfaceScale drawn;
    };
    void paintObjectsOf(const std::vector<PaintedObject> &objects, QPainter &painter, const QRegion &clip,
                        const PaintScales &scales, bool shared) const;
    // Paints a large repaint of many objects in bands on several threads; false when the
    // repaint is left to this thread.
    bool paintInBands(QPainter &painter, const QRegion &region);
    void repaintTwips(const QRectF &twips, int pen = 0);
    // Every repaint of the card itself goes through these: what it covers is painted
    // afresh, not copied from the kept picture.
    void repaintCard();
    void repaintCard(const QRect &pixels);
    // The background and the objects, as the card shows them, within a region.
    void paintCard(QPainter &painter, const QRegion &region);
    // The part of the picture the window shows.
    QRect shownArea() const;

    struct MeasuredText {
        QString caption;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QSizeF size;
    };

    AppState &m_state;
    QPointer<QScrollBar> m_hScroll;
    QPointer<QScrollBar> m_vScroll;
    double m_windowWidth = 0;
    double m_windowHeight = 0;
    double m_pictureLeft = 0;
    double m_pictureTop = 0;
    double m_pictureWidth = 0;
    double m_pictureHeight = 0;
    QPixmap m_background;
    // The same for the band painters' threads, which may not use a pixmap.
    QImage m_backgroundImage;
    int m_bandsWanted = 0;
    std::unique_ptr<BandPainters> m_bandPainters;
    KeptPicture m_kept;
    bool m_keepPicture = true;
    QPoint m_backgroundOrigin;
    double m_zoom = 1;
    // Ctrl+wheel turns smaller than a notch add up to a zoom step.
    int m_zoomRest = 0;
    int m_gridDrawCount = 0;
    bool m_drawingGrid = false;
    bool m_gridAgain = false;
    // Wheel turns smaller than a notch (touchpads, fine wheels) add up until they move.
    QPoint m_wheelRest;
    mutable std::map<int, ImageComponent> m_images;
    mutable std::unordered_map<int, MeasuredText> m_textSizes;
    // The card paints in the order the page prints: drawn shapes, then lines, then texts
    // and codes, then rotated texts, then images, each kind in its stacking order. A
    // filled box brought to the front thus never covers a text the page prints over it.
    mutable PaintOrder m_paintOrder;
};

} // namespace quillet
