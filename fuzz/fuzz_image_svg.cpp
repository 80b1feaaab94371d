// Vector images: the file is named .svg, so every input goes to the SVG loader.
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
    fuzz::loadAndDrawImage(QStringLiteral(".svg"), data, size);
    return 0;
}
