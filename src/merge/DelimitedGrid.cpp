/*
 * Moves merge data between files and the editor's grid in both directions. On the way in, records
 * from the delimited reader or rows of a sheet are copied into fixed-width grid rows, while rows
 * the grid cannot show whole are gathered and become warning sentences. An import file's text is
 * only scanned for such rows here, not loaded. On the way out, a form is settled from the file
 * name and the form the grid was opened with, the rows are joined into text, and that text is
 * turned into bytes in the form's encoding.
 */
#include "merge/DelimitedGrid.h"

#include "merge/DelimitedReader.h"
#include "merge/MergeCheck.h"
#include "model/TextFile.h"

#include <QFileInfo>
#include <QStringEncoder>

namespace quillet {

namespace {

constexpr int kBlankRowsAfterLoad = 5;

// A total of zero gives an empty string, which callers take as nothing to report. The three parts
// go through one arg call, so a percent sign in one of them is not taken for a placeholder.
QString warningFor(const char *what, const QList<qint64> &rows, qint64 total, const QString &rest)
{
    if (total == 0)
        return {};
    QString listed = recordNumbersText(rows, total);
    listed.replace(QStringLiteral("Records"), QStringLiteral("Rows")).replace(QStringLiteral("Record"), QStringLiteral("Row"));
    return QStringLiteral("%1 %2 %3").arg(listed, QLatin1StringView(what), rest);
}

struct RowList {
    QList<qint64> rows;
    qint64 total = 0;
    void add(qint64 row)
    {
        // Only the first ten row numbers are kept, but the total goes on counting: 12 affected
        // rows leave 10 numbers and a total of 12. This bounds the list however large the file is.
        if (rows.size() < 10)
            rows.append(row);
        ++total;
    }
};

bool needsQuotes(const QString &field, QChar delimiter)
{
    for (const QChar c : field)
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

} // namespace

GridLoad loadDelimitedGrid(const QString &path, const ResolvedMerge &how)
{
    GridLoad load;
    DelimitedReader reader;
    // A failed open returns no rows at all, whereas an empty file still gets its blank rows.
    if (!reader.open(path, how))
        return load;
    QStringList fields;
    RowList wide, cut, differing;
    qint64 row = 0;
    qsizetype firstCount = -1;
    while (reader.readRecord(&fields)) {
        // The reader skips blank lines, so this number is the row's place in the grid, not its
        // line in the file.
        ++row;
        // The reader's own count is compared, not fields.size(), because fields beyond its limits
        // are counted but not kept.
        if (firstCount < 0)
            firstCount = reader.lastFieldCount();
        else if (reader.lastFieldCount() != firstCount)
            differing.add(row);
        MergeRow &grid = load.rows.emplace_back();
        const qsizetype shown = std::min<qsizetype>(fields.size(), qsizetype(grid.size()));
        for (qsizetype at = 0; at < shown; ++at)
            grid[size_t(at)] = fields.at(at);
        if (reader.lastFieldCount() > qsizetype(grid.size()))
            wide.add(row);
        if (reader.lastRecordCut())
            cut.add(row);
    }
    if (const QString text = warningFor(wide.total == 1 ? "has" : "have", wide.rows, wide.total,
                                        QStringLiteral("more than nine fields: the grid shows the first nine, "
                                                       "and Save As would drop the others."));
        !text.isEmpty())
        load.warnings.append(text);
    if (const QString text = warningFor(differing.total == 1 ? "has" : "have", differing.rows, differing.total,
                                        QStringLiteral("a number of fields other than the %1 of row 1.").arg(firstCount));
        !text.isEmpty())
        load.warnings.append(text);
    if (const QString text = warningFor(cut.total == 1 ? "is" : "are", cut.rows, cut.total,
                                        QStringLiteral("longer than 16 MB and cut there."));
        !text.isEmpty())
        load.warnings.append(text);
    load.rows.insert(load.rows.end(), kBlankRowsAfterLoad, MergeRow());
    return load;
}

GridLoad loadTableGrid(const QList<QStringList> &rows)
{
    GridLoad load;
    RowList wide;
    qint64 number = 0;
    for (const QStringList &fields : rows) {
        ++number;
        MergeRow &grid = load.rows.emplace_back();
        const qsizetype shown = std::min<qsizetype>(fields.size(), qsizetype(grid.size()));
        for (qsizetype at = 0; at < shown; ++at)
            grid[size_t(at)] = fields.at(at);
        // Empty cells at a row's end are no fields (rows are padded to the sheet's width).
        qsizetype filled = fields.size();
        // With 12 cells of which the last three are empty, filled drops to 9 and no warning
        // follows; a value in cell 12 keeps it at 12. An empty cell between filled ones still
        // counts.
        while (filled > 0 && fields.at(filled - 1).isEmpty())
            --filled;
        if (filled > qsizetype(grid.size()))
            wide.add(number);
    }
    if (const QString text = warningFor(wide.total == 1 ? "has" : "have", wide.rows, wide.total,
                                        QStringLiteral("more than nine fields: the grid shows the first nine, "
                                                       "and Save As would drop the others."));
        !text.isEmpty())
        load.warnings.append(text);
    load.rows.insert(load.rows.end(), kBlankRowsAfterLoad, MergeRow());
    return load;
}

QString importGridWarning(const QString &fileText)
{
    RowList wide;
    qint64 row = 0;
    qsizetype start = 0;
    while (start < fileText.size()) {
        // A record ends with a quote before a line break, as the editor loads it.
        qsizetype end = start;
        for (;;) {
            end = fileText.indexOf(u'"', end);
            // Quotes inside the record are stepped over until one stands before a line break or at
            // the end of the text. With no such quote left, the rest of the text is one record.
            // Either way stop lies beyond start, so the outer loop always advances.
            if (end < 0 || end + 1 >= fileText.size() || fileText[end + 1] == u'\r' || fileText[end + 1] == u'\n')
                break;
            ++end;
        }
        const qsizetype stop = end < 0 ? fileText.size() : end + 1;
        const QStringView record = QStringView(fileText).mid(start, stop - start);
        if (!record.trimmed().isEmpty()) {
            ++row;
            // Nine separators mean ten fields, the first count that does not fit. Blank records
            // were passed over above and take no row number.
            if (record.count(u"\",") >= 9)
                wide.add(row);
        }
        start = stop;
        while (start < fileText.size() && (fileText[start] == u'\r' || fileText[start] == u'\n'))
            ++start;
    }
    return warningFor(wide.total == 1 ? "has" : "have", wide.rows, wide.total,
                      QStringLiteral("more than nine fields: the grid shows the first nine, and Save As would "
                                     "drop the others."));
}

QString delimitedGridText(const std::vector<MergeRow> &rows, QChar delimiter)
{
    qsizetype width = 0;
    for (const MergeRow &row : rows)
        for (qsizetype at = qsizetype(row.size()); at > width; --at)
            if (!row[size_t(at) - 1].isEmpty()) {
                width = at;
                break;
            }
    QString text;
    for (const MergeRow &row : rows) {
        bool blank = true;
        for (const QString &cell : row)
            blank = blank && cell.isEmpty();
        // The blank rows added after loading end here; written out, they would come back as
        // records of empty fields.
        if (blank)
            continue;
        // Short rows are padded to the common width: a lone "a" at width 3 becomes "a,,".
        for (qsizetype at = 0; at < width; ++at) {
            if (at > 0)
                text += delimiter;
            const QString &field = row[size_t(at)];
            if (needsQuotes(field, delimiter)) {
                text += u'"';
                // Works on a copy, as replace changes the string in place and the grid must keep
                // its text.
                text += QString(field).replace(u'"', QStringLiteral("\"\""));
                text += u'"';
            } else {
                text += field;
            }
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QByteArray encodeGridText(const QString &text, const GridFileForm &form)
{
    // A grid that came from no file has no encoding to preserve, so the format alone decides:
    // delimited text gets UTF-8 with a byte-order mark.
    if (!form.known)
        return form.format == MergeFormat::Delimited ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : encodeText(text);
    QByteArray bytes;
    switch (form.encoding) {
    case TextEncoding::Windows1252:
        if (encodeWindows1252(text, bytes))
            return bytes;
        return text.toUtf8();   // a character that does not fit: nothing typed is lost
    case TextEncoding::Utf8:
        return (form.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(form.encoding == TextEncoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               form.byteOrderMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return encoder.encode(text);
    }
    }
    return text.toUtf8();
}

GridFileForm saveFormFor(const QString &fileName, const GridFileForm &opened)
{
    GridFileForm form = opened;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"tsv" || suffix == u"tab") {
        form.format = MergeFormat::Delimited;
        form.delimiter = u'\t';
    } else if (suffix == u"csv") {
        // A semicolon file saved as .csv keeps its semicolon; a tab, or a grid from another
        // format, gives way to a comma. The test needs the opened format, so it must come before
        // the assignment below.
        if (form.format != MergeFormat::Delimited || form.delimiter == u'\t')
            form.delimiter = u',';
        form.format = MergeFormat::Delimited;
    }
    // The editor writes no workbooks: a grid opened from one is saved as CSV in UTF-8
    // unless the name asks for the import format (.txt).
    if (form.format == MergeFormat::Workbook) {
        // Names ending in .csv, .tsv or .tab do not get here, since their branches have already
        // set the format to Delimited.
        form.format = suffix == u"txt" ? MergeFormat::ImportFile : MergeFormat::Delimited;
        form.delimiter = u',';
        form.encoding = TextEncoding::Utf8;
        form.byteOrderMark = false;
    }
    // UTF-16 is for delimited text; an import file goes back as 8-bit or UTF-8 text.
    if (form.format == MergeFormat::ImportFile
        && (form.encoding == TextEncoding::Utf16LE || form.encoding == TextEncoding::Utf16BE))
        form.encoding = TextEncoding::Utf8;
    return form;
}

} // namespace quillet
