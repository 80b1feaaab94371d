/*
 * Starts a run by copying four shared values; the record, counter and flags keep their default
 * values.
 */
#include "print/RunState.h"

#include "app/AppState.h"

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

} // namespace quillet
