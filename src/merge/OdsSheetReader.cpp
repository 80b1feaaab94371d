/*
 * Reads one sheet of an OpenDocument spreadsheet into rows of text, in a single pass over
 * content.xml as start, text and end events. OdsWalk keeps the depth at which the current table,
 * row, cell, paragraph or note began, and an end event at that depth closes it. Finished cells and
 * rows go to SheetCells with their repeat counts. A failure is returned in the table's error, with
 * no rows set.
 */
#include "merge/OdsSheetReader.h"

#include "merge/SheetCells.h"
#include "merge/WorkbookXml.h"

#include <limits>

namespace quillet {

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Compares the namespace URI and not the prefix, because a document may bind any prefix to it.
bool is(WorkbookXml &xml, const QString &ns, QStringView name)
{
    return xml.name() == name && xml.xml().namespaceUri() == ns;
}

// The value a cell stores, for a cell that shows no paragraph (some writers leave the
// shown text out and keep only the value).
QString storedValue(WorkbookXml &xml)
{
    const QString type = xml.attribute(kOffice, u"value-type");
    if (type == u"date")
        return xml.attribute(kOffice, u"date-value");
    if (type == u"time")
        return xml.attribute(kOffice, u"time-value");
    if (type == u"boolean")
        return xml.attribute(kOffice, u"boolean-value");
    if (type == u"string")
        return xml.attribute(kOffice, u"string-value");
    return xml.attribute(kOffice, u"value");
}

// Where the walk through content.xml is; each depth is that of the element's start,
// -1 outside it.
struct OdsWalk {
    // Counts on past the wanted sheet, so that the message for a missing sheet can give the full
    // number.
    int tables = 0;
    int tableDepth = -1;
    int rowDepth = -1;
    qint64 rowRepeat = 1;
    int cellDepth = -1;
    qint64 cellRepeat = 1;
    QString cellText;
    QString cellValue;
    // Still 0 at the cell's end means nothing was shown, and cellValue is used instead of
    // cellText.
    int paragraphs = 0;
    int paragraphDepth = -1;
    int skipDepth = -1; // a note or comment inside a cell, whose text is not the cell's
};

} // namespace

// A missing attribute, "0" and a negative number all give 1. Digits too long for qint64 give the
// largest value, so that a huge count is not mistaken for a single one.
qint64 parseRepeatCount(QStringView text)
{
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    if (ok)
        return qMax<qint64>(count, 1);
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return digits ? std::numeric_limits<qint64>::max() : 1;
}

