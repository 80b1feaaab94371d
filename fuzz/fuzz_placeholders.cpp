// Placeholders at print time: the input is "pattern NUL record", the pattern's text
// filled from the record's fields and counted on as a serial number, directly and as
// the caption of a text and a rotated-text object ("*Import*", "*Numbering* "). The
// last eight bytes of a long input give the label offset.
#include "FuzzSupport.h"

#include "merge/ImportReader.h"
#include "print/ObjectRenderer.h"
#include "print/Placeholders.h"

#include <cstdlib>
#include <cstring>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qint64 offset = 0;
    if (size >= 16) {
        std::memcpy(&offset, data + size - 8, sizeof offset);
        size -= 8;
    }
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString record = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    ImportFields fields;
    splitImportRecord(record, fields);
    const QString filled = substituteImportFields(pattern, fields);
    (void)filled;

    bool failed = false;
    const QString serial = formatSerialNumber(pattern, offset, &failed);
    if (failed && !serial.isEmpty())
        std::abort();
    (void)formatSerialNumber(pattern, 0);
    (void)formatSerialNumber(filled, offset % 100000);

    // A print run counts labels from 1; the counter stays in the range a run reaches.
    const double labelCounter = double(1 + (offset & 0xFFFFF));
    bool numberFailed = false;
    (void)textObjectText(pattern, fields, labelCounter, &numberFailed);
    bool substituted = false;
    (void)rotatedObjectText(pattern, fields, labelCounter, &substituted, &numberFailed);
    return 0;
}
