/*
 * Checks removing the selected object end to end: the question asked, what OK and Cancel leave
 * behind, and what a saved file holds afterwards. Each test opens a design with objects of every
 * kind in a new editor window, selects by clicking the card, and chooses Remove through the
 * Objects menu. Answers and file names are queued in the window's prompts before the action that
 * asks for them. Results are read from the global application state, which init() resets, and from
 * the window's panels and marks.
 */
#include "app/Startup.h"
#include "editor/ui/RemoveObjectCommand.h"
#include "model/DesignFile.h"

#include "support/EditorWindow.h"
#include "support/EveryKindDesign.h"
#include "support/TempFolder.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// The Label numbering is shared by texts, lines and shapes, and a line or shape has a text entry
// under its own number too. An object there counts as gone only when all three lookups are empty:
// for the circle, text 5 and shape 5.
bool exists(const ObjectRef &ref)
{
    const FormDesign &design = appState().design;
    switch (ref.space) {
    case IndexSpace::Label: return design.text(ref.index) || design.line(ref.index) || design.shape(ref.index);
    case IndexSpace::Rotated: return design.rotated(ref.index);
    case IndexSpace::Graphics: return design.graphics(ref.index);
    }
    return false;
}

// Opens the Objects menu, which enables Remove while an object is shown selected, and
// chooses Remove.
void remove(EditorWindow &e)
{
    emit e.editor->menus().at(3)->aboutToShow();
    // Triggering a disabled action does nothing, so with nothing selected this asks no question.
    // The tests therefore also call the command's run() directly, which the menu state cannot hold
    // back.
    e.editor->action("mnuRemove")->trigger();
}

} // namespace

