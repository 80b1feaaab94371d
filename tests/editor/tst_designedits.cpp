/*
 * Drives edits to a form design and checks what each one leaves in the shared AppState: the
 * objects, the modified mark and the edited signal. Each test builds its own AppState with a
 * DesignEdits over it, so nothing carries over from one test to the next. An edit goes in through
 * DesignEdits, and its result is read straight from state.design. Some tests also write fields
 * into state.design by hand to set up a case, which bypasses the signal and the mark.
 */
#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectRemoval.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quillet;

// QSignalSpy records signal arguments as QVariants, so the type has to be known to the meta-type
// system. The macro belongs outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(quillet::DesignEdit)

class TestDesignEdits : public QObject {
    Q_OBJECT
private slots:
    void createTakesTheNextSlotOfItsSpace();
    void fullSpaceCreatesNothing();
    void movingALineMovesBothEnds();
    void movingAShapeMovesItsDrawing();
    void settingAPropertyMarksModifiedOnlyWhenItChanges();
    void labelSizedToItsTextFollowsCaptionAndFont();
    void unsuitableValuesAreRefused();
    void everyEditCarriesTheSlotBeforeAndAfter();
    void aspectRatioOfZeroWidthIsZero();
    void oldStraightLinesFollowTheirLabel();
    void everySymbologyIsRemovedAsABarCode();
};

void TestDesignEdits::createTakesTheNextSlotOfItsSpace()
{
    AppState state;
    DesignEdits edits(state);
    // Slots count from 1 in each space. Text, shape and line share the label space and so take 1,
    // 2 and 3, while rotated text and graphics each start at 1 in their own.
    QCOMPARE(edits.createObject(ObjectKind::Text), (ObjectRef{IndexSpace::Label, 1}));
    QCOMPARE(edits.createObject(ObjectKind::Shape), (ObjectRef{IndexSpace::Label, 2}));
    QCOMPARE(edits.createObject(ObjectKind::Line), (ObjectRef{IndexSpace::Label, 3}));
    QCOMPARE(edits.createObject(ObjectKind::RotatedText), (ObjectRef{IndexSpace::Rotated, 1}));
    QCOMPARE(edits.createObject(ObjectKind::Graphics), (ObjectRef{IndexSpace::Graphics, 1}));
    // A drawing is found under the same number as its label: slot 2 holds a shape and no line,
    // slot 3 the reverse, and the plain text in slot 1 neither.
    QVERIFY(state.design.shape(2) && !state.design.line(2));
    QVERIFY(state.design.line(3) && !state.design.shape(3));
    QVERIFY(!state.design.shape(1) && !state.design.line(1));
    QCOMPARE(state.design.paintedOrder().back(), (ObjectRef{IndexSpace::Label, 3}));
    // Five creations still leave 1 here: modified is a mark, not a count of edits.
    QCOMPARE(state.modified, 1);
}

void TestDesignEdits::fullSpaceCreatesNothing()
{
    AppState state;
    DesignEdits edits(state);
    // Raising the count alone fills the space without making any object, which is why the design
    // still counts as empty below.
    state.design.setObjectCount(FormDesign::kMaxIndex);
    QSignalSpy spy(&edits, &DesignEdits::edited);
    QVERIFY(!edits.createObject(ObjectKind::Text));
    QCOMPARE(state.design.objectCount(), int(FormDesign::kMaxIndex));
    QVERIFY(state.design.isEmpty());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(state.modified, 0);
}

void TestDesignEdits::movingALineMovesBothEnds()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Line);
    TextObject &label = *state.design.text(ref.index);
    label.tag = QStringLiteral("line");
    label.left = 200.4; // the ends move by the distance from the rounded old corner
    label.top = 100;
    // Both references are taken before the move and read after it, so the test relies on
    // moveObject changing the label and the line in place.
    DrawnLine &line = *state.design.line(ref.index);
    line = DrawnLine{1, 0, 1, 200, 200, 1280, 260};
    QVERIFY(edits.moveObject(ref, QPointF(1640, 50)));
    // The old left of 200.4 rounds to 200, so the ends move by 1640 - 200 = 1440 across and 50 -
    // 100 = -50 down: x 200 and 1280 become 1640 and 2720, y 200 and 260 become 150 and 210. An
    // unrounded distance would put x1 at 1639.6.
    QCOMPARE(label.left, 1640.0);
    QCOMPARE(label.top, 50.0);
    QCOMPARE(line.x1, 1640.0);
    QCOMPARE(line.y1, 150.0);
    QCOMPARE(line.x2, 2720.0);
    QCOMPARE(line.y2, 210.0);
}

