#pragma once

#include "merge/MergeFileCodec.h"

#include <algorithm>
#include <initializer_list>

namespace quillet::test {

// A grid row from its first fields; the rest stay empty.
inline MergeRow mergeRow(std::initializer_list<QString> cells)
{
    MergeRow row;
    std::copy(cells.begin(), cells.end(), row.begin());
    return row;
}

} // namespace quillet::test