class TestRemoveObject : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each test and each data row. The state is global, so it is replaced first
        // and then initialised; the other way round would wipe what initialising set.
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void removeAsksByKind_data()
    {
        // The reference travels as two plain integers and is put together again in the test. The
        // values streamed into a row must follow the order of these columns.
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("emptied"); // the text box emptied before Remove
        const struct {
            ObjectRef ref;
            const char *name, *question;
            bool emptied;
        } kinds[] = {
            {kText, "text", "Are you sure you want to delete this text object (Hello)?", false},
            {kText, "emptied text", "Are you sure you want to delete this text object (empty)?", true},
            {kBarcode, "bar code", "Are you sure you want to delete this bar code object?", false},
            {kPostnet, "PostNet", "Are you sure you want to delete this Postnet object?", false},
            {kSquare, "square", "Are you sure you want to delete this Square/Rectangle object?", false},
            {kCircle, "circle", "Are you sure you want to delete this Circle/Oval object?", false},
            {kLine, "line", "Are you sure you want to delete this Line object?", false},
            {kOldLine, "old straight line", "Are you sure you want to delete this Line object?", false},
            {kRotated, "rotated text", "Are you sure you want to delete this Rotatable Text object?", false},
            {kImage, "image", "Are you sure you want to delete this graphics object (missing.png)?", false},
        };
        for (const auto &kind : kinds) {
            // Ten kinds, each with OK and with Cancel, make 20 rows, tagged for example "line, OK"
            // and "line, Cancel".
            for (bool confirm : {true, false})
                QTest::newRow(qPrintable(QString::fromLatin1(kind.name) + (confirm ? ", OK" : ", Cancel")))
                    << int(kind.ref.space) << kind.ref.index << QString::fromLatin1(kind.question) << confirm
                    << kind.emptied;
        }
    }

    void removeAsksByKind()
    {
        QFETCH(int, space);
        QFETCH(int, index);
        QFETCH(QString, question);
        QFETCH(bool, confirm);
        QFETCH(bool, emptied);
        test::TempFolder folder;
        EditorWindow e;
        QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
        const ObjectRef ref{IndexSpace(space), index};
        e.click(ref);
        // The field can be cleared only after the click has brought up the text's panel. The
        // object must stay selected though its text is empty.
        if (emptied)
            e.find<QPlainTextEdit>("Field0")->clear();
        QCOMPARE(e.selection.selectedObject(), ref);
        const QStringList panels = e.visiblePanels();
        // Either kind of mark will do: the handles, or the first of the two line marks.
        const bool marked = e.selection.handlesVisible() || !e.selection.lineMark(0)->isHidden();
        QVERIFY(marked);

        // The Objects menu offers Remove while an object is shown selected.
        QMenu *objects = e.editor->menus().at(3);
        emit objects->aboutToShow();
        QVERIFY(e.editor->action("mnuRemove")->isEnabled());

        // Selecting or emptying the object may itself count as a change, so the flag is cleared
        // here and the later check sees only what Remove did.
        appState().modified = 0;
        e.prompts.answers.push_back(confirm ? PromptAnswer::Ok : PromptAnswer::Cancel);
        remove(e);
        QCOMPARE(e.prompts.messageTexts(), QStringList{question});
        QCOMPARE(e.prompts.shown.last().icon, PromptIcon::Question);
        QCOMPARE(e.prompts.shown.last().buttons, PromptButtons::OkCancel);
        QCOMPARE(exists(ref), !confirm);
        QCOMPARE(appState().modified, confirm ? 1 : 0);
        // Cancel keeps the selection except for a graphics object, which ends up unselected though
        // it still exists.
        const bool keepsSelection = !confirm && ref.space != IndexSpace::Graphics;
        if (keepsSelection) {
            QCOMPARE(e.visiblePanels(), panels);
            QCOMPARE(e.selection.selectedObject(), ref);
            QCOMPARE(e.selection.handlesVisible() || !e.selection.lineMark(0)->isHidden(), marked);
        } else {
            // Nothing is left selected on screen, and a second Remove asks nothing.
            QCOMPARE(e.visiblePanels(), QStringList());
            QVERIFY(!e.selection.handlesVisible());
            QVERIFY(e.selection.lineMark(0)->isHidden() && e.selection.lineMark(1)->isHidden());
            // The Edit menu stays open for taking a removal back, and for Select All
            // Objects while the design holds any.
            if (confirm)
                QCOMPARE(e.editor->action("mnuUndo")->text(), QStringLiteral("&Undo Remove Object"));
            QVERIFY(e.editor->menus().at(1)->menuAction()->isEnabled());
            emit objects->aboutToShow();
            QVERIFY(!e.editor->action("mnuRemove")->isEnabled());
            remove(e);
            // Neither the menu nor the command may ask again, so the count of messages stays at
            // the one from the first Remove.
            QVERIFY(!e.editor->removeObjectCommand()->run());
            QCOMPARE(e.prompts.messageTexts().size(), 1);
        }
        // The counters stay: the next object of the kind takes a new slot.
        QCOMPARE(appState().design.objectCount(), 8);
        QCOMPARE(appState().design.rotatedCount(), 1);
        QCOMPARE(appState().design.graphicsCount(), 1);
    }

    void removedObjectsStayRemovedInTheSavedFile()
    {
        test::TempFolder folder;
        EditorWindow e;
        QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
        for (const ObjectRef &ref : {kCircle, kOldLine, kRotated}) {
            e.click(ref);
            QCOMPARE(e.selection.selectedObject(), ref);
            // No answer is queued here, so the removal relies on what the prompts reply when their
            // queue is empty.
            remove(e);
            QVERIFY2(!exists(ref), qPrintable(e.prompts.messageTexts().join("|")));
        }
        // No outline of the circle is left on the card.
        QVERIFY(!e.surface->objectRect(kCircle));
        e.prompts.files.push_back(folder.path("fewer.frm"));
        e.editor->action("savemenu")->trigger();
        FormDesign read;
        SheetFormat sheet;
        // Reading into a separate design makes the checks below depend on the file and not on the
        // design still open in the editor.
        QCOMPARE(readDesignFile(folder.path("fewer.frm"), read, sheet), DesignLoadStatus::Loaded);
        QVERIFY(!read.text(5) && !read.shape(5) && !read.text(7) && !read.line(7) && !read.rotated(1));
        // The neighbours keep their numbers: removing 5 and 7 does not shift 6 down.
        QVERIFY(read.text(4) && read.shape(4) && read.text(6) && read.line(6) && read.graphics(1));

        // A new text takes the next slot, not the freed one.
        e.editor->action("mnuTextObject")->trigger();
        // Eight Label slots were in use, so the new text gets 9 although 5 and 7 are free.
        QCOMPARE(e.selection.selectedObject(), (ObjectRef{IndexSpace::Label, 9}));
    }

    void removeWithNothingSelectedAsksNothing()
    {
        test::TempFolder folder;
        EditorWindow e;
        QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
        appState().modified = 0;
        // First case: nothing has been selected since the design was opened. The second, below,
        // selects a text and then clicks an empty spot on the card.
        QVERIFY(!e.editor->removeObjectCommand()->run());
        remove(e);
        e.click(kText);
        e.clickCard(QPointF(2500, 200));
        appState().modified = 0;
        remove(e);
        // The command itself (also run by the Delete key) asks about no object that is not there.
        QVERIFY(!e.editor->removeObjectCommand()->run());
        // Covers both cases, since the list of prompts is not cleared between them.
        QVERIFY(e.prompts.shown.isEmpty());
        QVERIFY(exists({IndexSpace::Label, 1}));
        QCOMPARE(appState().modified, 0);
    }
};

QTEST_MAIN(TestRemoveObject)
#include "tst_removeobject.moc"