void TestDesignEdits::movingAShapeMovesItsDrawing()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Shape);
    state.design.text(ref.index)->tag = QStringLiteral("circle");
    state.design.text(ref.index)->width = 900;
    state.design.text(ref.index)->height = 450;
    edits.moveObject(ref, QPointF(-30, 4000)); // drops are not bounded to the card
    const DrawnShape &shape = *state.design.shape(ref.index);
    // The size 900 by 450 was written to the label only, so the move must bring the drawing to the
    // label's whole rectangle, not just shift its corner.
    QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), QRectF(-30, 4000, 900, 450));
    QVERIFY(edits.resizeObject(ref, QRectF(10, 20, 300, 200)));
    QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), QRectF(10, 20, 300, 200));
    QVERIFY(!edits.resizeObject(ref, QRectF(10, 20, -5, 200)));
}

void TestDesignEdits::settingAPropertyMarksModifiedOnlyWhenItChanges()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Text);
    // Creating the object has already set the mark, so it is cleared to let the checks below see
    // the property edits alone.
    state.modified = 0;
    QSignalSpy spy(&edits, &DesignEdits::edited);
    // True means the value was accepted, not that something changed: setting what is already there
    // succeeds without a mark or a signal.
    QVERIFY(edits.setProperty(ref, ObjectProperty::FontBold, false));
    QCOMPARE(state.modified, 0);
    QCOMPARE(spy.count(), 0);
    QVERIFY(edits.setProperty(ref, ObjectProperty::FontBold, true));
    QCOMPARE(state.modified, 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(edits.property(ref, ObjectProperty::FontBold), QVariant(true));
}

void TestDesignEdits::labelSizedToItsTextFollowsCaptionAndFont()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Text);
    edits.setProperty(ref, ObjectProperty::Caption, QStringLiteral("Text Placeholder"));
    const TextObject &label = *state.design.text(ref.index);
    QCOMPARE(label.width, 2055.0); // the template's size until it sizes itself
    edits.setProperty(ref, ObjectProperty::AutoSize, true);
    const double oneLine = label.height;
    const double narrow = label.width;
    QVERIFY(narrow > 0 && narrow != 2055.0);
    edits.setProperty(ref, ObjectProperty::FontBold, true);
    QVERIFY(label.width > narrow);
    edits.setProperty(ref, ObjectProperty::Caption, QStringLiteral("Text Placeholder\r\nsecond"));
    // The factor is 1.8 and not 2, so the check does not depend on two lines measuring exactly
    // twice the height of one.
    QVERIFY(label.height > 1.8 * oneLine);
}

void TestDesignEdits::unsuitableValuesAreRefused()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef text = *edits.createObject(ObjectKind::Text);
    const ObjectRef image = *edits.createObject(ObjectKind::Graphics);
    state.modified = 0;
    QVERIFY(!edits.setProperty(text, ObjectProperty::Alignment, 3));
    QVERIFY(!edits.setProperty(text, ObjectProperty::FontSize, 0));
    QVERIFY(!edits.setProperty(text, ObjectProperty::BackStyle, 2));
    QVERIFY(!edits.setProperty(image, ObjectProperty::Caption, QStringLiteral("x")));
    // Label slot 9 was never created; an edit aimed at an empty slot must return false.
    QVERIFY(!edits.setProperty(ObjectRef{IndexSpace::Label, 9}, ObjectProperty::Caption, QStringLiteral("x")));
    QVERIFY(!edits.moveObject(ObjectRef{IndexSpace::Rotated, 9}, QPointF()));
    QCOMPARE(state.design.text(text.index)->alignment, 0);
    QCOMPARE(state.modified, 0);
    // A size past what a design file keeps becomes the largest it keeps.
    QVERIFY(edits.setProperty(text, ObjectProperty::FontSize, 5000));
    // Too large a size is clamped and accepted, unlike the size 0 above, which is refused.
    QCOMPARE(state.design.text(text.index)->fontSize, kMaxFontPoints);
}

