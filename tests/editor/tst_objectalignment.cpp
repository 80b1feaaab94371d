/*
 * Checks the arithmetic that aligns, distributes and centres groups of boxes, then how such moves
 * reach a design. The three table-driven tests pass plain rectangles to a function that returns
 * offsets, require those to be whole numbers, and compare the shifted boxes with the expected
 * ones. The other two set a DesignEdits over an AppState: one checks which objects may be moved,
 * the other takes boxes from the design through alignMoves into moveObjectsBy. No test shares
 * state with another.
 */
#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectAlignment.h"

#include <QtTest>

using namespace quillet;

// Test tables keep their cells as QVariant, so these enums are registered as metatypes; the macro
// has to stand at global scope.
Q_DECLARE_METATYPE(quillet::AlignEdge)
Q_DECLARE_METATYPE(quillet::DistributeAxis)
Q_DECLARE_METATYPE(quillet::CentreAxes)

namespace {

using Boxes = QList<QRectF>;

// Applies each offset to the box at the same index. value() yields a zero point past the end of
// the list, so a list that is too short shows up as boxes that stay put, not as an assertion.
Boxes moved(const Boxes &boxes, const QList<QPointF> &moves)
{
    Boxes after;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        after << boxes.at(i).translated(moves.value(i));
    return after;
}

bool allWhole(const QList<QPointF> &moves)
{
    return std::all_of(moves.begin(), moves.end(), [](QPointF m) {
        return m.x() == std::nearbyint(m.x()) && m.y() == std::nearbyint(m.y());
    });
}

} // namespace

// Qt Test runs the private slots as tests, except that a name ending in _data fills the table for
// the slot it is named after, which then runs once per row.
class TestObjectAlignment : public QObject {
    Q_OBJECT
private slots:
    void alignLinesUpOnTheBoxOfAll_data();
    void alignLinesUpOnTheBoxOfAll();
    void distributeLeavesEqualGaps_data();
    void distributeLeavesEqualGaps();
    void centreMovesTheGroupAsOne_data();
    void centreMovesTheGroupAsOne();
    void lockedAndMissingObjectsAreLeftOut();
    void movesGoThroughTheEditPath();
};

// Boxes of different sizes, given in no particular order; the edge boxes stay put.
void TestObjectAlignment::alignLinesUpOnTheBoxOfAll_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<AlignEdge>("edge");
    QTest::addColumn<Boxes>("expected");
    // Together these span 100 to 700 across and 100 to 1200 down. Right-aligned, the first box
    // lands at 700 - 200 = 500; with middles on 650, the second has its top at 650 - 25 = 625.
    const Boxes three{{500, 100, 200, 100}, {100, 400, 600, 50}, {300, 900, 100, 300}};
    QTest::newRow("left") << three << AlignEdge::Left
                          << Boxes{{100, 100, 200, 100}, {100, 400, 600, 50}, {100, 900, 100, 300}};
    QTest::newRow("right") << three << AlignEdge::Right
                           << Boxes{{500, 100, 200, 100}, {100, 400, 600, 50}, {600, 900, 100, 300}};
    // The centre line of all three (100 to 700), not the mean of their centres.
    QTest::newRow("centres") << three << AlignEdge::Centres
                             << Boxes{{300, 100, 200, 100}, {100, 400, 600, 50}, {350, 900, 100, 300}};
    QTest::newRow("top") << three << AlignEdge::Top
                         << Boxes{{500, 100, 200, 100}, {100, 100, 600, 50}, {300, 100, 100, 300}};
    QTest::newRow("bottom") << three << AlignEdge::Bottom
                            << Boxes{{500, 1100, 200, 100}, {100, 1150, 600, 50}, {300, 900, 100, 300}};
    QTest::newRow("middles") << three << AlignEdge::Middles
                             << Boxes{{500, 600, 200, 100}, {100, 625, 600, 50}, {300, 500, 100, 300}};
    // A centre line half a twip off the grid of twips: each box within half a twip of it.
    QTest::newRow("centres on a half twip") << Boxes{{0, 0, 101, 10}, {0, 20, 10, 10}} << AlignEdge::Centres
                                            << Boxes{{0, 0, 101, 10}, {46, 20, 10, 10}};
    QTest::newRow("one box stays") << Boxes{{500, 100, 200, 100}} << AlignEdge::Left
                                   << Boxes{{500, 100, 200, 100}};
}

