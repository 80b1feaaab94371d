// Design files: the bytes are decoded as the reader decodes a file and loaded. Writing
// the design back walks all 32767 line and shape slots, which would cost more than the
// read, so the round trip is left to the unit tests.
#include "FuzzSupport.h"

#include "model/DesignFile.h"
#include "model/TextFile.h"

#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decodeText(fuzz::bytesOf(data, size));
    FormDesign design;
    SheetFormat sheet;
    (void)readDesignText(text, design, sheet);
    // A caption never outgrows its bound, however many lines the file gives it.
    for (const int i : design.textIndexes())
        if (design.text(i)->caption.size() > kDesignCaptionLimit)
            std::abort();
    for (const int i : design.rotatedIndexes())
        if (design.rotated(i)->caption.size() > kDesignCaptionLimit)
            std::abort();
    return 0;
}
