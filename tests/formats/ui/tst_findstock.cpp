/*
 * Drives the Find Stock window as a user would, with keys, clicks and menu actions, and checks
 * what reaches the application state, the Form Editor's caption and menu, Print Control and the
 * choice of paper. Widgets are looked up by object name, so renaming one breaks the tests. The
 * application state and the user settings are shared by all slots, so init puts both back before
 * each one. Closing a window finishes in the event loop, which is why tests wait for it to be gone
 * before they look at the workspace.
 */
#include "app/AppState.h"
#include "app/RunFromState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "formats/RecentStocks.h"
#include "formats/StandardFormats.h"
#include "formats/StockCatalogue.h"
#include "formats/ui/FindStockWindow.h"
#include "formats/ui/FormatControlWindow.h"
#include "formats/ui/StockCommands.h"
#include "formats/ui/StockListModel.h"
#include "print/Paper.h"

#include "../../support/ScriptedPrompts.h"
#include "../../support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace quillet;
using quillet::test::ScriptedPrompts;
using quillet::test::TempFolder;

namespace {

const QString kFixtures = QStringLiteral(QUILLET_FIXTURES "/stock");

// Returns null when no descendant has both that name and that type, and callers use the result
// directly.
template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Reads the model behind the view, so the parts come in the order shown and only those that pass
// the current filters.
QStringList partsListed(FindStockWindow &window)
{
    auto *list = child<QTableView>(&window, "StockList");
    QStringList parts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        parts << list->model()->index(row, StockListModel::Part).data().toString();
    return parts;
}

// The items sit in the Formats menu among others and are known by the prefix of their names.
// Separators are left out even if they carry it. The texts keep the "&1" that marks the access
// key.
QStringList recentItems(FormEditor &editor)
{
    QStringList captions;
    for (QAction *item : editor.findChild<QMenu *>(QStringLiteral("mnuFormats"))->actions())
        if (item->objectName().startsWith(QStringLiteral("mnuRecentStock")) && !item->isSeparator())
            captions << item->text();
    return captions;
}

} // namespace

class FindStockTest : public QObject {
    Q_OBJECT

    TempFolder settingsFolder;
    // A reference to the state of the whole application and not a copy: what a test chooses here
    // is what the windows see.
    AppState &state = appState();

private slots:
    // Runs once, before init first opens the settings, because QSettings::setPath does not affect
    // objects that already exist. The folder is a member so that it lasts as long as the tests.
    void initTestCase()
    {
        // The recent stocks go to a settings file of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.folder());
    }
    void init()
    {
        userSettings()->clear();
        // Starts from a blank format, so that nothing an earlier test chose can remain in a field
        // the standard format leaves alone.
        state.sheetFormat = SheetFormat();
        applyStandardFormat(standardFormats()[0], state.sheetFormat);
        state.modified = 0;
    }

