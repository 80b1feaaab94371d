#pragma once

#include <QString>
#include <array>

namespace quillet {

// Fields of one import record: index n holds field n (1 to 60); 0 is unused.
using ImportFields = std::array<QString, 61>;

} // namespace quillet
