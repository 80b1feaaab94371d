#include "formats/FormatTemplateFile.h"

#include "model/NumberText.h"
#include "model/TextFile.h"

namespace quillet {

namespace {

// A template has eleven short lines; reading stops well before a huge file costs memory.
constexpr qint64 kTemplateReadLimit = 64 * 1024;

} // namespace

void applyTemplateLines(const QStringList &lines, int lineCount, SheetFormat &sheet)
{
    const int available = std::min<int>(lineCount, lines.size());
    for (int i = 0; i < available; ++i) {
        const QString &line = lines[i];
        switch (i) {
        case 0: sheet.inchFormat = line; break;
        case 1: sheet.metricFormat = line; break;
        case 2: sheet.sheetLeftMargin = float(leadingNumber(line)); break;
        case 3: sheet.sheetTopMargin = float(leadingNumber(line)); break;
        case 4: sheet.labelWidth = float(leadingNumber(line)); break;
        case 5: sheet.labelHeight = float(leadingNumber(line)); break;
        case 6:
            if (const auto rows = toInt16(leadingNumber(line)))
                sheet.rowCount = *rows;
            break;
        case 7:
            if (const auto columns = toInt16(leadingNumber(line)))
                sheet.columnCount = *columns;
            break;
        case 8:
            if (const auto marks = toInt16(leadingNumber(line)))
                sheet.cropMarks = *marks;
            break;
        case 9: sheet.columnGap = float(leadingNumber(line)); break;
        case 10: sheet.rowGap = float(leadingNumber(line)); break;
        default: break;
        }
    }
}

bool readStartupFormat(const QString &path, SheetFormat &sheet)
{
    const ReadResult file = readTextFile(path, kTemplateReadLimit);
    if (!file.ok)
        return false;
    applyTemplateLines(splitLines(file.text), 8, sheet);
    return true;
}

} // namespace quillet
