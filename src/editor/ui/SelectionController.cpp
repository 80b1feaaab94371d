/*
 * Turns mouse events on the card and its marks into selecting, moving, resizing and line
 * reshaping. One pointer state is shared by the filters for the card and the marks: a press, or
 * the first move of a line mark, leaves Idle, and release or cancel comes back to it through
 * endDrag. Object positions and edits are in card twips, while the resize outline is in whole
 * picture pixels at the zoom. The last object of the selection set wears the handles or end marks,
 * the others overlay marks. During a drag an application-wide filter lets Escape cancel it.
 */
#include "editor/ui/SelectionController.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/SelectionOverlay.h"
#include "model/NumberText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace quillet {

namespace {

// A handle or end mark is this many twips of the screen across.
constexpr double kScreenMarkTwips = 96;

// The sizing pointer of each handle, clockwise from the top middle.
constexpr Qt::CursorShape kHandleCursors[8] = {
    Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
    Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
};

// Text-family handles only mark the selection; the others resize.
bool marksOnly(const QString &tag)
{
    // The comparison ignores case here, while the tests for a line elsewhere want the tag in lower
    // case.
    const QString upper = tag.toUpper();
    return upper == u"BARCODE" || upper == u"POSTNET" || upper == u"TEXT" || upper == u"ROTATE";
}

QString tagOf(const FormDesign &design, const ObjectRef &ref)
{
    const DesignObject *object = design.object(ref);
    return object ? object->tag : QString();
}

} // namespace

// This filter sits on the application only from the start of a drag to endDrag. Returning true
// swallows Escape, so that the key cancels the drag and does not also reach the focused widget.
bool SelectionController::EscapeFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    m_cancel();
    return true;
}

SelectionController::SelectionController(AppState &state, DesignEdits &edits, DesignSurface &surface)
    : QObject(&surface), m_state(state), m_edits(edits), m_surface(surface), m_dragOutline(&surface),
      m_band(&surface, QStringLiteral("RubberBand")), m_escapeFilter([this] { cancelDrag(); })
{
    m_overlay = new SelectionOverlay(&surface, [this](const ObjectRef &ref) -> std::optional<QRect> {
        const auto rect = m_surface.objectRect(ref);
        if (!rect)
            return std::nullopt;
        return m_surface.scale().toPixels(rect->normalized()).toAlignedRect();
    });
    // Below the handles and outlines.
    m_overlay->lower();
    for (int i = 0; i < 8; ++i) {
        m_handles[i] = new MarkBox(QStringLiteral("Handle"), i, &surface);
        m_handles[i]->setCursor(kHandleCursors[i]);
    }
    for (int i = 0; i < 2; ++i) {
        m_lineMarks[i] = new MarkBox(QStringLiteral("Linemark"), i, &surface);
        m_lineMarks[i]->setColor(QColor(192, 0, 0));
        m_lineMarks[i]->setCursor(Qt::CrossCursor);
    }
    // Handles, line marks and the surface share one eventFilter, which sends the events of a mark
    // to markEvent.
    for (MarkBox *mark : m_handles)
        mark->installEventFilter(this);
    for (MarkBox *mark : m_lineMarks)
        mark->installEventFilter(this);
    // Moves without a button held are reported too (the hint line empties over the card).
    surface.setMouseTracking(true);
    surface.installEventFilter(this);
    // Another command (alignment, say) moved selected objects: their marks follow, once
    // for the whole command.
    connect(&edits, &DesignEdits::edited, this, [this](const DesignEdit &edit) {
        // A single selected object has no overlay mark, so only a set of several needs the
        // refresh.
        if (m_set.size() > 1 && m_set.contains(edit.before.ref))
            scheduleMarks();
    });
}

// Converts a square mark from card twips to pixels. The size goes through the same conversion as a
// position, which relies on the card's origin lying at pixel 0,0. The result is at least one pixel
// each way, so a mark cannot vanish through rounding.
QRect SelectionController::pixelBox(double leftTwips, double topTwips, double sizeTwips) const
{
    const QPointF topLeft = m_surface.cardToPixels(QPointF(leftTwips, topTwips));
    const QPointF size = m_surface.cardToPixels(QPointF(sizeTwips, sizeTwips));
    return QRect(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())),
                 std::max(1, int(std::lround(size.x()))), std::max(1, int(std::lround(size.y()))));
}

// The card twips of one picture pixel at the zoom.
double SelectionController::pixelWidthTwips() const
{
    // With the fallback of 15 twips a pixel, zoom 2 gives 7.5 card twips for each picture pixel.
    return (m_state.pixelWidthTwips > 0 ? m_state.pixelWidthTwips : 15) / m_surface.zoom();
}

