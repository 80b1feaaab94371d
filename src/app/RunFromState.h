#pragma once

#include "print/PrintRun.h"

#include <QPageLayout>

namespace quillet {

struct AppState;

// Where the state the windows share becomes a run's own. The print engine never sees
// AppState: a run is made from a copy taken here, and a print's layout choices come
// back through the run's hand-back.

// A run's own copy of what the windows share, with its working fields at their start.
RunState runStateFor(const AppState &state);

// Where a print's layout choices (crop marks, an empty row or column count taken as one)
// go back: the shared state.
std::function<void(const SheetFormat &)> layoutChoicesTo(AppState &state);

// A print of the shared state, taken now; its layout choices (crop marks, an empty row
// or column count taken as one) go back to state.
PrintRun printRunOf(AppState &state, PrinterDevice &printer);

// The paper the program's layout prints on: the chosen stock's own paper while the
// layout is still the one the stock gave, otherwise paperForSheet.
QPageLayout paperForLayout(const AppState &state);

} // namespace quillet
