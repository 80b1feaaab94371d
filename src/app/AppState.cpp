/*
 * Holds the one state object, built on the first call.
 */
#include "app/AppState.h"

namespace quillet {

AppState &appState()
{
    static AppState state;
    return state;
}

} // namespace quillet
