// Design files printed: the bytes are read as a design file and one sheet of it is
// printed on a recording device, so the print run, the renderers, the bar codes and
// the image loader see whatever the reader accepts. Bytes after the first NUL are the
// import file its import fields merge from. The design prints a second time with every
// caption repeated to a quarter of a million characters.
#include "FuzzPrinting.h"
#include "FuzzSupport.h"

#include "model/DesignFile.h"
#include "model/TextFile.h"

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray designBytes = split < 0 ? bytes : bytes.left(split);
    const QByteArray records = split < 0 ? QByteArray() : bytes.mid(split + 1);

    AppState state;
    if (readDesignText(decodeText(designBytes), state.design, state.sheetFormat)
        != DesignLoadStatus::Loaded)
        return 0;
    const QString importFile = fuzz::writeScratchFile(
        QStringLiteral(".txt"), reinterpret_cast<const uint8_t *>(records.constData()), size_t(records.size()));
    AppState lengthened = state;
    fuzz::printOneSheet(state, importFile);
    fuzz::lengthenCaptions(lengthened, 250'000);
    fuzz::printOneSheet(lengthened, importFile);
    return 0;
}
