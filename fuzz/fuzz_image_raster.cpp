// Raster images as a graphics object loads them by name: the file name has no known
// suffix, so the format is decided from the content as for any file the user names.
// A loaded image is drawn once into a small picture, as the design surface would.
#include "FuzzSupport.h"

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::loadAndDrawImage(QStringLiteral(".img"), data, size);
    return 0;
}
