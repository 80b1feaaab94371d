/*
 * Works out from a file's name and bytes how it is to be read: format, encoding, delimiter and
 * whether the first line names the fields. resolveMerge runs the steps, and each builds on the
 * ones before: trial splits need the encoding, and the header test needs the delimiter to see
 * fields at all. A format, delimiter or header choice set in the options replaces the matching
 * guess. The helpers that read the file open it afresh, so no read position passes from one to the
 * next.
 */
#include "merge/MergeDetect.h"

#include "merge/WorkbookReader.h"

#include "merge/DelimitedReader.h"
#include "merge/ImportFields.h"
#include "merge/MergeSource.h"
#include "model/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace quillet {

namespace {

// Serves as the sample for the import format test, as the limit on where firstRecords starts a
// delimited record, and as the chunk size of the encoding scan.
constexpr qint64 kSampleBytes = 64 * 1024;
constexpr int kSampleRecords = 50;

// Only the part after the last dot counts, in lower case: "LIST.CSV" matches csv, "list.csv.txt"
// does not. The extensions passed in must be lower case.
bool hasExtension(const QString &path, std::initializer_list<const char *> extensions)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char *extension : extensions)
        if (suffix == QLatin1StringView(extension))
            return true;
    return false;
}

// A file that cannot be opened gives no bytes; looksLikeImportFile finds no record in them and
// answers false.
QByteArray sampleBytes(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    return file.read(kSampleBytes);
}

// The Merge File Editor's records: each begins with a quote, and by the import reader's
// rule (a record ends with a line ending in a quote) each ends with one. A doubled quote
// inside a field is the delimited files' escape, which the import format has not.
bool looksLikeImportFile(const QByteArray &sample)
{
    // A sample ending in a line break gives an empty last piece, which the loop passes over as a
    // blank line between records.
    QList<QByteArray> lines = sample.split('\n');
    // The sample's last line may be cut short: it need only begin as a record does.
    const bool cut = sample.size() >= kSampleBytes;
    const QByteArray partial = cut ? lines.takeLast() : QByteArray();
    bool inRecord = false;
    int records = 0;
    // Finds a doubled quote with ordinary text on both sides, as in 5""x. An empty field such as
    // ,"", does not match, because a comma stands before the quotes.
    static const QRegularExpression escapedQuote(QStringLiteral("[^,\"]\"\"[^,\"\\r]"));
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!inRecord) {
            if (line.isEmpty())
                continue;
            if (!line.startsWith('"'))
                return false;
            ++records;
        }
        // Latin-1 turns each byte into one character, so the pattern works whatever 8-bit encoding
        // the file has.
        if (escapedQuote.match(QString::fromLatin1(line)).hasMatch())
            return false;
        // A line "Ann","12 High leaves the record open, and the next line, Street", closes it; the
        // line after that must begin with a quote again.
        inRecord = !line.endsWith('"') || line == "\"";
    }
    if (cut && !inRecord && !partial.isEmpty()) {
        if (!partial.startsWith('"'))
            return false;
        ++records;
        inRecord = true;
    }
    // A record still open at the end is accepted only when the sample was cut, since its closing
    // quote may lie further on.
    return records > 0 && (!inRecord || cut);
}

bool isPlainNumber(const QString &text)
{
    // Accepts "1,250.00", "-3" and "15 %", also dates such as 12.05.2024, but not "12 High
    // Street". Such a value is data and rules out a header line.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9 .,']*%?$"));
    return number.match(text.trimmed()).hasMatch();
}

