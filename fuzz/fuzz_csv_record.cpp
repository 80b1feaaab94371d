// Delimited merge files as the print run reads them: the reader chosen and the delimiter
// and header found from the bytes, the file read through its warnings, then record after
// record with the reader's size bound. The first byte picks a small bound, the encoding
// and the delimiter, so that the cut-and-skip path and UTF-16 are reached as often as the
// whole-record one.
#include "FuzzSupport.h"

#include "merge/DelimitedReader.h"
#include "merge/MergeCheck.h"
#include "merge/MergeDetect.h"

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
    const uint8_t mode = data[0];
    const QString path = fuzz::writeScratchFile(QStringLiteral(".csv"), data + 1, size - 1);

    // What Print Control and Open do with any file first.
    const ResolvedMerge found = resolveMerge(path, {});
    (void)checkMergeFile(path, found);

    ResolvedMerge how = found;
    static constexpr char16_t kDelimiters[] = {u',', u';', u'\t', u':'};
    static constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Windows1252,
                                                  TextEncoding::Utf16LE, TextEncoding::Utf16BE};
    how.delimiter = kDelimiters[mode & 3];
    how.encoding = kEncodings[(mode >> 2) & 3];
    how.bomBytes = 0;
    const qint64 bound = (mode & 0x80) ? DelimitedReader::kDefaultMaxRecordBytes : 1 + (mode >> 4 & 7) * 3;

    DelimitedReader reader;
    if (!reader.open(path, how))
        std::abort();
    reader.setMaxRecordBytes(bound);
    QStringList fields;
    size_t records = 0;
    qint64 secondStart = -1;
    QStringList second;
    while (reader.readRecord(&fields)) {
        // Every record uses at least one byte of the file, so the loop must end.
        if (++records > size)
            std::abort();
        if (fields.size() > reader.lastFieldCount() || fields.size() > DelimitedReader::kMaxKeptFields)
            std::abort();
        qint64 kept = 0;
        for (const QString &field : fields)
            kept += field.size();
        // A field's CR LF may come from a lone line end: at most twice the bytes kept.
        if (kept > 2 * bound)
            std::abort();
        if (records == 1)
            secondStart = reader.position();
        else if (records == 2)
            second = fields;
    }
    if (!reader.atEnd())
        std::abort();
    // A preview's page starts at a record the run reported, and reads the same fields.
    if (records >= 2) {
        if (!reader.seek(secondStart) || !reader.readRecord(&fields) || fields != second)
            std::abort();
    }
    reader.close();
    return 0;
}
