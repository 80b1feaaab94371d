/*
 * Works out how far each box must move to be aligned, spread evenly, centred or placed, and
 * applies such moves to the design. The calculations touch no object: they take boxes and return
 * one move for each, in the same order. movableObjects picks the refs, placementBoxes gives their
 * boxes, and moveObjectsBy pairs refs and moves by index, so the lists must keep the same order
 * throughout.
 */
#include "editor/ObjectAlignment.h"

#include "editor/DesignEdits.h"
#include "editor/ObjectPlacement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillet {

namespace {

QList<QPointF> noMoves(qsizetype count)
{
    return QList<QPointF>(count, QPointF());
}

double whole(double twips)
{
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(twips);
}

// Across: a box's start and length along the axis.
double startOf(const QRectF &box, DistributeAxis axis)
{
    return axis == DistributeAxis::Across ? box.left() : box.top();
}

double lengthOf(const QRectF &box, DistributeAxis axis)
{
    return axis == DistributeAxis::Across ? box.width() : box.height();
}

} // namespace

QList<QPointF> alignMoves(const QList<QRectF> &boxes, AlignEdge edge)
{
    QList<QPointF> moves = noMoves(boxes.size());
    if (boxes.size() < 2)
        return moves;
    // The boxes line up with their common bounding box, and the other axis keeps its move of 0.
    // With left edges at 100 and 340, AlignEdge::Left gives moves of 0 and -240.
    const QRectF all = boundingBox(boxes);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF &box = boxes.at(i);
        switch (edge) {
        case AlignEdge::Left: moves[i].setX(whole(all.left() - box.left())); break;
        case AlignEdge::Centres: moves[i].setX(whole(all.center().x() - box.center().x())); break;
        case AlignEdge::Right: moves[i].setX(whole(all.right() - box.right())); break;
        case AlignEdge::Top: moves[i].setY(whole(all.top() - box.top())); break;
        case AlignEdge::Middles: moves[i].setY(whole(all.center().y() - box.center().y())); break;
        case AlignEdge::Bottom: moves[i].setY(whole(all.bottom() - box.bottom())); break;
        }
    }
    return moves;
}

QList<QPointF> distributeMoves(const QList<QRectF> &boxes, DistributeAxis axis)
{
    QList<QPointF> moves = noMoves(boxes.size());
    const qsizetype count = boxes.size();
    // The outer two boxes stay where they are, so fewer than three leave nothing to spread.
    if (count < 3)
        return moves;
    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Boxes with the same centre keep the order they were given in.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return startOf(boxes.at(a), axis) + lengthOf(boxes.at(a), axis) / 2
             < startOf(boxes.at(b), axis) + lengthOf(boxes.at(b), axis) / 2;
    });
    const QRectF &first = boxes.at(order.front());
    const QRectF &last = boxes.at(order.back());
    double lengths = 0;
    for (const QRectF &box : boxes)
        lengths += lengthOf(box, axis);
    const double room = startOf(last, axis) + lengthOf(last, axis) - startOf(first, axis);
    // Boxes 100 long at 0, 150 and 500 have 600 of room and 300 of length, so the gap is 150 and
    // the middle one moves by 100 to 250. When the lengths exceed the room the gap is negative and
    // the boxes overlap evenly.
    const double gap = (room - lengths) / double(count - 1);
    // Each place from the first box's start, so that rounding does not add up.
    double before = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const QRectF &box = boxes.at(order.at(k));
        const double move = whole(startOf(first, axis) + before + double(k) * gap - startOf(box, axis));
        // The ends are set to 0 outright, so an error in the floating-point sum cannot shift the
        // last box.
        if (axis == DistributeAxis::Across)
            moves[order.at(k)].setX(k == 0 || k == count - 1 ? 0 : move);
        else
            moves[order.at(k)].setY(k == 0 || k == count - 1 ? 0 : move);
        before += lengthOf(box, axis);
    }
    return moves;
}

QList<QPointF> centreMoves(const QList<QRectF> &boxes, QSizeF card, CentreAxes axes)
{
    if (boxes.isEmpty())
        return {};
    const QRectF all = boundingBox(boxes);
    // One move for the whole group keeps its arrangement. On a card 8000 wide, a group from 1000
    // to 3000 moves by (8000 - 2000) / 2 - 1000 = 2000.
    QPointF move(whole((card.width() - all.width()) / 2 - all.left()),
                 whole((card.height() - all.height()) / 2 - all.top()));
    if (axes == CentreAxes::Down)
        move.setX(0);
    if (axes == CentreAxes::Across)
        move.setY(0);
    return QList<QPointF>(boxes.size(), move);
}

QRectF boundingBox(const QList<QRectF> &boxes)
{
    // An empty list gives a null rectangle. The corners are compared by hand because
    // QRectF::united leaves out a box with neither width nor height, which still has a place here.
    QRectF all = boxes.value(0);
    for (const QRectF &box : boxes)
        all = QRectF(QPointF(std::min(all.left(), box.left()), std::min(all.top(), box.top())),
                     QPointF(std::max(all.right(), box.right()), std::max(all.bottom(), box.bottom())));
    return all;
}

QList<QPointF> placeMoves(const QList<QRectF> &boxes, QPointF topLeft)
{
    if (boxes.isEmpty())
        return {};
    const QRectF all = boundingBox(boxes);
    return QList<QPointF>(boxes.size(), QPointF(whole(topLeft.x() - all.left()), whole(topLeft.y() - all.top())));
}

QList<ObjectRef> movableObjects(const FormDesign &design, const QList<ObjectRef> &refs)
{
    QList<ObjectRef> movable;
    for (const ObjectRef &ref : refs) {
        const DesignObject *object = design.object(ref);
        // A repeated ref is taken once, since moveObjectsBy would otherwise move that object
        // twice. Refs without an object and objects with dragMode 0 drop out.
        if (object && object->dragMode != 0 && !movable.contains(ref))
            movable << ref;
    }
    return movable;
}

QList<QRectF> placementBoxes(const FormDesign &design, const QList<ObjectRef> &refs)
{
    QList<QRectF> boxes;
    boxes.reserve(refs.size());
    for (const ObjectRef &ref : refs)
        boxes << placementBox(design, ref);
    return boxes;
}

// Opens no command itself: without an EditCommand around the call, each edit it causes becomes a
// separate undo step.
bool moveObjectsBy(DesignEdits &edits, const QList<ObjectRef> &refs, const QList<QPointF> &moves)
{
    bool moved = false;
    for (qsizetype i = 0; i < refs.size() && i < moves.size(); ++i) {
        const QPointF by = moves.at(i);
        const DesignObject *object = edits.design().object(refs.at(i));
        // A zero move is skipped, so an object already in place is not even rounded to whole
        // twips.
        if (!object || by.isNull())
            continue;
        // moveObject moves a line's ends by the distance from the label's whole-twip corner.
        moved |= edits.moveObject(refs.at(i), QPointF(whole(object->left) + by.x(), whole(object->top) + by.y()));
    }
    return moved;
}

} // namespace quillet
