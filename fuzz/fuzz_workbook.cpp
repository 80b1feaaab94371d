// Spreadsheet workbooks (.ods, .xlsx) as the merge reads them: the fuzzer's bytes are the
// zip archive. The first byte picks the sheet. The bounds are the shipped ones scaled down
// (the same checks, met sooner), so that every input stays within the run's time limit.
#include "FuzzSupport.h"

#include "merge/WorkbookReader.h"

#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int sheet = data[0] % 4;
    const QString path = fuzz::writeScratchFile(QStringLiteral(".xlsx"), data + 1, size - 1);

    WorkbookLimits limits;
    limits.maxPartBytes = 8 * 1024 * 1024;
    limits.maxStringsBytes = 4 * 1024 * 1024;
    limits.maxSmallPartBytes = 1024 * 1024;
    limits.maxRows = 100000;
    limits.maxColumns = 1024;
    limits.maxCells = 200000;
    limits.maxTextChars = 4000000;
    limits.maxSharedStrings = 100000;
    const WorkbookTable table = readWorkbook(path, sheet, limits);

    if (!table.error.isEmpty()) {
        // A refused file gives no rows.
        if (!table.rows.isEmpty())
            std::abort();
        return 0;
    }
    if (sheet >= table.sheetNames.size() || table.rows.size() > limits.maxRows)
        std::abort();
    if (table.rows.isEmpty())
        return 0;
    const qsizetype width = table.rows.first().size();
    qint64 characters = 0;
    for (const QStringList &row : table.rows) {
        // Every record has the sheet's width, and the last one is not empty.
        if (row.size() != width || width == 0 || width > limits.maxColumns)
            std::abort();
        for (const QString &cell : row)
            characters += cell.size();
    }
    if (qint64(table.rows.size()) * width > limits.maxCells || characters > limits.maxTextChars)
        std::abort();
    if (table.rows.last().join(QString()).isEmpty())
        std::abort();
    return 0;
}
