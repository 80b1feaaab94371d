// Format templates: start-up's DEFAULT.fmt (eight lines), Private Formats and the
// Format Control window's Open (eleven lines), through the file reader so that its
// read bound and decoding are part of the run.
#include "FuzzSupport.h"

#include "formats/FormatTemplateFile.h"

#include <cmath>
#include <cstdlib>

using namespace quillet;

namespace {

// A sheet is only usable when every length is a finite number.
void requireFinite(const SheetFormat &sheet)
{
    for (const float v : {sheet.sheetLeftMargin, sheet.sheetTopMargin, sheet.labelWidth,
                          sheet.labelHeight, sheet.columnGap, sheet.rowGap})
        if (!std::isfinite(v))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral(".fmt"), data, size);

    SheetFormat startup;
    if (!readStartupFormat(path, startup))
        std::abort(); // the file exists, so it must open
    requireFinite(startup);

    SheetFormat privateSheet;
    QString error;
    if (!readPrivateFormat(path, privateSheet, &error))
        std::abort();
    requireFinite(privateSheet);

    const FormatTemplateRead read = readFormatTemplate(path);
    const FormatTemplateLines lines = parseTemplateLines(read.lines);
    // What was read writes back as a template.
    FormatTemplateValues values = templateValuesOf(privateSheet);
    if (lines.rowCount)
        values.rowCount = *lines.rowCount;
    (void)formatTemplateText(values);
    return 0;
}
