/*
 * Checks snapping and nudging on two levels: first the functions that work on a single coordinate,
 * driven by tables, then snapObjectToGrid and nudgeObject on an object in a real design. The
 * object functions make their changes through DesignEdits, so a shape's drawing stays with its
 * label, the modified flag is set and the edited signal is sent.
 */
#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/GridSnap.h"
#include "editor/ObjectSnapping.h"

#include <QtTest>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::DesignEdit)

class TestGridSnap : public QObject {
    Q_OBJECT
private slots:
    void edgesSnapUpAndLeft_data();
    void edgesSnapUpAndLeft();
    void lineEndsTakeTheNearLineWithinAFifth_data();
    void lineEndsTakeTheNearLineWithinAFifth();
    void nudgesLandOnMultiplesOfTheStep_data();
    void nudgesLandOnMultiplesOfTheStep();
    void shapeSnapsItsSizeFirst();
    void snapAndNudgeGoThroughTheEditPath();
};

void TestGridSnap::edgesSnapUpAndLeft_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("grid");
    QTest::addColumn<double>("expected");
    // The value goes down to a multiple of the grid even when the next line is nearer: 700 holds
    // one whole step of 360, so it becomes 360 and not 720.
    QTest::newRow("700 on 360") << 700.0 << 360 << 360.0;
    QTest::newRow("725 on 360") << 725.0 << 360 << 720.0;
    // A value below one step stays where it is instead of dropping to 0.
    QTest::newRow("first cell stays") << 100.0 << 360 << 100.0;
    QTest::newRow("exactly one grid stays") << 360.0 << 360 << 360.0;
    QTest::newRow("700 on 288") << 700.0 << 288 << 576.0;
    QTest::newRow("300 on 288") << 300.0 << 288 << 288.0;
    // A grid of 12 is too fine to be drawn but still snaps: 25 x 12 = 300.
    QTest::newRow("disabled grid of 12") << 305.0 << 12 << 300.0;
    QTest::newRow("grid 0 snaps nothing") << 725.0 << 0 << 725.0;
    QTest::newRow("negative grid snaps nothing") << 725.0 << -360 << 725.0;
}

void TestGridSnap::edgesSnapUpAndLeft()
{
    QFETCH(double, value);
    QFETCH(int, grid);
    QFETCH(double, expected);
    QCOMPARE(snapEdge(value, grid), expected);
}

void TestGridSnap::lineEndsTakeTheNearLineWithinAFifth_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("grid");
    QTest::addColumn<double>("expected");
    // A fifth of 360 is 72. Since 300 is 60 short of 360 it moves up, while 200 is 160 short and
    // goes back to 0, where snapEdge would leave it alone.
    QTest::newRow("300 within a fifth of 360") << 300.0 << 360 << 360.0;
    QTest::newRow("200 back to 0") << 200.0 << 360 << 0.0;
    QTest::newRow("420 back to 360") << 420.0 << 360 << 360.0;
    QTest::newRow("on a line") << 720.0 << 360 << 720.0;
    QTest::newRow("250 on 288") << 250.0 << 288 << 288.0;
    QTest::newRow("330 on 288") << 330.0 << 288 << 288.0;
    QTest::newRow("grid 0") << 300.0 << 0 << 300.0;
}

void TestGridSnap::lineEndsTakeTheNearLineWithinAFifth()
{
    QFETCH(double, value);
    QFETCH(int, grid);
    QFETCH(double, expected);
    QCOMPARE(snapLineEnd(value, grid), expected);
}

void TestGridSnap::nudgesLandOnMultiplesOfTheStep_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("expected");
    // The small step is 12. The value is cut to whole steps first, 305 / 12 giving 25, and then
    // moved by one: 26 x 12 = 312. To the left this gives 24 x 12 = 288, so 300 is passed over.
    QTest::newRow("305 right") << 305.0 << 360 << false << 1 << 312.0;
    QTest::newRow("305 left") << 305.0 << 360 << false << -1 << 288.0;
    // The large results fit a step of 180, half the grid: 305 holds one such step, so right gives
    // 360 and left gives 0.
    QTest::newRow("305 large right") << 305.0 << 360 << true << 1 << 360.0;
    QTest::newRow("305 large left") << 305.0 << 360 << true << -1 << 0.0;
    QTest::newRow("-5 left truncates towards zero") << -5.0 << 360 << false << -1 << -12.0;
    // With no usable grid the large step falls back to 12, which also avoids a step of zero or one
    // that reverses the direction.
    QTest::newRow("grid 0 large right is small") << 305.0 << 0 << true << 1 << 312.0;
    QTest::newRow("negative grid large right is small") << 305.0 << -360 << true << 1 << 312.0;
    QTest::newRow("disabled grid large equals small") << 305.0 << 12 << true << 1 << 312.0;
}

void TestGridSnap::nudgesLandOnMultiplesOfTheStep()
{
    QFETCH(double, value);
    QFETCH(int, grid);
    QFETCH(bool, large);
    QFETCH(int, direction);
    QFETCH(double, expected);
    QCOMPARE(nudged(value, nudgeStep(grid, large), direction), expected);
}

void TestGridSnap::shapeSnapsItsSizeFirst()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Shape);
    state.design.object(ref)->tag = QStringLiteral("square");
    QVERIFY(edits.resizeObject(ref, QRectF(100, 400, 700, 300)));
    QVERIFY(snapObjectToGrid(edits, ref, 360));
    const DesignObject &label = *state.design.object(ref);
    // Width and height snap as lengths, not through the right and bottom edges: 700 becomes 360,
    // while 300 is under one step and stays. The right edge at 800 would have snapped to 720 and
    // left a width of 620.
    QCOMPARE(QRectF(label.left, label.top, label.width, label.height), QRectF(100, 360, 360, 300));
    const DrawnShape &drawn = *state.design.shape(ref.index);
    QCOMPARE(QRectF(drawn.left, drawn.top, drawn.width, drawn.height), QRectF(100, 360, 360, 300));
}

void TestGridSnap::snapAndNudgeGoThroughTheEditPath()
{
    AppState state;
    DesignEdits edits(state);
    const ObjectRef ref = *edits.createObject(ObjectKind::Text);
    state.design.object(ref)->tag = QStringLiteral("text");
    QVERIFY(edits.moveObject(ref, QPointF(725, 365)));
    // The move above has set the flag, so it is cleared to show that snapping and nudging set it
    // themselves.
    state.modified = 0;
    QSignalSpy edited(&edits, &DesignEdits::edited);
    QVERIFY(snapObjectToGrid(edits, ref, 360));
    QCOMPARE(QPointF(state.design.object(ref)->left, state.design.object(ref)->top), QPointF(720, 360));
    // The zero asks for no sideways movement; downwards, 360 is 30 steps of 12 and one more makes
    // 372.
    QVERIFY(nudgeObject(edits, ref, 0, 1, 12));
    QCOMPARE(state.design.object(ref)->top, 372.0);
    // One signal for each call: the snap changes left and top together in a single edit.
    QCOMPARE(edited.count(), 2);
    QCOMPARE(state.modified, 1);
}

QTEST_MAIN(TestGridSnap)
#include "tst_gridsnap.moc"
