/*
 * Sends key strokes, clicks and menu actions to an editor window that holds a two-text design,
 * then reads the results back from the design in the shared appState(). Each test starts from a
 * fresh appState(), selects an object by clicking it or by creating it from a menu command, and
 * moves the focus before it types, because the focused widget decides what a key does. Positions,
 * the modified flag, the lock state, the selection marks and the recorded prompts are what the
 * checks look at. Code that sets the grid size or clears the modified flag does so after the setup
 * steps, so that the check sees the effect of the one action under test.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/DesignEdits.h"

#include "../../support/EditorWindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QMenu>
#include <QPushButton>

using namespace quillet;

namespace {

// These numbers follow the order of the texts written by the Editor constructor below: 1 is
// "Hello", 2 is "Other". Reordering that list would make every test act on the wrong object.
const ObjectRef kText{IndexSpace::Label, 1};
const ObjectRef kOther{IndexSpace::Label, 2};

// Two text objects on a business card: one at (305, 700), one far right; Remove Object
// only counts.
struct Editor : test::EditorWindow {
    test::TempFolder folder;
    int removals = 0;

    Editor()
    {
        // The counter replaces the real removal, so the object stays in the design and stays
        // selected, and one test can count several Delete strokes in a row. The lambda holds this,
        // so an Editor must not be copied or moved.
        editor->setRemoveCommand([this] { ++removals; });
        QVERIFY(editor->openDesignFile(test::writeTextDesign(folder, {{"Hello", 305}, {"Other", 3600}})));
    }

    QPlainTextEdit *field() const { return textField(); }
    QLineEdit *utility() const { return editor->utility(); }
    // Reads the live design on each call, so it shows the position after the latest action. The
    // index must name an existing text, as the result of the lookup is dereferenced unchecked.
    QPointF corner(int index) const
    {
        const TextObject &label = *appState().design.text(index);
        return {label.left, label.top};
    }
    QMenu *toolsMenu() const
    {
        for (QMenu *menu : editor->menus())
            if (menu->objectName() == u"mnuTools")
                return menu;
        return nullptr;
    }
    QAction *locked() const { return editor->action(QStringLiteral("mnuLocked")); }
    // Sends the signal that Qt sends just before a menu opens, without popping the menu up and
    // blocking the test. The Locked item takes its enabled and checked state from the selection at
    // that moment, so tests call this before they read the item.
    void openTools() const { emit toolsMenu()->aboutToShow(); }
};

} // namespace

class TestKeysAndLocking : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row. The state is global, so
    // without the reset a grid size or design from one row would leak into the next; the fixed
    // locale keeps the measurements independent of the machine.
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void arrowsNudgeTheSelectedObject_data();
    void arrowsNudgeTheSelectedObject();
    void heldArrowNudgesOnceAndInputFieldsKeepTheirKeys();
    void modifierLetGoBeforeTheArrowStillTakesTheGridStep();
    void arrowsDoNotScrollTheFrame();
    void otherKeysLeaveTheDesignUnmodified();
    void deleteRemovesUnlessATextBoxHoldsText();
    void snapButtonSnapsTheSelectedText_data();
    void snapButtonSnapsTheSelectedText();
    void everyPanelsSnapButtonSnapsItsObject_data();
    void everyPanelsSnapButtonSnapsItsObject();
    void lineSnapTakesTheNearLineAtBothEnds_data();
    void lineSnapTakesTheNearLineAtBothEnds();
    void arrowsMoveBothEndsOfALine();
    void lockedMenuTogglesTheSelectedObject();
    void pressingALockedObjectAsksToUnlock();
};

// A plain arrow goes to the multiple of 12 at or below the coordinate and then one step of 12 on.
// From 305 that base is 300, so right gives 312 and left gives 288; from 700 the base is 696,
// giving 708 and 684. With Shift, Ctrl or Alt the grid size replaces the 12: 700 has the base 360
// and goes down to 720. Ctrl+Left from 305 has the base 0 and ends at 0, not at -360. A grid of 0
// or less falls back to the step of 12.
void TestKeysAndLocking::arrowsNudgeTheSelectedObject_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << 360 << QPointF(312, 700);
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << 360 << QPointF(288, 700);
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 360 << QPointF(305, 708);
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 360 << QPointF(305, 684);
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 360 << QPointF(360, 700);
    QTest::newRow("ctrl left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << 360 << QPointF(0, 700);
    QTest::newRow("alt down") << int(Qt::Key_Down) << int(Qt::AltModifier) << 360 << QPointF(305, 720);
    QTest::newRow("shift right on 288") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 288 << QPointF(576, 700);
    QTest::newRow("shift right, grid 0") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 0 << QPointF(312, 700);
    QTest::newRow("shift right, grid -360") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << -360 << QPointF(312, 700);
}

void TestKeysAndLocking::arrowsNudgeTheSelectedObject()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, grid);
    QFETCH(QPointF, expected);
    Editor e;
    e.click(kText);
    QCOMPARE(e.editor->selection().selectedObject(), kText);
    appState().gridSize = qint16(grid);
    // Clicking may touch the flag too, so it is cleared here; the 1 checked below then comes from
    // the key stroke.
    appState().modified = 0;
    e.focus(e.utility());
    QTest::keyClick(e.utility(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.corner(1), expected);
    QCOMPARE(e.corner(2), QPointF(3600, 700));
    QCOMPARE(appState().modified, 1);
    QVERIFY(e.editor->selection().handlesVisible());
}

void TestKeysAndLocking::heldArrowNudgesOnceAndInputFieldsKeepTheirKeys()
{
    Editor e;
    e.click(kText);
    e.focus(e.utility());
    // A held key repeats as release/press pairs marked automatic; only the last release counts.
    QTest::keyPress(e.utility(), Qt::Key_Right);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an automatic repeat. If each of the four presses
        // counted, the text would go 312, 324, 336, 348; the 312 below shows that one nudge was
        // made.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(e.utility(), &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(e.utility(), &press);
    }
    QTest::keyRelease(e.utility(), Qt::Key_Right);
    QCOMPARE(e.corner(1), QPointF(312, 700));
    e.focus(e.field());
    // In the text field the arrows belong to the text cursor, with or without Shift, so the object
    // must stay where it was.
    QTest::keyClick(e.field(), Qt::Key_Left);
    QTest::keyClick(e.field(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(e.corner(1), QPointF(312, 700));
}

void TestKeysAndLocking::modifierLetGoBeforeTheArrowStillTakesTheGridStep()
{
    Editor e;
    e.click(kText);
    appState().gridSize = 360;
    e.focus(e.utility());
    QTest::keyPress(e.utility(), Qt::Key_Shift);
    QTest::keyPress(e.utility(), Qt::Key_Right, Qt::ShiftModifier);
    // Shift goes up first, so the release of the arrow no longer carries it. The step size
    // therefore has to be remembered from the press: 360 is the grid step, while a step chosen
    // from the release alone would give 312.
    QTest::keyRelease(e.utility(), Qt::Key_Shift);
    QTest::keyRelease(e.utility(), Qt::Key_Right);
    QCOMPARE(e.corner(1), QPointF(360, 700));
    // The next stroke without a modifier takes the small step again.
    QTest::keyClick(e.utility(), Qt::Key_Right);
    // From 360 the small step leads to 372. A remembered modifier that was not dropped after the
    // stroke would give 720.
    QCOMPARE(e.corner(1), QPointF(372, 700));
}

void TestKeysAndLocking::arrowsDoNotScrollTheFrame()
{
    Editor e;
    e.frame.resize(500, 400); // the editor no longer fits: the frame's view can scroll
    QScrollBar *scroll = e.frame.mdiArea()->verticalScrollBar();
    // The resize reaches the scroll bar through later events, so this waits for a real scroll
    // range; without one the final check of the scroll value would prove nothing.
    QTRY_VERIFY(scroll->maximum() > 0);
    e.click(kText);
    e.focus(e.utility());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(e.utility(), Qt::Key_Down);
    // Three small steps, 708, 720 and 732, show that the keys did reach the object and were not
    // merely lost.
    QCOMPARE(e.corner(1), QPointF(305, 732));
    QCOMPARE(scroll->value(), 0);
}

void TestKeysAndLocking::otherKeysLeaveTheDesignUnmodified()
{
    Editor e;
    e.click(kText);
    e.focus(e.utility());
    appState().modified = 0;
    QTest::keyClick(e.utility(), Qt::Key_Control);
    QTest::keyClick(e.utility(), Qt::Key_A);
    QTest::keyClick(e.utility(), Qt::Key_Shift);
    QCOMPARE(appState().modified, 0);
    QCOMPARE(e.corner(1), QPointF(305, 700));
}

void TestKeysAndLocking::deleteRemovesUnlessATextBoxHoldsText()
{
    Editor e;
    e.click(kText);
    QCOMPARE(e.field()->toPlainText(), QStringLiteral("Hello"));
    e.focus(e.field());
    // End and then Left put the cursor before the "o", so that Delete has a character to take.
    e.field()->moveCursor(QTextCursor::End);
    e.field()->moveCursor(QTextCursor::Left);
    QTest::keyClick(e.field(), Qt::Key_Delete);
    QCOMPARE(e.field()->toPlainText(), QStringLiteral("Hell"));
    QCOMPARE(e.removals, 0);
    // Deleting the last character decides on the press: the release asks nothing.
    e.field()->setPlainText(QStringLiteral("H"));
    e.field()->moveCursor(QTextCursor::Start);
    QTest::keyClick(e.field(), Qt::Key_Delete);
    QCOMPARE(e.field()->toPlainText(), QString());
    QCOMPARE(e.removals, 0);
    QCOMPARE(e.corner(1), QPointF(305, 700));
    // An empty text box, the focus sink and a button remove the object.
    QTest::keyClick(e.field(), Qt::Key_Delete);
    QCOMPARE(e.removals, 1);
    e.focus(e.utility());
    QTest::keyClick(e.utility(), Qt::Key_Delete);
    QCOMPARE(e.removals, 2);
    auto *snap = e.editor->findChild<QPushButton *>(QStringLiteral("Snapbutton4"));
    e.focus(snap);
    QTest::keyClick(snap, Qt::Key_Delete);
    QCOMPARE(e.removals, 3);
}

// Each coordinate goes back to the grid line at or before it, on its own. One that lies before the
// first grid line stays as it is instead of going to 0: on a grid of 360, 700 becomes 360 but 100
// stays 100.
void TestKeysAndLocking::snapButtonSnapsTheSelectedText_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("700,100 on 360") << QPointF(700, 100) << 360 << QPointF(360, 100);
    QTest::newRow("725,365 on 360") << QPointF(725, 365) << 360 << QPointF(720, 360);
    QTest::newRow("700,300 on 288") << QPointF(700, 300) << 288 << QPointF(576, 288);
    QTest::newRow("grid 0 leaves it") << QPointF(725, 365) << 0 << QPointF(725, 365);
}

void TestKeysAndLocking::snapButtonSnapsTheSelectedText()
{
    QFETCH(QPointF, start);
    QFETCH(int, grid);
    QFETCH(QPointF, expected);
    Editor e;
    e.click(kText);
    QVERIFY(e.editor->edits().moveObject(kText, start));
    appState().gridSize = qint16(grid);
    auto *snap = e.editor->findChild<QPushButton *>(QStringLiteral("Snapbutton4"));
    QVERIFY(snap->isEnabled());
    QCOMPARE(snap->text(), QStringLiteral("Snap-to-&Grid"));
    QTest::mouseClick(snap, Qt::LeftButton);
    QCOMPARE(e.corner(1), expected);
    QTRY_COMPARE(QApplication::focusWidget(), e.utility());
    QVERIFY(e.editor->selection().handlesVisible());
}

// The size of a shape follows the same rule as its position: on 360 a width of 700 becomes 360,
// while a height of 300 is less than one grid space and stays.
void TestKeysAndLocking::everyPanelsSnapButtonSnapsItsObject_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QRectF>("start");
    QTest::addColumn<QRectF>("expected");
    // A start without a size keeps the object's own; only a shape's size snaps.
    QTest::newRow("rotated text on 360") << "mnuRotatedText" << "Command3" << 360 << QRectF(725, 365, 0, 0)
                                         << QRectF(720, 360, 0, 0);
    QTest::newRow("rotated text on 288") << "mnuRotatedText" << "Command3" << 288 << QRectF(700, 200, 0, 0)
                                         << QRectF(576, 200, 0, 0);
    QTest::newRow("image on 360") << "mnuGraphics" << "Snapbutton3" << 360 << QRectF(700, 100, 0, 0)
                                  << QRectF(360, 100, 0, 0);
    QTest::newRow("image on 288") << "mnuGraphics" << "Snapbutton3" << 288 << QRectF(600, 900, 0, 0)
                                  << QRectF(576, 864, 0, 0);
    QTest::newRow("rectangle on 360") << "mnuRectangle" << "Snapbutton2" << 360 << QRectF(100, 400, 700, 300)
                                      << QRectF(100, 360, 360, 300);
    QTest::newRow("oval on 288") << "mnuOval" << "Snapbutton2" << 288 << QRectF(700, 300, 1000, 200)
                                 << QRectF(576, 288, 864, 200);
}

void TestKeysAndLocking::everyPanelsSnapButtonSnapsItsObject()
{
    QFETCH(QString, command);
    QFETCH(QString, button);
    QFETCH(int, grid);
    QFETCH(QRectF, start);
    QFETCH(QRectF, expected);
    Editor e;
    // Queues a picture for the file prompt, so that the image command can finish without a dialog.
    e.prompts.files = {e.folder.write("picture.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='200' "
                                                     "height='100'><rect width='200' height='100'/></svg>")};
    e.editor->action(command)->trigger();
    const auto ref = e.selection.selectedObject();
    QVERIFY(ref);
    // This is a reference into the live design, so the checks after the click see the snapped
    // values. The size is copied before the click, for comparison with rows that must not change
    // it.
    const DesignObject &object = *appState().design.object(*ref);
    const QSizeF ownSize(object.width, object.height);
    if (start.isEmpty())
        QVERIFY(e.editor->edits().moveObject(*ref, start.topLeft()));
    else
        QVERIFY(e.editor->edits().resizeObject(*ref, start));
    appState().gridSize = qint16(grid);
    appState().modified = 0;
    auto *snap = e.find<QPushButton>(button);
    QVERIFY(snap->isVisible() && snap->isEnabled());
    QCOMPARE(snap->text(), QStringLiteral("Snap-to-&Grid"));
    QTest::mouseClick(snap, Qt::LeftButton);
    QCOMPARE(QPointF(object.left, object.top), expected.topLeft());
    QCOMPARE(QSizeF(object.width, object.height), expected.isEmpty() ? ownSize : expected.size());
    // The shape is looked up by index alone, and an index can mean different objects in different
    // index spaces; the test of the space keeps an unrelated shape out of the comparison.
    if (const DrawnShape *shape = appState().design.shape(ref->index); shape && ref->space == IndexSpace::Label)
        QCOMPARE(QRectF(shape->left, shape->top, shape->width, shape->height), expected);
    QCOMPARE(appState().modified, 1);
    QTRY_COMPARE(QApplication::focusWidget(), e.utility());
    QVERIFY(e.selection.handlesVisible());
}

void TestKeysAndLocking::lineSnapTakesTheNearLineAtBothEnds_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<QLineF>("start");
    QTest::addColumn<QLineF>("expected");
    // Within a fifth of the spacing before a grid line an end goes forward to it,
    // otherwise back to the line at or before it.
    QTest::newRow("360") << 360 << QLineF(300, 200, 1100, 725) << QLineF(360, 0, 1080, 720);
    QTest::newRow("288") << 288 << QLineF(250, 330, 1000, 570) << QLineF(288, 288, 864, 576);
    QTest::newRow("horizontal on 360") << 360 << QLineF(305, 500, 1130, 500) << QLineF(360, 360, 1080, 360);
}

void TestKeysAndLocking::lineSnapTakesTheNearLineAtBothEnds()
{
    QFETCH(int, grid);
    QFETCH(QLineF, start);
    QFETCH(QLineF, expected);
    Editor e;
    e.editor->action("mnuLine")->trigger();
    const auto ref = e.selection.selectedObject();
    QVERIFY(ref);
    QVERIFY(e.editor->edits().reshapeLine(*ref, start.p1(), start.p2()));
    appState().gridSize = qint16(grid);
    appState().modified = 0;
    auto *snap = e.find<QPushButton>("Snapbutton");
    QVERIFY(snap->isVisible() && snap->isEnabled());
    QTest::mouseClick(snap, Qt::LeftButton);
    const DrawnLine &line = *appState().design.line(ref->index);
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), expected);
    // Each mark's top left corner lies 48 design units left of and above its line end, converted
    // to pixels.
    QCOMPARE(e.selection.lineMark(0)->geometry().topLeft(), e.pixel(expected.p1() - QPointF(48, 48)));
    QCOMPARE(e.selection.lineMark(1)->geometry().topLeft(), e.pixel(expected.p2() - QPointF(48, 48)));
    // The label is fitted around the new ends: a nearly flat line gets a band 192 high.
    const DesignObject &label = *appState().design.object(*ref);
    if (expected.dy() == 0)
        QCOMPARE(QRectF(label.left, label.top, label.width, label.height),
                 QRectF(expected.x1(), expected.y1() - 96, expected.dx(), 192));
    else
        QCOMPARE(QRectF(label.left, label.top, label.width, label.height).normalized(),
                 QRectF(expected.p1(), expected.p2()).normalized());
    QCOMPARE(appState().modified, 1);
    QTRY_COMPARE(QApplication::focusWidget(), e.utility());
}

// Each end steps from its own position, so a move can change the line's length: Shift+Left on 360
// takes 305 to 0 and 900 to 360, and 595 units become 360.
void TestKeysAndLocking::arrowsMoveBothEndsOfALine()
{
    Editor e;
    e.editor->action("mnuLine")->trigger();
    const auto ref = e.selection.selectedObject();
    QVERIFY(ref);
    QVERIFY(e.editor->edits().reshapeLine(*ref, QPointF(305, 500), QPointF(900, 500)));
    appState().gridSize = 360;
    e.focus(e.utility());
    appState().modified = 0;
    QTest::keyClick(e.utility(), Qt::Key_Down);
    const DrawnLine &line = *appState().design.line(ref->index);
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(305, 504, 900, 504));
    const DesignObject &label = *appState().design.object(*ref);
    // The band reaches 96 above and below the line, so at 504 its top is 408.
    QCOMPARE(QRectF(label.left, label.top, label.width, label.height), QRectF(305, 408, 595, 192));
    QCOMPARE(e.selection.lineMark(0)->geometry().topLeft(), e.pixel(QPointF(305 - 48, 504 - 48)));
    QCOMPARE(e.selection.lineMark(1)->geometry().topLeft(), e.pixel(QPointF(900 - 48, 504 - 48)));
    QCOMPARE(appState().modified, 1);
    QTest::keyClick(e.utility(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(0, 504, 360, 504));
}

void TestKeysAndLocking::lockedMenuTogglesTheSelectedObject()
{
    Editor e;
    // Nothing selected: the item is greyed and the check mark does not change.
    e.openTools();
    QVERIFY(!e.locked()->isEnabled());
    // QAction::trigger() does nothing on a disabled action, so the item is enabled by hand to
    // reach the command with nothing selected.
    e.locked()->setEnabled(true);
    e.locked()->trigger();
    QVERIFY(!e.locked()->isChecked());
    e.click(kText);
    e.openTools();
    QVERIFY(e.locked()->isEnabled());
    QVERIFY(!e.locked()->isChecked());
    appState().modified = 0;
    e.locked()->trigger();
    // A dragMode of 0 means locked and 1 means free to drag.
    QCOMPARE(appState().design.text(1)->dragMode, 0);
    QVERIFY(e.locked()->isChecked());
    QCOMPARE(appState().modified, 1);
    // Locked objects are still nudged.
    e.focus(e.utility());
    QTest::keyClick(e.utility(), Qt::Key_Right);
    QCOMPARE(e.corner(1), QPointF(312, 700));
    // The other object's own state shows when the menu opens, not the last action.
    e.click(kOther);
    e.openTools();
    QVERIFY(!e.locked()->isChecked());
    e.locked()->trigger();
    QCOMPARE(appState().design.text(2)->dragMode, 0);
    e.openTools();
    e.locked()->trigger();
    QCOMPARE(appState().design.text(2)->dragMode, 1);
    QCOMPARE(appState().design.text(1)->dragMode, 0);
}

void TestKeysAndLocking::pressingALockedObjectAsksToUnlock()
{
    Editor e;
    e.click(kText);
    e.openTools();
    e.locked()->trigger();
    // Moves the selection away, so that the press on the locked text would show if it selected
    // that text in spite of the answer No.
    e.click(kOther);
    QCOMPARE(e.editor->selection().selectedObject(), kOther);
    e.prompts.answers = {PromptAnswer::No};
    e.click(kText);
    QCOMPARE(e.prompts.shown.size(), 1);
    const test::PromptRecord asked = e.prompts.shown.at(0);
    QCOMPARE(asked.text, QStringLiteral("This object is locked.  Press Yes to unlock."));
    QCOMPARE(asked.title, QStringLiteral("Locked"));
    QCOMPARE(asked.icon, PromptIcon::Question);
    QCOMPARE(asked.buttons, PromptButtons::YesNo);
    QCOMPARE(appState().design.text(1)->dragMode, 0);
    QCOMPARE(e.editor->selection().selectedObject(), kOther);
    e.prompts.answers = {PromptAnswer::Yes};
    e.click(kText);
    QCOMPARE(appState().design.text(1)->dragMode, 1);
    QVERIFY(!e.locked()->isChecked());
    // Unlocked, a press drags it again.
    e.click(kText);
    QCOMPARE(e.editor->selection().selectedObject(), kText);
    // Still two prompts: the last press met an unlocked object and asked nothing.
    QCOMPARE(e.prompts.shown.size(), 2);
}

QTEST_MAIN(TestKeysAndLocking)
#include "tst_keysandlocking.moc"