double SelectionController::pixelHeightTwips() const
{
    return (m_state.pixelHeightTwips > 0 ? m_state.pixelHeightTwips : 15) / m_surface.zoom();
}

// Cancels a drag whose pixels no longer fit, then places again only the marks that are showing, so
// that a zoom change does not bring up hidden ones.
void SelectionController::followZoom()
{
    // A drag's outline and grab offset belong to the old zoom.
    if (m_pointer == PointerState::DraggingObject || m_pointer == PointerState::ResizingObject
        || m_pointer == PointerState::DrawingBand)
        cancelDrag();
    const std::optional<ObjectRef> last = m_set.last();
    if (last && handlesVisible())
        placeHandles(*last);
    if (last && !m_lineMarks[0]->isHidden())
        showLineMarks(*last);
    refreshMarks();
}

double SelectionController::markTwips() const
{
    // At zoom 2 a mark is 48 card twips across, at zoom 0.5 it is 192.
    return kScreenMarkTwips / m_surface.zoom();
}

// Gives the object's edges in whole picture pixels at the zoom: at 15 twips a pixel, a left edge
// at 1500 becomes 100. An object without a rectangle leaves the current outline as the answer.
OutlineRect SelectionController::outlineOf(const ObjectRef &ref) const
{
    const auto rect = m_surface.objectRect(ref);
    if (!rect)
        return m_outline;
    const double pw = pixelWidthTwips();
    const double ph = pixelHeightTwips();
    return OutlineRect{int(roundHalfEven(rect->left() / pw)), int(roundHalfEven(rect->top() / ph)),
                       int(roundHalfEven(rect->right() / pw)), int(roundHalfEven(rect->bottom() / ph))};
}

bool SelectionController::handlesVisible() const
{
    return !m_handles[0]->isHidden();
}

// Changes the set and drops the overlay marks, but places no handles and does not emit
// objectSelected. Selecting the object that is already the sole selection does nothing, so no
// repeated signal goes out.
void SelectionController::select(const ObjectRef &ref)
{
    if (m_set.size() == 1 && m_set.last() == ref)
        return;
    m_set.replace({ref});
    m_overlay->mark({});
    emit selectionChanged();
}

void SelectionController::deselect()
{
    // A line end held when the selection goes keeps where it is; its command ends here.
    const bool lineEnd = m_pointer == PointerState::DraggingLineEnd;
    if (m_pointer != PointerState::Idle)
        endDrag();
    if (lineEnd)
        m_edits.endCommand();
    hideHandles();
    hideLineMarks();
    // Clearing an empty selection still hides the marks and resets the ratio, but sends no signal.
    const bool had = !m_set.isEmpty();
    m_set.clear();
    m_overlay->mark({});
    m_state.aspectRatio = 0;
    if (had)
        emit selectionChanged();
}

// The ratio is height for width, as moveHandle uses it for the corners. A rotated object, or one
// without a rectangle, leaves the former ratio in place.
void SelectionController::setAspectRatioFrom(const ObjectRef &ref)
{
    if (ref.space == IndexSpace::Rotated)
        return;
    if (const auto rect = m_surface.objectRect(ref))
        m_state.aspectRatio = aspectRatioOf(rect->width(), rect->height());
}

void SelectionController::showMarksOf(const ObjectRef &ref)
{
    const DesignObject *object = m_edits.design().object(ref);
    if (!object)
        return;
    if (object->tag == u"line") {
        showLineMarks(ref);
        return;
    }
    // The bounds are taken from the last picked object, not from ref, so the object should be
    // selected before its marks are shown.
    refreshObjectBounds();
    showHandles(ref);
}

// Redraws all marks from the set: overlay marks for all but the last object, and handles or end
// marks for the last. It calls placeHandles and not showHandles, because showing a selection must
// not mark the design as modified.
void SelectionController::showSelection()
{
    hideHandles();
    hideLineMarks();
    const std::optional<ObjectRef> last = m_set.last();
    QList<ObjectRef> others = m_set.objects();
    if (!others.isEmpty())
        others.removeLast();
    m_overlay->mark(others);
    // The overlay has just been given its marks, so a refresh still waiting in the event queue
    // finds nothing to do.
    m_marksDue = false;
    if (!last)
        return;
    if (tagOf(m_edits.design(), *last) == u"line") {
        showLineMarks(*last);
    } else {
        m_outline = outlineOf(*last);
        placeHandles(*last);
    }
}

