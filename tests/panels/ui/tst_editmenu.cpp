/*
 * Drives the Edit menu and the character picker in a real editor window and checks the clipboard,
 * the text field and the caption stored in the design. The Editor fixture opens a one-text design,
 * selects that text and empties the clipboard. Tests then set focus and selection, let the menu
 * refresh its items, and trigger a command. Application state is global, so init() rebuilds it
 * before each test and each data row.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "ui/Twips.h"

#include "../../support/EditorWindow.h"

#include <QClipboard>
#include <QMenu>
#include <QPushButton>

using namespace quillet;

namespace {

const ObjectRef kText{IndexSpace::Label, 1};

// One selected text object, "Hello", and an empty clipboard.
struct Editor : test::EditorWindow {
    test::TempFolder folder;

    Editor()
    {
        QVERIFY(editor->openDesignFile(test::writeTextDesign(folder, {{QStringLiteral("Hello"), 300}})));
        click(kText);
        // The clipboard outlives a single test, and text left on it would enable Paste where the
        // tests expect it disabled.
        QGuiApplication::clipboard()->clear();
    }
    QPlainTextEdit *field() const { return textField(); }
    QWidget *picker() const { return editor->findChild<QWidget *>(QStringLiteral("Ansibox")); }
    QString caption() const { return appState().design.text(1)->caption; }
    // Equal positions select nothing and only place the caret: select(5, 5) puts it after "Hello".
    // textCursor() returns a copy, so the change takes effect only through setTextCursor().
    void select(int from, int to)
    {
        QTextCursor cursor = field()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        field()->setTextCursor(cursor);
    }
    // Found by position, so it relies on Edit being the second menu.
    QMenu *editMenu() const { return editor->menus().at(1); }
    // Which of Undo, Cut, Copy, Paste and ASCII Char the opened menu enables.
    QString enabledItems() const
    {
        // The menu is not really opened, so its signal is sent by hand to bring the items up to
        // date. Tests call this before run() because triggering a disabled action does nothing.
        emit editMenu()->aboutToShow();
        QString items;
        for (const char *name : {"mnuUndo", "mnuCut", "mnuCopy", "mnuPaste", "mnuAscii"})
            items += editor->action(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return items;
    }
    void run(const char *name) { editor->action(QString::fromLatin1(name))->trigger(); }
    // A press on the picker at a place given in twips.
    void pick(QPointF twips)
    {
        // Twips become pixels by division, with the fraction dropped. At 96 dpi a pixel is 1440 /
        // 96 = 15 twips, so 450 twips is pixel 30.
        QTest::mouseClick(picker(), Qt::LeftButton, {},
                          QPoint(int(twips.x() / screenTwipsPerPixelX()), int(twips.y() / screenTwipsPerPixelY())));
    }
};

} // namespace

class TestEditMenu : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void menuEnablesByFocusSelectionAndClipboard();
    void cutCopyPasteAndUndoChangeTheObject();
    void pickerInsertsTheCharacterUnderThePress_data();
    void pickerInsertsTheCharacterUnderThePress();
    void pickerToggles();
    void rotatedTextPanelsButtonPicksIntoItsField();
};

void TestEditMenu::menuEnablesByFocusSelectionAndClipboard()
{
    Editor e;
    // Undo, Cut, Copy, Paste, ASCII Char. Outside the text field Undo is the design's: the
    // opaque text became transparent when it was selected, a change to take back. Cut and
    // Copy take the selected object wherever the field has no selected text to take.
    e.focus(e.editor->findChild<QPushButton *>(QStringLiteral("Fontbutton")));
    QCOMPARE(e.enabledItems(), QStringLiteral("11100"));
    e.focus(e.editor->utility());
    QCOMPARE(e.enabledItems(), QStringLiteral("11100"));
    e.focus(e.field());
    // Inside the field, Undo belongs to the field, which has no edit to take back yet. ASCII Char
    // becomes available because there is a field to insert into.
    QCOMPARE(e.enabledItems(), QStringLiteral("01101"));
    e.select(0, 2);
    QCOMPARE(e.enabledItems(), QStringLiteral("01101"));
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    QCOMPARE(e.enabledItems(), QStringLiteral("01111"));
    e.select(5, 5);
    QTest::keyClicks(e.field(), "!");
    // Typing gave the field something to undo, and the clipboard still holds "clip", so the five
    // items are all enabled.
    QCOMPARE(e.enabledItems(), QStringLiteral("11111"));
    // Empty clipboard text does not enable Paste.
    QGuiApplication::clipboard()->setText(QString());
    QCOMPARE(e.enabledItems(), QStringLiteral("11101"));
    // Nothing selected outside the field: nothing to cut, copy or paste.
    e.clickCard(QPointF(4000, 2500));
    e.focus(e.editor->utility());
    // Only the design's own Undo is left.
    QCOMPARE(e.enabledItems(), QStringLiteral("10000"));
}

void TestEditMenu::cutCopyPasteAndUndoChangeTheObject()
{
    Editor e;
    e.focus(e.field());
    e.select(0, 2);
    // Called for its effect on the menu; the returned string is not needed.
    e.enabledItems();
    e.run("mnuCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("He"));
    QCOMPARE(e.caption(), QStringLiteral("Hello"));
    e.select(1, 3);
    e.enabledItems();
    e.run("mnuCut");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("el"));
    QCOMPARE(e.caption(), QStringLiteral("Hlo"));
    // The caret goes to the end of "Hlo", so pasting "el" gives "Hloel". The undo below takes back
    // the paste but not the cut before it.
    e.select(3, 3);
    e.enabledItems();
    e.run("mnuPaste");
    QCOMPARE(e.caption(), QStringLiteral("Hloel"));
    QCOMPARE(appState().modified, 1);
    e.enabledItems();
    e.run("mnuUndo");
    QCOMPARE(e.caption(), QStringLiteral("Hlo"));
}

// The rows fit a grid of ten columns, each cell 300 twips square, after a left margin of 120: the
// code is 161 + 10 * row + column. Row 7, column 2 gives 161 + 70 + 2 = 233. A press in the left
// margin counts as the first column. Row 9, column 6 would be 257, past the last code 255, and x =
// 3150 lies beyond the tenth column, so both insert nothing.
void TestEditMenu::pickerInsertsTheCharacterUnderThePress_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("caption");
    QTest::newRow("left margin, first row: 161") << QPointF(50, 10) << QStringLiteral("Hello\u00a1");
    QTest::newRow("second column: 162") << QPointF(450, 10) << QStringLiteral("Hello\u00a2");
    QTest::newRow("e acute: 233") << QPointF(120 + 300 * 2 + 150, 300 * 7 + 150) << QStringLiteral("Hello\u00e9");
    QTest::newRow("fifth column, tenth row: 255") << QPointF(120 + 300 * 4 + 150, 2850) << QStringLiteral("Hello\u00ff");
    QTest::newRow("(none)") << QPointF(120 + 300 * 6, 2850) << QStringLiteral("Hello");
    QTest::newRow("right margin") << QPointF(3150, 150) << QStringLiteral("Hello");
}

void TestEditMenu::pickerInsertsTheCharacterUnderThePress()
{
    QFETCH(QPointF, at);
    QFETCH(QString, caption);
    Editor e;
    e.focus(e.field());
    e.select(5, 5);
    e.enabledItems();
    e.run("mnuAscii");
    QVERIFY(e.picker()->isVisible());
    e.pick(at);
    // The press closes the picker whether or not it hit a character.
    QVERIFY(e.picker()->isHidden());
    QCOMPARE(e.caption(), caption);
}

// The panel's button and the menu command work on the same picker, so one can close what the other
// opened.
void TestEditMenu::pickerToggles()
{
    Editor e;
    auto *button = e.editor->findChild<QPushButton *>(QStringLiteral("Ansibutton"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(e.picker()->isVisible());
    QCOMPARE(e.picker()->pos(), QPoint(twipsToPixelsX(720), 0));
    e.focus(e.field());
    e.enabledItems();
    e.run("mnuAscii");
    QVERIFY(e.picker()->isHidden());
    // Picking puts the focus back in the text field, the character in place of its selection.
    QTest::mouseClick(button, Qt::LeftButton);
    // With "Hello" selected entirely, the picked character replaces it instead of being added.
    e.select(0, 5);
    e.pick(QPointF(450, 10));
    QCOMPARE(e.caption(), QStringLiteral("\u00a2"));
    // The check is repeated for a while, since the focus change may need the event loop to run.
    QTRY_COMPARE(QApplication::focusWidget(), e.field());
}

void TestEditMenu::rotatedTextPanelsButtonPicksIntoItsField()
{
    Editor e;
    e.editor->action(QStringLiteral("mnuRotatedText"))->trigger();
    auto *field = e.find<QPlainTextEdit>(QStringLiteral("Field1"));
    e.focus(field);
    QTest::keyClicks(field, "caf");
    auto *button = e.find<QPushButton>(QStringLiteral("Ansibutton2"));
    QVERIFY(button->isVisible() && button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("&ASCII Char"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(e.picker()->isVisible());
    // Places the caret after "caf", with the picker already open, so the character lands at the
    // end.
    field->moveCursor(QTextCursor::End);
    e.pick(QPointF(120 + 300 * 2 + 150, 300 * 7 + 150)); // e acute, code 233
    QCOMPARE(field->toPlainText(), QStringLiteral("caf\u00e9"));
    // The design stores a rotated text's caption with a space at each end, which the field does
    // not show.
    QCOMPARE(appState().design.rotated(1)->caption, QStringLiteral(" caf\u00e9 "));
}

QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