    // As a new user: Formats > Find Stock..., type "5160", Enter. The layout is Avery
    // 5160's, the caption names it, the window closes and the product heads the
    // recent stocks in the Formats menu, which choose it again.
    void typeAPartNumberAndChooseIt()
    {
        // Collects the messages that would otherwise be shown to the user. The test ends by
        // checking that there were none.
        ScriptedPrompts answers;
        MainFrame frame(state);
        frame.show();
        // Waits for an active window and not merely a visible one, because the search box can only
        // get the keyboard focus in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        FormEditor *editor = frame.formEditor();
        QAction *find = editor->action(QStringLiteral("mnuFindStock"));
        QVERIFY(find && find->isEnabled());
        QCOMPARE(find->text(), QStringLiteral("&Find Stock..."));
        QVERIFY(recentItems(*editor).isEmpty());
        find->trigger();
        FindStockWindow *window = FindStockWindow::instance();
        QVERIFY(window);
        QCOMPARE(frame.mdiArea()->activeSubWindow()->widget(), window);
        auto *search = child<QLineEdit>(window, "StockSearchBox");
        QTRY_VERIFY(search->hasFocus());
        QVERIFY(window->foundCount() > 1700);

        // No wait follows, so the list has to be filtered while the keys are handled, not later by
        // a timer.
        QTest::keyClicks(search, QStringLiteral("5160"));
        QVERIFY(window->foundCount() < 100);
        QCOMPARE(window->currentProduct()->name(), QStringLiteral("Avery 5160"));
        // The exact size of the installed catalogue, unlike the loose limit of 1700 above, so this
        // text has to follow when that package grows.
        QVERIFY(child<QLabel>(window, "StockCount")->text().contains(QStringLiteral(" of 1,756 products")));
        QCOMPARE(child<QLabel>(window, "StockUsedAs")->text(),
                 QStringLiteral("Avery 5160: 30 labels of 2.625 × 1 in on US Letter."));
        QVERIFY(child<QWidget>(window, "ProductSheet")->isVisible());
        QTest::keyClick(search, Qt::Key_Return);

        // Refers to the live state, in twips: 225 is 0.15625 in, 3780 is 2.625 in, and the column
        // gap is 4005 - 3780 = 225.
        const SheetFormat &sheet = state.sheetFormat;
        QCOMPARE(sheet.sheetLeftMargin, 225.0f);
        QCOMPARE(sheet.sheetTopMargin, 720.0f);
        QCOMPARE(sheet.labelWidth, 3780.0f);
        QCOMPARE(sheet.labelHeight, 1440.0f);
        QCOMPARE(sheet.columnCount, qint16(3));
        QCOMPARE(sheet.rowCount, qint16(10));
        QCOMPARE(sheet.columnGap, 225.0f);
        QCOMPARE(sheet.rowGap, 0.0f);
        QVERIFY(sheet.inches());
        QCOMPARE(state.modified, 1);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Form Editor (Avery 5160 Address Labels 2.625 × 1 in, 3 c, 10 r)"));
        // The window is deleted a little after Enter. Until then instance() still returns it, and
        // the Form Editor need not be active again.
        QTRY_VERIFY(!FindStockWindow::instance());
        QCOMPARE(frame.mdiArea()->activeSubWindow()->widget(), editor);
        QCOMPARE(recentStocks(*userSettings()), QStringList{"Avery 5160"});
        QCOMPARE(paperForLayout(state).pageSize().id(), QPageSize::Letter);
        QCOMPARE(recentItems(*editor), QStringList{"&1 Avery 5160"});

        // Another stock by the list's keys: it goes first, 5160 second.
        find->trigger();
        // The first window is gone, so both it and its search box must be fetched again; the old
        // pointers are dangling.
        window = FindStockWindow::instance();
        search = child<QLineEdit>(window, "StockSearchBox");
        QTest::keyClicks(search, QStringLiteral("l7163"));
        QCOMPARE(window->currentProduct()->name(), QStringLiteral("Avery L7163"));
        QTest::mouseClick(child<QPushButton>(window, "ChooseButton"), Qt::LeftButton);
        QCOMPARE(state.sheetFormat.labelWidth, 5618.0f);
        QVERIFY(!state.sheetFormat.inches());
        QCOMPARE(recentItems(*editor), (QStringList{"&1 Avery L7163", "&2 Avery 5160"}));

        QCOMPARE(paperForLayout(state).pageSize().id(), QPageSize::A4);

        // A recent stock is chosen straight from the menu.
        editor->chooseStandardFormat(0);
        // Standard format 0 has labels 3.5 in wide, 3.5 × 1440 = 5040. The stock's paper no longer
        // counts, so the paper now follows from the sheet's measures alone.
        QCOMPARE(state.sheetFormat.labelWidth, 5040.0f);
        QCOMPARE(paperForLayout(state).pageSize().id(), paperForSheet(state.sheetFormat).pageSize().id());
        // Action names count from 0 while the captions count from 1, so mnuRecentStock1 is the
        // item "&2 Avery 5160". Choosing it moves it back to the head of the list.
        editor->findChild<QAction *>(QStringLiteral("mnuRecentStock1"))->trigger();
        QCOMPARE(state.sheetFormat.labelWidth, 3780.0f);
        QCOMPARE(recentItems(*editor), (QStringList{"&1 Avery 5160", "&2 Avery L7163"}));
        QVERIFY(answers.shown.empty());
    }

