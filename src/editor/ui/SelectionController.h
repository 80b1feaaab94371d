#pragma once

#include "editor/ObjectSelection.h"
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

// The resize outline in pixels of the card picture.
struct OutlineRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const OutlineRect &) const = default;
};

// The selection and the pointer on the card picture. The pointer is a small state
// machine: idle, dragging an object (grab offset and outline), resizing the selected
// object by a red handle (the outline shows the new box, applied on release), or
// dragging one end of a line by its end mark (the line follows, its label is fitted on
// release). Pressing an unlocked object selects it and starts a drag at once; moving
// shows the outline only; releasing over the card drops the object by its grab offset,
// releasing anywhere else cancels.
// The handles, end marks and the outline are children of the picture, so they scroll
// with the card; none of this is stored in the design.
class SelectionController : public QObject, public ObjectSelection {
    Q_OBJECT
public:
    enum class PointerState { Idle, DraggingObject, ResizingObject, DraggingLineEnd };

    SelectionController(AppState &state, DesignEdits &edits, DesignSurface &surface);

    std::optional<ObjectRef> selectedObject() const override { return m_selected; }
    // Every selected object in the order picked; the last is selectedObject(), the one
    // the panel shows. Commands that act on several objects take this list.
    QList<ObjectRef> selectedObjects() const
    {
        return m_selected ? QList<ObjectRef>{*m_selected} : QList<ObjectRef>{};
    }
    // Makes an object SelectedObject without touching panels (creation commands).
    void select(const ObjectRef &ref);
    // Nothing selected: handles and end marks hidden, AspectRatio 0.
    void deselect();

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

    void press(const QPoint &pixel);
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
    std::optional<ObjectRef> m_selected;
    std::optional<ObjectRef> m_dragged;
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
    EscapeFilter m_escapeFilter;
};

} // namespace quillet
