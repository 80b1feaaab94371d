#include "formats/ui/FormatCommands.h"

#include "app/DialogFolder.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Twips.h"
#include "editor/ui/FormEditor.h"
#include "formats/FormatTemplateFile.h"
#include "formats/ui/FormatControlWindow.h"
#include "formats/ui/StockCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

FormatControlWindow *showFormatControl(MainFrame &frame, FormEditor &editor, AppState &state)
{
    editor.setCaption(QStringLiteral("Form Editor"));
    if (FormatControlWindow *open = FormatControlWindow::instance()) {
        frame.showChild(open);
        return open;
    }
    auto *window = new FormatControlWindow(state, editor);
    QObject::connect(window, &FormatControlWindow::helpRequested, &frame, &MainFrame::showHelp);
    QMdiSubWindow *sub = frame.showChild(window);
    // An inch below the top, centred across the frame.
    sub->adjustSize();
    const int left = (frame.mdiArea()->viewport()->width() - sub->width()) / 2;
    sub->move(std::max(0, left), twipsToPixelsY(1440));
    return window;
}

void choosePrivateFormat(FormEditor &editor, AppState &state)
{
    const auto path = prompts().openFile({QString(), QStringLiteral("Form Templates (*.fmt)|*.fmt"), 1,
                                          dialogStartFolder(state), QString()});
    if (!path)
        return;
    rememberDialogChoice(state, *path);
    applyPrivateFormatFile(editor, state, *path);
}

void applyPrivateFormatFile(FormEditor &editor, AppState &state, const QString &path)
{
    QString error;
    SheetFormat read = state.sheetFormat;
    if (!readPrivateFormat(path, read, &error)) {
        prompts().message(QStringLiteral("%1 could not be opened: %2. Nothing was changed.").arg(path, error),
                          QStringLiteral("Private Formats"), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    editor.changeLayout(QStringLiteral("Private Format"), [&] {
        state.sheetFormat = read;
        editor.applyCardSize();
        editor.setCaption(QStringLiteral("Form Editor (") + path + QStringLiteral(")") + QString(31, u' '));
    });
}

void installFormatCommands(MainFrame &frame, FormEditor &editor)
{
    if (QAction *customize = editor.action(QStringLiteral("mnuCustomize"))) {
        customize->setEnabled(true);
        QObject::connect(customize, &QAction::triggered, &frame,
                         [&frame, &editor] { showFormatControl(frame, editor, appState()); });
    }
    if (QAction *privateFormats = editor.action(QStringLiteral("mnuPrivateFormats"))) {
        privateFormats->setEnabled(true);
        QObject::connect(privateFormats, &QAction::triggered, &editor,
                         [&editor] { choosePrivateFormat(editor, appState()); });
    }
    installStockCommands(frame, editor);
}

} // namespace quillet
