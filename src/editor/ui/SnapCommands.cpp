/*
 * Snaps or nudges the selected objects and then brings their marks up to date. Both commands stop
 * early unless the selection's current object is still in the design. They then change the
 * selected objects that still exist, inside one named edit command, and pass the current object to
 * refreshSelection.
 */
#include "editor/ui/SnapCommands.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/GridSnap.h"
#include "editor/ObjectSnapping.h"
#include "editor/ui/SelectionController.h"

namespace quillet {

SnapCommands::SnapCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                           std::function<void()> focusUtility)
    : m_state(state), m_edits(edits), m_selection(selection), m_focusUtility(std::move(focusUtility))
{
}

void SnapCommands::snapSelected()
{
    // The focus moves before the selection is looked at, so it moves even when nothing is
    // selected. An empty function would throw if called, hence the test.
    if (m_focusUtility)
        m_focusUtility();
    const auto ref = m_selection.selectedObject();
    if (!ref || !m_edits.design().object(*ref))
        return;
    {
        // Every selected object snaps on its own, all in one undo step.
        const EditCommand step(m_edits, QStringLiteral("Snap to Grid"));
        for (const ObjectRef &each : m_selection.selectedObjects())
            if (m_edits.design().object(each))
                snapObjectToGrid(m_edits, each, m_state.gridSize);
    }
    // The step has gone out of scope here, so the marks follow the finished edit.
    refreshSelection(*ref);
}

void SnapCommands::nudgeSelected(int dx, int dy, bool large)
{
    const auto ref = m_selection.selectedObject();
    if (!ref || !m_edits.design().object(*ref))
        return;
    {
        // Named so that a run of nudges of the same objects merges into one undo step.
        const EditCommand step(m_edits, QStringLiteral("Nudge"));
        // Worked out once, so the objects share the same step size.
        const int size = nudgeStep(m_state.gridSize, large);
        for (const ObjectRef &each : m_selection.selectedObjects())
            if (m_edits.design().object(each))
                nudgeObject(m_edits, each, dx, dy, size);
    }
    refreshSelection(*ref);
}

void SnapCommands::refreshSelection(const ObjectRef &ref)
{
    m_selection.refreshMarks();
    m_selection.showMarksOf(ref);
}

} // namespace quillet
