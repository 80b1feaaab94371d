#include "formats/ui/StockCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Twips.h"
#include "editor/ui/FormEditor.h"
#include "formats/RecentStocks.h"
#include "formats/StockCatalogue.h"
#include "formats/ui/FindStockWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace quillet {

namespace {

const QString kRecentPrefix = QStringLiteral("mnuRecentStock");

// The installed catalogue, read once; the first reading shows the busy pointer.
const StockCatalogue &installedCatalogue()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StockCatalogue &catalogue = StockCatalogue::installed();
    QApplication::restoreOverrideCursor();
    return catalogue;
}

void chooseRecentStock(MainFrame &frame, FormEditor &editor, const QString &name)
{
    if (const StockProduct *product = installedCatalogue().find(name)) {
        chooseStock(frame, editor, appState(), *product);
        return;
    }
    prompts().message(QStringLiteral("%1 is not in the label catalogue any more. Nothing was changed.").arg(name),
                      QStringLiteral("Find Stock"), PromptIcon::Exclamation, PromptButtons::Ok);
}

} // namespace

FindStockWindow *showFindStock(MainFrame &frame, FormEditor &editor, AppState &state,
                               const StockCatalogue &catalogue)
{
    if (FindStockWindow *open = FindStockWindow::instance()) {
        frame.showChild(open);
        return open;
    }
    auto *window = new FindStockWindow(catalogue);
    QObject::connect(window, &FindStockWindow::helpRequested, &frame, &MainFrame::showHelp);
    QObject::connect(window, &FindStockWindow::chosen, &frame,
                     [&frame, &editor, &state](const StockProduct &product) {
                         chooseStock(frame, editor, state, product);
                     });
    QMdiSubWindow *sub = frame.showChild(window);
    // Half an inch below the top, centred across the frame.
    sub->adjustSize();
    const int left = (frame.mdiArea()->viewport()->width() - sub->width()) / 2;
    sub->move(std::max(0, left), twipsToPixelsY(720));
    window->activated();
    return window;
}

void chooseStock(MainFrame &frame, FormEditor &editor, AppState &state, const StockProduct &product)
{
    const QString name = product.name();
    editor.changeLayout(QStringLiteral("Label Stock"), [&] {
        state.privateFormatName.clear();
        product.applyTo(state.sheetFormat);
        state.stockPaper = product.paper;
        state.stockName = product.description.isEmpty() ? name : name + u' ' + product.description;
        state.stockLayout = state.sheetFormat;
        editor.applyCardSize();
        editor.setCaption(product.editorCaption());
    });
    // As with a standard format, an open Format Control window would show the old layout.
    frame.closeChild(QStringLiteral("Formats"));
    frame.closeChild(QStringLiteral("FindStock"));
    if (auto *window = qobject_cast<QMdiSubWindow *>(editor.parentWidget()))
        if (QMdiArea *area = window->mdiArea())
            area->setActiveSubWindow(window);

    rememberStock(*userSettings(), name);
    refreshRecentStocks(frame, editor);
}

void refreshRecentStocks(MainFrame &frame, FormEditor &editor)
{
    QAction *find = editor.action(QStringLiteral("mnuFindStock"));
    QMenu *formats = editor.findChild<QMenu *>(QStringLiteral("mnuFormats"));
    if (!find || !formats)
        return;
    for (QAction *item : formats->actions()) {
        if (item->objectName().startsWith(kRecentPrefix)) {
            formats->removeAction(item);
            item->deleteLater();
        }
    }

    const QStringList names = recentStocks(*userSettings());
    if (names.isEmpty())
        return;
    formats->addSeparator()->setObjectName(kRecentPrefix + QStringLiteral("Separator"));
    for (qsizetype at = 0; at < names.size(); ++at) {
        QAction *item = formats->addAction(QStringLiteral("&%1 %2").arg(at + 1).arg(names[at]));
        item->setObjectName(kRecentPrefix + QString::number(at));
        const QString name = names[at];
        QObject::connect(item, &QAction::triggered, &frame,
                         [&frame, &editor, name] { chooseRecentStock(frame, editor, name); });
    }
}

void installStockCommands(MainFrame &frame, FormEditor &editor)
{
    if (QAction *find = editor.action(QStringLiteral("mnuFindStock"))) {
        find->setEnabled(true);
        QObject::connect(find, &QAction::triggered, &frame, [&frame, &editor] {
            showFindStock(frame, editor, appState(), installedCatalogue());
        });
    }
    refreshRecentStocks(frame, editor);
}

} // namespace quillet
