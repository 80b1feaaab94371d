#pragma once

#include "formats/SheetFormat.h"

#include <QStringList>

// Format template files: eleven value lines (unit flags, margins, label size, rows,
// columns, crop marks, gaps) and a final empty line.
namespace quillet {

// Assigns the first lineCount value lines in file order. Numbers are read as the
// number at the start of the line; a line that is missing or does not convert
// leaves its field as it was.
void applyTemplateLines(const QStringList &lines, int lineCount, SheetFormat &sheet);

// Start-up reads only lines 1 to 8 of DEFAULT.fmt. False when the file cannot be
// opened; the sheet is then unchanged.
bool readStartupFormat(const QString &path, SheetFormat &sheet);

} // namespace quillet
