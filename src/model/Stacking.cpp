/*
 * Works out an object's print tier, lists a space's existing objects in stacking order, and finds
 * where an order command should move one. Nothing here changes the design: stackTarget only
 * answers with a position for placeInStack. It reads the same layer orders as stackedIndexes and
 * uses stackTier to pass over neighbours of other tiers.
 */
#include "model/Stacking.h"

namespace quillet {

StackTier stackTier(const FormDesign &design, const ObjectRef &ref)
{
    switch (ref.space) {
    case IndexSpace::Rotated: return StackTier::Rotated;
    case IndexSpace::Graphics: return StackTier::Image;
    case IndexSpace::Label: break;
    }
    // A label slot can hold several elements, so the shape is asked for first, then the line; a
    // slot with neither counts as text, even when nothing exists there.
    if (design.shape(ref.index))
        return StackTier::Shape;
    if (design.line(ref.index))
        return StackTier::Line;
    return StackTier::Text;
}

std::vector<int> stackedIndexes(const FormDesign &design, IndexSpace space)
{
    const std::vector<ObjectRef> &layer = space == IndexSpace::Label ? design.paintedOrder() : design.overlayOrder();
    std::vector<char> seen(size_t(FormDesign::kMaxIndex) + 1, 0);
    std::vector<int> indexes;
    for (const ObjectRef &ref : layer) {
        // The overlay layer mixes rotated texts and images, hence the space test; the range test
        // must come before seen is indexed.
        if (ref.space != space || ref.index < 1 || ref.index > FormDesign::kMaxIndex || seen[size_t(ref.index)])
            continue;
        if (!design.object(ref))
            continue;
        seen[size_t(ref.index)] = 1;
        indexes.push_back(ref.index);
    }
    // An object the layers do not hold yet goes in by its index, behind none it follows.
    const std::vector<int> all = space == IndexSpace::Label     ? design.textIndexes()
                                 : space == IndexSpace::Rotated ? design.rotatedIndexes()
                                                                : design.graphicsIndexes();
    for (int index : all)
        if (!seen[size_t(index)])
            indexes.push_back(index);
    return indexes;
}

int stackTarget(const FormDesign &design, const ObjectRef &ref, StackMove move)
{
    const std::vector<ObjectRef> &layer = ref.space == IndexSpace::Label ? design.paintedOrder() : design.overlayOrder();
    const int at = design.stackPosition(ref);
    if (at < 0)
        return -1;
    const StackTier tier = stackTier(design, ref);
    const auto sameTier = [&](int position) {
        return position != at && stackTier(design, layer[size_t(position)]) == tier;
    };
    const int size = int(layer.size());
    // Positions count in the layer without the object, as placeInStack takes them.
    switch (move) {
    case StackMove::ToFront:
        for (int p = at + 1; p < size; ++p)
            if (sameTier(p))
                return size - 1;
        return -1;
    case StackMove::ToBack:
        for (int p = 0; p < at; ++p)
            if (sameTier(p))
                return 0;
        return -1;
    case StackMove::Forward:
        // In a layer of text A, shape S, text B, moving A forward finds B at 2; without A the
        // layer is S, B, so place 2 lies just past B.
        for (int p = at + 1; p < size; ++p)
            if (sameTier(p))
                return p; // just past the next one of its tier
        return -1;
    case StackMove::Backward:
        for (int p = at - 1; p >= 0; --p)
            if (sameTier(p))
                return p; // just behind the one before it
        return -1;
    }
    return -1;
}

} // namespace quillet
