#pragma once

#include "model/FormDesign.h"

#include <functional>

namespace quillet {

struct AppState;
class DesignEdits;
class SelectionController;

// Snap-to-Grid and the arrow-key nudges of the selected objects (each snaps or moves on
// its own, all of them in one undo step), with the outline, handles (or a line's end
// marks) and the other objects' marks brought up to date afterwards.
class SnapCommands {
public:
    SnapCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                 std::function<void()> focusUtility);

    // The Snap-to-Grid buttons of every panel: the focus goes to the focus sink first.
    void snapSelected();
    // dx or dy is -1, 0 or +1; large is Shift, Ctrl or Alt held.
    void nudgeSelected(int dx, int dy, bool large);

private:
    void refreshSelection(const ObjectRef &ref);

    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    std::function<void()> m_focusUtility;
};

} // namespace quillet
