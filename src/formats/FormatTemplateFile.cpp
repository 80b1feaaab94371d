/*
 * Writes a sheet format as a short text file of one value per line, and reads it back. A value is
 * known purely by its line's position, so the writer's list and the two switches on the line index
 * must keep the same order. Reading goes through readFormatTemplate, which yields plain lines.
 * From there parseTemplateLines collects the values on their own, while applyTemplateLines changes
 * an existing sheet in place and leaves fields alone where a line is missing or unusable.
 */
#include "formats/FormatTemplateFile.h"

#include "model/NumberText.h"
#include "model/TextFile.h"

#include <cmath>
#include <limits>

namespace quillet {

namespace {

// A template has eleven short lines; reading stops well before a huge file costs memory.
constexpr qint64 kTemplateReadLimit = 64 * 1024;
// Indexes 0 to 10 in the switches below; a new line needs a case in both of them, an entry in
// formatTemplateText and a higher count here.
constexpr int kTemplateLines = 11;

// Written out as both characters, so the file is the same on any platform.
const QString kLineEnd = QStringLiteral("\r\n");

// A length a float cannot hold (1e39) would become infinite; it leaves the field as it was.
void lengthInto(const QString &line, float &field)
{
    const double v = leadingNumber(line);
    // Compared as a double before the cast, because 1e39 still fits a double. A NaN fails the
    // comparison too, so it also leaves the field alone.
    if (std::fabs(v) <= double(std::numeric_limits<float>::max()))
        field = float(v);
}

} // namespace

// The sheet keeps its two flags as text, so they are converted here; the other fields are copied
// across.
FormatTemplateValues templateValuesOf(const SheetFormat &sheet)
{
    FormatTemplateValues values;
    values.inchFormat = truthOf(sheet.inchFormat);
    values.metricFormat = truthOf(sheet.metricFormat);
    values.sheetLeftMargin = sheet.sheetLeftMargin;
    values.sheetTopMargin = sheet.sheetTopMargin;
    values.labelWidth = sheet.labelWidth;
    values.labelHeight = sheet.labelHeight;
    values.rowCount = sheet.rowCount;
    values.columnCount = sheet.columnCount;
    values.cropMarks = sheet.cropMarks;
    values.columnGap = sheet.columnGap;
    values.rowGap = sheet.rowGap;
    return values;
}

// The order of this list is the file format. Joining puts ten breaks between the eleven values; of
// the two added at the end, the first closes the last value and the second makes the empty line.
QString formatTemplateText(const FormatTemplateValues &values)
{
    const QStringList lines = {
        truthText(values.inchFormat),
        truthText(values.metricFormat),
        formatFloat(values.sheetLeftMargin),
        formatFloat(values.sheetTopMargin),
        formatFloat(values.labelWidth),
        formatFloat(values.labelHeight),
        formatFloat(values.rowCount),
        formatFloat(values.columnCount),
        QString::number(values.cropMarks),
        formatFloat(values.columnGap),
        formatFloat(values.rowGap),
    };
    // Eleven value lines, then one empty line.
    return lines.join(kLineEnd) + kLineEnd + kLineEnd;
}

QString writeFormatTemplate(const QString &path, const FormatTemplateValues &values)
{
    return writeFileSafely(path, encodeText(formatTemplateText(values)));
}

// Fields whose lines are missing keep the state FormatTemplateLines starts with. A file of three
// lines, for example, sets the two flags and the left margin and nothing else.
FormatTemplateLines parseTemplateLines(const QStringList &lines)
{
    FormatTemplateLines read;
    // Lines past the eleventh, such as the empty one at the end, are not looked at.
    const int available = std::min<int>(kTemplateLines, lines.size());
    for (int i = 0; i < available; ++i) {
        const QString &line = lines[i];
        switch (i) {
        case 0: read.inchFormat = strictTruth(line); break;
        case 1: read.metricFormat = strictTruth(line); break;
        case 2: read.sheetLeftMargin = leadingNumber(line); break;
        case 3: read.sheetTopMargin = leadingNumber(line); break;
        case 4: read.labelWidth = leadingNumber(line); break;
        case 5: read.labelHeight = leadingNumber(line); break;
        case 6: read.rowCount = leadingNumber(line); break;
        case 7: read.columnCount = leadingNumber(line); break;
        case 8: {
            // Taken to the nearest whole number; a two-state box has no use for other values.
            const auto marks = toInt16(leadingNumber(line));
            // A line of 1.4 rounds to 1 and is kept, while 2 is dropped and cropMarks stays unset
            // by this line.
            if (marks && (*marks == 0 || *marks == 1))
                read.cropMarks = *marks;
            break;
        }
        case 9: read.columnGap = leadingNumber(line); break;
        case 10: read.rowGap = leadingNumber(line); break;
        default: break;
        }
    }
    return read;
}

// Here ok speaks for the reading alone: neither the number of lines nor their content is checked.
// After a failure the lines stay empty and error carries the reader's message.
FormatTemplateRead readFormatTemplate(const QString &path)
{
    FormatTemplateRead result;
    const ReadResult file = readTextFile(path, kTemplateReadLimit);
    result.ok = file.ok;
    result.error = file.error;
    if (file.ok)
        result.lines = splitLines(file.text);
    return result;
}

// Takes at most lineCount lines from the top, so a caller can leave the later fields out. Lines
// are judged one by one: a bad one keeps its field's old value and does not stop those after it.
void applyTemplateLines(const QStringList &lines, int lineCount, SheetFormat &sheet)
{
    const int available = std::min<int>(lineCount, lines.size());
    for (int i = 0; i < available; ++i) {
        const QString &line = lines[i];
        switch (i) {
        // The flags keep the text they were read from, but only a readable truth value counts.
        case 0:
            // The sheet's flag is text, so the trimmed line itself is stored and not the truth
            // value read from it.
            if (strictTruth(line))
                sheet.inchFormat = line.trimmed();
            break;
        case 1:
            if (strictTruth(line))
                sheet.metricFormat = line.trimmed();
            break;
        case 2: lengthInto(line, sheet.sheetLeftMargin); break;
        case 3: lengthInto(line, sheet.sheetTopMargin); break;
        case 4: lengthInto(line, sheet.labelWidth); break;
        case 5: lengthInto(line, sheet.labelHeight); break;
        case 6:
            // When toInt16 gives nothing, the sheet keeps its present count.
            if (const auto rows = toInt16(leadingNumber(line)))
                sheet.rowCount = *rows;
            break;
        case 7:
            if (const auto columns = toInt16(leadingNumber(line)))
                sheet.columnCount = *columns;
            break;
        case 8:
            // Any number that toInt16 yields is stored, 2 included, whereas parseTemplateLines
            // keeps just 0 and 1.
            if (const auto marks = toInt16(leadingNumber(line)))
                sheet.cropMarks = *marks;
            break;
        case 9: lengthInto(line, sheet.columnGap); break;
        case 10: lengthInto(line, sheet.rowGap); break;
        default: break;
        }
    }
}

bool readStartupFormat(const QString &path, SheetFormat &sheet)
{
    const FormatTemplateRead file = readFormatTemplate(path);
    if (!file.ok)
        return false;
    // Eight lines reach as far as the column count at index 7, so the sheet's crop marks and both
    // gaps stay as they were.
    applyTemplateLines(file.lines, 8, sheet);
    return true;
}

// Applies all eleven lines, unlike readStartupFormat. If the file cannot be read, the sheet is
// untouched and the message goes to error, which may be null; on success error is not written, so
// callers should go by the return value.
bool readPrivateFormat(const QString &path, SheetFormat &sheet, QString *error)
{
    const FormatTemplateRead file = readFormatTemplate(path);
    if (!file.ok) {
        if (error)
            *error = file.error;
        return false;
    }
    applyTemplateLines(file.lines, kTemplateLines, sheet);
    return true;
}

} // namespace quillet
