/*
 * Checks how objects are copied out of a design and added to one again. Records go to text with
 * objectsText and come back with objectsOfText, or travel as that text inside mime data. The paste
 * tests take their snapshots straight from stackedObjects: pasteSteps finds a free offset,
 * shiftedObject applies an offset, and addObjects puts the copies into a design through
 * DesignEdits under new numbers. Where the numbers run out, spaceShortage has to report it and
 * addObjects must leave the design as it was.
 */
#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectClipboard.h"
#include "model/DesignFile.h"

#include "support/EveryKindDesign.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace quillet;

// QSignalSpy keeps signal arguments as QVariant; this registration lets a test read the edit back
// out with value<DesignEdit>().
Q_DECLARE_METATYPE(quillet::DesignEdit)

namespace {

// The design as the editor holds it once the file is open.
FormDesign everyKind(const test::TempFolder &folder)
{
    FormDesign design;
    SheetFormat sheet;
    readDesignFile(test::writeEveryKind(folder), design, sheet);
    return design;
}

// Joins the two layers, painted objects first and the overlay after them, so that one list covers
// the whole design.
std::vector<ObjectRef> stackOrder(const FormDesign &design)
{
    std::vector<ObjectRef> refs = design.paintedOrder();
    refs.insert(refs.end(), design.overlayOrder().begin(), design.overlayOrder().end());
    return refs;
}

QList<ObjectRef> allOf(const FormDesign &design)
{
    const std::vector<ObjectRef> refs = stackOrder(design);
    return QList<ObjectRef>(refs.begin(), refs.end());
}

// Works on its own copy and blanks the position, so that snapshots from different stackings can be
// compared by their records alone.
ObjectSnapshot withoutPlace(ObjectSnapshot s)
{
    s.stackPosition = -1;
    return s;
}

} // namespace

// Slots ending in _data fill the rows for the slot they are named after. Every test makes its own
// folder and designs, so none depends on another having run.
class TestObjectClipboard : public QObject {
    Q_OBJECT
private slots:
    void recordsComeBackWholeInTheirStackingOrder();
    void onlyTheGivenObjectsAreCopied();
    void onlyThePrivateTypeCarriesObjects();
    void picturesTravelByTheirFullPath_data();
    void picturesTravelByTheirFullPath();
    void pasteStepsPastTheCopiesAlreadyThere();
    void shiftingMovesEveryPartOfAnObject();
    void aShortSpaceAddsNothingAndSaysWhy_data();
    void aShortSpaceAddsNothingAndSaysWhy();
    void addedObjectsTakeNewNumbersInFront();
};

void TestObjectClipboard::recordsComeBackWholeInTheirStackingOrder()
{
    test::TempFolder folder;
    FormDesign design = everyKind(folder);
    // A stacking that differs from the index order in both layers.
    design.placeInStack(test::kText, 1000);
    design.placeInStack(test::kSquare, 0);
    design.createRotated(2);
    design.setRotatedCount(2);
    design.placeInStack({IndexSpace::Rotated, 2}, 0);
    // A line break inside a caption has to survive the trip through text.
    design.rotated(2)->caption = QStringLiteral("two\r\nlines");

    const std::vector<ObjectSnapshot> objects = objectsOfText(objectsText(design, allOf(design), QString()));
    QCOMPARE(objects.size(), stackOrder(design).size());
    // Stacking decides only between objects of one kind (the page prints kind by kind).
    for (const IndexSpace space : {IndexSpace::Label, IndexSpace::Rotated, IndexSpace::Graphics}) {
        std::vector<ObjectRef> order, expected;
        for (const ObjectSnapshot &object : objects)
            if (object.ref.space == space) {
                order.push_back(object.ref);
                QCOMPARE(withoutPlace(object), withoutPlace(takeSnapshot(design, object.ref)));
            }
        for (const ObjectRef &ref : stackOrder(design))
            if (ref.space == space)
                expected.push_back(ref);
        QCOMPARE(order, expected);
    }
}

void TestObjectClipboard::onlyTheGivenObjectsAreCopied()
{
    test::TempFolder folder;
    const FormDesign design = everyKind(folder);
    const std::vector<ObjectSnapshot> objects =
        objectsOfText(objectsText(design, {test::kImage, test::kLine, test::kRotated}, QString()));
    std::vector<ObjectRef> refs;
    for (const ObjectSnapshot &object : objects)
        refs.push_back(object.ref);
    // Asked for as image, line, rotated text, they come back as line, image, rotated text: the
    // order of the request is not kept.
    QCOMPARE(refs, (std::vector<ObjectRef>{test::kLine, test::kImage, test::kRotated}));
    QVERIFY(objects.front().line);
    QVERIFY(objectsOfText(QStringLiteral("Hello")).empty());
}

