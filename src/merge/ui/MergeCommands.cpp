/*
 * Ties the menu item mnuMergefile to a single editor window: a trigger brings forward the one
 * already open in the frame, or else builds and shows a new one.
 */
#include "merge/ui/MergeCommands.h"

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "merge/ui/MergeFileEditor.h"

#include <QAction>
#include <QMdiSubWindow>

namespace quillet {

MergeFileEditor *showMergeFileEditor(MainFrame &frame)
{
    if (auto *open = frame.findChildWindow<MergeFileEditor>()) {
        frame.showChild(open);
        return open;
    }
    auto *window = new MergeFileEditor(appState());
    // Connected on creation only; repeating it for a reused window would call showHelp once more
    // per request.
    QObject::connect(window, &MergeFileEditor::helpRequested, &frame, &MainFrame::showHelp);
    if (QMdiSubWindow *sub = frame.showChild(window))
        sub->move(0, 0);
    return window;
}

void installMergeCommands(MainFrame &frame, FormEditor &editor)
{
    QAction *item = editor.action(QStringLiteral("mnuMergefile"));
    if (!item)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, &frame, [&frame] { showMergeFileEditor(frame); });
}

} // namespace quillet
