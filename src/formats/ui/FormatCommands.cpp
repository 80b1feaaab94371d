/*
 * Connects two of the Form Editor's menu items to the layout: one opens the Format Control window,
 * the other loads a template straight into the design. The template path runs from
 * choosePrivateFormat, which asks for a file, to applyPrivateFormatFile, which reads it and
 * changes the shared AppState. Menu items are looked up by object name when the commands are
 * installed.
 */
#include "formats/ui/FormatCommands.h"

#include "app/AppState.h"
#include "app/DialogFolder.h"
#include "app/Prompts.h"
#include "app/Workspace.h"
#include "formats/FormatTemplateFile.h"
#include "formats/ui/FormatControlWindow.h"
#include "formats/ui/StockCommands.h"
#include "ui/Twips.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

FormatControlWindow *showFormatControl(Workspace &workspace, AppState &state)
{
    workspace.openDesign().setCaption(QStringLiteral("Form Editor"));
    // An open window is brought forward rather than duplicated, and it keeps its place on the
    // screen.
    if (FormatControlWindow *open = FormatControlWindow::instance()) {
        workspace.showChild(open);
        return open;
    }
    auto *window = new FormatControlWindow(state, workspace.openDesign());
    // The window is also the context object, so both connections end with it. The workspace is
    // captured by reference and has to outlive the window.
    QObject::connect(window, &FormatControlWindow::helpRequested, window, [&workspace] { workspace.showHelp(); });
    QObject::connect(window, &FormatControlWindow::returnToDesign, window, [&workspace] { workspace.activateDesign(); });
    QMdiSubWindow *sub = workspace.showChild(window);
    // An inch below the top, centred across the frame.
    sub->adjustSize();
    // The width is valid only after adjustSize. A 1000-pixel area and a 460-pixel window give 270;
    // a window wider than the area gives a negative number, which is raised to 0 below.
    const int left = (workspace.mdiArea()->viewport()->width() - sub->width()) / 2;
    sub->move(std::max(0, left), twipsToPixelsY(1440));
    return window;
}

void choosePrivateFormat(OpenDesign &design, AppState &state)
{
    const auto path = prompts().openFile({QString(), QStringLiteral("Form Templates (*.fmt)|*.fmt"), 1,
                                          dialogStartFolder(state), QString()});
    if (!path)
        return;
    // Remembered before the file is read, so the choice is kept even when the file turns out to be
    // unreadable.
    rememberDialogChoice(state, *path);
    applyPrivateFormatFile(design, state, *path);
}

void applyPrivateFormatFile(OpenDesign &design, AppState &state, const QString &path)
{
    QString error;
    // Reading goes into a copy that starts from the current layout, so a failure part of the way
    // through leaves the real one untouched.
    SheetFormat read = state.sheetFormat;
    if (!readPrivateFormat(path, read, &error)) {
        prompts().message(QStringLiteral("%1 could not be opened: %2. Nothing was changed.").arg(path, error),
                          QStringLiteral("Private Formats"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // The new format is stored before applyCardSize, and all three steps run inside the callback
    // so that they belong to the one named layout change.
    design.changeLayout(QStringLiteral("Private Format"), [&] {
        state.sheetFormat = read;
        design.applyCardSize();
        design.setCaption(QStringLiteral("Form Editor (") + path + QStringLiteral(")") + QString(31, u' '));
    });
}

void installFormatCommands(Workspace &workspace)
{
    // A menu without this item gives null and is passed over, as is the one below.
    if (QAction *customize = workspace.menuItem(QStringLiteral("mnuCustomize"))) {
        customize->setEnabled(true);
        QObject::connect(customize, &QAction::triggered, customize,
                         [&workspace] { showFormatControl(workspace, appState()); });
    }
    if (QAction *privateFormats = workspace.menuItem(QStringLiteral("mnuPrivateFormats"))) {
        privateFormats->setEnabled(true);
        QObject::connect(privateFormats, &QAction::triggered, privateFormats,
                         [&workspace] { choosePrivateFormat(workspace.openDesign(), appState()); });
    }
    installStockCommands(workspace);
}

} // namespace quillet
