#include "editor/ObjectSnapping.h"

#include "editor/DesignEdits.h"
#include "editor/GridSnap.h"

namespace quillet {

bool snapObjectToGrid(DesignEdits &edits, const ObjectRef &ref, int gridSize)
{
    const DesignObject *object = edits.design().object(ref);
    if (!object || object->tag == u"line")
        return false;
    const QPointF corner(snapEdge(object->left, gridSize), snapEdge(object->top, gridSize));
    if (ref.space == IndexSpace::Label && isShapeTag(object->tag)) {
        const QSizeF size(snapEdge(object->width, gridSize), snapEdge(object->height, gridSize));
        return edits.resizeObject(ref, QRectF(corner, size));
    }
    return edits.moveObject(ref, corner);
}

bool nudgeObject(DesignEdits &edits, const ObjectRef &ref, int dx, int dy, int step)
{
    const DesignObject *object = edits.design().object(ref);
    if (!object || object->tag == u"line")
        return false;
    const double left = dx ? nudged(object->left, step, dx) : object->left;
    const double top = dy ? nudged(object->top, step, dy) : object->top;
    return edits.moveObject(ref, QPointF(left, top));
}

} // namespace quillet
