// Import files printed: a business-card design whose text, bar code, PostNet code,
// rotated text and image all take import fields prints one sheet from the bytes as its
// import file, so every record reaches the renderers as the print run gives it to them.
// A text repeats one field two thousand times (a line far longer than its box), and a
// dense picture holding the bytes as its text sits beside them.
#include "FuzzPrinting.h"
#include "FuzzSupport.h"

#include "formats/StandardFormats.h"

using namespace quillet;

namespace {

void addLabel(AppState &state, const QString &caption, const QString &tag, double top)
{
    const int index = *state.design.allocate(IndexSpace::Label);
    state.design.createText(index);
    TextObject *text = state.design.text(index);
    text->caption = caption;
    text->tag = tag;
    text->left = 120;
    text->top = top;
    text->width = 4000;
    text->height = 400;
}

AppState mergedDesign()
{
    AppState state;
    applyStandardFormat(standardFormats()[0], state.sheetFormat);
    addLabel(state, QStringLiteral("*Import*[1] [2]\r\n[3]"), QStringLiteral("text"), 120);
    addLabel(state, QStringLiteral("*Import*[4]"), QStringLiteral("barcode"), 700);
    addLabel(state, QStringLiteral("*Import*[5]"), QStringLiteral("postnet"), 1300);
    addLabel(state, QStringLiteral("*Numbering* 0007"), QStringLiteral("text"), 1800);
    addLabel(state, QStringLiteral("*Import*") + QStringLiteral("[8]").repeated(2000), QStringLiteral("text"), 2200);
    const int rotated = *state.design.allocate(IndexSpace::Rotated);
    state.design.createRotated(rotated);
    state.design.rotated(rotated)->caption = QStringLiteral("*Import*[6]");
    const int image = *state.design.allocate(IndexSpace::Graphics);
    state.design.createGraphics(image);
    state.design.graphics(image)->picture = QStringLiteral("*Import*[7]");
    return state;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const AppState design = mergedDesign();
    AppState state = design;
    const int dense = *state.design.allocate(IndexSpace::Graphics);
    state.design.createGraphics(dense);
    state.design.graphics(dense)->picture = fuzz::writeDenseSvg(fuzz::bytesOf(data, size));
    fuzz::printOneSheet(state, fuzz::writeScratchFile(QStringLiteral(".txt"), data, size));
    return 0;
}
