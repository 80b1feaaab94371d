#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/DesignEdits.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "model/DesignFile.h"

#include "../../support/ScriptedPrompts.h"
#include "../../support/TempFolder.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace quillet;

namespace {

const ObjectRef kText{IndexSpace::Label, 1};
const ObjectRef kOther{IndexSpace::Label, 2};

// Two text objects on a business card: one at (305, 700), one far right.
QString writeTwoTexts(const test::TempFolder &folder)
{
    FormDesign design;
    for (int i : {1, 2}) {
        design.createText(i);
        TextObject &label = *design.text(i);
        label.tag = QStringLiteral("text");
        label.caption = i == 1 ? QStringLiteral("Hello") : QStringLiteral("Other");
        label.left = i == 1 ? 305 : 3600;
        label.top = 700;
        label.width = 1200;
        label.height = 300;
        label.dragMode = 1;
        label.backStyle = 1;
    }
    design.setObjectCount(2);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path("two.frm");
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

struct Editor {
    test::ScriptedPrompts prompts;
    test::TempFolder folder;
    MainFrame frame{appState()};
    FormEditor *editor = frame.formEditor();
    DesignSurface *surface = editor->surface();
    int removals = 0;

    Editor()
    {
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        editor->setRemoveCommand([this] { ++removals; });
        QVERIFY(editor->openDesignFile(writeTwoTexts(folder)));
    }

    QPoint centreOf(const ObjectRef &ref) const
    {
        return surface->cardToPixels(surface->objectRect(ref)->center()).toPoint();
    }
    void click(const ObjectRef &ref)
    {
        const QPoint at = centreOf(ref);
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    }
    QPlainTextEdit *field() const { return editor->findChild<QPlainTextEdit *>(QStringLiteral("Field0")); }
    QLineEdit *utility() const { return editor->utility(); }
    QPointF corner(int index) const
    {
        const TextObject &label = *appState().design.text(index);
        return {label.left, label.top};
    }
    void focus(QWidget *widget)
    {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }
    QMenu *toolsMenu() const
    {
        for (QMenu *menu : editor->menus())
            if (menu->objectName() == u"mnuTools")
                return menu;
        return nullptr;
    }
    QAction *locked() const { return editor->action(QStringLiteral("mnuLocked")); }
    void openTools() const { emit toolsMenu()->aboutToShow(); }
};

} // namespace

class TestKeysAndLocking : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void arrowsNudgeTheSelectedObject_data();
    void arrowsNudgeTheSelectedObject();
    void heldArrowNudgesOnceAndInputFieldsKeepTheirKeys();
    void otherKeysLeaveTheDesignUnmodified();
    void deleteRemovesUnlessATextBoxHoldsText();
    void snapButtonSnapsTheSelectedText_data();
    void snapButtonSnapsTheSelectedText();
    void lockedMenuTogglesTheSelectedObject();
    void pressingALockedObjectAsksToUnlock();
};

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
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(e.utility(), &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(e.utility(), &press);
    }
    QTest::keyRelease(e.utility(), Qt::Key_Right);
    QCOMPARE(e.corner(1), QPointF(312, 700));
    e.focus(e.field());
    QTest::keyClick(e.field(), Qt::Key_Left);
    QTest::keyClick(e.field(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(e.corner(1), QPointF(312, 700));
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

void TestKeysAndLocking::lockedMenuTogglesTheSelectedObject()
{
    Editor e;
    // Nothing selected: the item is greyed and the check mark does not change.
    e.openTools();
    QVERIFY(!e.locked()->isEnabled());
    e.locked()->setEnabled(true);
    e.locked()->trigger();
    QVERIFY(!e.locked()->isChecked());
    e.click(kText);
    e.openTools();
    QVERIFY(e.locked()->isEnabled());
    QVERIFY(!e.locked()->isChecked());
    appState().modified = 0;
    e.locked()->trigger();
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
    QCOMPARE(e.prompts.shown.size(), 2);
}

QTEST_MAIN(TestKeysAndLocking)
#include "tst_keysandlocking.moc"
