#pragma once

#include "model/FormDesign.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace quillet {

class DesignEdits;

// The geometry of Align, Distribute and Centre on Label: given the objects' boxes (a
// line's box is its two ends' box), the move of each, in whole twips and in the boxes'
// order. The boxes line up on the box that holds them all: left edges on its left edge,
// centres on its centre line, and so on; so the objects at the edge stay where they are.
enum class AlignEdge { Left, Centres, Right, Top, Middles, Bottom };
enum class DistributeAxis { Across, Down };
enum class CentreAxes { Across, Down, Both };

// Fewer than two boxes: no moves.
QList<QPointF> alignMoves(const QList<QRectF> &boxes, AlignEdge edge);
// Equal gaps between neighbouring boxes, taken in order of their centres; the first and
// the last stay. Boxes wider than the room between those two overlap by equal amounts.
// Fewer than three boxes: no moves.
QList<QPointF> distributeMoves(const QList<QRectF> &boxes, DistributeAxis axis);
// One move for every box: their bounding box centred on the card, their places relative
// to one another kept.
QList<QPointF> centreMoves(const QList<QRectF> &boxes, QSizeF card, CentreAxes axes);
// The box that holds all the boxes (an empty box for none).
QRectF boundingBox(const QList<QRectF> &boxes);
// One move for every box, in whole twips: their bounding box's top-left corner to the
// given place, their places relative to one another kept (a group's typed position).
QList<QPointF> placeMoves(const QList<QRectF> &boxes, QPointF topLeft);

// What these commands move: the listed objects that exist and are not locked, each once,
// in the order given. A locked object stays put and counts for nothing, as a drag leaves it.
QList<ObjectRef> movableObjects(const FormDesign &design, const QList<ObjectRef> &refs);
QList<QRectF> placementBoxes(const FormDesign &design, const QList<ObjectRef> &refs);
// Moves each object by its move through the edit path (a line's ends with it, a shape's
// drawing with its label). False when nothing moved.
bool moveObjectsBy(DesignEdits &edits, const QList<ObjectRef> &refs, const QList<QPointF> &moves);

} // namespace quillet