void TestObjectClipboard::onlyThePrivateTypeCarriesObjects()
{
    test::TempFolder folder;
    const FormDesign design = everyKind(folder);
    const QString text = objectsText(design, {test::kText}, QString());
    std::unique_ptr<QMimeData> data(objectsMimeData(text));
    QVERIFY(objectsInMimeData(data.get()));
    QCOMPARE(*objectsInMimeData(data.get()), text);
    QCOMPARE(data->text(), text);
    // A design file's text copied from a text editor is text, not objects.
    QMimeData plain;
    plain.setText(text);
    QVERIFY(!objectsInMimeData(&plain));
}

void TestObjectClipboard::picturesTravelByTheirFullPath_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("travels"); // "%1": the design's folder
    QTest::newRow("beside the design") << "logo.png" << "%1/logo.png";
    QTest::newRow("in a folder beside it") << "art/logo.png" << "%1/art/logo.png";
    QTest::newRow("already in full") << "%1/logo.png" << "%1/logo.png";
    // With no such file beside the design the name travels as written, and so does the placeholder
    // in the next row.
    QTest::newRow("a file that is gone") << "gone.png" << "gone.png";
    QTest::newRow("an import placeholder") << "*Import*[2]" << "*Import*[2]";
}

void TestObjectClipboard::picturesTravelByTheirFullPath()
{
    QFETCH(QString, picture);
    QFETCH(QString, travels);
    test::TempFolder folder;
    QDir(folder.folder()).mkdir(QStringLiteral("art"));
    folder.write(QStringLiteral("logo.png"), "png");
    folder.write(QStringLiteral("art/logo.png"), "png");
    FormDesign design;
    design.createGraphics(1);
    design.setGraphicsCount(1);
    design.graphics(1)->picture = QString(picture).replace(QStringLiteral("%1"), folder.folder());
    // No card.frm is written; its path only tells which folder relative names start from.
    const std::vector<ObjectSnapshot> objects =
        objectsOfText(objectsText(design, {test::kImage}, folder.path(QStringLiteral("card.frm"))));
    QCOMPARE(objects.size(), size_t(1));
    QCOMPARE(objects.front().graphics->picture, travels.replace(QStringLiteral("%1"), folder.folder()));
}

void TestObjectClipboard::pasteStepsPastTheCopiesAlreadyThere()
{
    test::TempFolder folder;
    FormDesign design = everyKind(folder);
    const std::vector<ObjectSnapshot> copied = stackedObjects(design, {test::kText, test::kLine});
    // The originals themselves take up step 0, so the first free place is one step away.
    QCOMPARE(pasteSteps(design, copied, 360), 1);

    // Copies at one step: the next paste goes two steps.
    for (const ObjectSnapshot &object : copied) {
        const ObjectSnapshot moved = shiftedObject(object, 360, 360);
        ObjectSnapshot placed = moved;
        // The copy goes in as a new object: the counter rises by one, and the ref and the label
        // record both get that number, so it does not share the original's.
        placed.ref.index = design.objectCount() + 1;
        design.setObjectCount(placed.ref.index);
        placed.label->objectIndex = placed.ref.index;
        restoreSnapshot(design, placed);
    }
    // Originals at step 0 and copies at step 1 make 2 the first free one. With a step of 180 the
    // copies lie at the second step, so the first is still free.
    QCOMPARE(pasteSteps(design, copied, 360), 2);
    // The grid step counts, not where the copies happen to be.
    QCOMPARE(pasteSteps(design, copied, 180), 1);

    // Twins only: one object with another caption, or a design without the line, is free.
    std::vector<ObjectSnapshot> changed = copied;
    changed.front().label->caption = QStringLiteral("Other");
    // A step counts as taken only when every copied object has its twin there. One changed caption
    // is enough to free step 0, and so is the missing line below.
    QCOMPARE(pasteSteps(design, changed, 360), 0);
    FormDesign other = everyKind(folder);
    other.remove(test::kLine);
    QCOMPARE(pasteSteps(other, copied, 360), 0);
}

void TestObjectClipboard::shiftingMovesEveryPartOfAnObject()
{
    test::TempFolder folder;
    const FormDesign design = everyKind(folder);
    // Before the shift the line runs from (300, 2100) to (1380, 2100) with its label at (300,
    // 2000). Both have to move by the same amount, or the drawing and its label come apart.
    const ObjectSnapshot line = shiftedObject(takeSnapshot(design, test::kLine), 100, -50);
    QCOMPARE(QLineF(line.line->x1, line.line->y1, line.line->x2, line.line->y2), QLineF(400, 2050, 1480, 2050));
    QCOMPARE(QPointF(line.label->left, line.label->top), QPointF(400, 1950));
    const ObjectSnapshot square = shiftedObject(takeSnapshot(design, test::kSquare), 100, -50);
    QCOMPARE(QPointF(square.shape->left, square.shape->top), QPointF(3700, 250));
    QCOMPARE(QPointF(square.label->left, square.label->top), QPointF(3700, 250));
}

