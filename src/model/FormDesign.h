#pragma once

#include "model/ChangeStamp.h"
#include "model/DesignObjects.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace quillet {

struct ObjectRef {
    IndexSpace space = IndexSpace::Label;
    int index = 0;
    bool operator==(const ObjectRef &) const = default;
};

// A number that tells an object from every other (its space and its index, at most
// kMaxIndex), for the hash sets and maps of the commands over many objects.
inline quint32 objectKey(const ObjectRef &ref)
{
    return (quint32(ref.space) << 16) | quint32(ref.index & 0xFFFF);
}

// The objects of the one open design, their index spaces and their stacking order.
// Slots are never reused: counters only grow until the design is cleared or loaded.
class FormDesign {
public:
    static constexpr int kMaxIndex = 32767;

    // Template elements (element 0) that new objects start as copies of.
    static TextObject textTemplate();
    static DrawnLine lineTemplate();
    static DrawnShape shapeTemplate();
    static RotatedTextObject rotatedTemplate();
    static GraphicsObject graphicsTemplate();

    int objectCount() const { return m_objectCount; }
    int graphicsCount() const { return m_graphicsCount; }
    int rotatedCount() const { return m_rotatedCount; }

    // Counters as a file reader sets them (the index of the last record of a kind).
    void setObjectCount(int count) { m_objectCount = count; }
    void setGraphicsCount(int count) { m_graphicsCount = count; }
    void setRotatedCount(int count) { m_rotatedCount = count; }

    // Next free slot of a space: counter + 1, or nothing once the counter is 32767.
    std::optional<int> allocate(IndexSpace space);

    // Create an element at index as a copy of its template; false when the index is
    // outside 1..32767 or the element already exists.
    bool createText(int index);
    bool createLine(int index);
    bool createShape(int index);
    bool createRotated(int index);
    bool createGraphics(int index);

    TextObject *text(int index);
    const TextObject *text(int index) const;
    DrawnLine *line(int index);
    const DrawnLine *line(int index) const;
    DrawnShape *shape(int index);
    const DrawnShape *shape(int index) const;
    RotatedTextObject *rotated(int index);
    const RotatedTextObject *rotated(int index) const;
    GraphicsObject *graphics(int index);
    const GraphicsObject *graphics(int index) const;

    // The object a reference names (a label, rotated text or image), if it exists.
    DesignObject *object(const ObjectRef &ref);
    const DesignObject *object(const ObjectRef &ref) const;

    // The kind held at a label-space index (by the label's tag), if any.
    std::optional<ObjectKind> labelKind(int index) const;

    // Removes the element(s) at a slot; the slot stays unused.
    void remove(const ObjectRef &ref);

    // Empties the design: no objects, counters 0.
    void clear();

    bool isEmpty() const;

    // Existing indexes of a space in ascending order (enumeration skips empty slots).
    std::vector<int> textIndexes() const;
    std::vector<int> rotatedIndexes() const;
    std::vector<int> graphicsIndexes() const;

    // Stacking: labels (with their drawn lines and shapes) form the painted layer;
    // rotated-text and image objects the layer above it. Back to front.
    const std::vector<ObjectRef> &paintedOrder() const { return m_painted; }
    const std::vector<ObjectRef> &overlayOrder() const { return m_overlay; }
    void bringToFront(const ObjectRef &ref);
    // Brings several objects to the front of their layers in one pass, keeping their
    // order among themselves (a drag of thousands of selected objects).
    void bringToFront(const std::vector<ObjectRef> &refs);
    // The object's place in its layer, counted from the back; -1 when it is in none.
    int stackPosition(const ObjectRef &ref) const;
    // Moves an object of a layer to a place in it (past the front: to the front).
    void placeInStack(const ObjectRef &ref, int position);

    // Renewed whenever an object is created or removed (not when an object's own fields
    // change): what a view worked out about which objects exist holds while this stays
    // the same. The stacking stamp is renewed by those and by every change of stacking.
    // A copy has stamps of its own.
    std::uint64_t objectsStamp() const { return m_objectsStamp.value(); }
    std::uint64_t stackingStamp() const { return m_stackingStamp.value(); }

private:
    std::vector<ObjectRef> &layerOf(IndexSpace space);
    void dropFromLayers(const ObjectRef &ref);

    int m_objectCount = 0;
    int m_graphicsCount = 0;
    int m_rotatedCount = 0;
    std::map<int, TextObject> m_texts;
    std::map<int, DrawnLine> m_lines;
    std::map<int, DrawnShape> m_shapes;
    std::map<int, RotatedTextObject> m_rotated;
    std::map<int, GraphicsObject> m_graphics;
    std::vector<ObjectRef> m_painted;
    std::vector<ObjectRef> m_overlay;
    ChangeStamp m_objectsStamp;
    ChangeStamp m_stackingStamp;
};

} // namespace quillet
