#pragma once

#include "merge/WorkbookArchive.h"
#include "merge/WorkbookReader.h"

namespace quillet {

// An OpenDocument spreadsheet's sheet from its content.xml: each cell's shown text
// (its paragraphs), or its stored value when it has none.
WorkbookTable readOdsSheet(WorkbookArchive &archive, int sheetIndex, const WorkbookLimits &limits);

// A repeat count as written in a file: at least 1, and a count too large for 64 bits
// stays too large for every bound instead of wrapping.
qint64 parseRepeatCount(QStringView text);

} // namespace quillet
