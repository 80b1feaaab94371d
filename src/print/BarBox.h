#pragma once

#include <vector>

namespace quillet {

// One bar of a symbol as the printer draws it: a filled box in twips, relative to the
// object's top-left corner (y downwards). The printer pen's outline is added on top.
struct BarBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const BarBox &) const = default;
};

using BarPattern = std::vector<BarBox>;

} // namespace quillet
