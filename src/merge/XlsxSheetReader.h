#pragma once

#include "merge/WorkbookArchive.h"
#include "merge/WorkbookReader.h"

namespace quillet {

// An Office Open XML workbook's sheet: shared and inline strings, booleans, errors,
// the values formulas stored, and numbers and dates under their cells' number formats.
WorkbookTable readXlsxSheet(WorkbookArchive &archive, int sheetIndex, const WorkbookLimits &limits);

// A cell reference's column and row, from 0 ("C7" is 2 and 6); a part left out, or
// past every bound, is -1.
struct CellReference {
    qint64 column = -1;
    qint64 row = -1;
};
CellReference parseCellReference(QStringView reference);

} // namespace quillet
