#include "merge/MergeFileCodec.h"

#include <QStringView>

namespace quillet {

namespace {

constexpr int kBlankRowsAfterLoad = 5;

// Position of the first double quote at or after from that ends a line, or -1.
qsizetype recordEnd(const QString &text, qsizetype from)
{
    for (qsizetype i = text.indexOf(u'"', from); i >= 0; i = text.indexOf(u'"', i + 1)) {
        if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n'))
            return i;
    }
    return -1;
}

// A record's fields: after its opening quote, each field runs to the next quote that is
// followed by a comma; the next field starts after that comma and its opening quote.
MergeRow splitRecord(QStringView record)
{
    MergeRow row;
    if (record.isEmpty())
        return row;
    // The record is read as if a comma followed it, so a quote at its very end closes
    // the last field; the view saves copying the record for that comma.
    const QStringView body = record.mid(1);
    qsizetype start = 0;
    for (QString &field : row) {
        if (start > body.size())
            break;
        qsizetype quote = body.indexOf(u"\",", start);
        if (quote < 0) {
            if (start < body.size() && body.endsWith(u'"'))
                quote = body.size() - 1;
            else
                break;
        }
        field = body.mid(start, quote - start).toString();
        start = quote + 3;
    }
    return row;
}

} // namespace

std::vector<MergeRow> loadMergeGrid(const QString &fileText)
{
    std::vector<MergeRow> rows;
    qsizetype pos = 0;
    while (pos < fileText.size()) {
        const qsizetype quote = recordEnd(fileText, pos);
        if (quote < 0) {
            // The last record may lack its line break; keep it rather than lose it on
            // the next save. Any other leftover (the final empty line) is one blank row.
            const QStringView rest = QStringView(fileText).mid(pos);
            rows.push_back(rest.endsWith(u'"') ? splitRecord(rest) : MergeRow());
            break;
        }
        rows.push_back(splitRecord(QStringView(fileText).mid(pos, quote + 1 - pos)));
        pos = quote + 1;
        if (fileText[pos] == u'\r')
            ++pos;
        if (pos < fileText.size() && fileText[pos] == u'\n')
            ++pos;
    }
    rows.insert(rows.end(), kBlankRowsAfterLoad, MergeRow());
    return rows;
}

QString mergeGridText(const std::vector<MergeRow> &rows)
{
    QString text;
    for (const MergeRow &row : rows) {
        qsizetype length = 0;
        for (const QString &cell : row)
            length += cell.size();
        // Nine empty quoted fields and their eight commas: a blank row is not a record.
        if (length == 0)
            continue;
        for (qsizetype i = 0; i < qsizetype(row.size()); ++i) {
            if (i > 0)
                text += u',';
            text += u'"';
            text += row[i];
            text += u'"';
        }
        text += QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    return text;
}

QString mergeFileNameWithExtension(const QString &path)
{
    return path.contains(u'.') ? path : path + QStringLiteral(".txt");
}

} // namespace quillet
