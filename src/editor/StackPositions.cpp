/*
 * Finds an object's place in its layer, first by searching the design and then, after 16 searches
 * at one stacking stamp, from a hash map keyed by objectKey.
 */
#include "editor/StackPositions.h"

namespace quillet {

int StackPositions::of(const FormDesign &design, const ObjectRef &ref)
{
    const std::uint64_t stamp = design.stackingStamp();
    if (m_indexedStamp != stamp) {
        if (m_searchStamp != stamp) {
            m_searchStamp = stamp;
            m_searches = 0;
        }
        // Look-ups 1 to 16 at a stamp return here; the 17th builds the index.
        if (++m_searches <= kSearchesBeforeIndex)
            return design.stackPosition(ref);
        m_index.clear();
        for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
            for (size_t i = 0; i < layer->size(); ++i)
                m_index[objectKey((*layer)[i])] = int(i);
        m_indexedStamp = stamp;
    }
    const auto found = m_index.find(objectKey(ref));
    return found == m_index.end() ? -1 : found->second;
}

} // namespace quillet
