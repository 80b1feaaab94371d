/*
 * Caps the cost of a fuzzed print before it starts, then treats a broken run limit as a crash.
 * Both the print and the caption stretching work out the visited label grid from the sheet format
 * and a recording device's page size, and budget their work from it. Stretching changes the state
 * in place, so it has to come before the print that should see the long captions.
 */
#include "FuzzPrinting.h"

#include "FuzzSupport.h"

#include "app/Prompts.h"
#include "app/RunFromState.h"
#include "components/SvgWork.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "print/SheetBounds.h"

#include <algorithm>
#include <cstdlib>

namespace quillet::fuzz {

namespace {

constexpr qint64 kMaxDrawsPerInput = 20000;
constexpr qint64 kMaxLengthenedCharactersPerSheet = 1'000'000;

// Answers every question OK and shows nothing.
class AgreeingPrompts final : public ConsolePrompts {
public:
    PromptAnswer message(const QString &, const QString &, PromptIcon, PromptButtons buttons) override
    {
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
                   ? PromptAnswer::Yes
                   : PromptAnswer::Ok;
    }
};

} // namespace

void printOneSheet(AppState &state, const QString &importFile)
{
    ensureGuiApplication();
    // Static because setPrompts keeps being pointed at it after this function returns.
    static AgreeingPrompts agreeing;
    setPrompts(&agreeing);

    RecordingDevice device;
    const VisitedLayout visited = visitedLayout(state.sheetFormat, device.pageWidth(), device.pageHeight());
    // The extra one keeps the product above zero for a design without objects, so its label count
    // is still bounded.
    const qint64 objects = qint64(state.design.textIndexes().size()) + state.design.rotatedIndexes().size()
                           + state.design.graphicsIndexes().size() + 1;
    if (qint64(visited.rows) * visited.columns * objects > kMaxDrawsPerInput)
        return;

    PrintRun run = printRunOf(state, device);
    run.importFileName = importFile;
    run.sheetCountText = QStringLiteral("1");
    run.cropMarks = true;
    (void)run.run();
    if (device.pagesBegun() > 1 || run.labelsPrinted() > kMaxLabelsPerSheet || PrintRun::isRunning())
        std::abort();
}

void lengthenCaptions(AppState &state, qsizetype atLeast)
{
    // Every label fills its captions again, so a full sheet of long captions is slow by
    // its nature: the sheet's labels share one budget of characters.
    ensureGuiApplication();
    RecordingDevice device;
    const VisitedLayout visited = visitedLayout(state.sheetFormat, device.pageWidth(), device.pageHeight());
    const qint64 captions = qint64(state.design.textIndexes().size()) + state.design.rotatedIndexes().size();
    const qint64 fills = std::max<qint64>(1, qint64(visited.rows) * visited.columns * captions);
    // Ten labels with five captions make 50 fills, so each caption may grow to 20,000 characters.
    // Past a million fills the quotient is 0 and the floor of 1 leaves captions as they are.
    atLeast = std::max<qint64>(1, std::min<qint64>(atLeast, kMaxLengthenedCharactersPerSheet / fills));
    const auto lengthen = [atLeast](QString &caption) {
        // Rounds up to whole copies: 3 characters stretched to at least 10 become 4 copies, 12
        // characters. The empty check also prevents a division by zero.
        if (!caption.isEmpty() && caption.size() < atLeast)
            caption = caption.repeated((atLeast + caption.size() - 1) / caption.size());
    };
    for (const int index : state.design.textIndexes())
        if (TextObject *text = state.design.text(index))
            lengthen(text->caption);
    for (const int index : state.design.rotatedIndexes())
        if (RotatedTextObject *rotated = state.design.rotated(index))
            lengthen(rotated->caption);
}

QString writeDenseSvg(const QByteArray &text)
{
    QString safe;
    // XML 1.0 forbids most control characters even when escaped, so they become spaces here;
    // markup characters are escaped below.
    for (const QChar c : QString::fromLatin1(text.left(2000)))
        safe += c.unicode() < 0x20 ? QChar(u' ') : c;
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>";
    svg += QByteArray("<rect x='1' y='1' width='1' height='1'/>").repeated(SvgWorkBounds::kDenseElements + 1);
    svg += "<text y='9'>" + safe.toHtmlEscaped().toUtf8() + "</text></svg>";
    return writeScratchFile(QStringLiteral(".dense.svg"), reinterpret_cast<const uint8_t *>(svg.constData()),
                            size_t(svg.size()));
}

} // namespace quillet::fuzz