// Replaces the selection with those refs that are still in the design; the last one becomes the
// object with the handles. If none is left, everything is deselected. Marks and ratio are set
// before the signals, so listeners find them up to date.
void SelectionController::selectObjects(const QList<ObjectRef> &refs)
{
    if (m_pointer != PointerState::Idle)
        cancelDrag();
    QList<ObjectRef> present;
    present.reserve(refs.size());
    for (const ObjectRef &ref : refs)
        if (m_edits.design().object(ref))
            present.append(ref);
    if (present.isEmpty()) {
        deselect();
        return;
    }
    m_set.replace(present);
    const ObjectRef last = *m_set.last();
    setAspectRatioFrom(last);
    showSelection();
    emit objectSelected(last);
    emit selectionChanged();
}

void SelectionController::selectAll()
{
    const FormDesign &design = m_edits.design();
    QList<ObjectRef> all;
    all.reserve(qsizetype(design.paintedOrder().size() + design.overlayOrder().size()));
    // Overlay objects come after painted ones, so the last object of the overlay order gets the
    // handles if there is one. Locked objects are taken too, as dragMode is not looked at.
    for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
        for (const ObjectRef &ref : *layer)
            if (m_surface.objectRect(ref))
                all.append(ref);
    // With nothing to select, the current selection stays; an empty list would make selectObjects
    // deselect.
    if (!all.isEmpty())
        selectObjects(all);
}

void SelectionController::refreshMarks()
{
    m_marksDue = false;
    m_overlay->refresh();
}

// Gathers a run of edits into one refresh. The first edit queues a call that runs when control is
// back in the event loop, and later ones see the flag and return. Ten objects moved by one command
// thus cost one refresh, made after the last move.
void SelectionController::scheduleMarks()
{
    if (m_marksDue)
        return;
    m_marksDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct refreshMarks or showSelection in the meantime has cleared the flag and done
            // the work.
            if (m_marksDue)
                refreshMarks();
        },
        Qt::QueuedConnection);
}

void SelectionController::hideHandles()
{
    for (MarkBox *handle : m_handles)
        handle->hide();
}

void SelectionController::hideLineMarks()
{
    for (MarkBox *mark : m_lineMarks)
        mark->hide();
}

void SelectionController::placeHandles(const ObjectRef &ref)
{
    const auto rect = m_surface.objectRect(ref);
    if (!rect)
        return;
    const double l = rect->left(), t = rect->top(), w = rect->width(), h = rect->height();
    // The marks keep their size on the screen at every zoom.
    const double mark = markTwips(), half = mark / 2;
    // The handles lie just outside the object, clockwise from the top middle. For a box at
    // 1500,1500 that is 3000 wide and 1200 high, at zoom 1, handle 0 has its corner at 2952,1404
    // and handle 3 at 4500,2700.
    const QPointF corners[8] = {
        {l + w / 2 - half, t - mark}, {l + w, t - mark},
        {l + w, t + h / 2 - half},           {l + w, t + h},
        {l + w / 2 - half, t + h},           {l - mark, t + h},
        {l - mark, t + h / 2 - half},  {l - mark, t - mark},
    };
    const bool whiteOnly = marksOnly(tagOf(m_edits.design(), ref));
    for (int i = 0; i < 8; ++i) {
        MarkBox *handle = m_handles[i];
        handle->setGeometry(pixelBox(corners[i].x(), corners[i].y(), mark));
        handle->setColor(whiteOnly ? QColor(255, 255, 255) : QColor(255, 0, 0));
        handle->setEnabled(!whiteOnly);
    }
    // Corners are raised first and side middles after them, so that on an object too small for all
    // eight the middles lie on top and can still be grabbed.
    for (int i : {1, 3, 5, 7, 0, 2, 4, 6})
        m_handles[i]->raise();
    for (MarkBox *handle : m_handles)
        handle->show();
    hideLineMarks();
}

// Also marks the design as modified. Code that only puts handles back, such as followZoom,
// showSelection and cancelDrag, calls placeHandles instead.
void SelectionController::showHandles(const std::optional<ObjectRef> &ref)
{
    if (!ref)
        return;
    m_edits.markModified();
    placeHandles(*ref);
}

// The new object must already be the last in the selection set, because refreshObjectBounds reads
// its object from there.
void SelectionController::showHandlesOfNewObject(const ObjectRef &ref)
{
    hideHandles();
    hideLineMarks();
    refreshObjectBounds();
    showHandles(ref);
}

