#include "editor/PaintOrder.h"

#include "model/Stacking.h"

#include <array>

namespace quillet {

const std::vector<PaintedObject> &PaintOrder::of(const FormDesign &design)
{
    if (m_design == &design && m_stamp == design.objectsStamp())
        return m_objects;
    constexpr size_t kTiers = size_t(StackTier::Image) + 1;
    std::array<std::vector<PaintedObject>, kTiers> tiers;
    for (const ObjectRef &ref : design.paintedOrder()) {
        PaintedObject object{ref};
        object.label = design.text(ref.index);
        if (!object.label)
            continue;
        object.shape = design.shape(ref.index);
        object.line = design.line(ref.index);
        const StackTier tier = object.shape ? StackTier::Shape : object.line ? StackTier::Line : StackTier::Text;
        tiers[size_t(tier)].push_back(object);
    }
    for (const ObjectRef &ref : design.overlayOrder()) {
        PaintedObject object{ref};
        if (ref.space == IndexSpace::Rotated) {
            object.rotated = design.rotated(ref.index);
            if (object.rotated)
                tiers[size_t(StackTier::Rotated)].push_back(object);
        } else if (ref.space == IndexSpace::Graphics) {
            object.graphics = design.graphics(ref.index);
            if (object.graphics)
                tiers[size_t(StackTier::Image)].push_back(object);
        }
    }
    m_objects.clear();
    for (const auto &tier : tiers)
        m_objects.insert(m_objects.end(), tier.begin(), tier.end());
    m_design = &design;
    m_stamp = design.objectsStamp();
    return m_objects;
}

} // namespace quillet
