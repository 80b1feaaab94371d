#pragma once

#include "editor/GridGeometry.h"
#include "editor/ui/ObjectPainter.h"
#include "components/ImageComponent.h"
#include "model/FormDesign.h"

#include <QRegion>

#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <map>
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

    SurfaceScale scale() const;
    QPointF cardToPixels(const QPointF &twips) const { return scale().toPixels(twips); }
    QPointF pixelsToCard(const QPointF &pixels) const { return scale().toTwips(pixels); }

    // The cached grid background; repainted only by drawGrid.
    const QPixmap &background() const { return m_background; }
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

protected:
    void paintEvent(QPaintEvent *event) override;
    // The wheel scrolls the card: a notch as far as a click on a bar's arrow, Shift or a
    // sideways wheel across; a card with only a horizontal bar goes across either way.
    void wheelEvent(QWheelEvent *event) override;

private:
    void horizontalScrolled(int value);
    void verticalScrolled(int value);
    void placePicture();
    void paintGridInto(QPixmap &pixmap) const;
    // Where a label lies; the size of a label that sizes itself to its text is measured
    // once for each caption and font, not at every repaint.
    QRectF labelRect(int index, const TextObject &label) const;
    void repaintTwips(const QRectF &twips, int pen = 0);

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
    int m_gridDrawCount = 0;
    bool m_drawingGrid = false;
    bool m_gridAgain = false;
    // Wheel turns smaller than a notch (touchpads, fine wheels) add up until they move.
    QPoint m_wheelRest;
    mutable std::map<int, ImageComponent> m_images;
    mutable std::unordered_map<int, MeasuredText> m_textSizes;
};

} // namespace quillet