void SelectionController::showLineMarks(const ObjectRef &ref)
{
    // Lines share the label index space, so an index from another space must not be looked up
    // here: it could name an unrelated line. For anything but a line the marks stay as they are.
    const DrawnLine *line = ref.space == IndexSpace::Label ? m_edits.design().line(ref.index) : nullptr;
    if (!line)
        return;
    const double side = markTwips(), half = side / 2;
    m_lineMarks[0]->setGeometry(pixelBox(line->x1 - half, line->y1 - half, side));
    m_lineMarks[1]->setGeometry(pixelBox(line->x2 - half, line->y2 - half, side));
    for (MarkBox *mark : m_lineMarks) {
        mark->raise();
        mark->show();
    }
}

void SelectionController::refreshObjectBounds()
{
    const std::optional<ObjectRef> last = m_set.last();
    if (!last)
        return;
    m_outline = outlineOf(*last);
    m_edits.followLabel(*last);
}

// Handles the surface's own events and passes those of the marks on. Presses and releases are
// swallowed here, while moves, except during a resize, go on to the surface.
bool SelectionController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_surface) {
        auto *mark = qobject_cast<MarkBox *>(watched);
        return mark ? markEvent(mark, event) : false;
    }
    switch (event->type()) {
    case QEvent::Resize:
        m_overlay->setGeometry(m_surface.rect());
        return false;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        // A drag whose release never came (the pointer was taken by a popup) ends here.
        if (m_pointer != PointerState::Idle)
            cancelDrag();
        press(mouse->position().toPoint(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A resize whose handle lost the pointer goes on from the card.
        if (m_pointer == PointerState::ResizingObject) {
            // A move without the left button leaves the outline as it is; the resize stays open
            // until a release or a cancel.
            if (mouse->buttons() & Qt::LeftButton)
                moveHandle(m_surface.pixelsToCard(mouse->position()));
            return true;
        }
        if (m_pointer == PointerState::DraggingObject)
            moveTo(mouse->position().toPoint());
        else if (m_pointer == PointerState::DrawingBand)
            moveBand(mouse->position().toPoint());
        else
            emit pointerOverCard();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A resize ends on the release of whichever button, unlike a move or a band, which wait
        // for the left one.
        if (m_pointer == PointerState::ResizingObject)
            releaseHandle();
        else if (mouse->button() == Qt::LeftButton && m_pointer == PointerState::DraggingObject)
            release(mouse->position().toPoint());
        else if (mouse->button() == Qt::LeftButton && m_pointer == PointerState::DrawingBand)
            releaseBand(mouse->position().toPoint());
        return true;
    }
    default:
        return false;
    }
}

// Decides between a band, a toggle, a locked object and a drag. The selection set changes before
// startDrag, which reads it to find the objects that move along, and the signals come after the
// drag is set up.
void SelectionController::press(const QPoint &pixel, Qt::KeyboardModifiers modifiers)
{
    const bool toggling = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    const QPointF card = m_surface.pixelsToCard(pixel);
    const std::optional<ObjectRef> hit = m_surface.objectAt(card);
    if (!hit) {
        // A plain press on the empty card is announced at once; with Shift or Ctrl it is not, so
        // the present selection can be added to by the band.
        if (!toggling)
            emit cardPressed();
        startBand(pixel, toggling);
        return;
    }
    const DesignObject *object = m_edits.design().object(*hit);
    if (!object)
        return;
    // Tested before the lock, so a locked object that is selected can still be taken out of the
    // selection.
    if (toggling && m_set.contains(*hit)) {
        unpick(*hit);
        return;
    }
    // A locked object neither changes the selection nor starts a drag; listeners only hear that it
    // was pressed.
    if (object->dragMode == 0) {
        emit lockedObjectPressed(*hit);
        return;
    }
    const std::optional<ObjectRef> lastBefore = m_set.last();
    const bool wasSelected = m_set.contains(*hit);
    bool group = false;
    if (toggling) {
        m_set.add(*hit);
        group = m_set.size() > 1;
    } else if (wasSelected && m_set.size() > 1) {
        // The selection stays as it is; a click in place keeps only this object.
        group = true;
    } else if (!wasSelected) {
        m_set.replace({*hit});
    }
    // Whether a plain press on one of several means a drag or a click shows only at the release,
    // so the choice is left to it.
    m_collapseOnClick = group && !toggling;
    const QRectF rect = m_surface.objectRect(*hit).value_or(QRectF(object->left, object->top, 0, 0));
    startDrag(*hit, rect, card, group);
    if (toggling || !wasSelected) {
        // The last picked before now wears a lighter mark.
        QList<ObjectRef> others = m_set.objects();
        others.removeLast();
        m_overlay->mark(others);
        emit selectionChanged();
    }
    // objectSelected is sent only when the last picked object is a different one. A plain press on
    // an earlier member of a group leaves the last as it was, and release makes up for it if the
    // press turns out to be a click.
    if (m_set.last() == lastBefore)
        return;
    if (hit->space != IndexSpace::Rotated)
        m_state.aspectRatio = aspectRatioOf(rect.width(), rect.height());
    emit objectSelected(*hit);
}

