/*
 * Reads a merge file through once and turns what it finds into counts and warning sentences for
 * the user. checkMergeFile opens the source, notes the numbers of odd records in one RecordList
 * per kind while it reads, and words the warnings after the last record, when the totals are
 * known. The other public functions only build text: mergeFileDescription needs the finished
 * report and the same ResolvedMerge the file was read with, and mergeWarningsQuestion takes the
 * warnings. Nothing is kept between calls.
 */
#include "merge/MergeCheck.h"

#include "merge/DelimitedReader.h"
#include "merge/MergeDetect.h"
#include "merge/MergeSource.h"

#include <QFileInfo>

namespace quillet {

namespace {

// Bounds both the length of a warning and the memory used when nearly every record of a huge file
// has the same problem.
constexpr int kListed = 10;
// The warning about wide records spells this number out in its text, so the two must change
// together.
constexpr qsizetype kImportListFields = 15;
constexpr int kHeaderSample = 20;

// Record numbers of one kind of problem: the first few, and how many in all.
struct RecordList {
    QList<qint64> numbers;
    qint64 total = 0;
    void add(qint64 record)
    {
        // Past the tenth record only the total grows; recordNumbersText gets its "and 25 more"
        // from the difference, 35 - 10.
        if (numbers.size() < kListed)
            numbers.append(record);
        ++total;
    }
};

// A record quoted in a warning: its first fields, each cut short (a field may hold
// megabytes).
QString fieldsText(const QStringList &fields)
{
    constexpr qsizetype kShownCharacters = 40;
    QStringList shown;
    for (const QString &field : fields.mid(0, 6))
        shown.append(field.size() > kShownCharacters ? field.left(kShownCharacters) + QStringLiteral("...") : field);
    QString text = shown.join(QStringLiteral(", "));
    if (fields.size() > 6)
        text += QStringLiteral(", ...");
    return text;
}

// Turns the numbered fields into a list that starts at field 1, since entry 0 is unused. A count
// of 80 gives 60 entries: the array has no room for the rest, though the count includes them.
QStringList recordFields(const ImportFields &fields, qsizetype count)
{
    QStringList record;
    for (qsizetype at = 1; at <= std::min<qsizetype>(count, qsizetype(fields.size()) - 1); ++at)
        record.append(fields[size_t(at)]);
    return record;
}

// Compares exactly, case included, name 0 with field 1 and so on. Names past the 60th cannot be
// compared and make the answer false. An empty list of names matches any record, so the caller has
// to rule that out first.
bool sameFields(const ImportFields &fields, const QStringList &names)
{
    for (qsizetype at = 0; at < names.size(); ++at) {
        if (size_t(at) + 1 >= fields.size() || fields[size_t(at) + 1] != names.at(at))
            return false;
    }
    return true;
}

} // namespace

QString recordNumbersText(const QList<qint64> &numbers, qint64 total)
{
    if (numbers.isEmpty())
        return {};
    QStringList listed;
    for (const qint64 number : numbers)
        listed.append(QString::number(number));
    if (total == 1)
        return QStringLiteral("Record ") + listed.first();
    if (total > numbers.size())
        return QStringLiteral("Records %1 and %2 more").arg(listed.join(QStringLiteral(", "))).arg(total - numbers.size());
    // Here every number is listed and there are at least two, so taking the last one off leaves
    // something to join: 5, 9, 12 becomes "5, 9" and "12".
    const QString last = listed.takeLast();
    return QStringLiteral("Records %1 and %2").arg(listed.join(QStringLiteral(", ")), last);
}

MergeFileReport checkMergeFile(const QString &path, const ResolvedMerge &how)
{
    MergeFileReport report;
    std::unique_ptr<MergeSource> source = openMergeSource(path, how, &report.error);
    if (!source)
        return report;
    report.readable = true;
    report.fieldNames = source->fieldNames();
    // A null record is enough for counting, and leaving here means a text import file never gets a
    // warning.
    if (how.format == MergeFormat::ImportFile) {
        while (source->readRecord(nullptr))
            ++report.records;
        return report;
    }

    // The first records are kept to compare with the first line and with each other.
    const QStringList header = report.fieldNames;
    const bool hasHeader = how.header;
    // -1 stands for not yet known: without a header line, record 1 sets the number the later
    // records are held to. With one, record 1 is itself compared.
    qsizetype expected = hasHeader ? header.size() : -1;
    RecordList differing, cut, wide, repeatsHeader;
    QStringList first;
    QList<QStringList> sample;
    ImportFields fields;
    while (source->readRecord(&fields)) {
        const qint64 number = ++report.records;
        const qsizetype count = source->lastFieldCount();
        report.mostFields = std::max(report.mostFields, count);
        if (expected < 0)
            expected = count;
        else if (count != expected)
            differing.add(number);
        if (source->lastRecordCut())
            cut.add(number);
        if (count > kImportListFields)
            wide.add(number);
        // Record 1 becomes the model for the later records and must not be compared with itself.
        // The jump comes after the tests above, so a cut or very wide record 1 is still listed.
        if (number == 1 && !hasHeader) {
            first = recordFields(fields, count);
            continue;
        }
        // Keeps records 2 to 21, twenty in all, as the evidence looksLikeHeader weighs against
        // record 1.
        if (!hasHeader && number <= kHeaderSample + 1)
            sample.append(recordFields(fields, count));
        // A header line again further down (files joined together) prints as a label.
        const QStringList &names = hasHeader ? header : first;
        // The counts must agree first, because sameFields looks no further than the names it is
        // given and would accept a longer record.
        if (!names.isEmpty() && count == names.size() && sameFields(fields, names))
            repeatsHeader.add(number);
    }
    if (expected < 0)
        expected = 0;

    const QString firstLine = hasHeader ? QStringLiteral("the header line") : QStringLiteral("record 1");
    // The first arg call fills %1 and %2 together; each later one fills the lowest number still
    // left, so the order of the calls matters.
    if (differing.total > 0)
        report.warnings.append(QStringLiteral("%1 %2 a number of fields other than the %3 of %4.")
                                   .arg(recordNumbersText(differing.numbers, differing.total),
                                        differing.total == 1 ? QStringLiteral("has") : QStringLiteral("have"))
                                   .arg(expected)
                                   .arg(firstLine));
    if (cut.total > 0)
        report.warnings.append(QStringLiteral("%1 %2 longer than %3 MB: the rest of %4 is not printed.")
                                   .arg(recordNumbersText(cut.numbers, cut.total),
                                        cut.total == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                                   .arg(DelimitedReader::kDefaultMaxRecordBytes / (1024 * 1024))
                                   .arg(cut.total == 1 ? QStringLiteral("it") : QStringLiteral("each")));
    if (wide.total > 0)
        report.warnings.append(QStringLiteral("%1 %2 more than 15 fields (%3 at most): the Import lists "
                                              "offer fields 1 to 15, and fields past the 60th never print.")
                                   .arg(recordNumbersText(wide.numbers, wide.total),
                                        wide.total == 1 ? QStringLiteral("has") : QStringLiteral("have"))
                                   .arg(report.mostFields));
    // With a single record the sample is empty and looksLikeHeader says no, so no warning appears.
    if (!hasHeader && !first.isEmpty() && looksLikeHeader(first, sample))
        report.warnings.append(QStringLiteral("Record 1 (%1) looks like a header line naming the fields, "
                                              "but it prints as a label.")
                                   .arg(fieldsText(first)));
    // All the texts go into one arg call, which replaces the markers in a single pass. In chained
    // calls a field holding "%5" would itself be taken for a marker.
    if (repeatsHeader.total > 0)
        report.warnings.append(QStringLiteral("%1 %2 %3 (%4) and %5 as %6.")
                                   .arg(recordNumbersText(repeatsHeader.numbers, repeatsHeader.total),
                                        repeatsHeader.total == 1 ? QStringLiteral("repeats") : QStringLiteral("repeat"),
                                        firstLine, fieldsText(hasHeader ? header : first),
                                        repeatsHeader.total == 1 ? QStringLiteral("prints") : QStringLiteral("print"),
                                        repeatsHeader.total == 1 ? QStringLiteral("a label") : QStringLiteral("labels")));
    return report;
}

QString mergeFileDescription(const ResolvedMerge &how, const MergeFileReport &report)
{
    if (!report.readable)
        return report.error.isEmpty() ? QStringLiteral("cannot be read") : report.error;
    QStringList parts;
    switch (how.format) {
    // resolveMerge always replaces Detect with a real format, so a resolved file does not arrive
    // here with it.
    case MergeFormat::Detect:
    case MergeFormat::ImportFile:
        parts << QStringLiteral("Text import file");
        break;
    case MergeFormat::Delimited:
        // Every delimiter but the tab goes under CSV; the delimiter's name after it tells them
        // apart.
        parts << (how.delimiter == u'\t' ? QStringLiteral("TSV") : QStringLiteral("CSV")) << delimiterName(how.delimiter);
        break;
    case MergeFormat::Workbook:
        // Sheets are counted from 0 inside and from 1 for the user.
        parts << QStringLiteral("Spreadsheet, sheet %1").arg(how.sheet + 1);
        break;
    }
    parts << (report.records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(report.records));
    if (how.header)
        parts << QStringLiteral("first line names the fields");
    if (how.format == MergeFormat::Delimited) {
        // UTF-8 is the ordinary case and goes unmentioned; both byte orders of UTF-16 share one
        // word.
        if (how.encoding == TextEncoding::Windows1252)
            parts << QStringLiteral("Windows-1252");
        else if (how.encoding != TextEncoding::Utf8)
            parts << QStringLiteral("UTF-16");
    }
    return parts.join(QStringLiteral(", "));
}

QString mergeWarningsQuestion(const QString &fileName, const QStringList &warnings)
{
    // A single arg call again, as a file name may contain "%2".
    return QStringLiteral("%1:\r\n%2\r\nOK to print anyway?")
        .arg(QFileInfo(fileName).fileName(), warnings.join(QStringLiteral("\r\n")));
}

} // namespace quillet
