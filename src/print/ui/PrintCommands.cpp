#include "print/ui/PrintCommands.h"

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Twips.h"
#include "editor/ui/FormEditor.h"
#include "print/ui/PrintControlWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

namespace {

// Shows the one Print Control window, creating it when it is not open.
void showPrintControl(MainFrame &frame)
{
    if (auto *open = frame.findChildWindow<PrintControlWindow>()) {
        frame.showChild(open);
        return;
    }
    auto *window = new PrintControlWindow(appState());
    QObject::connect(window, &PrintControlWindow::helpRequested, &frame, &MainFrame::showHelp);
    QMdiSubWindow *sub = frame.showChild(window);
    if (sub && frame.mdiArea()) {
        const int left = std::max(0, (frame.mdiArea()->width() - sub->width()) / 2);
        sub->move(left, twipsToPixelsY(1440));
    }
}

} // namespace

void installPrintCommands(MainFrame &frame, FormEditor &editor)
{
    QAction *print = editor.action(QStringLiteral("mnuPrint"));
    if (!print)
        return;
    print->setEnabled(true);
    QObject::connect(print, &QAction::triggered, &frame, [&frame] { showPrintControl(frame); });
}

} // namespace quillet
