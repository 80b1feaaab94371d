// Text import files as the print run reads them: record after record with the reader's
// size bound, each record split into its fields. The first byte picks a small record
// bound so that the cut-and-skip path is reached as often as the whole-record one.
#include "FuzzSupport.h"

#include "merge/ImportReader.h"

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
    const qint64 bound = (data[0] & 0x80) ? ImportReader::kDefaultMaxRecordBytes : 1 + (data[0] & 0x7F);
    const QString path = fuzz::writeScratchFile(QStringLiteral(".txt"), data + 1, size - 1);

    ImportReader reader;
    if (!reader.open(path))
        std::abort();
    reader.setMaxRecordBytes(bound);
    ImportFields fields;
    size_t records = 0;
    while (const auto record = reader.readImportRecord()) {
        // Every record uses at least one byte of the file, so the loop must end.
        if (++records > size)
            std::abort();
        if (record->size() > bound)
            std::abort();
        splitImportRecord(*record, fields);
        for (const QString &field : fields)
            if (field.size() > record->size())
                std::abort();
    }
    if (!reader.atEnd())
        std::abort();
    reader.close();
    return 0;
}