// Records what the later moves and the drop need. Nothing in the design changes during the drag:
// only an outline moves, and drop makes the edit.
void SelectionController::startDrag(const ObjectRef &hit, const QRectF &rect, const QPointF &card, bool group)
{
    m_dragged = hit;
    m_pointer = PointerState::DraggingObject;
    m_pressedRect = rect;
    m_pressPixel = m_surface.cardToPixels(card).toPoint();
    // The distance from the object's corner to the pointer: an object at 1500,1500 pressed at
    // 1800,1650 gives 300,150.
    m_grabOffset = QPointF(std::round(card.x() - rect.left()), std::round(card.y() - rect.top()));
    m_moving = {hit};
    QRectF box = rect;
    if (group) {
        // Every unlocked selected object moves with it; one outline shows them all.
        m_moving.clear();
        for (const ObjectRef &ref : m_set.objects()) {
            const DesignObject *object = m_edits.design().object(ref);
            const auto objectRect = m_surface.objectRect(ref);
            // A locked object stays behind when its group moves.
            if (!object || !objectRect || (object->dragMode == 0 && ref != hit))
                continue;
            m_moving.append(ref);
            box |= objectRect->normalized();
        }
    }
    // The way from the pressed object's corner to the corner of the box around all. With the
    // pressed object at 3000,1500 and another at 1500,1500 it is -1500,0.
    m_outlineOffset = box.topLeft() - rect.topLeft();
    hideHandles();
    if (hit.space == IndexSpace::Graphics || m_moving.size() > 1)
        hideLineMarks();
    m_dragOutline.show(m_surface.scale().toPixels(box).toAlignedRect());
    qApp->installEventFilter(&m_escapeFilter);
}

void SelectionController::unpick(const ObjectRef &ref)
{
    const bool wasLast = m_set.last() == ref;
    m_set.remove(ref);
    const std::optional<ObjectRef> last = m_set.last();
    if (!last) {
        deselect();
        // remove has already emptied the set, so deselect finds nothing selected and sends no
        // signal of its own.
        emit selectionChanged();
        return;
    }
    if (wasLast) {
        setAspectRatioFrom(*last);
        showSelection();
        emit objectSelected(*last);
    } else {
        QList<ObjectRef> others = m_set.objects();
        others.removeLast();
        m_overlay->mark(others);
    }
    emit selectionChanged();
}

// Only notes the start. The band appears in moveBand once the pointer leaves this pixel, so a mere
// click draws none.
void SelectionController::startBand(const QPoint &pixel, bool adding)
{
    m_pointer = PointerState::DrawingBand;
    m_bandStart = pixel;
    m_bandAdds = adding;
    qApp->installEventFilter(&m_escapeFilter);
}

void SelectionController::moveBand(const QPoint &pixel)
{
    const QRect band = QRect(m_bandStart, pixel).normalized();
    if (m_band.isVisible())
        m_band.setRect(band);
    else if (pixel != m_bandStart)
        m_band.show(band);
}

void SelectionController::releaseBand(const QPoint &pixel)
{
    // Read before endDrag, which hides the band.
    const bool drawn = m_band.isVisible() && pixel != m_bandStart;
    const bool adding = m_bandAdds;
    endDrag();
    if (!drawn)
        return;
    // The objects wholly inside the band, compared box to box in card twips.
    const QRectF band = QRectF(m_surface.pixelsToCard(QPointF(m_bandStart)), m_surface.pixelsToCard(QPointF(pixel)))
                            .normalized();
    QList<ObjectRef> picked = adding ? m_set.objects() : QList<ObjectRef>{};
    const FormDesign &design = m_edits.design();
    for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
        for (const ObjectRef &ref : *layer) {
            const auto rect = m_surface.objectRect(ref);
            // When adding, objects already selected are skipped, as picked starts with them.
            if (rect && band.contains(rect->normalized()) && !(adding && m_set.contains(ref)))
                picked.append(ref);
        }
    // Nothing new was caught, so the selection and its signals are left alone. Without adding, an
    // empty catch goes on to selectObjects and deselects.
    if (adding && picked.size() == m_set.size())
        return;
    selectObjects(picked);
}