WorkbookTable readOdsSheet(WorkbookArchive &archive, int sheetIndex, const WorkbookLimits &limits)
{
    WorkbookTable table;
    const std::unique_ptr<WorkbookMember> member = archive.openMember(QStringLiteral("content.xml"), limits.maxPartBytes);
    if (!member) {
        table.error = archive.error();
        return table;
    }
    WorkbookXml xml(*member, QStringLiteral("content.xml"), limits.maxDepth);
    SheetCells cells(limits);
    OdsWalk walk;
    const qint64 maxCellChars = limits.maxTextChars;
    while (xml.next()) {
        const int depth = xml.depth();
        if (xml.isStart()) {
            // Tested before the check for the wanted table, so the names of the other sheets are
            // collected as well. The cellDepth test keeps a table nested in a cell of the wanted
            // sheet from counting as a sheet.
            if (walk.cellDepth < 0 && is(xml, kTable, u"table")) {
                table.sheetNames.append(xml.attribute(kTable, u"name"));
                if (walk.tables++ == sheetIndex && walk.tableDepth < 0)
                    walk.tableDepth = depth;
            } else if (walk.tableDepth < 0) {
                continue;
            } else if (walk.rowDepth < 0 && is(xml, kTable, u"table-row")) {
                walk.rowDepth = depth;
                walk.rowRepeat = parseRepeatCount(xml.attribute(kTable, u"number-rows-repeated"));
            } else if (walk.rowDepth >= 0 && walk.cellDepth < 0
                       && (is(xml, kTable, u"table-cell") || is(xml, kTable, u"covered-table-cell"))) {
                walk.cellDepth = depth;
                walk.cellRepeat = parseRepeatCount(xml.attribute(kTable, u"number-columns-repeated"));
                walk.cellText.clear();
                walk.paragraphs = 0;
                // Attributes can be read only at the start event, before it is known whether a
                // paragraph will follow, so the stored value is kept just in case.
                walk.cellValue = storedValue(xml);
            } else if (walk.cellDepth < 0 || walk.skipDepth >= 0) {
                continue;
            } else if (depth == walk.cellDepth + 1 && (is(xml, kText, u"p") || is(xml, kText, u"h"))) {
                // Each paragraph after the first begins a new line, so paragraphs "a" and "b" make
                // "a\nb".
                if (walk.paragraphs++ > 0)
                    walk.cellText.append(QLatin1Char('\n'));
                walk.paragraphDepth = depth;
            } else if (walk.paragraphDepth < 0) {
                continue;
            } else if (is(xml, kOffice, u"annotation") || is(xml, kText, u"note")) {
                // Reached only inside a paragraph. A comment directly under the cell has its
                // paragraphs at cellDepth + 2, which the paragraph test above does not accept.
                walk.skipDepth = depth;
            } else if (is(xml, kText, u"s")) {
                const qint64 spaces = parseRepeatCount(xml.attribute(kText, u"c"));
                // Subtracting from the limit avoids the overflow that adding to a count near the
                // qint64 maximum would cause, and the test comes before the string is allocated.
                // With a limit of 100 and 98 characters held, 3 spaces fail.
                if (spaces > maxCellChars - walk.cellText.size()) {
                    table.error = QStringLiteral("a cell holds more than %1").arg(charactersText(maxCellChars));
                    return table;
                }
                walk.cellText.append(QString(qsizetype(spaces), QLatin1Char(' ')));
            } else if (is(xml, kText, u"tab")) {
                walk.cellText.append(QLatin1Char('\t'));
            } else if (is(xml, kText, u"line-break")) {
                walk.cellText.append(QLatin1Char('\n'));
            }
        } else if (xml.isText()) {
            // Text outside a paragraph, such as the indentation between elements, is no part of a
            // cell.
            if (walk.paragraphDepth >= 0 && walk.skipDepth < 0) {
                if (xml.xml().text().size() > maxCellChars - walk.cellText.size()) {
                    table.error = QStringLiteral("a cell holds more than %1").arg(charactersText(maxCellChars));
                    return table;
                }
                walk.cellText.append(xml.xml().text());
            }
        } else if (xml.isEnd()) {
            // A depth that is not open holds -1 and so matches no element.
            if (depth == walk.skipDepth) {
                walk.skipDepth = -1;
            } else if (depth == walk.paragraphDepth) {
                walk.paragraphDepth = -1;
            } else if (depth == walk.cellDepth) {
                walk.cellDepth = -1;
                // A refusal ends the whole walk; the reason is read from cells.error() after the
                // loop.
                if (!cells.addCell(walk.paragraphs > 0 ? walk.cellText : walk.cellValue, walk.cellRepeat))
                    break;
            } else if (depth == walk.rowDepth) {
                walk.rowDepth = -1;
                if (!cells.endRow(walk.rowRepeat))
                    break;
            } else if (depth == walk.tableDepth) {
                walk.tableDepth = -1;
            }
        }
    }
    // Looked at before the XML state, because breaking off the walk leaves the document half read
    // and the message from the cells tells the actual cause.
    if (!cells.error().isEmpty()) {
        table.error = cells.error();
        return table;
    }
    if (!xml.finishedWell()) {
        table.error = xml.error();
        return table;
    }
    // The index counts from 0 but the message from 1: index 2 in a file of two sheets gives "it
    // has no sheet 3 (it has 2)".
    if (sheetIndex >= walk.tables) {
        table.error = walk.tables == 0 ? QStringLiteral("it has no sheet")
                                       : QStringLiteral("it has no sheet %1 (it has %2)").arg(sheetIndex + 1).arg(walk.tables);
        return table;
    }
    table.rows = cells.takeRows();
    return table;
}

} // namespace quillet
