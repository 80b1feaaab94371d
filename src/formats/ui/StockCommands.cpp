/*
 * Puts the stock label search and the recently chosen stocks into the Formats menu, and makes a
 * chosen product the current layout. A choice from the search window or from a recent item ends in
 * chooseStock, which changes the AppState layout inside OpenDesign::changeLayout, closes the
 * windows that no longer apply, saves the name and rebuilds the menu. The recent items are drawn
 * from the user's settings, so a name has to be saved before the rebuild. The menu and window
 * connections hold references to the workspace, which must outlive them.
 */
#include "formats/ui/StockCommands.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Workspace.h"
#include "formats/RecentStocks.h"
#include "formats/StockCatalogue.h"
#include "formats/ui/FindStockWindow.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace quillet {

namespace {

// Begins the object name of each recent item and of their separator, which is how a rebuild tells
// its own entries from the rest of the menu.
const QString kRecentPrefix = QStringLiteral("mnuRecentStock");

// The installed catalogue, read once; the first reading shows the busy pointer.
const StockCatalogue &installedCatalogue()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StockCatalogue &catalogue = StockCatalogue::installed();
    QApplication::restoreOverrideCursor();
    return catalogue;
}

// A menu item carries only the product's name, so the product is looked up again at the click. A
// name that is not found leaves the layout and the recent list alone.
void chooseRecentStock(Workspace &workspace, const QString &name)
{
    if (const StockProduct *product = installedCatalogue().find(name)) {
        chooseStock(workspace, appState(), *product);
        return;
    }
    prompts().message(QStringLiteral("%1 is not in the label catalogue any more. Nothing was changed.").arg(name),
                      QStringLiteral("Find Stock"), PromptIcon::Exclamation, PromptButtons::Ok);
}

} // namespace

FindStockWindow *showFindStock(Workspace &workspace, AppState &state, const StockCatalogue &catalogue)
{
    // When the window is already open it is only brought forward, and the catalogue passed in is
    // not used.
    if (FindStockWindow *open = FindStockWindow::instance()) {
        workspace.showChild(open);
        return open;
    }
    auto *window = new FindStockWindow(catalogue);
    QObject::connect(window, &FindStockWindow::helpRequested, window, [&workspace] { workspace.showHelp(); });
    QObject::connect(window, &FindStockWindow::chosen, window,
                     [&workspace, &state](const StockProduct &product) {
                         chooseStock(workspace, state, product);
                     });
    QMdiSubWindow *sub = workspace.showChild(window);
    // Half an inch below the top, centred across the frame.
    sub->adjustSize();
    // Centring gives a negative offset when the frame is narrower than the window; the clamp below
    // then keeps the left edge in view.
    const int left = (workspace.mdiArea()->viewport()->width() - sub->width()) / 2;
    sub->move(std::max(0, left), twipsToPixelsY(720));
    window->activated();
    return window;
}

void chooseStock(Workspace &workspace, AppState &state, const StockProduct &product)
{
    const QString name = product.name();
    OpenDesign &design = workspace.openDesign();
    design.changeLayout(QStringLiteral("Label Stock"), [&] {
        state.privateFormatName.clear();
        product.applyTo(state.sheetFormat);
        state.stockPaper = product.paper;
        state.stockName = product.description.isEmpty() ? name : name + u' ' + product.description;
        // Copied after applyTo, so it holds the layout just set; taken any earlier it would keep
        // the previous one.
        state.stockLayout = state.sheetFormat;
        design.applyCardSize();
        design.setCaption(product.editorCaption());
    });
    // As with a standard format, an open Format Control window would show the old layout.
    workspace.closeChild(QStringLiteral("Formats"));
    workspace.closeChild(QStringLiteral("FindStock"));
    workspace.activateDesign();

    rememberStock(*userSettings(), name);
    refreshRecentStocks(workspace);
}

void refreshRecentStocks(Workspace &workspace)
{
    QAction *find = workspace.menuItem(QStringLiteral("mnuFindStock"));
    QMenu *formats = workspace.menu(QStringLiteral("mnuFormats"));
    if (!find || !formats)
        return;
    // actions() returns a list of its own, so items can be removed from the menu during the loop.
    for (QAction *item : formats->actions()) {
        if (item->objectName().startsWith(kRecentPrefix)) {
            formats->removeAction(item);
            // Deletion waits for the event loop because this can run inside the triggered signal
            // of the very item being removed: a click on a recent stock leads through chooseStock
            // back to here.
            item->deleteLater();
        }
    }

    const QStringList names = recentStocks(*userSettings());
    if (names.isEmpty())
        return;
    formats->addSeparator()->setObjectName(kRecentPrefix + QStringLiteral("Separator"));
    for (qsizetype at = 0; at < names.size(); ++at) {
        // The ampersand makes the number the item's access key: the first name gets "&1", the
        // second "&2".
        QAction *item = formats->addAction(QStringLiteral("&%1 %2").arg(at + 1).arg(names[at]));
        item->setObjectName(kRecentPrefix + QString::number(at));
        const QString name = names[at];
        QObject::connect(item, &QAction::triggered, item,
                         [&workspace, name] { chooseRecentStock(workspace, name); });
    }
}

// Meant to be called once per workspace, as a second call would connect the find item twice.
void installStockCommands(Workspace &workspace)
{
    if (QAction *find = workspace.menuItem(QStringLiteral("mnuFindStock"))) {
        find->setEnabled(true);
        QObject::connect(find, &QAction::triggered, find, [&workspace] {
            showFindStock(workspace, appState(), installedCatalogue());
        });
    }
    refreshRecentStocks(workspace);
}

} // namespace quillet
