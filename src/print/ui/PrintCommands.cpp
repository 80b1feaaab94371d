#include "print/ui/PrintCommands.h"

#include "app/AppState.h"
#include "app/Workspace.h"
#include "print/ui/PreviewWindow.h"
#include "print/ui/PrintControlWindow.h"
#include "print/ui/RunCheckWindow.h"
#include "ui/Twips.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

namespace {

// Shows the one Print Control window, creating it when it is not open.
PrintControlWindow *showPrintControl(Workspace &workspace)
{
    if (auto *open = workspace.findChildWindow<PrintControlWindow>()) {
        workspace.showChild(open);
        return open;
    }
    auto *window = new PrintControlWindow(appState());
    QObject::connect(window, &PrintControlWindow::helpRequested, window, [&workspace] { workspace.showHelp(); });
    // Each preview is a child window of its own.
    QObject::connect(window, &PrintControlWindow::previewOpened, window, [&workspace](PreviewWindow *preview) {
        QObject::connect(preview, &PreviewWindow::helpRequested, preview, [&workspace] { workspace.showHelp(); });
        if (QMdiSubWindow *sub = workspace.showChild(preview); sub && workspace.mdiArea()) {
            const QSize room = workspace.mdiArea()->size();
            sub->resize(room * 0.9);
            sub->move((room.width() - sub->width()) / 2, (room.height() - sub->height()) / 2);
        }
    });
    // So is the check's list; a preview opened from it comes up in front of it.
    QObject::connect(window, &PrintControlWindow::checkOpened, window, [&workspace](RunCheckWindow *check) {
        if (QMdiSubWindow *sub = workspace.showChild(check); sub && workspace.mdiArea()) {
            const QSize room = workspace.mdiArea()->size();
            sub->resize(std::min(sub->width(), room.width()), std::min(sub->height(), room.height()));
            sub->move(std::max(0, (room.width() - sub->width()) / 2), std::max(0, (room.height() - sub->height()) / 2));
        }
    });
    QMdiSubWindow *sub = workspace.showChild(window);
    if (sub && workspace.mdiArea()) {
        const int left = std::max(0, (workspace.mdiArea()->width() - sub->width()) / 2);
        sub->move(left, twipsToPixelsY(1440));
    }
    return window;
}

} // namespace

void installPrintCommands(Workspace &workspace)
{
    QAction *print = workspace.menuItem(QStringLiteral("mnuPrint"));
    if (!print)
        return;
    print->setEnabled(true);
    QObject::connect(print, &QAction::triggered, print, [&workspace] { showPrintControl(workspace); });
    // Print Preview takes the Print Control window's inputs, as its Preview button does.
    if (QAction *preview = workspace.menuItem(QStringLiteral("mnuPrintPreview"))) {
        preview->setEnabled(true);
        QObject::connect(preview, &QAction::triggered, preview, [&workspace] { showPrintControl(workspace)->preview(); });
    }
}

} // namespace quillet
