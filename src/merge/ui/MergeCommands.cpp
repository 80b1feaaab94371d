/*
 * Opens the Merge File Editor from its menu item, bringing an open editor forward rather than
 * making a second one.
 */
#include "merge/ui/MergeCommands.h"

#include "app/AppState.h"
#include "app/Workspace.h"
#include "merge/ui/MergeFileEditor.h"

#include <QAction>
#include <QMdiSubWindow>

namespace quillet {

MergeFileEditor *showMergeFileEditor(Workspace &workspace)
{
    if (auto *open = workspace.findChildWindow<MergeFileEditor>()) {
        workspace.showChild(open);
        return open;
    }
    auto *window = new MergeFileEditor(appState());
    // The workspace is held by reference, so it must outlive the window.
    QObject::connect(window, &MergeFileEditor::helpRequested, window, [&workspace] { workspace.showHelp(); });
    // Only a new editor is moved; an open one keeps its place.
    if (QMdiSubWindow *sub = workspace.showChild(window))
        sub->move(0, 0);
    return window;
}

void installMergeCommands(Workspace &workspace)
{
    QAction *item = workspace.menuItem(QStringLiteral("mnuMergefile"));
    if (!item)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, item, [&workspace] { showMergeFileEditor(workspace); });
}

} // namespace quillet
