/*
 * Enables the two Help menu items and connects them to a reusable support window and a message
 * box. The frame is the context of both connections, so they end when it is destroyed. An action
 * the editor lacks is skipped.
 */
#include "info/ui/InfoCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "info/SupportText.h"
#include "info/ui/SupportWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

SupportWindow *showSupportWindow(MainFrame &frame)
{
    // A window already open is brought up where it stands; only a new one is centred.
    if (auto *open = frame.findChildWindow<SupportWindow>()) {
        frame.showChild(open);
        return open;
    }
    auto *window = new SupportWindow;
    QMdiSubWindow *sub = frame.showChild(window);
    if (sub && frame.mdiArea()) {
        const QSize area = frame.mdiArea()->size();
        // In an area 400 wide, a window 600 wide would start at -100; the lower bound puts it at
        // 0, keeping its top left corner in view.
        sub->move(std::max(0, (area.width() - sub->width()) / 2),
                  std::max(0, (area.height() - sub->height()) / 2));
    }
    return window;
}

void showTechInfo()
{
    showMessage(techInfoText(appState()), QStringLiteral("Technical Info"), PromptIcon::Information);
}

void installInfoCommands(MainFrame &frame, FormEditor &editor)
{
    if (QAction *support = editor.action(QStringLiteral("mnuTechSupp"))) {
        support->setEnabled(true);
        QObject::connect(support, &QAction::triggered, &frame, [&frame] { showSupportWindow(frame); });
    }
    if (QAction *info = editor.action(QStringLiteral("mnuTechInfo"))) {
        info->setEnabled(true);
        QObject::connect(info, &QAction::triggered, &frame, [] { showTechInfo(); });
    }
}

} // namespace quillet