bool hasDigit(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

// Usual field names of address lists and stock lists, lower case, letters only.
bool isUsualFieldName(const QString &field)
{
    static const QStringList names = {
        "name", "firstname", "lastname", "surname", "givenname", "fullname", "title", "company",
        "organisation", "organization", "firm", "address", "addressline", "street", "streetaddress",
        "city", "town", "state", "province", "county", "region", "zip", "zipcode", "postcode",
        "postalcode", "country", "phone", "telephone", "tel", "mobile", "fax", "email", "mail",
        "id", "number", "no", "code", "sku", "product", "description", "price", "qty", "quantity",
        "date", "amount", "department", "contact", "salutation", "vorname", "nachname", "strasse",
        "straße", "plz", "ort", "land", "nom", "prénom", "prenom", "adresse", "ville",
        "codepostal", "pays", "nombre", "apellido", "calle", "ciudad"};
    // "First Name", "first_name" and "FIRSTNAME 1" all become "firstname". An entry in the list
    // with a space, a digit or a capital could therefore never match.
    QString key;
    for (const QChar c : field.toLower())
        if (c.isLetter())
            key += c;
    return names.contains(key);
}

} // namespace

DetectedEncoding detectEncoding(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    // Peeking leaves the file at its start, so the full scan below still sees every byte.
    const QByteArray head = file.peek(4);
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (head.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (head.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    // UTF-16 without a mark: ASCII text has a zero in every other byte.
    const QByteArray sample = file.peek(512);
    if (sample.size() >= 4) {
        int evenZero = 0, oddZero = 0;
        for (qsizetype at = 0; at + 1 < sample.size(); at += 2) {
            evenZero += sample[at] == 0;
            oddZero += sample[at + 1] == 0;
        }
        const int pairs = int(sample.size() / 2);
        // Nine pairs in ten are enough, as characters beyond Latin-1 have no zero byte there. A
        // sample of 512 bytes has 256 pairs and needs 231 zeros on one side and none on the other.
        if (oddZero * 10 >= pairs * 9 && evenZero == 0)
            return {TextEncoding::Utf16LE, 0};
        if (evenZero * 10 >= pairs * 9 && oddZero == 0)
            return {TextEncoding::Utf16BE, 0};
    }
    // The whole file, in chunks: a single 8-bit byte far down makes it Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kSampleBytes);
        // An empty read before the end means the read failed; without this the loop would not end.
        if (chunk.isEmpty())
            break;
        // The decoder works only when its result is taken.
        const QString decoded = utf8.decode(chunk);
        if (utf8.hasError())
            return {TextEncoding::Windows1252, 0};
    }
    return {};
}

QList<QStringList> firstRecords(const QString &path, const ResolvedMerge &how, int count)
{
    QList<QStringList> records;
    if (how.format == MergeFormat::Delimited) {
        DelimitedReader reader;
        if (!reader.open(path, how))
            return records;
        QStringList fields;
        // The position is tested before a record is read, so a record that starts inside the first
        // 64 KB is still read in full.
        while (records.size() < count && reader.position() < kSampleBytes && reader.readRecord(&fields))
            records.append(fields);
        return records;
    }
    ResolvedMerge withoutHeader = how;
    // With the header switched off, the file's first line comes back as a record, which is what
    // resolveMerge has to judge.
    withoutHeader.header = false;
    std::unique_ptr<MergeSource> source = openMergeSource(path, withoutHeader);
    if (!source)
        return records;
    ImportFields fields;
    while (records.size() < count && source->readRecord(&fields)) {
        QStringList row;
        for (size_t at = 1; at < fields.size(); ++at)
            row.append(fields[at]);
        // ImportFields has 60 places whatever the record holds, so the unused ones are dropped:
        // "Ann", "", "Leeds" gives three entries. Empty fields that really end a record go too.
        while (!row.isEmpty() && row.constLast().isEmpty())
            row.removeLast();
        records.append(row);
    }
    return records;
}

QChar detectDelimiter(const QString &path, const ResolvedMerge &how)
{
    // In this order when two split the records equally well.
    const QChar candidates[] = {u',', u'\t', u';', u':', u'|'};
    QChar best = u',';
    int bestScore = 0;
    for (const QChar candidate : candidates) {
        ResolvedMerge trial = how;
        trial.delimiter = candidate;
        const QList<QStringList> records = firstRecords(path, trial, kSampleRecords);
        std::map<qsizetype, int> counts;
        for (const QStringList &record : records)
            ++counts[record.size()];
        // The score is the number of records that share the commonest field count of two or more.
        // One field does not count, since a character absent from the file gives that for every
        // record. If semicolons split 50 records into 4 fields and commas split 12 of them into 2,
        // the semicolon wins by 50 to 12.
        int score = 0;
        for (const auto &[fields, times] : counts)
            if (fields >= 2 && times > score)
                score = times;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

bool looksLikeHeader(const QStringList &first, const QList<QStringList> &following)
{
    if (first.isEmpty() || following.isEmpty())
        return false;
    QStringList seen;
    bool usualName = false;
    for (const QString &field : first) {
        const QString name = field.trimmed();
        if (name.isEmpty() || name.size() > 64 || name.contains(u'\n') || isPlainNumber(name))
            return false;
        // Column names are expected to differ, so "City" and "CITY" in one line mean data.
        if (seen.contains(name, Qt::CaseInsensitive))
            return false;
        seen.append(name);
        usualName = usualName || isUsualFieldName(name);
    }
    // One usual name is enough, whatever the records below hold.
    if (usualName)
        return true;
    // A column of numbers (or addresses) under a word.
    for (qsizetype column = 0; column < first.size(); ++column) {
        if (hasDigit(first.at(column)))
            continue;
        int filled = 0, digits = 0;
        for (const QStringList &record : following) {
            if (column >= record.size() || record.at(column).trimmed().isEmpty())
                continue;
            ++filled;
            digits += hasDigit(record.at(column));
        }
        // Asks for more than half of the filled cells: 3 of 5, 3 of 4, or 1 of 1.
        if (filled > 0 && digits * 2 >= filled + 1)
            return true;
    }
    return false;
}

ResolvedMerge resolveMerge(const QString &path, const MergeOptions &options)
{
    ResolvedMerge how;
    how.sheet = options.sheet;
    how.format = options.format;
    const DetectedEncoding encoding = detectEncoding(path);
    if (how.format == MergeFormat::Detect) {
        // These extensions settle the format before the content is looked at. UTF-16 is sorted out
        // ahead of looksLikeImportFile, whose tests expect one byte a character.
        if (hasExtension(path, {"csv", "tsv", "tab"}))
            how.format = MergeFormat::Delimited;
        else if (isWorkbookFile(path)) // .ods, .xlsx, or any zip archive
            how.format = MergeFormat::Workbook;
        else if (encoding.encoding == TextEncoding::Utf16LE || encoding.encoding == TextEncoding::Utf16BE)
            how.format = MergeFormat::Delimited;
        else
            how.format = looksLikeImportFile(sampleBytes(path)) ? MergeFormat::ImportFile
                                                                : MergeFormat::Delimited;
    }
    // Text import files leave here, so the delimiter and header options have no effect on them.
    if (how.format == MergeFormat::ImportFile)
        return how;
    if (how.format == MergeFormat::Delimited) {
        // Must be set before detectDelimiter, whose trial reads copy them from how.
        how.encoding = encoding.encoding;
        how.bomBytes = encoding.bomBytes;
        if (!options.delimiter.isNull())
            how.delimiter = options.delimiter;
        else if (hasExtension(path, {"tsv", "tab"}))
            how.delimiter = u'\t';
        else
            how.delimiter = detectDelimiter(path, how);
    }
    if (options.header != HeaderChoice::Detect) {
        how.header = options.header == HeaderChoice::Yes;
    } else {
        const QList<QStringList> records = firstRecords(path, how, kSampleRecords);
        // A file with one record leaves nothing to compare, so that record counts as data.
        how.header = !records.isEmpty() && looksLikeHeader(records.first(), records.mid(1));
    }
    return how;
}

} // namespace quillet
