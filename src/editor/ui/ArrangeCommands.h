#pragma once

#include "editor/ObjectPlacement.h"
#include "editor/ui/AlignCommands.h"
#include "model/Stacking.h"

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace quillet {

struct AppState;
class DesignEdits;
class SelectionController;

// The Objects menu's commands that arrange the selected object: its order among the
// objects of its kind and its exact position and size (with several selected, the place
// of the box around them, which moves them together), with Centre on Label, Align and
// Distribute for the selected objects (AlignCommands). Each is one undo step named as
// its menu item.
class ArrangeCommands {
public:
    ArrangeCommands(AppState &state, DesignEdits &edits, SelectionController &selection, QWidget *window);

    // Adds the items to the Objects menu (before its last part, Remove Object).
    void addTo(QMenu *objects);
    // Items work on a selected object only.
    void menuOpening();

    void order(StackMove move);
    // Opens the Position and Size dialog (window-modal; it applies itself on OK).
    void editPlacement();

private:
    std::optional<ObjectRef> selected() const;
    // Several selected: their box, whose corner moves them all.
    void editGroupPlacement();
    void refreshSelection(const ObjectRef &ref);

    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    QWidget *m_window;
    QList<QAction *> m_items;
    QAction *m_placementItem = nullptr;
    AlignCommands m_align;
};

} // namespace quillet
