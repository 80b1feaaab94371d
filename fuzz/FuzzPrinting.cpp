#include "FuzzPrinting.h"

#include "FuzzSupport.h"

#include "app/Prompts.h"
#include "app/RunFromState.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "print/SheetBounds.h"

#include <cstdlib>

namespace quillet::fuzz {

namespace {

constexpr qint64 kMaxDrawsPerInput = 20000;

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
    static AgreeingPrompts agreeing;
    setPrompts(&agreeing);

    RecordingDevice device;
    const VisitedLayout visited = visitedLayout(state.sheetFormat, device.pageWidth(), device.pageHeight());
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

} // namespace quillet::fuzz
