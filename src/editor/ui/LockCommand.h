#pragma once

#include "model/FormDesign.h"

class QAction;
class QMenu;

namespace quillet {

class DesignEdits;
class SelectionController;

// Tools > "&Locked" and the question on pressing a locked object. The menu item toggles
// the last picked object's own lock, and every other selected object takes the same
// lock in the same undo step; the check mark is taken from the last picked object each
// time the Tools menu opens, so it never shows another object's state.
class LockCommand {
public:
    LockCommand(DesignEdits &edits, SelectionController &selection, QMenu *toolsMenu, QAction *lockedItem);

    void toggleSelected();
    // "This object is locked.  Press Yes to unlock."; Yes unlocks it. It is not selected.
    void lockedObjectPressed(const ObjectRef &ref);

private:
    void toolsMenuOpening();
    void setLocked(const ObjectRef &ref, bool locked);

    DesignEdits &m_edits;
    SelectionController &m_selection;
    QAction *m_item;
};

} // namespace quillet
