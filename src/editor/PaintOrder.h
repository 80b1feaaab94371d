#pragma once

#include "model/FormDesign.h"

#include <cstdint>
#include <vector>

namespace quillet {

// One object as the card paints it, with its records found once.
struct PaintedObject {
    ObjectRef ref;
    // The records of a label-space slot (text, with its shape or line if it has one), or
    // of a rotated text or an image; the others are null.
    const TextObject *label = nullptr;
    const DrawnShape *shape = nullptr;
    const DrawnLine *line = nullptr;
    const RotatedTextObject *rotated = nullptr;
    const GraphicsObject *graphics = nullptr;
};

// Every object of a design back to front as the card paints and the page prints them:
// tier by tier (shapes, lines, texts, rotated texts, images), each tier in its stacking
// order. Worked out once and kept while the design's objects and their stacking stay the
// same, so a repaint or a hit test walks one list instead of looking each object up
// again for every tier. A change of stacking alone (a dropped object comes to the front)
// reorders the kept records without looking any object up.
class PaintOrder {
public:
    const std::vector<PaintedObject> &of(const FormDesign &design);

private:
    void rebuild(const FormDesign &design);
    void restack(const FormDesign &design);

    const FormDesign *m_design = nullptr;
    std::uint64_t m_objectsStamp = 0;
    std::uint64_t m_stackingStamp = 0;
    std::vector<PaintedObject> m_objects;
};

} // namespace quillet
