/*
 * Turns one worksheet of an .xlsx package into rows of display text. readXlsxSheet follows the
 * package's relationships to the workbook part, and from there to the style, shared string and
 * sheet parts. readSheetCells then makes one forward pass over the sheet's XML, gathers each cell
 * in a CellRead, and has cellText work out what the sheet shows before SheetCells takes it. Styles
 * and strings must be loaded before that pass, since cells refer to them by index. A failure comes
 * back as false with an error text, which ends up in the table's error.
 */
#include "merge/XlsxSheetReader.h"

#include "merge/CellNumberFormat.h"
#include "merge/SheetCells.h"
#include "merge/WorkbookXml.h"
#include "merge/XlsxParts.h"

namespace quillet {

namespace {

// Larger than any sheet's bound, small enough that a sum of two never overflows.
constexpr qint64 kTooFar = qint64(1) << 40;

// What a number needs besides its value: the format codes, indexed by a cell's style, and the date
// system of the workbook.
struct Styles {
    QStringList formatCodes;
    bool date1904 = false;
};

// One cell as its element is read: its type, style, and the text of its value.
struct CellRead {
    // The depth fields hold the depth at which an element opened, or -1 while it is not open, so
    // an end tag is matched by its depth alone.
    int depth = -1;
    QString type;
    int style = 0;
    QString value;        // <v>
    QString inlineText;   // <is>, with its runs
    bool inlineString = false;
    int valueDepth = -1;
    int textDepth = -1;
    // While this is set, text in the inline string is a reading aid and not part of what the cell
    // shows.
    int phoneticDepth = -1;
};

// What the sheet shows in a cell.
bool cellText(const CellRead &cell, const QStringList &strings, const Styles &styles, QString *text, QString *error)
{
    const QString &type = cell.type;
    if (type == u"s") {
        bool ok = false;
        const qint64 index = cell.value.trimmed().toLongLong(&ok);
        // With 3 shared strings the indexes 0 to 2 are good. "3", "-1" and an empty value all
        // fail, and that fails the whole sheet.
        if (!ok || index < 0 || index >= strings.size()) {
            *error = QStringLiteral("a cell refers to shared string %1, which is not there").arg(cell.value.trimmed());
            return false;
        }
        *text = strings[index];
    } else if (type == u"inlineStr") {
        *text = decodeXlsxEscapes(cell.inlineText);
    } else if (type == u"str" || type == u"e") {
        *text = decodeXlsxEscapes(cell.value);
    } else if (type == u"b") {
        *text = cell.value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // A boolean cell with no value would read as FALSE from the line above, so it is emptied
        // again.
        if (cell.value.isEmpty())
            text->clear();
    } else if (cell.value.isEmpty()) {
        // String types were dealt with above, so an empty value here is typically a cell with a
        // style and no content. It shows nothing and never reaches formatCellNumber.
        text->clear();
    } else if (type == u"d") {
        *text = cell.value; // an ISO 8601 date, shown as stored
    } else {
        // A number under its cell's format; a style with no format shows it as stored.
        const QString code = cell.style >= 0 && cell.style < styles.formatCodes.size()
                                 ? styles.formatCodes[cell.style]
                                 : QString();
        *text = formatCellNumber(cell.value, code.isEmpty() ? QStringLiteral("General") : code, styles.date1904);
    }
    return true;
}

// Works as a state machine over the XML events: dataDepth, rowDepth and the depths in cell say
// which elements are open. Anything outside sheetData is passed over. The result is false with
// *error set on the first problem, and cells may then hold part of the sheet.
bool readSheetCells(WorkbookArchive &archive, const QString &path, const QStringList &strings,
                    const Styles &styles, const WorkbookLimits &limits, SheetCells &cells, QString *error)
{
    const std::unique_ptr<WorkbookMember> member = archive.openMember(path, limits.maxPartBytes);
    if (!member) {
        *error = archive.error();
        return false;
    }
    WorkbookXml xml(*member, path, limits.maxDepth);
    int dataDepth = -1;
    int rowDepth = -1;
    CellRead cell;
    // Compares the new piece with the room left, before it is appended: with a limit of 10 and 8
    // held, 2 more fit and 3 are refused.
    auto tooLong = [&](qsizetype have, qsizetype more) {
        if (more <= limits.maxTextChars - have)
            return false;
        *error = QStringLiteral("a cell holds more than %1").arg(charactersText(limits.maxTextChars));
        return true;
    };
    while (xml.next()) {
        const int depth = xml.depth();
        if (xml.isStart()) {
            if (dataDepth < 0) {
                if (xml.name() == u"sheetData")
                    dataDepth = depth;
            } else if (rowDepth < 0 && xml.name() == u"row") {
                rowDepth = depth;
                const QString r = xml.attribute(u"r");
                if (!r.isEmpty()) {
                    bool ok = false;
                    const qint64 number = r.toLongLong(&ok);
                    // Row numbers count from 1, so "5" becomes 4. Zero, an overflow or anything
                    // that is no number becomes kTooFar. A row without the attribute simply
                    // follows the one before.
                    const qint64 row = ok && number >= 1 && number < kTooFar ? number - 1 : kTooFar;
                    if (row < cells.nextRow()) {
                        *error = QStringLiteral("%1 lists row %2 after a row below it").arg(path, r);
                        return false;
                    }
                    // The file may leave out blank rows. With nextRow() at 2, row 4 skips two.
                    cells.skipRows(row - cells.nextRow());
                }
            } else if (rowDepth >= 0 && cell.depth < 0 && xml.name() == u"c") {
                // Starts from a clean CellRead, so no text or style of the previous cell carries
                // over.
                cell = CellRead();
                cell.depth = depth;
                cell.type = xml.attribute(u"t");
                // A missing or unreadable style gives 0, the first cell style.
                cell.style = xml.attribute(u"s").toInt();
                const QString r = xml.attribute(u"r");
                if (!r.isEmpty()) {
                    const CellReference reference = parseCellReference(r);
                    // Only the column of the reference is used; the row comes from the row
                    // element. "C7" gives 2, so after one cell one column is skipped.
                    const qint64 column = reference.column < 0 ? kTooFar : reference.column;
                    if (column < cells.nextColumn()) {
                        *error = QStringLiteral("%1 lists cell %2 after a cell to its right").arg(path, r);
                        return false;
                    }
                    cells.skipCells(column - cells.nextColumn());
                }
            } else if (cell.depth >= 0 && xml.name() == u"v" && depth == cell.depth + 1) {
                // Only a direct child of the cell counts as its value, not an element of that name
                // nested deeper.
                cell.valueDepth = depth;
            } else if (cell.depth >= 0 && xml.name() == u"is" && depth == cell.depth + 1) {
                // Stays set for the rest of the cell, so the text elements of every run are joined
                // in inlineText, however deep they sit.
                cell.inlineString = true;
            } else if (cell.inlineString && xml.name() == u"rPh" && cell.phoneticDepth < 0) {
                cell.phoneticDepth = depth;
            } else if (cell.inlineString && cell.phoneticDepth < 0 && xml.name() == u"t") {
                cell.textDepth = depth;
            }
        } else if (xml.isText()) {
            // The text of one element can arrive in several pieces, so it is appended, never
            // assigned.
            const QStringView text = xml.xml().text();
            if (cell.valueDepth >= 0) {
                if (tooLong(cell.value.size(), text.size()))
                    return false;
                cell.value += text;
            } else if (cell.textDepth >= 0) {
                if (tooLong(cell.inlineText.size(), text.size()))
                    return false;
                cell.inlineText += text;
            }
        } else if (xml.isEnd()) {
            if (depth == cell.valueDepth) {
                cell.valueDepth = -1;
            } else if (depth == cell.textDepth) {
                cell.textDepth = -1;
            } else if (depth == cell.phoneticDepth) {
                cell.phoneticDepth = -1;
            } else if (depth == cell.depth) {
                // The cell is worked out at its end tag, when all its text is in. An empty cell is
                // added too, which keeps the next one in its column.
                cell.depth = -1;
                QString text;
                if (!cellText(cell, strings, styles, &text, error))
                    return false;
                if (!cells.addCell(text)) {
                    *error = cells.error();
                    return false;
                }
            } else if (depth == rowDepth) {
                rowDepth = -1;
                if (!cells.endRow()) {
                    *error = cells.error();
                    return false;
                }
            } else if (depth == dataDepth) {
                dataDepth = -1;
            }
        }
    }
    // The loop ends both at the end of the document and on an error. Without this check a file cut
    // short would pass as a shorter sheet.
    if (!xml.finishedWell()) {
        *error = xml.error();
        return false;
    }
    return true;
}

} // namespace

// Reads letters as a number in base 26 with A as 1, then decimal digits, and takes 1 off each.
// "AB12" is 1 * 26 + 2 = 28 and 12, so 27 and 11. Lower case letters count the same.
CellReference parseCellReference(QStringView reference)
{
    CellReference result;
    qsizetype i = 0;
    qint64 column = 0;
    for (; i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128; ++i) {
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        // Checked after every letter, so the next multiplication by 26 cannot overflow.
        if (column > kTooFar)
            return result;
    }
    qint64 row = 0;
    const qsizetype digitsFrom = i;
    for (; i < reference.size() && reference[i].isDigit() && reference[i].unicode() < 128; ++i) {
        row = row * 10 + (reference[i].unicode() - u'0');
        if (row > kTooFar)
            return {column > 0 ? column - 1 : -1, -1};
    }
    // Leftover characters, as in "$C$7" or "C7x", make both parts -1.
    if (i != reference.size())
        return result;
    result.column = column > 0 ? column - 1 : -1;
    result.row = i > digitsFrom && row > 0 ? row - 1 : -1;
    return result;
}

WorkbookTable readXlsxSheet(WorkbookArchive &archive, int sheetIndex, const WorkbookLimits &limits)
{
    WorkbookTable table;
    QString error;
    auto failed = [&table, &error]() {
        table.error = error;
        return table;
    };

    // The package's own relationships name the workbook part; xl/workbook.xml is where
    // every writer puts it.
    XlsxRelationships packageRelationships;
    if (!readXlsxRelationships(archive, QString(), limits, &packageRelationships, &error))
        return failed();
    QString workbookPath = QStringLiteral("xl/workbook.xml");
    for (const XlsxRelationship &relationship : std::as_const(packageRelationships)) {
        if (relationship.type == u"officeDocument")
            workbookPath = relationship.target;
    }
    XlsxWorkbook workbook;
    if (!readXlsxWorkbook(archive, workbookPath, limits, &workbook, &error))
        return failed();
    for (const XlsxSheetEntry &sheet : std::as_const(workbook.sheets))
        table.sheetNames.append(sheet.name);
    if (sheetIndex < 0)
        return table; // the names were asked for
    // The message counts from 1: index 3 in a workbook of 2 sheets reads "no sheet 4 (it has 2)".
    // The names stay in the table.
    if (sheetIndex >= workbook.sheets.size()) {
        error = workbook.sheets.isEmpty() ? QStringLiteral("it has no sheet")
                                          : QStringLiteral("it has no sheet %1 (it has %2)")
                                                .arg(sheetIndex + 1)
                                                .arg(workbook.sheets.size());
        return failed();
    }

    XlsxRelationships relationships;
    if (!readXlsxRelationships(archive, workbookPath, limits, &relationships, &error))
        return failed();
    // An unknown id gives an empty relationship, so the type test below refuses it as well as a
    // sheet of another kind, such as a chart sheet.
    const XlsxRelationship sheet = relationships.value(workbook.sheets[sheetIndex].relationshipId);
    if (sheet.type != u"worksheet") {
        error = QStringLiteral("sheet %1 (%2) is not a worksheet").arg(sheetIndex + 1).arg(workbook.sheets[sheetIndex].name);
        return failed();
    }
    Styles styles;
    styles.date1904 = workbook.date1904;
    QStringList strings;
    // The hash has no fixed order, which does not matter as both parts are read before the sheet.
    // Either may be missing: numbers then show as General, and a shared string reference is an
    // error.
    for (const XlsxRelationship &relationship : std::as_const(relationships)) {
        if (relationship.type == u"styles" && !readXlsxStyles(archive, relationship.target, limits, &styles.formatCodes, &error))
            return failed();
        if (relationship.type == u"sharedStrings"
            && !readXlsxSharedStrings(archive, relationship.target, limits, &strings, &error))
            return failed();
    }
    SheetCells cells(limits);
    if (!readSheetCells(archive, sheet.target, strings, styles, limits, cells, &error))
        return failed();
    table.rows = cells.takeRows();
    return table;
}

} // namespace quillet