void TestObjectClipboard::aShortSpaceAddsNothingAndSaysWhy_data()
{
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("message");
    QTest::newRow("labels, none left")
        << int(IndexSpace::Label) << 32767
        << "Texts, bar codes, lines and shapes are numbered 1 to 32767, and this design has already given out "
           "number 32767, so no number is left for a new one. No object was added.";
    QTest::newRow("images, one left for two")
        << int(IndexSpace::Graphics) << 32766
        << "Images are numbered 1 to 32767, and this design has only 1 of those numbers left, but 2 are needed. "
           "No object was added.";
    QTest::newRow("rotated texts, none left")
        << int(IndexSpace::Rotated) << 32767
        << "Rotated texts are numbered 1 to 32767, and this design has already given out number 32767, so no "
           "number is left for a new one. No object was added.";
}

void TestObjectClipboard::aShortSpaceAddsNothingAndSaysWhy()
{
    QFETCH(int, space);
    QFETCH(int, counter);
    QFETCH(QString, message);
    test::TempFolder folder;
    const FormDesign source = everyKind(folder);
    FormDesign copyOfImage = source;
    // A second image, so that a counter of 32766 leaves one number, 32767, where two are needed.
    copyOfImage.createGraphics(2);
    const std::vector<ObjectSnapshot> copied = stackedObjects(
        copyOfImage, {test::kText, test::kRotated, test::kImage, ObjectRef{IndexSpace::Graphics, 2}});

    AppState state;
    DesignEdits edits(state);
    // One object is already there, so that the comparison of text numbers at the end is not
    // between two empty lists.
    state.design.createText(1);
    state.design.setObjectCount(1);
    // Only the row's own space is filled up; the other two have room. The checks below therefore
    // show that one short space holds back the whole addition, even the objects that would have
    // fitted.
    switch (IndexSpace(space)) {
    case IndexSpace::Label: state.design.setObjectCount(counter); break;
    case IndexSpace::Rotated: state.design.setRotatedCount(counter); break;
    case IndexSpace::Graphics: state.design.setGraphicsCount(counter); break;
    }
    const FormDesign before = state.design;
    const std::optional<SpaceShortage> shortage = spaceShortage(state.design, copied);
    QVERIFY(shortage);
    QCOMPARE(shortageMessage(*shortage), message);
    QSignalSpy edited(&edits, &DesignEdits::edited);
    QVERIFY(addObjects(edits, copied).empty());
    QCOMPARE(edited.count(), 0);
    QCOMPARE(state.design.textIndexes(), before.textIndexes());
    QCOMPARE(state.design.graphicsIndexes(), before.graphicsIndexes());
    QCOMPARE(state.modified, 0);
}

void TestObjectClipboard::addedObjectsTakeNewNumbersInFront()
{
    test::TempFolder folder;
    const FormDesign source = everyKind(folder);
    // Given out of order on purpose: stackedObjects sorts them by stacking, and addObjects keeps
    // that order, so copied[i] and added[i] are the same object in the loop at the end.
    const std::vector<ObjectSnapshot> copied =
        stackedObjects(source, {test::kImage, test::kSquare, test::kText, test::kRotated});

    AppState state;
    DesignEdits edits(state);
    // Loading the same design makes its numbers taken, so the new ones have to start after them: 9
    // for labels, 2 for images and for rotated texts.
    readDesignFile(test::writeEveryKind(folder), state.design, state.sheetFormat);
    QSignalSpy edited(&edits, &DesignEdits::edited);
    const std::vector<ObjectRef> added = addObjects(edits, copied);
    // In the source's stacking order: the text before the square, the image before the
    // rotated text.
    const std::vector<ObjectRef> expected{{IndexSpace::Label, 9}, {IndexSpace::Label, 10},
                                          {IndexSpace::Graphics, 2}, {IndexSpace::Rotated, 2}};
    QCOMPARE(added, expected);
    // One signal for each of the four objects, while modified still reads 1 afterwards.
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.at(0).at(0).value<DesignEdit>().kind, DesignEdit::Kind::Create);
    QCOMPARE(state.modified, 1);
    // In front of their layers, keeping their order.
    const std::vector<ObjectRef> &painted = state.design.paintedOrder();
    QCOMPARE(std::vector<ObjectRef>(painted.end() - 2, painted.end()), (std::vector<ObjectRef>{added[0], added[1]}));
    QCOMPARE(state.design.overlayOrder().back(), added[3]);
    for (size_t i = 0; i < added.size(); ++i) {
        ObjectSnapshot now = takeSnapshot(state.design, added[i]);
        QCOMPARE(state.design.object(added[i])->objectIndex, added[i].index);
        // The source's ref and numbers are written back into the snapshot, so that any difference
        // left is a change to the record itself. The stack position is left out, since the new
        // objects lie in front.
        now.ref = copied[i].ref;
        // The records are the copies' but for the number.
        if (now.label)
            now.label->objectIndex = copied[i].ref.index;
        if (now.rotated)
            now.rotated->objectIndex = copied[i].ref.index;
        if (now.graphics)
            now.graphics->objectIndex = copied[i].ref.index;
        QCOMPARE(withoutPlace(now), withoutPlace(copied[i]));
    }
}

QTEST_MAIN(TestObjectClipboard)
#include "tst_objectclipboard.moc"