    // Print Control names the catalogue stock in use, and only while its layout is in use.
    void printControlNamesTheStock()
    {
        ScriptedPrompts answers;
        MainFrame frame(state);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FormEditor *editor = frame.formEditor();
        editor->action(QStringLiteral("mnuFindStock"))->trigger();
        auto *search = child<QLineEdit>(FindStockWindow::instance(), "StockSearchBox");
        QTest::keyClicks(search, QStringLiteral("5160"));
        QTest::keyClick(search, Qt::Key_Return);
        // Print Control is opened only after Find Stock has gone, so that the closing window
        // cannot disturb which one is active.
        QTRY_VERIFY(!FindStockWindow::instance());

        editor->action(QStringLiteral("mnuPrint"))->trigger();
        auto *status = frame.findChild<QLabel *>(QStringLiteral("Statusbox"));
        QVERIFY(status);
        QCOMPARE(status->text(), QStringLiteral("Paper stock:\r\nColumns: 3\r\nRows:      10\r\nAvery 5160 Address Labels"));

        // Another layout: the stock's name goes with it.
        frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().at(0));
        editor->chooseStandardFormat(0);
        editor->action(QStringLiteral("mnuPrint"))->trigger();
        // The text ends after the row count, with nothing in the place of the product's name. The
        // label found earlier is read again, so the open Print Control must refresh itself when
        // the action is triggered a second time.
        QCOMPARE(status->text(), QStringLiteral("Paper stock:\r\nColumns: %1\r\nRows:      %2\r\n")
                                     .arg(state.sheetFormat.columnCount)
                                     .arg(state.sheetFormat.rowCount));
        QCOMPARE(answers.beeps, 0);
    }

    // Catalogue stock that reaches a little past its paper (three 199-point labels on
    // 210 mm A4) still prints on its own paper, from the window and the batch alike.
    void stockKeepsItsOwnPaper()
    {
        ScriptedPrompts answers;
        MainFrame frame(state);
        const StockProduct *herma = StockCatalogue::installed().find(u"Herma 4464");
        QVERIFY(herma);
        chooseStock(frame, state, *herma);
        // Judged by size alone, 3 × 3980 = 11940 twips is wider than A4 (about 11906), and 8 ×
        // 2100 = 16800 is taller than Letter (15840). Legal, 12240 × 20160, is the paper that
        // holds both.
        QCOMPARE(paperForSheet(state.sheetFormat).pageSize().id(), QPageSize::Legal);
        QCOMPARE(paperForLayout(state).pageSize().id(), QPageSize::A4);
        // Typing another layout drops the stock's paper.
        state.sheetFormat.labelWidth += 1;
        // One twip of difference is enough: the layout is no longer that of the chosen product, so
        // the paper is again picked by size.
        QCOMPARE(paperForLayout(state).pageSize().id(), QPageSize::Legal);
    }

    // A recent stock that left the catalogue says so and changes nothing.
    void recentStockGone()
    {
        ScriptedPrompts answers;
        // Written before the frame is created, so the item is there when the menu is first read.
        rememberStock(*userSettings(), QStringLiteral("Nobody 0000"));
        MainFrame frame(state);
        FormEditor *editor = frame.formEditor();
        QCOMPARE(recentItems(*editor), QStringList{"&1 Nobody 0000"});
        // A copy, to show that no field of the layout changed, not just the label's size.
        const SheetFormat before = state.sheetFormat;
        editor->findChild<QAction *>(QStringLiteral("mnuRecentStock0"))->trigger();
        QCOMPARE(state.sheetFormat, before);
        QCOMPARE(answers.messageTexts(),
                 QStringList{"Nobody 0000 is not in the label catalogue any more. Nothing was changed."});
    }

    void recentStocksKeepFiveNewestFirst()
    {
        auto settings = userSettings();
        // Repeating A 1 moves it to the front instead of listing it twice. After A 5 the list is
        // 5, 4, 1, 3, 2; A 6 then pushes out the oldest, A 2.
        for (const char *name : {"A 1", "A 2", "A 3", "A 1", "A 4", "A 5", "A 6"})
            rememberStock(*settings, QString::fromLatin1(name));
        QCOMPARE(recentStocks(*settings), (QStringList{"A 6", "A 5", "A 4", "A 1", "A 3"}));
    }

    // The filters and the keys of the window, over a catalogue of made-up products.
    void filtersAndKeys()
    {
        // Declared before the window so that it outlives it. The window stands alone here, without
        // a main frame, and the choice is observed through its signal.
        const StockCatalogue catalogue = StockCatalogue::load({kFixtures});
        FindStockWindow window(catalogue);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy chosen(&window, &FindStockWindow::chosen);
        auto *search = child<QLineEdit>(&window, "StockSearchBox");
        auto *paper = child<QComboBox>(&window, "StockPaperFilter");
        auto *kind = child<QComboBox>(&window, "StockKindFilter");
        QCOMPARE(partsListed(window), (QStringList{"100", "100-B", "100-C", "CD2", "M21", "OV55", "P8", "R20"}));
        // The damaged file counts as one skipped item however many templates it holds. Its note is
        // in the tool tip, which keeps the line short.
        QVERIFY(child<QLabel>(&window, "StockCount")->text().startsWith(QStringLiteral("8 products; 1 file or template was skipped")));
        QVERIFY(child<QLabel>(&window, "StockCount")->toolTip().contains(QStringLiteral("damaged-templates.xml")));

        // Paper: US Letter (most products), then A4.
        paper->setFocus();
        // The list starts on the entry for all papers, so one step down reaches the first real
        // paper.
        QTest::keyClick(paper, Qt::Key_Down);
        QCOMPARE(paper->currentText(), QStringLiteral("US Letter"));
        QCOMPARE(partsListed(window), (QStringList{"100", "100-B", "100-C", "R20"}));
        QTest::keyClick(paper, Qt::Key_Down);
        QCOMPARE(partsListed(window), (QStringList{"CD2", "M21", "P8"}));
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_End);
        QCOMPARE(kind->currentText(), QStringLiteral("CD/DVD"));
        // The paper filter is still on A4 here, so both filters apply together.
        QCOMPARE(partsListed(window), QStringList{"CD2"});
        // What the layout cannot hold is in the list and below the sketch.
        auto *list = child<QTableView>(&window, "StockList");
        QCOMPARE(list->model()->index(0, StockListModel::Labels).data().toString(), QStringLiteral("1 of 2"));
        QVERIFY(list->model()->index(0, StockListModel::UsedAs).data().toString().startsWith(
            QStringLiteral("CD/DVD labels: the card is their bounding rectangle")));
        // For a product that is not exact, the line gives the approximation in place of the plain
        // count and size that Avery 5160 gets.
        QCOMPARE(child<QLabel>(&window, "StockUsedAs")->text(),
                 QStringLiteral("Acme CD2: CD/DVD labels: the card is their bounding rectangle, 117 × 117 mm; "
                                "2 layouts on the sheet: the first is used, 1 of 2 labels."));

        // Home returns each filter to its first entry, which lifts it. Otherwise A4 and CD/DVD
        // would hide all the products searched for next.
        QTest::keyClick(kind, Qt::Key_Home);
        QTest::keyClick(paper, Qt::Key_Home);
        QTest::keyClicks(search, QStringLiteral("acme 100"));
        QCOMPARE(partsListed(window), (QStringList{"100", "100-B", "100-C"}));
        // Down in the search box moves through the list; Enter chooses.
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Down);
        // The first result is current after typing, so two steps down go from 100 through 100-B to
        // 100-C. The step up then makes 100-B the one that Enter chooses.
        QCOMPARE(window.currentProduct()->part, QStringLiteral("100-C"));
        QTest::keyClick(search, Qt::Key_Up);
        // The keypad's Enter, which Qt reports as a different key from Return; both have to
        // choose.
        QTest::keyClick(search, Qt::Key_Enter);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().value<StockProduct>().part, QStringLiteral("100-B"));

        // Nothing found: nothing to choose.
        QTest::keyClicks(search, QStringLiteral(" zebra"));
        // The word was added to the text already there, giving "acme 100 zebra", and a product
        // must match every word.
        QCOMPARE(window.foundCount(), 0);
        QVERIFY(!child<QPushButton>(&window, "ChooseButton")->isEnabled());
        QTest::keyClick(search, Qt::Key_Return);
        // Still the one signal from before: Return with an empty list must not send a product.
        QCOMPARE(chosen.size(), 1);
    }

    // Close and File > Exit take the window's frame with it: nothing of Find Stock stays
    // in the workspace, and the Form Editor's menus are back in the frame's menu bar.
    void closingLeavesNoEmptyFrame_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Close button") << false;
        QTest::newRow("File > Exit") << true;
    }
    void closingLeavesNoEmptyFrame()
    {
        QFETCH(bool, byMenu);
        ScriptedPrompts answers;
        MainFrame frame(state);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FormEditor *editor = frame.formEditor();
        editor->action(QStringLiteral("mnuFindStock"))->trigger();
        // A QPointer turns null by itself when the window is deleted, so the wait below proves
        // that it was destroyed and not just hidden.
        QPointer<FindStockWindow> window = FindStockWindow::instance();
        QVERIFY(window);
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 2);
        QVERIFY(!frame.menuBar()->actions().isEmpty());
        // The frame's menu bar shows the menus of the active sub-window, so the first one now
        // belongs to Find Stock.
        QCOMPARE(frame.menuBar()->actions().first()->menu()->objectName(), QStringLiteral("mnuStockFile"));

        if (byMenu)
            window->findChild<QAction *>(QStringLiteral("mnuStockExit"))->trigger();
        else
            QTest::mouseClick(child<QPushButton>(window, "Closebutton"), Qt::LeftButton);

        QTRY_VERIFY(!window);
        // The sub-window around the widget must go as well. If only the widget were deleted, an
        // empty frame would remain and the count would still be 2.
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame.mdiArea()->activeSubWindow()->widget(), editor);
        QStringList menus;
        for (const QAction *item : frame.menuBar()->actions())
            menus << item->menu()->objectName();
        // The first name shows whose menus are back, and the count below shows that none of Find
        // Stock's were left among them.
        QCOMPARE(menus.first(), editor->menus().first()->objectName());
        QCOMPARE(menus.size(), editor->menus().size());
        QVERIFY(answers.shown.empty());
    }

    void noCatalogue()
    {
        // A folder that does not exist gives an empty catalogue and not a failure, so the window
        // can still open and tell the user what to install.
        const StockCatalogue empty = StockCatalogue::load({QStringLiteral("/nonexistent")});
        FindStockWindow window(empty);
        QCOMPARE(window.foundCount(), 0);
        QVERIFY(child<QLabel>(&window, "StockCount")->text().startsWith(
            QStringLiteral("No label catalogue was found. Install the glabels-data package")));
    }
};

// Needs a full application with a display platform, since these tests create real widgets and send
// them events.
QTEST_MAIN(FindStockTest)
#include "tst_findstock.moc"
