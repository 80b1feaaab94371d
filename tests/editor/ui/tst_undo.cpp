/*
 * Checks undo and redo in the design editor by driving its window with mouse, key and menu events
 * and comparing the bytes the design would save as. A table of changes feeds one data-driven test,
 * which saves, makes the change, undoes it and redoes it. Further tests cover the merging of
 * nudges, the text field's own undo, the modified flag and the step limit. They share the global
 * appState(), which init() resets before a Window is built on it. Keyboard focus decides whether
 * undo means the design's history or a text field's, so the tests move the focus before they read
 * the menu or press keys.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/DesignHistory.h"
#include "formats/FormatTemplateFile.h"
#include "formats/StandardFormats.h"
#include "formats/ui/FormatControlWindow.h"

#include "../../support/EveryKindWindow.h"
#include "../../support/TempFolder.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace quillet;
using namespace quillet::test;

namespace {

struct Window : EveryKindWindow {

    // The bytes File > Save would write now.
    QByteArray bytes() const
    {
        // Written to a file of its own, so that looking at the bytes leaves the opened design file
        // and the modified flag alone.
        const QString probe = folder.path("probe.frm");
        // A non-empty result means the write failed. The empty array returned then makes a change
        // look like no change, which the after != before check reports.
        if (!writeDesignFile(probe, appState().design, appState().sheetFormat).isEmpty())
            return {};
        QFile read(probe);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
    QMenu *menu(const char *name) const
    {
        for (QMenu *menu : editor->menus())
            if (menu->objectName() == QLatin1String(name))
                return menu;
        // Callers use the result unchecked, so the name has to be one of the editor's menus.
        return nullptr;
    }
    // The Edit menu's first two items as it opens.
    QStringList undoItems() const
    {
        // Emitted by hand because the menu is never opened here; the items are then read as the
        // user would find them at this moment.
        emit menu("mnuEdit")->aboutToShow();
        QStringList texts;
        // The "(off) " prefix puts enabled state and text into one string, so a single list
        // comparison checks both.
        for (const char *name : {"mnuUndo", "mnuRedo"})
            texts << (item(name)->isEnabled() ? QString() : QStringLiteral("(off) ")) + item(name)->text();
        return texts;
    }
    // Keys as the user types them, into whatever has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }
    // File > Save by its key, under the name the design was opened from.
    void save()
    {
        key(Qt::Key_S, Qt::ControlModifier);
        // QCOMPARE returns from this helper only; the failure is recorded, but the calling test
        // runs on.
        QCOMPARE(appState().modified, 0);
    }
    void drag(QPoint from, QPoint to)
    {
        // Several moves make this a real drag rather than a jump. Multiplying before dividing
        // makes the last one land exactly on the target: an offset of (40, 30) gives (10, 8), (20,
        // 15), (30, 23), (40, 30).
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(surface, from + (to - from) * step / 4);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }
    // Presses a handle or end mark, moves it to a card point and lets it go there.
    void dragMark(QWidget *mark, QPointF toTwips)
    {
        QTest::mousePress(mark, Qt::LeftButton, {}, QPoint(0, 0));
        // Mouse events take positions local to the mark, so the card point goes to a surface pixel
        // and then to the mark's own coordinates. It is worked out once, before the first move.
        const QPoint local = mark->mapFrom(surface, pixel(toTwips));
        QTest::mouseMove(mark, local / 2);
        QTest::mouseMove(mark, local);
        QTest::mouseRelease(mark, Qt::LeftButton, {}, local);
    }
    QPointF corner(const ObjectRef &ref) const
    {
        const DesignObject *object = appState().design.object(ref);
        // A missing object gives (-1, -1), so a comparison with a real position fails instead of
        // crashing.
        return object ? QPointF(object->left, object->top) : QPointF(-1, -1);
    }
};

// One row of the table. The name also becomes the test's row tag, and an empty prepare means that
// the change needs nothing selected or opened first.
struct Change {
    const char *name;
    const char *step; // what the Edit menu's first item says after the change
    std::function<void(Window &)> make;
    std::function<void(Window &)> prepare = {}; // done and saved before the change
};

// Selecting an object is no part of the step; it may change the design too (a plain
// text becomes transparent), so the test saves after it.
std::function<void(Window &)> selecting(ObjectRef ref)
{
    // The reference is captured by value because the function is kept in a static table, long
    // after this call has returned.
    return [ref](Window &w) { w.click(ref); };
}

QString writeTemplate(const TempFolder &folder)
{
    // The sizes and counts have to differ from those of the opened design, or applying the
    // template would leave the saved bytes as they were.
    SheetFormat sheet;
    sheet.labelWidth = 4000;
    sheet.labelHeight = 2000;
    sheet.rowCount = 3;
    sheet.columnCount = 2;
    const QString path = folder.path("narrow.fmt");
    return writeFormatTemplate(path, templateValuesOf(sheet)).isEmpty() ? path : QString();
}

// Every kind of change a user makes to a design, each through the window's own events.
const std::vector<Change> &changes()
{
    // Built once and never altered, so a row number handed out by the _data function means the
    // same change in the test. Rows don't depend on each other, as each one runs in a new Window.
    static const std::vector<Change> table = {
        {"move", "&Undo Move",
         [](Window &w) { w.drag(w.centreOf(kText), w.centreOf(kText) + QPoint(40, 30)); }, selecting(kText)},
        {"resize by a handle", "&Undo Resize",
         [](Window &w) { w.dragMark(w.selection.handle(3), QPointF(4800, 1100)); }, selecting(kSquare)},
        {"line end", "&Undo Move Line End",
         [](Window &w) { w.dragMark(w.selection.lineMark(1), QPointF(2000, 2600)); }, selecting(kLine)},
        {"snap to grid", "&Undo Snap to Grid", [](Window &w) { w.clickButton("Snapbutton4"); }, selecting(kText)},
        {"nudge", "&Undo Nudge",
         [](Window &w) {
             // The arrow key goes to whatever has the focus, so the focus is put here for the key
             // to nudge the object.
             w.focus(w.editor->utility());
             w.key(Qt::Key_Down);
         },
         selecting(kText)},
        {"bold", "&Undo Bold", [](Window &w) { w.clickBox("Fontprop0"); }, selecting(kText)},
        {"typing into a text", "&Undo Text",
         [](Window &w) {
             w.focus(w.find<QPlainTextEdit>("Field0"));
             QTest::keyClicks(QApplication::focusWidget(), "abc");
         },
         selecting(kText)},
        {"fill style", "&Undo Fill Style", [](Window &w) { w.clickListEntry("Fillstylelist", 3); }, selecting(kSquare)},
        {"line width", "&Undo Line Width", [](Window &w) { w.clickListEntry("Linewidthlist", 0); }, selecting(kLine)},
        {"font of rotated text", "&Undo Font",
         [](Window &w) {
             FontChoice font;
             font.name = QStringLiteral("Courier New");
             font.size = 20;
             // The answer is queued before the click, since the click is what asks for a font.
             w.prompts.fonts.push_back(font);
             w.clickButton("Fontbutton2");
         },
         selecting(kRotated)},
        {"lock", "&Undo Lock",
         [](Window &w) {
             emit w.menu("mnuTools")->aboutToShow();
             w.item("mnuLocked")->trigger();
         },
         selecting(kText)},
        {"new text object", "&Undo New Text Object", [](Window &w) { w.clickButton("Txt_button"); }},
        {"new line", "&Undo New Line", [](Window &w) { w.clickButton("Line_button"); }},
        {"new rectangle", "&Undo New Rectangle", [](Window &w) { w.clickButton("Rect_button"); }},
        {"new rotated text", "&Undo New Rotated Text", [](Window &w) { w.clickButton("Rotate_Button"); }},
        {"remove", "&Undo Remove Object",
         [](Window &w) {
             w.focus(w.editor->utility());
             w.key(Qt::Key_Delete); // the question is answered OK
         },
         selecting(kCircle)},
        {"standard format", "&Undo Standard Format",
         [](Window &w) { w.item(standardFormats().at(0).menuName)->trigger(); }},
        {"Format Control OK", "&Undo Custom Layout",
         [](Window &) {
             // prepare opened this window through mnuCustomize, and it stays open across the save,
             // so it is looked up again here.
             FormatControlWindow *window = FormatControlWindow::instance();
             QVERIFY(window);
             auto *width = window->findChild<QLineEdit *>(QStringLiteral("Field2"));
             // Selecting the old width first makes the typed 2.5 replace it rather than add to it.
             width->selectAll();
             QTest::keyClicks(width, "2.5");
             QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
         },
         [](Window &w) { w.item("mnuCustomize")->trigger(); }},
        {"private format", "&Undo Private Format",
         [](Window &w) {
             // The template is written and its path queued before the menu item asks for a file.
             w.prompts.files.push_back(writeTemplate(w.folder));
             w.item("mnuPrivateFormats")->trigger();
         }},
    };
    return table;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each test and each data row, so no design, format or modified flag carries
        // over. It has to come before the test builds its Window.
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void everyChangeUndoesAndRedoesToTheSameFile_data();
    void everyChangeUndoesAndRedoesToTheSameFile();
    void aDragAndARunOfNudgesAreOneStepEach();
    void undoInATextFieldActsOnTheField();
    void modifiedFollowsTheSavedState();
    void manyStepsUndoBackToTheStart();
};

void TestUndo::everyChangeUndoesAndRedoesToTheSameFile_data()
{
    // Only the row number travels through the test data; the functions stay in the table.
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(changes().size()); ++row)
        QTest::newRow(changes()[row].name) << row;
}

void TestUndo::everyChangeUndoesAndRedoesToTheSameFile()
{
    QFETCH(int, row);
    const Change &change = changes()[row];
    Window w;
    QCOMPARE(w.undoItems(), (QStringList{"(off) &Undo", "(off) &Redo"}));
    if (change.prepare)
        change.prepare(w);
    // Saving after prepare makes this the state that undo must come back to, with modified at 0,
    // even if selecting altered the design.
    w.save();
    const QByteArray before = w.bytes();
    const QString caption = w.editor->windowTitle();
    // Each change, its undo and its redo repaint what they changed: nothing of the card
    // is left as it was drawn before.
    QVERIFY(w.keptPictureIsCurrent());

    change.make(w);
    QVERIFY(w.keptPictureIsCurrent());
    const QByteArray after = w.bytes();
    const QString changedCaption = w.editor->windowTitle();
    QVERIFY(after != before);
    QCOMPARE(appState().modified, 1);
    // With the focus in a text field the Edit menu offers that field's undo, so the focus leaves
    // it before the design's step is read.
    w.focus(w.editor->utility());
    QCOMPARE(w.undoItems(), (QStringList{QString::fromLatin1(change.step), "(off) &Redo"}));

    w.undoKey();
    QVERIFY(w.keptPictureIsCurrent());
    QCOMPARE(w.bytes(), before);
    QCOMPARE(w.editor->windowTitle(), caption);
    // Undo has arrived at the saved state again, so the design counts as unmodified without
    // another save.
    QCOMPARE(appState().modified, 0);
    // The redo item names the same step: "&Undo Move" becomes "&Redo Move".
    const QString redo = QString::fromLatin1(change.step).replace("&Undo", "&Redo");
    QCOMPARE(w.undoItems().last(), redo);

    w.key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(w.keptPictureIsCurrent());
    QCOMPARE(w.bytes(), after);
    QCOMPARE(w.editor->windowTitle(), changedCaption);
    QCOMPARE(appState().modified, 1);
    // Ctrl+Shift+Z redoes too, after another undo.
    w.undoKey();
    w.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.bytes(), after);
}

void TestUndo::aDragAndARunOfNudgesAreOneStepEach()
{
    Window w;
    const QPointF start = w.corner(kSquare);
    w.drag(w.centreOf(kSquare), w.centreOf(kSquare) + QPoint(-60, 20));
    const QPointF dropped = w.corner(kSquare);
    QVERIFY(dropped != start);
    w.focus(w.editor->utility());
    // The run changes direction on purpose: right, right, down, right still merge into one step,
    // which with the drag makes two.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})
        w.key(key);
    QVERIFY(w.corner(kSquare) != dropped);
    QCOMPARE(w.editor->history().stack().count(), 2);

    w.undoKey();
    QCOMPARE(w.corner(kSquare), dropped);
    w.undoKey();
    QCOMPARE(w.corner(kSquare), start);

    // Nudges of another object start a step of their own.
    w.key(Qt::Key_Y, Qt::ControlModifier);
    // Only the drag is redone at this point, so the next nudge discards the undone run. The final
    // three steps are the drag, the circle's nudge and the square's nudge.
    w.click(kCircle);
    w.focus(w.editor->utility());
    w.key(Qt::Key_Right);
    w.click(kSquare);
    w.focus(w.editor->utility());
    w.key(Qt::Key_Left);
    QCOMPARE(w.editor->history().stack().count(), 3);
}

void TestUndo::undoInATextFieldActsOnTheField()
{
    Window w;
    w.click(kText);
    w.clickBox("Fontprop0"); // the design's last step: Bold off
    QVERIFY(!appState().design.text(1)->fontBold);
    auto *field = w.find<QPlainTextEdit>("Field0");
    w.focus(field);
    QTest::keyClicks(field, "xy");
    // The typed letters land in front of the old text, as the caret stands at its start.
    QCOMPARE(appState().design.text(1)->caption, QStringLiteral("xyHello"));
    QCOMPARE(w.undoItems(), (QStringList{"&Undo", "(off) &Redo"}));

    w.item("mnuUndo")->trigger();
    QCOMPARE(appState().design.text(1)->caption, QStringLiteral("Hello"));
    QVERIFY(!appState().design.text(1)->fontBold);
    // Undo is off although the Bold step is still in the design's history, because the focus is in
    // the field and its own undo is used up.
    QCOMPARE(w.undoItems(), (QStringList{"(off) &Undo", "&Redo"}));
    w.item("mnuRedo")->trigger();
    QCOMPARE(appState().design.text(1)->caption, QStringLiteral("xyHello"));
    // The key does what the item does.
    w.undoKey();
    QCOMPARE(appState().design.text(1)->caption, QStringLiteral("Hello"));
    QVERIFY(!appState().design.text(1)->fontBold);

    // Typed and taken back: no step is left of it; the design's undo is the Bold again.
    w.focus(w.editor->utility());
    QCOMPARE(w.undoItems(), (QStringList{"&Undo Bold", "(off) &Redo"}));
    w.undoKey();
    QVERIFY(appState().design.text(1)->fontBold);
}

void TestUndo::modifiedFollowsTheSavedState()
{
    Window w;
    w.drag(w.centreOf(kText), w.centreOf(kText) + QPoint(40, 0));
    w.focus(w.editor->utility());
    w.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(appState().modified, 0);
    QVERIFY(w.prompts.shown.isEmpty());
    // Saving keeps the history.
    QCOMPARE(w.undoItems().first(), QStringLiteral("&Undo Move"));
    // Undoing past the save point moves away from what is on disk, so modified goes to 1; redoing
    // returns to it.
    w.undoKey();
    QCOMPARE(appState().modified, 1);
    w.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(appState().modified, 0);
    // Leaves the design off its saved state, so that New/Clear has something to ask about.
    w.undoKey();
    // New/Clear asks about the unsaved change, then leaves nothing to undo or redo.
    w.prompts.answers.push_back(PromptAnswer::Ok);
    w.item("filenew")->trigger();
    QCOMPARE(appState().modified, 0);
    QCOMPARE(w.undoItems(), (QStringList{"(off) &Undo", "(off) &Redo"}));
    w.clickButton("Txt_button");
    QCOMPARE(appState().modified, 1);
    w.focus(w.editor->utility());
    w.undoKey();
    // The cleared design is the new unmodified state, and undoing the one added text leads back to
    // it.
    QCOMPARE(appState().modified, 0);
    QVERIFY(appState().design.isEmpty());
    // Opening a design leaves nothing to undo either.
    QVERIFY(w.editor->openDesignFile(w.file));
    QCOMPARE(w.undoItems(), (QStringList{"(off) &Undo", "(off) &Redo"}));
}

// Thousands of steps, each holding only the one object it moved, all undo in order.
void TestUndo::manyStepsUndoBackToTheStart()
{
    Window w;
    const QByteArray start = w.bytes();
    DesignEdits &edits = w.editor->edits();
    constexpr int kSteps = 5000;
    const ObjectRef refs[] = {kText, kSquare, kRotated, kImage};
    for (int i = 0; i < kSteps; ++i) {
        const ObjectRef &ref = refs[i % 4];
        // Each step starts from the object's current corner. With four objects taking turns, each
        // moves 1250 times, by (1250, 2500) in all.
        edits.moveObject(ref, w.corner(ref) + QPointF(1, 2));
    }
    QCOMPARE(w.editor->history().stack().count(), kSteps);
    for (int i = 0; i < kSteps; ++i)
        w.editor->history().undo();
    // Equal bytes show that each of the four objects is back at its first position.
    QCOMPARE(w.bytes(), start);
    QCOMPARE(appState().modified, 0);
    // Past the limit the oldest steps go, and with them the saved state.
    for (int i = 0; i < DesignHistory::kStepLimit + 10; ++i)
        edits.moveObject(kText, w.corner(kText) + QPointF(1, 0));
    QCOMPARE(w.editor->history().stack().count(), DesignHistory::kStepLimit);
    while (w.editor->history().canUndo())
        w.editor->history().undo();
    // Ten steps more than the limit were made, so the ten oldest are gone. Their 1 twip each can't
    // be undone, which leaves the text at 310 instead of 300.
    QCOMPARE(w.corner(kText), QPointF(310, 300));
    // The saved state lay before the dropped steps, so undoing all that is left can't reach it and
    // the design stays modified.
    QCOMPARE(appState().modified, 1);
}

// Creates the application object, which init() and the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"