void SelectionController::moveTo(const QPoint &pixel)
{
    // Subtracting the outline offset gives the distance from the outline's corner to the pointer:
    // a grab of 300,150 with an offset of -1500,0 makes 1800,150.
    const QPointF grab = m_surface.cardToPixels(m_grabOffset - m_outlineOffset);
    m_dragOutline.moveTo(QPoint(int(std::lround(pixel.x() - grab.x())), int(std::lround(pixel.y() - grab.y()))));
}

bool SelectionController::isOverPicture(const QPoint &pixel) const
{
    if (!m_surface.rect().contains(pixel))
        return false;
    QWidget *parent = m_surface.parentWidget();
    if (!parent)
        return true;
    // The picture may reach under the scroll bars, which lie above it.
    QWidget *under = parent->childAt(m_surface.mapTo(parent, pixel));
    // A child widget lying on the picture counts as the picture; a scroll bar beside it does not.
    return under == &m_surface || (under && m_surface.isAncestorOf(under));
}

void SelectionController::release(const QPoint &pixel)
{
    if (m_collapseOnClick && pixel == m_pressPixel && m_dragged) {
        // A click on one of several selected objects picks it alone.
        const ObjectRef hit = *m_dragged;
        const bool wasLast = m_set.last() == hit;
        m_set.replace({hit});
        // From here on it is a drag of one object, so drop below takes its path for a single
        // object.
        m_moving = {hit};
        m_overlay->mark({});
        emit selectionChanged();
        if (!wasLast) {
            setAspectRatioFrom(hit);
            emit objectSelected(hit);
        }
    }
    // A release outside the visible picture cancels the drag instead of moving the objects out of
    // sight.
    if (isOverPicture(pixel))
        drop(pixel);
    else
        cancelDrag();
}

// Resets the drag state for every kind of drag. It neither closes an open edit command nor
// restores mark colours, and it clears m_dragged, m_moving and m_mark, so callers copy what they
// still need first.
void SelectionController::endDrag()
{
    qApp->removeEventFilter(&m_escapeFilter);
    m_dragOutline.hide();
    m_band.hide();
    m_pointer = PointerState::Idle;
    m_grabOffset = {};
    m_outlineOffset = {};
    m_dragged.reset();
    m_moving.clear();
    m_collapseOnClick = false;
    m_handle = -1;
    m_mark = -1;
}

void SelectionController::cancelDrag()
{
    const std::optional<ObjectRef> dragged = m_dragged;
    const PointerState pointer = m_pointer;
    const bool group = m_moving.size() > 1;
    endDrag();
    if (pointer == PointerState::DrawingBand)
        return;
    // A line end drag writes each move into the design, unlike the other drags, which only move an
    // outline. Its old ends therefore have to be written back before the command is closed.
    if (pointer == PointerState::DraggingLineEnd) {
        // The line keeps the ends it had when the mark was pressed.
        if (dragged) {
            m_edits.setLineEnds(*dragged, m_lineBefore.p1(), m_lineBefore.p2());
            showLineMarks(*dragged);
        }
        m_edits.endCommand();
        for (MarkBox *mark : m_lineMarks)
            mark->setColor(QColor(192, 0, 0));
        return;
    }
    // The objects stay where they were, with the handles back on the last picked.
    const std::optional<ObjectRef> last = m_set.last();
    if (!last)
        return;
    // startDrag hides the end marks only for a graphics object or several moving ones, so a line
    // dragged alone needs no call here.
    if (tagOf(m_edits.design(), *last) != u"line")
        placeHandles(*last);
    else if (group)
        showLineMarks(*last);
}

// Finishes a move with the drag state still set, since dropGroup needs it too; endDrag comes last
// on both paths.
void SelectionController::drop(const QPoint &pixel)
{
    m_dragOutline.hide();
    const ObjectRef source = *m_dragged;
    const QPointF card = m_surface.pixelsToCard(pixel);
    // Looked up before the move, so the dragged object itself can be the target where the pointer
    // is still over its old place.
    if (const auto target = m_surface.objectAt(card))
        emit droppedOnObject(*target);
    if (m_moving.size() > 1) {
        dropGroup(pixel);
        endDrag();
        return;
    }
    // With a grab offset of 300,150, a release at 3000,3000 puts the object's corner at 2700,2850.
    m_edits.moveObject(source, card - m_grabOffset);
    const QString tag = tagOf(m_edits.design(), source);
    if (tag == u"line") {
        showLineMarks(source);
    } else {
        m_outline = outlineOf(source);
        showHandles(source);
        if (isShapeTag(tag)) {
            if (const auto rect = m_surface.objectRect(source))
                m_state.aspectRatio = aspectRatioOf(rect->width(), rect->height());
        }
    }
    m_edits.bringToFront(source);
    endDrag();
}

