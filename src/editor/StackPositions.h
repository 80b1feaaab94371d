#pragma once

#include "model/FormDesign.h"

#include <cstdint>
#include <unordered_map>

namespace quillet {

// Where objects stand in their layers, for the snapshots an edit takes before and after
// it. A few look-ups search the layer as FormDesign does; a run of them while the
// stacking stays the same (a command over thousands of selected objects) builds an index
// once, so that the run is linear instead of quadratic. Any change of stacking renews
// the design's stacking stamp, which leaves the index behind.
class StackPositions {
public:
    int of(const FormDesign &design, const ObjectRef &ref);

private:
    static constexpr int kSearchesBeforeIndex = 16;

    std::uint64_t m_indexedStamp = 0; // the stamp the index was built at; 0: none
    std::uint64_t m_searchStamp = 0;  // the stamp the searches below were counted at
    int m_searches = 0;
    std::unordered_map<quint32, int> m_index;
};

} // namespace quillet
