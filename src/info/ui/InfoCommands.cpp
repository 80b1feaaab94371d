/*
 * Connects the two support items of the Help menu, one to a child window in the workspace and the
 * other to a message box. The support window is looked up among the workspace's children first, so
 * choosing the item again brings the open one forward where it stands.
 */
#include "info/ui/InfoCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Workspace.h"
#include "info/SupportText.h"
#include "info/ui/SupportWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

SupportWindow *showSupportWindow(Workspace &workspace)
{
    if (auto *open = workspace.findChildWindow<SupportWindow>()) {
        workspace.showChild(open);
        return open;
    }
    auto *window = new SupportWindow;
    QMdiSubWindow *sub = workspace.showChild(window);
    if (sub && workspace.mdiArea()) {
        // Half of the space left over goes on each side; a window larger than the area is held at
        // 0, so its top left corner stays visible.
        const QSize area = workspace.mdiArea()->size();
        sub->move(std::max(0, (area.width() - sub->width()) / 2),
                  std::max(0, (area.height() - sub->height()) / 2));
    }
    return window;
}

void showTechInfo()
{
    showMessage(techInfoText(appState()), QStringLiteral("Technical Info"), PromptIcon::Information);
}

void installInfoCommands(Workspace &workspace)
{
    if (QAction *support = workspace.menuItem(QStringLiteral("mnuTechSupp"))) {
        support->setEnabled(true);
        QObject::connect(support, &QAction::triggered, support, [&workspace] { showSupportWindow(workspace); });
    }
    if (QAction *info = workspace.menuItem(QStringLiteral("mnuTechInfo"))) {
        info->setEnabled(true);
        QObject::connect(info, &QAction::triggered, info, [] { showTechInfo(); });
    }
}

} // namespace quillet
