#pragma once

#include "editor/ObjectSelection.h"
#include "editor/SelectionSet.h"
#include "editor/ui/SelectionMarks.h"
#include "model/FormDesign.h"

#include <QList>
#include <QObject>
#include <QLineF>
#include <QPointF>
#include <array>
#include <functional>
#include <optional>

namespace quillet {

struct AppState;
class DesignEdits;
class DesignSurface;
class SelectionOverlay;

// The resize outline in pixels of the card picture.
struct OutlineRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const OutlineRect &) const = default;
};

// The selection and the pointer on the card picture. The pointer is a small state
// machine: idle, dragging an object or the selected objects (grab offset and outline),
// resizing the last picked object by a red handle (the outline shows the new box, applied
// on release), dragging one end of a line by its end mark (the line follows, its label is
// fitted on release), or drawing a rubber band from the empty card. Pressing an unlocked
// object selects it and starts a drag at once; moving shows the outline only; releasing
// over the card drops the object by its grab offset, releasing anywhere else cancels.
// Shift or Ctrl with a press adds the object to the selection or takes it out; pressing
// one of several selected objects drags them all (the locked ones stay).
// The selection is kept in the order picked: the last picked has the handles and its
// panel shows, the others have lighter marks. The handles, end marks, marks and outlines
// are children of the picture, so they scroll with the card; none of this is stored in
// the design.
class SelectionController : public QObject, public ObjectSelection {
    Q_OBJECT
public:
    enum class PointerState { Idle, DraggingObject, ResizingObject, DraggingLineEnd, DrawingBand };

    SelectionController(AppState &state, DesignEdits &edits, DesignSurface &surface);

    std::optional<ObjectRef> selectedObject() const override { return m_set.last(); }
    // Every selected object in the order picked; the last is selectedObject(), the one
    // the panel shows. Commands that act on several objects take this list.
    QList<ObjectRef> selectedObjects() const { return m_set.objects(); }
    bool isSelected(const ObjectRef &ref) const { return m_set.contains(ref); }
    // Replaces the selection (a paste, a duplicate, a rubber band, Select All): the last
    // gets the handles (a line its end marks) and its panel, the others the lighter marks.
    // Objects the design no longer holds are left out; none leaves nothing selected.
    void selectObjects(const QList<ObjectRef> &refs);
    // Edit > Select All Objects: every object of the design, back to front, locked ones too.
    void selectAll();
    // Makes an object SelectedObject, alone, without touching panels (creation commands).
    void select(const ObjectRef &ref);
    // Nothing selected: handles, end marks and marks hidden, AspectRatio 0.
    void deselect();
    // The lighter marks go where the selected objects now lie (after they moved).
    void refreshMarks();
    const SelectionOverlay &marks() const { return *m_overlay; }
    // The rubber band while one is drawn (picture pixels).
    const DragOutline &rubberBand() const { return m_band; }

    // ShowHandles: places, colours and shows the eight handles around an object, hides
    // the end marks and marks the design modified.
    void showHandles(const std::optional<ObjectRef> &ref) override;
    void hideHandles();
    void hideLineMarks();
    // Puts the two end marks on the ends of a line's drawing and shows them.
    void showLineMarks(const ObjectRef &ref);
    // RefreshObjectBounds: records the outline of the selected object and brings its
    // drawing in step with its label.
    void refreshObjectBounds() override;
    // An object changed by a command: a line's end marks, or the outline recorded again
    // and the eight handles around it.
    void showMarksOf(const ObjectRef &ref);
    // A new object's marks: every handle and end mark hidden, the outline of the selected
    // object refreshed, then the handles shown around the new one.
    void showHandlesOfNewObject(const ObjectRef &ref);

    // After a zoom: a drag under way is cancelled, the marks go to their new places.
    void followZoom();

