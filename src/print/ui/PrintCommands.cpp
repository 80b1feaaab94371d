/*
 * Ties the Form Editor's Print and Print Preview items to one Print Control window in the main
 * frame. Either item finds that window or creates and wires it; Print Preview then calls its
 * preview(), whose previewOpened signal brings the new preview back here to be placed as a child
 * window.
 */
#include "print/ui/PrintCommands.h"

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Twips.h"
#include "editor/ui/FormEditor.h"
#include "print/ui/PreviewWindow.h"
#include "print/ui/PrintControlWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

namespace {

// Shows the one Print Control window, creating it when it is not open.
PrintControlWindow *showPrintControl(MainFrame &frame)
{
    // An open window is reused, so the file and numbers entered in it are kept.
    if (auto *open = frame.findChildWindow<PrintControlWindow>()) {
        frame.showChild(open);
        return open;
    }
    auto *window = new PrintControlWindow(appState());
    QObject::connect(window, &PrintControlWindow::helpRequested, &frame, &MainFrame::showHelp);
    // Each preview is a child window of its own.
    QObject::connect(window, &PrintControlWindow::previewOpened, &frame, [&frame](PreviewWindow *preview) {
        QObject::connect(preview, &PreviewWindow::helpRequested, &frame, &MainFrame::showHelp);
        if (QMdiSubWindow *sub = frame.showChild(preview); sub && frame.mdiArea()) {
            const QSize room = frame.mdiArea()->size();
            // An area of 1000 x 800 gives a preview of 900 x 720 at 50, 40.
            sub->resize(room * 0.9);
            sub->move((room.width() - sub->width()) / 2, (room.height() - sub->height()) / 2);
        }
    });
    QMdiSubWindow *sub = frame.showChild(window);
    if (sub && frame.mdiArea()) {
        // A window wider than the area starts at its left edge, not beyond it.
        const int left = std::max(0, (frame.mdiArea()->width() - sub->width()) / 2);
        sub->move(left, twipsToPixelsY(1440));
    }
    return window;
}

} // namespace

void installPrintCommands(MainFrame &frame, FormEditor &editor)
{
    // Without this item nothing is connected, Print Preview included.
    QAction *print = editor.action(QStringLiteral("mnuPrint"));
    if (!print)
        return;
    print->setEnabled(true);
    QObject::connect(print, &QAction::triggered, &frame, [&frame] { showPrintControl(frame); });
    // Print Preview takes the Print Control window's inputs, as its Preview button does.
    if (QAction *preview = editor.action(QStringLiteral("mnuPrintPreview"))) {
        preview->setEnabled(true);
        QObject::connect(preview, &QAction::triggered, &frame, [&frame] { showPrintControl(frame)->preview(); });
    }
}

} // namespace quillet
