#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillet {

// One sheet of a spreadsheet as merge records: each row a record, each cell a field,
// as the sheet shows it. Rows are padded to the width of the widest row, so every
// record has the same number of fields; empty rows after the last filled one are not
// records. error is empty when the file was read.
struct WorkbookTable {
    QStringList sheetNames;
    QList<QStringList> rows;
    QString error;
};

// The bounds every workbook is read within; a file past any of them is refused with a
// message naming the bound, so a hostile archive costs neither hours nor gigabytes.
struct WorkbookLimits {
    int maxEntries = 10000;                      // members of the zip archive
    qint64 maxPartBytes = 512ll * 1024 * 1024;   // a sheet or content.xml, inflated
    qint64 maxStringsBytes = 128ll * 1024 * 1024; // the shared-string table, inflated
    qint64 maxSmallPartBytes = 16ll * 1024 * 1024; // workbook, relationships, styles
    qint64 maxRatio = 500;                       // inflated to stored size, past the first MB
    int maxDepth = 256;                          // nesting of XML elements
    qint64 maxRows = 1048576;
    qint64 maxColumns = 16384;
    qint64 maxCells = 4000000;                   // rows times the widest row
    qint64 maxTextChars = 64000000;              // the text of every cell together
    qint64 maxSharedStrings = 4000000;
};

// True for a file named .ods or .xlsx, and for any file that starts as a zip archive
// does (which no text file does); readWorkbook says which of those it cannot read.
bool isWorkbookFile(const QString &path);

// The sheet at sheetIndex (0 = the first) of an OpenDocument (.ods) or Office Open XML
// (.xlsx) workbook, told apart by their content, not their name. A negative sheetIndex
// reads the sheet names alone, and no rows.
WorkbookTable readWorkbook(const QString &path, int sheetIndex = 0);
WorkbookTable readWorkbook(const QString &path, int sheetIndex, const WorkbookLimits &limits);

} // namespace quillet