void TestObjectAlignment::alignLinesUpOnTheBoxOfAll()
{
    QFETCH(Boxes, boxes);
    QFETCH(AlignEdge, edge);
    QFETCH(Boxes, expected);
    const QList<QPointF> moves = alignMoves(boxes, edge);
    // Compared before the boxes are, since moved() would read a missing offset as zero and hide a
    // short list.
    QCOMPARE(moves.size(), boxes.size());
    // Whole even where the exact answer is not: with a centre line at 50.5, the box 10 wide would
    // start at 45.5 and is expected at 46.
    QVERIFY(allWhole(moves));
    QCOMPARE(moved(boxes, moves), expected);
}

void TestObjectAlignment::distributeLeavesEqualGaps_data()
{
    // The outer boxes keep their places, and the room left after subtracting all the sizes is
    // shared between the gaps. In the first row that is 1400 - 700 = 700 over two gaps, so the
    // middle box starts at 100 + 350 = 450.
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<DistributeAxis>("axis");
    QTest::addColumn<Boxes>("expected");
    // Listed out of their order on the card: the middle box is the one whose centre is
    // between the others', and the gaps between boxes (not their centres) come out equal.
    QTest::newRow("across, out of order")
        << Boxes{{1000, 0, 400, 100}, {0, 200, 100, 100}, {150, 50, 200, 300}} << DistributeAxis::Across
        << Boxes{{1000, 0, 400, 100}, {0, 200, 100, 100}, {450, 50, 200, 300}};
    QTest::newRow("down") << Boxes{{0, 0, 100, 100}, {50, 150, 100, 50}, {0, 1000, 100, 300}, {20, 700, 10, 10}}
                          << DistributeAxis::Down
                          << Boxes{{0, 0, 100, 100}, {50, 380, 100, 50}, {0, 1000, 100, 300}, {20, 710, 10, 10}};
    // Each place counted from the first box, so the thirds do not add up to a twip's drift.
    QTest::newRow("gaps of a third of a twip")
        << Boxes{{0, 0, 10, 10}, {11, 0, 10, 10}, {22, 0, 10, 10}, {41, 0, 10, 10}} << DistributeAxis::Across
        << Boxes{{0, 0, 10, 10}, {14, 0, 10, 10}, {27, 0, 10, 10}, {41, 0, 10, 10}};
    // Wider together than the room between the outer two: equal overlaps.
    QTest::newRow("overlapping") << Boxes{{0, 0, 400, 10}, {100, 0, 400, 10}, {600, 0, 100, 10}}
                                 << DistributeAxis::Across
                                 << Boxes{{0, 0, 400, 10}, {300, 0, 400, 10}, {600, 0, 100, 10}};
    QTest::newRow("two boxes stay") << Boxes{{0, 0, 10, 10}, {500, 0, 10, 10}} << DistributeAxis::Across
                                    << Boxes{{0, 0, 10, 10}, {500, 0, 10, 10}};
}

void TestObjectAlignment::distributeLeavesEqualGaps()
{
    QFETCH(Boxes, boxes);
    QFETCH(DistributeAxis, axis);
    QFETCH(Boxes, expected);
    const QList<QPointF> moves = distributeMoves(boxes, axis);
    QCOMPARE(moves.size(), boxes.size());
    // In the row of thirds the gap is 11 / 3. The exact starts 13.67 and 27.33 round to 14 and 27,
    // whereas adding on from the rounded 14 would give 27.67 and so 28.
    QVERIFY(allWhole(moves));
    QCOMPARE(moved(boxes, moves), expected);
}

// On a 1440 x 720 card.
void TestObjectAlignment::centreMovesTheGroupAsOne_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<CentreAxes>("axes");
    QTest::addColumn<Boxes>("expected");
    // Centring puts the pair's left at (1440 - 500) / 2 = 470 and its top at (720 - 300) / 2 =
    // 210, so both boxes move by 370 and 110 and keep their distance.
    const Boxes pair{{100, 100, 200, 100}, {500, 300, 100, 100}}; // together 100..600 by 100..400
    QTest::newRow("both") << pair << CentreAxes::Both << Boxes{{470, 210, 200, 100}, {870, 410, 100, 100}};
    QTest::newRow("across") << pair << CentreAxes::Across << Boxes{{470, 100, 200, 100}, {870, 300, 100, 100}};
    QTest::newRow("down") << pair << CentreAxes::Down << Boxes{{100, 210, 200, 100}, {500, 410, 100, 100}};
    // The odd width leaves half a twip: (1440 - 441) / 2 = 499.5 is expected as 500.
    QTest::newRow("one box") << Boxes{{0, 0, 441, 100}} << CentreAxes::Both << Boxes{{500, 310, 441, 100}};
    QTest::newRow("larger than the card") << Boxes{{0, 0, 2000, 100}} << CentreAxes::Across
                                          << Boxes{{-280, 0, 2000, 100}};
}