    PointerState pointerState() const { return m_pointer; }
    QPointF grabOffset() const { return m_grabOffset; }
    OutlineRect outlineRect() const { return m_outline; }
    const DragOutline &dragOutline() const { return m_dragOutline; }
    MarkBox *handle(int index) const { return m_handles.at(index); }
    MarkBox *lineMark(int index) const { return m_lineMarks.at(index); }
    bool handlesVisible() const;

signals:
    // The selected objects, or the last picked of them, changed.
    void selectionChanged();
    // The pointer selected another object: its panel is due.
    void objectSelected(const quillet::ObjectRef &ref);
    // The empty card was pressed.
    void cardPressed();
    // A locked object was pressed: it is not selected.
    void lockedObjectPressed(const quillet::ObjectRef &ref);
    // The pointer moved over the card with no drag under way.
    void pointerOverCard();
    // An object was dropped onto another object (or onto itself).
    void droppedOnObject(const quillet::ObjectRef &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool markEvent(MarkBox *mark, QEvent *event);
    void pressHandle(int handle);
    void moveHandle(const QPointF &cardTwips);
    void releaseHandle();
    void moveLineEnd(const QPointF &cardTwips);
    void releaseLineEnd(const QPointF &cardTwips);
    void showOutline();
    // The outline's box in card twips.
    QRectF outlineTwips() const;
    double markTwips() const;
    double pixelWidthTwips() const;
    double pixelHeightTwips() const;

    void press(const QPoint &pixel, Qt::KeyboardModifiers modifiers);
    // Shift or Ctrl pressed a selected object: it leaves the selection.
    void unpick(const ObjectRef &ref);
    void startDrag(const ObjectRef &hit, const QRectF &rect, const QPointF &card, bool group);
    void startBand(const QPoint &pixel, bool adding);
    void moveBand(const QPoint &pixel);
    void releaseBand(const QPoint &pixel);
    // Handles (or a line's end marks) on the last picked, lighter marks on the others.
    void showSelection();
    void setAspectRatioFrom(const ObjectRef &ref);
    void dropGroup(const QPoint &pixel);
    void scheduleMarks();
    void moveTo(const QPoint &pixel);
    void release(const QPoint &pixel);
    void drop(const QPoint &pixel);
    void cancelDrag();
    void endDrag();
    void placeHandles(const ObjectRef &ref);
    bool isOverPicture(const QPoint &pixel) const;
    QRect pixelBox(double leftTwips, double topTwips, double sizeTwips) const;
    OutlineRect outlineOf(const ObjectRef &ref) const;

    // Listens to the whole program while a drag is under way: Escape cancels it.
    class EscapeFilter : public QObject {
    public:
        explicit EscapeFilter(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
        bool eventFilter(QObject *watched, QEvent *event) override;
    private:
        std::function<void()> m_cancel;
    };

    AppState &m_state;
    DesignEdits &m_edits;
    DesignSurface &m_surface;
    SelectionSet m_set;
    SelectionOverlay *m_overlay = nullptr;
    std::optional<ObjectRef> m_dragged;
    // Dragging: the objects that move with it (the unlocked selected ones), where the
    // pressed object lay, and the outline's corner from the pressed object's (twips).
    QList<ObjectRef> m_moving;
    QRectF m_pressedRect;
    QPointF m_outlineOffset;
    QPoint m_pressPixel;
    // A plain press on one of several selected objects: released in place, only it stays.
    bool m_collapseOnClick = false;
    // The rubber band: where it started, and whether it adds to the selection.
    QPoint m_bandStart;
    bool m_bandAdds = false;
    bool m_marksDue = false;
    PointerState m_pointer = PointerState::Idle;
    QPointF m_grabOffset;
    OutlineRect m_outline;
    // Resizing: the pressed handle.
    int m_handle = -1;
    // Dragging a line end: the mark being dragged and the fixed end's centre (twips).
    int m_mark = -1;
    QPointF m_fixedEnd;
    QLineF m_lineBefore;
    std::array<MarkBox *, 8> m_handles{};
    std::array<MarkBox *, 2> m_lineMarks{};
    DragOutline m_dragOutline;
    DragOutline m_band;
    EscapeFilter m_escapeFilter;
};

} // namespace quillet
