#include "app/Startup.h"
#include "editor/ui/RemoveObjectCommand.h"
#include "model/DesignFile.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"

#include <QMenu>
#include <QtTest>

using namespace quillet;
using quillet::test::EditorWindow;

namespace {

TextObject &addLabel(FormDesign &design, int index, const QString &tag, const QString &caption, QRectF box)
{
    design.createText(index);
    TextObject &label = *design.text(index);
    label.tag = tag;
    label.caption = caption;
    label.left = box.left();
    label.top = box.top();
    label.width = box.width();
    label.height = box.height();
    label.dragMode = 1;
    return label;
}

// A card with one object of each kind that Remove Object tells apart, side by side.
QString writeKinds(const test::TempFolder &folder)
{
    FormDesign design;
    addLabel(design, 1, "text", "Hello", {300, 300, 1000, 300});
    addLabel(design, 2, "text", "Text Placeholder", {300, 800, 1000, 300});
    addLabel(design, 3, "barcode", "12345", {300, 1300, 2000, 400});
    addLabel(design, 4, "postnet", "12345", {300, 1900, 2000, 240});
    addLabel(design, 5, "square", "", {2600, 300, 600, 600});
    design.createShape(5);
    design.shape(5)->shape = 0;
    addLabel(design, 6, "circle", "", {2600, 1100, 600, 600});
    design.createShape(6);
    addLabel(design, 7, "line", "", {300, 2400, 1000, 200});
    design.createLine(7);
    *design.line(7) = DrawnLine{1, 0, 1, 300, 2500, 1300, 2500};
    addLabel(design, 8, "hline", "", {1500, 2400, 1000, 96});
    design.createLine(8);
    *design.line(8) = DrawnLine{1, 0, 1, 1500, 2448, 2500, 2448};
    design.setObjectCount(8);
    design.createRotated(1);
    RotatedTextObject &rotated = *design.rotated(1);
    rotated.tag = "rotate";
    rotated.caption = " Up ";
    rotated.angle = 90;
    rotated.left = 3600;
    rotated.top = 300;
    rotated.width = 375;
    rotated.height = 900;
    rotated.dragMode = 1;
    design.setRotatedCount(1);
    design.createGraphics(1);
    GraphicsObject &image = *design.graphics(1);
    image.picture = image.tag = "logo.png";
    image.left = 4200;
    image.top = 1500;
    image.dragMode = 1;
    design.setGraphicsCount(1);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path("kinds.frm");
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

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
    e.editor->action("mnuRemove")->trigger();
}

} // namespace

class TestRemoveObject : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void removeAsksByKind_data()
    {
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("confirm");
        const struct {
            int space, index;
            const char *name, *question;
        } kinds[] = {
            {0, 1, "text", "Are you sure you want to delete this text object (Hello)?"},
            {0, 2, "placeholder text", "Are you sure you want to delete this text object (empty)?"},
            {0, 3, "bar code", "Are you sure you want to delete this bar code object?"},
            {0, 4, "PostNet", "Are you sure you want to delete this Postnet object?"},
            {0, 5, "square", "Are you sure you want to delete this Square/Rectangle object?"},
            {0, 6, "circle", "Are you sure you want to delete this Circle/Oval object?"},
            {0, 7, "line", "Are you sure you want to delete this Line object?"},
            {0, 8, "old straight line", "Are you sure you want to delete this Line object?"},
            {1, 1, "rotated text", "Are you sure you want to delete this Rotatable Text object?"},
            {2, 1, "image", "Are you sure you want to delete this graphics object (logo.png)?"},
        };
        for (const auto &kind : kinds) {
            for (bool confirm : {true, false})
                QTest::newRow(qPrintable(QString::fromLatin1(kind.name) + (confirm ? ", OK" : ", Cancel")))
                    << kind.space << kind.index << QString::fromLatin1(kind.question) << confirm;
        }
    }

    void removeAsksByKind()
    {
        QFETCH(int, space);
        QFETCH(int, index);
        QFETCH(QString, question);
        QFETCH(bool, confirm);
        test::TempFolder folder;
        EditorWindow e;
        QVERIFY(e.editor->openDesignFile(writeKinds(folder)));
        const ObjectRef ref{IndexSpace(space), index};
        e.click(ref);
        QCOMPARE(e.selection.selectedObject(), ref);
        const QStringList panels = e.visiblePanels();
        const bool marked = e.selection.handlesVisible() || !e.selection.lineMark(0)->isHidden();
        QVERIFY(marked);

        // The Objects menu offers Remove while an object is shown selected.
        QMenu *objects = e.editor->menus().at(3);
        emit objects->aboutToShow();
        QVERIFY(e.editor->action("mnuRemove")->isEnabled());

        appState().modified = 0;
        e.prompts.answers.push_back(confirm ? PromptAnswer::Ok : PromptAnswer::Cancel);
        remove(e);
        QCOMPARE(e.prompts.messageTexts(), QStringList{question});
        QCOMPARE(e.prompts.shown.last().icon, PromptIcon::Question);
        QCOMPARE(e.prompts.shown.last().buttons, PromptButtons::OkCancel);
        QCOMPARE(exists(ref), !confirm);
        QCOMPARE(appState().modified, confirm ? 1 : 0);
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
            QVERIFY(!e.editor->menus().at(1)->menuAction()->isEnabled());
            emit objects->aboutToShow();
            QVERIFY(!e.editor->action("mnuRemove")->isEnabled());
            remove(e);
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
        QVERIFY(e.editor->openDesignFile(writeKinds(folder)));
        for (const ObjectRef &ref : {ObjectRef{IndexSpace::Label, 6}, ObjectRef{IndexSpace::Label, 8},
                                     ObjectRef{IndexSpace::Rotated, 1}}) {
            e.click(ref);
            QCOMPARE(e.selection.selectedObject(), ref);
            remove(e);
            QVERIFY2(!exists(ref), qPrintable(e.prompts.messageTexts().join("|")));
        }
        // No outline of the circle is left on the card.
        QVERIFY(!e.surface->objectRect({IndexSpace::Label, 6}));
        e.prompts.files.push_back(folder.path("fewer.frm"));
        e.editor->action("savemenu")->trigger();
        FormDesign read;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(folder.path("fewer.frm"), read, sheet), DesignLoadStatus::Loaded);
        QVERIFY(!read.text(6) && !read.shape(6) && !read.text(8) && !read.line(8) && !read.rotated(1));
        QVERIFY(read.text(5) && read.shape(5) && read.text(7) && read.line(7) && read.graphics(1));

        // A new text takes the next slot, not the freed one.
        e.editor->action("mnuTextObject")->trigger();
        QCOMPARE(e.selection.selectedObject(), (ObjectRef{IndexSpace::Label, 9}));
    }

    void removeWithNothingSelectedAsksNothing()
    {
        test::TempFolder folder;
        EditorWindow e;
        QVERIFY(e.editor->openDesignFile(writeKinds(folder)));
        appState().modified = 0;
        QVERIFY(!e.editor->removeObjectCommand()->run());
        remove(e);
        e.click({IndexSpace::Label, 1});
        e.clickCard(QPointF(4500, 2600));
        appState().modified = 0;
        remove(e);
        // The command itself (also run by the Delete key) asks about no object that is not there.
        QVERIFY(!e.editor->removeObjectCommand()->run());
        QVERIFY(e.prompts.shown.isEmpty());
        QVERIFY(exists({IndexSpace::Label, 1}));
        QCOMPARE(appState().modified, 0);
    }
};

QTEST_MAIN(TestRemoveObject)
#include "tst_removeobject.moc"