void TestObjectAlignment::centreMovesTheGroupAsOne()
{
    QFETCH(Boxes, boxes);
    QFETCH(CentreAxes, axes);
    QFETCH(Boxes, expected);
    const QList<QPointF> moves = centreMoves(boxes, QSizeF(1440, 720), axes);
    QVERIFY(allWhole(moves));
    QCOMPARE(moved(boxes, moves), expected);
}

void TestObjectAlignment::lockedAndMissingObjectsAreLeftOut()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef first = *edits.createObject(ObjectKind::Text);
    const ObjectRef locked = *edits.createObject(ObjectKind::Shape);
    const ObjectRef image = *edits.createObject(ObjectKind::Graphics);
    for (const ObjectRef &ref : {first, locked, image})
        state.design.object(ref)->dragMode = 1;
    state.design.object(locked)->dragMode = 0;
    const ObjectRef missing{IndexSpace::Rotated, 7};
    // The result keeps the order of the request and lists a repeated object once.
    QCOMPARE(movableObjects(state.design, {image, locked, missing, first, image}), (QList<ObjectRef>{image, first}));
}

// A line moves by its drawing's box and both its ends go with it; a shape's drawing
// follows its label; an object with no move is not touched.
void TestObjectAlignment::movesGoThroughTheEditPath()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef line = *edits.createObject(ObjectKind::Line);
    const ObjectRef shape = *edits.createObject(ObjectKind::Shape);
    const ObjectRef text = *edits.createObject(ObjectKind::Text);
    TextObject &lineLabel = *state.design.text(line.index);
    lineLabel.tag = QStringLiteral("line");
    lineLabel.left = 300.4; // a fitted label wider than its line
    lineLabel.top = 404;
    *state.design.line(line.index) = DrawnLine{1, 0, 1, 400, 500, 900, 700};
    state.design.text(shape.index)->tag = QStringLiteral("square");
    QVERIFY(edits.resizeObject(shape, QRectF(100, 50, 200, 200)));
    QVERIFY(edits.moveObject(text, QPointF(100, 900)));
    const QList<ObjectRef> refs{line, shape, text};
    state.modified = 0;

    const QList<QPointF> moves = alignMoves(placementBoxes(state.design, refs), AlignEdge::Left);
    // The group's left edge is 100, set by the shape and the text. The line's offset comes from
    // its drawing, 100 - 400 = -300, not from its label at 300.4.
    QCOMPARE(moves, (QList<QPointF>{{-300, 0}, {0, 0}, {0, 0}}));
    QSignalSpy spy(&edits, &DesignEdits::edited);
    QVERIFY(moveObjectsBy(edits, refs, moves));
    QCOMPARE(spy.count(), 1);
    const DrawnLine &drawn = *state.design.line(line.index);
    QCOMPARE(QLineF(drawn.x1, drawn.y1, drawn.x2, drawn.y2), QLineF(100, 500, 600, 700));
    // 300.4 - 300 leaves 0.4, and the label is expected at a whole 0.
    QCOMPARE(lineLabel.left, 0.0);

    QVERIFY(moveObjectsBy(edits, refs, {{0, 0}, {40, 60}, {0, 0}}));
    const DrawnShape &drawnShape = *state.design.shape(shape.index);
    QCOMPARE(QRectF(drawnShape.left, drawnShape.top, drawnShape.width, drawnShape.height), QRectF(140, 110, 200, 200));
    // Two successful moves still leave 1 here, so the value is a mark and not a count.
    QCOMPARE(state.modified, 1);
    // A single box aligned with itself gets a zero offset; with nothing to move, the call returns
    // false.
    QVERIFY(!moveObjectsBy(edits, refs, alignMoves(placementBoxes(state.design, {text}), AlignEdge::Left)));
}

QTEST_MAIN(TestObjectAlignment)
#include "tst_objectalignment.moc"