void TestDesignEdits::everyEditCarriesTheSlotBeforeAndAfter()
{
    AppState state;
    DesignEdits edits(state);
    QList<DesignEdit> seen;
    // The list keeps copies, so the before and after snapshots can still be used once the signal
    // has returned.
    connect(&edits, &DesignEdits::edited, this, [&seen](const DesignEdit &edit) { seen << edit; });
    const ObjectRef ref = *edits.createObject(ObjectKind::Shape);
    state.design.text(ref.index)->tag = QStringLiteral("square");
    edits.moveObject(ref, QPointF(500, 600));
    edits.removeObject(ref);
    // Create, move and remove give one edit each; the tag written directly into the design gives
    // none.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0].kind, DesignEdit::Kind::Create);
    QVERIFY(!seen[0].before.exists() && seen[0].after.exists() && seen[0].after.shape);
    QCOMPARE(seen[1].kind, DesignEdit::Kind::Move);
    QCOMPARE(seen[1].after.shape->left, 500.0);
    QCOMPARE(seen[2].kind, DesignEdit::Kind::Remove);
    QVERIFY(!seen[2].after.exists());

    // Taking the remove and the move back restores the slot as it was before them.
    restoreSnapshot(state.design, seen[2].before);
    // Snapshots are put back newest first: the one before the remove has left at 500, the one
    // before the move has it at 0, for the label and its shape alike.
    QCOMPARE(state.design.text(ref.index)->left, 500.0);
    restoreSnapshot(state.design, seen[1].before);
    QCOMPARE(state.design.text(ref.index)->left, 0.0);
    QCOMPARE(state.design.shape(ref.index)->left, 0.0);
    QVERIFY(!state.design.line(ref.index));
    // The snapshot before the creation holds no object, so restoring it empties the slot and takes
    // it out of the painting order too.
    restoreSnapshot(state.design, seen[0].before);
    QVERIFY(state.design.isEmpty());
    QVERIFY(state.design.paintedOrder().empty());
}

void TestDesignEdits::aspectRatioOfZeroWidthIsZero()
{
    QCOMPARE(aspectRatioOf(0, 480), 0.0);
    QCOMPARE(aspectRatioOf(0, 0), 0.0);
    // The ratio is height over width, so a zero width would divide by zero; 480 over 2880 gives
    // one sixth.
    QCOMPARE(aspectRatioOf(2880, 480), 480.0 / 2880.0);
}

void TestDesignEdits::oldStraightLinesFollowTheirLabel()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef h = *edits.createObject(ObjectKind::Line);
    *state.design.text(h.index) = TextObject();
    state.design.text(h.index)->tag = QStringLiteral("hline");
    state.design.text(h.index)->left = 100;
    state.design.text(h.index)->top = 200;
    state.design.text(h.index)->width = 1000;
    // The label's fields were written directly, so the drawing has to be brought into line by this
    // call before it is read.
    edits.followLabel(h);
    const DrawnLine &line = *state.design.line(h.index);
    // The line runs from the label's left, 100, to left plus width, 1100, and lies 48 below its
    // top of 200. Moving left to 400 shifts both ends by 300 and keeps the height.
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(100, 248, 1100, 248));
    // Moving it keeps the drawing with the label.
    edits.moveObject(h, QPointF(400, 200));
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(400, 248, 1400, 248));
}


// Code 39's plain tag and every other symbology's tag ask the bar-code question; an
// unknown tag from a newer file is a text object.
void TestDesignEdits::everySymbologyIsRemovedAsABarCode()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Text);
    const struct {
        const char *tag, *question;
    } cases[] = {
        {"barcode", "Are you sure you want to delete this bar code object?"},
        {"barcode:qr;ecc=M", "Are you sure you want to delete this bar code object?"},
        {"barcode:ean13;hrt=0", "Are you sure you want to delete this bar code object?"},
        {"barcode:from-a-newer-program", "Are you sure you want to delete this text object (Hi)?"},
    };
    for (const auto &c : cases) {
        state.design.text(ref.index)->tag = QString::fromLatin1(c.tag);
        // One object is retagged for each case. A missing question becomes an empty string, so it
        // fails the comparison instead of reading an empty optional.
        QCOMPARE(removalQuestion(state.design, ref, QStringLiteral("Hi")).value_or(QString()),
                 QString::fromLatin1(c.question));
    }
}

QTEST_MAIN(TestDesignEdits)
#include "tst_designedits.moc"
