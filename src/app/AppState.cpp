#include "app/AppState.h"

namespace quillet {

void markLayoutChange(AppState &state, const SheetFormat &before)
{
    if (!state.sheetFormat.sameStoredLayout(before))
        state.modified = 1;
}

AppState &appState()
{
    static AppState state;
    return state;
}

} // namespace quillet
