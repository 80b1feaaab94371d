/*
 * Works out an object's new grid or arrow-key position with the GridSnap functions and hands it to
 * DesignEdits, which makes the change. Lines are reshaped by their two ends, shapes are resized
 * when snapped, and the rest move by their corner. The result is what DesignEdits returns, or
 * false when the object is missing.
 */
#include "editor/ObjectSnapping.h"

#include "editor/DesignEdits.h"
#include "editor/GridSnap.h"

namespace quillet {

namespace {

// The drawn line of a "line" object, or nothing for every other object.
const DrawnLine *drawnLineOf(DesignEdits &edits, const ObjectRef &ref)
{
    const DesignObject *object = edits.design().object(ref);
    // Drawn lines share the index of a label, so a reference into another space has none.
    if (!object || object->tag != u"line" || ref.space != IndexSpace::Label)
        return nullptr;
    return edits.design().line(ref.index);
}

} // namespace

bool snapObjectToGrid(DesignEdits &edits, const ObjectRef &ref, int gridSize)
{
    const DesignObject *object = edits.design().object(ref);
    if (!object)
        return false;
    if (object->tag == u"line") {
        const DrawnLine *line = drawnLineOf(edits, ref);
        if (!line)
            return false;
        return edits.reshapeLine(ref, QPointF(snapLineEnd(line->x1, gridSize), snapLineEnd(line->y1, gridSize)),
                                 QPointF(snapLineEnd(line->x2, gridSize), snapLineEnd(line->y2, gridSize)));
    }
    const QPointF corner(snapEdge(object->left, gridSize), snapEdge(object->top, gridSize));
    if (ref.space == IndexSpace::Label && isShapeTag(object->tag)) {
        // With a grid of 180 a width of 500 becomes 360, while 150 stays, so a small shape does
        // not shrink to nothing.
        const QSizeF size(snapEdge(object->width, gridSize), snapEdge(object->height, gridSize));
        return edits.resizeObject(ref, QRectF(corner, size));
    }
    return edits.moveObject(ref, corner);
}

bool nudgeObject(DesignEdits &edits, const ObjectRef &ref, int dx, int dy, int step)
{
    const DesignObject *object = edits.design().object(ref);
    if (!object)
        return false;
    if (object->tag == u"line") {
        const DrawnLine *line = drawnLineOf(edits, ref);
        if (!line)
            return false;
        // Both ends take the step, each landing on a multiple of it.
        auto along = [&](double value, int direction) { return direction ? nudged(value, step, direction) : value; };
        return edits.reshapeLine(ref, QPointF(along(line->x1, dx), along(line->y1, dy)),
                                 QPointF(along(line->x2, dx), along(line->y2, dy)));
    }
    // An axis with direction 0 keeps its value even off the step, so a sideways nudge leaves the
    // top as it was.
    const double left = dx ? nudged(object->left, step, dx) : object->left;
    const double top = dy ? nudged(object->top, step, dy) : object->top;
    return edits.moveObject(ref, QPointF(left, top));
}

} // namespace quillet
