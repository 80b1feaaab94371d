/*
 * Builds a print run from copies of the shared state and routes three sheet fields back to it.
 */
#include "app/RunFromState.h"

#include "app/AppState.h"
#include "print/Paper.h"

namespace quillet {

RunState runStateFor(const AppState &state)
{
    RunState run;
    run.design = state.design;
    run.sheet = state.sheetFormat;
    run.designFileName = state.designFileName;
    run.pixelWidthTwips = state.pixelWidthTwips;
    return run;
}

std::function<void(const SheetFormat &)> layoutChoicesTo(AppState &state)
{
    // Captures state by reference, so state must outlive this function and any run holding it;
    // other sheet fields are not written back.
    return [&state](const SheetFormat &sheet) {
        state.sheetFormat.cropMarks = sheet.cropMarks;
        state.sheetFormat.rowCount = sheet.rowCount;
        state.sheetFormat.columnCount = sheet.columnCount;
    };
}

PrintRun printRunOf(AppState &state, PrinterDevice &printer)
{
    return PrintRun(runStateFor(state), printer, layoutChoicesTo(state));
}

QPageLayout paperForLayout(const AppState &state)
{
    // Three arguments select a different overload, so this does not recurse.
    return paperForLayout(state.sheetFormat, state.stockPaper, state.stockLayout);
}

} // namespace quillet
