#pragma once

#include "merge/WorkbookReader.h"

namespace quillet {

// A workbook's sheet as readWorkbook gives it, read once for every reader of one print:
// the run, its bar-code helper and each preview page open the same sheet, and a sheet of
// 100,000 rows takes seconds to read. The sheet read last is kept (one, so memory stays
// that of one sheet), keyed by the file's path, size and modification time and the sheet;
// a changed file is read again. Safe to call from any thread.
WorkbookTable cachedWorkbook(const QString &path, int sheetIndex);

// The sheet a user names: a number from 1, or a sheet's name (case is ignored); -1 when
// the workbook has no such sheet.
int workbookSheetIndex(const QStringList &sheetNames, const QString &choice);

} // namespace quillet
