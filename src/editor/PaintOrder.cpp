/*
 * Keeps a back-to-front list of a design's objects with pointers to their records. Each call to
 * of() compares the design's address and two stamps with those kept: a different design or objects
 * stamp looks every record up again, a different stacking stamp alone only reorders the list. Both
 * ways sort through inTiers. The returned reference is to the member list, so a later call can
 * change what it shows.
 */
#include "editor/PaintOrder.h"

#include "model/Stacking.h"

#include <array>

namespace quillet {

namespace {

// Tier values index the array, so Image has to stay the highest of them.
constexpr size_t kTiers = size_t(StackTier::Image) + 1;
using Tiers = std::array<std::vector<PaintedObject>, kTiers>;

StackTier tierOf(const PaintedObject &object)
{
    if (object.rotated)
        return StackTier::Rotated;
    if (object.graphics)
        return StackTier::Image;
    // A label with both records counts as a shape.
    return object.shape ? StackTier::Shape : object.line ? StackTier::Line : StackTier::Text;
}

// Sorts the objects of both layers into their tiers, each in its layer's order; found
// gives the records of a reference (or an object without records, which is left out).
template <typename Find>
std::vector<PaintedObject> inTiers(const FormDesign &design, Find found)
{
    Tiers tiers;
    // Within a tier, objects of the painted order come before those of the overlay order.
    for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()}) {
        for (const ObjectRef &ref : *layer) {
            const PaintedObject object = found(ref);
            if (object.label || object.rotated || object.graphics)
                tiers[size_t(tierOf(object))].push_back(object);
        }
    }
    std::vector<PaintedObject> objects;
    for (const auto &tier : tiers)
        objects.insert(objects.end(), tier.begin(), tier.end());
    return objects;
}

} // namespace

const std::vector<PaintedObject> &PaintOrder::of(const FormDesign &design)
{
    // The objects stamp is tested first because restack reuses the kept pointers, which hold only
    // for unchanged objects.
    if (m_design != &design || m_objectsStamp != design.objectsStamp())
        rebuild(design);
    else if (m_stackingStamp != design.stackingStamp())
        restack(design);
    return m_objects;
}

void PaintOrder::rebuild(const FormDesign &design)
{
    m_objects = inTiers(design, [&design](const ObjectRef &ref) {
        PaintedObject object{ref};
        switch (ref.space) {
        case IndexSpace::Label:
            object.label = design.text(ref.index);
            if (object.label) {
                object.shape = design.shape(ref.index);
                object.line = design.line(ref.index);
            }
            break;
        case IndexSpace::Rotated: object.rotated = design.rotated(ref.index); break;
        case IndexSpace::Graphics: object.graphics = design.graphics(ref.index); break;
        }
        return object;
    });
    m_design = &design;
    m_objectsStamp = design.objectsStamp();
    m_stackingStamp = design.stackingStamp();
}

void PaintOrder::restack(const FormDesign &design)
{
    // The same objects exist as when the records were found: only their order is new.
    constexpr size_t kSlots = size_t(FormDesign::kMaxIndex) + 1;
    // For each index space, the position in m_objects by object index, or -1 for none.
    std::array<std::vector<int>, 3> where;
    for (auto &space : where)
        space.assign(kSlots, -1);
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const ObjectRef &ref = m_objects[i].ref;
        if (ref.index >= 0 && size_t(ref.index) < kSlots)
            where[size_t(ref.space)][size_t(ref.index)] = int(i);
    }
    // The new list is complete before it replaces m_objects, so the lookup still reads the old
    // order.
    m_objects = inTiers(design, [&](const ObjectRef &ref) {
        const int at = ref.index >= 0 && size_t(ref.index) < kSlots ? where[size_t(ref.space)][size_t(ref.index)] : -1;
        // A reference without a kept entry comes back with no records, and inTiers drops it.
        return at < 0 ? PaintedObject{ref} : m_objects[size_t(at)];
    });
    m_stackingStamp = design.stackingStamp();
}

} // namespace quillet