void SelectionController::dropGroup(const QPoint &pixel)
{
    const QPointF card = m_surface.pixelsToCard(pixel);
    // Every moving object goes by the distance the pressed one went. Released where it
    // was pressed (a Shift+click adding an object), nothing moves or comes forward.
    const QPointF delta = card - m_grabOffset - m_pressedRect.topLeft();
    if (pixel != m_pressPixel) {
        {
            const EditCommand step(m_edits, QStringLiteral("Move"));
            for (const ObjectRef &ref : std::as_const(m_moving))
                if (const auto rect = m_surface.objectRect(ref))
                    m_edits.moveObject(ref, rect->topLeft() + delta);
        }
        // They come to the front of their kinds, keeping their order among themselves.
        m_edits.bringToFront(m_moving);
    }
    m_edits.markModified();
    showSelection();
}

} // namespace quillet

namespace quillet {

// Handles the events of one handle or line mark. A handle starts its resize on the press, a line
// mark its drag on the first move, so clicking a line mark opens no edit command.
bool SelectionController::markEvent(MarkBox *mark, QEvent *event)
{
    // Line marks are numbered from 0 as well, so the index alone does not tell them from handles;
    // the pointer comparison does.
    const bool isHandle = mark->index() < int(m_handles.size()) && mark == m_handles[mark->index()];
    auto cardOf = [&](QEvent *e) {
        const QPointF local = static_cast<QMouseEvent *>(e)->position();
        return m_surface.pixelsToCard(QPointF(mark->mapTo(&m_surface, local.toPoint())));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_pointer != PointerState::Idle)
            cancelDrag();
        // A white handle is disabled: it marks the selection and never starts a resize
        // (its events still come through this filter).
        if (isHandle && selectedObject() && mark->isEnabled())
            pressHandle(mark->index());
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        if (m_pointer == PointerState::ResizingObject && isHandle)
            moveHandle(cardOf(event));
        else if (!isHandle && selectedObject()
                 && (m_pointer == PointerState::DraggingLineEnd || m_pointer == PointerState::Idle)) {
            if (m_pointer == PointerState::Idle) {
                // The drag of an end starts with its first move: the other end stays put.
                // Mark 0 sits on the line's first end, mark 1 on its second.
                const DrawnLine *line = m_edits.design().line(selectedObject()->index);
                if (!line)
                    return true;
                m_lineBefore = QLineF(line->x1, line->y1, line->x2, line->y2);
                m_fixedEnd = mark->index() == 0 ? m_lineBefore.p2() : m_lineBefore.p1();
                m_pointer = PointerState::DraggingLineEnd;
                m_mark = mark->index();
                m_dragged = selectedObject();
                // Opened once for the whole drag, so its many small changes belong to one command.
                // releaseLineEnd, cancelDrag and deselect each close it.
                m_edits.beginCommand(QStringLiteral("Move Line End"));
                m_lineMarks[1 - m_mark]->hide();
                mark->setColor(QColor(255, 255, 255));
                qApp->installEventFilter(&m_escapeFilter);
            }
            moveLineEnd(cardOf(event));
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_pointer == PointerState::ResizingObject && isHandle)
            releaseHandle();
        else if (m_pointer == PointerState::DraggingLineEnd && !isHandle)
            releaseLineEnd(cardOf(event));
        return true;
    case QEvent::Wheel: {
        // The marks keep the buttons to themselves (white ones are disabled too), but the
        // wheel scrolls the card under them.
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A fresh event is needed because the position must be relative to the surface. Its
        // acceptance is copied back to the original, so that a wheel turn the card did not take is
        // not reported as used.
        QWheelEvent onCard(mark->mapTo(&m_surface, wheel->position()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                           wheel->phase(), wheel->inverted(), wheel->source());
        QApplication::sendEvent(&m_surface, &onCard);
        wheel->setAccepted(onCard.isAccepted());
        return true;
    }
    default:
        return false;
    }
}

// The way back from outlineOf: pixel 100 at 15 twips a pixel is 1500 twips. Both must use the same
// zoom, which is why followZoom cancels a resize.
QRectF SelectionController::outlineTwips() const
{
    const double pw = pixelWidthTwips(), ph = pixelHeightTwips();
    return QRectF(QPointF(m_outline.left * pw, m_outline.top * ph),
                  QPointF(m_outline.right * pw, m_outline.bottom * ph));
}

void SelectionController::showOutline()
{
    m_dragOutline.show(m_surface.scale().toPixels(outlineTwips().normalized()).toAlignedRect());
}

// The caller makes sure an object is selected. One without a rectangle leaves the state Idle.
void SelectionController::pressHandle(int handle)
{
    // The outline starts from the object as it is now, never from an older size.
    const auto rect = m_surface.objectRect(*selectedObject());
    if (!rect)
        return;
    m_outline = outlineOf(*selectedObject());
    m_handle = handle;
    m_dragged = selectedObject();
    m_pointer = PointerState::ResizingObject;
    // The pressed handle holds the pointer until the release, so it is only made
    // see-through; hiding it would hand the pointer to the card.
    for (int i = 0; i < int(m_handles.size()); ++i) {
        if (i == handle)
            m_handles[i]->setColor(Qt::transparent);
        else
            m_handles[i]->hide();
    }
    showOutline();
    qApp->installEventFilter(&m_escapeFilter);
}

// Works on the edges in whole pixels and lets them cross; releaseHandle puts them in order. For
// corner 3 with left and top at 100 and a ratio of 0.5, a pointer at x = 300 gives a width of 200
// and so a bottom of 200. The pointer's y plays no part at a corner.
void SelectionController::moveHandle(const QPointF &card)
{
    // The moved edge follows the pointer; a corner follows it across and sets the height
    // from the width by the aspect ratio, in pixels, keeping the opposite edge.
    const int x = int(roundHalfEven(card.x() / pixelWidthTwips()));
    const int y = int(roundHalfEven(card.y() / pixelHeightTwips()));
    const double ratio = m_state.aspectRatio;
    OutlineRect o = m_outline;
    switch (m_handle) {
    case 0: o.top = y; break;
    case 2: o.right = x; break;
    case 4: o.bottom = y; break;
    case 6: o.left = x; break;
    case 1: o.right = x; o.top = int(roundHalfEven(o.bottom - (o.right - o.left) * ratio)); break;
    case 3: o.right = x; o.bottom = int(roundHalfEven(o.top + (o.right - o.left) * ratio)); break;
    case 5: o.left = x; o.bottom = int(roundHalfEven(o.top + (o.right - o.left) * ratio)); break;
    case 7: o.left = x; o.top = int(roundHalfEven(o.bottom - (o.right - o.left) * ratio)); break;
    default: return;
    }
    m_outline = o;
    showOutline();
}

void SelectionController::releaseHandle()
{
    // Copied because endDrag clears it; the outline itself survives endDrag.
    const ObjectRef ref = *m_dragged;
    endDrag();
    // An outline turned inside out is taken as the box it encloses, and one with no width
    // or height keeps one pixel of it, so the handles always come back.
    OutlineRect o = m_outline;
    // Edges at 200 and 150 become 150 and 200; two edges both at 100 become 100 and 101.
    if (o.right < o.left)
        std::swap(o.left, o.right);
    if (o.bottom < o.top)
        std::swap(o.top, o.bottom);
    o.right = std::max(o.right, o.left + 1);
    o.bottom = std::max(o.bottom, o.top + 1);
    m_outline = o;
    const QRectF box = outlineTwips();
    // Lives to the end of the method, so the resize and the label that follows it fall into one
    // command.
    const EditCommand step(m_edits, QStringLiteral("Resize"));
    m_edits.resizeObject(ref, box);
    m_edits.followLabel(ref);
    m_state.aspectRatio = aspectRatioOf(box.width(), box.height());
    showHandles(ref);
}

// Writes the line into the design with the fixed end first, so during a drag of mark 0 the two
// ends have changed places. cancelDrag restores their old order.
void SelectionController::moveLineEnd(const QPointF &card)
{
    if (m_dragged)
        m_edits.setLineEnds(*m_dragged, m_fixedEnd, card);
}

void SelectionController::releaseLineEnd(const QPointF &card)
{
    const ObjectRef ref = *m_dragged;
    // Must come before endDrag, which sets m_mark to -1.
    m_lineMarks[m_mark]->setColor(QColor(192, 0, 0));
    const QPointF fixed = m_fixedEnd;
    endDrag();
    // The fixed end becomes the line's first end; the released one its second.
    m_edits.reshapeLine(ref, fixed, card);
    m_edits.markModified();
    // Closes the command that the first move opened, after the final shape is written, so that
    // shape belongs to it as well.
    m_edits.endCommand();
    showLineMarks(ref);
}

} // namespace quillet
