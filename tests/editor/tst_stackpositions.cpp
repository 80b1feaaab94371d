#include "editor/StackPositions.h"

#include <QtTest>

using namespace quillet;

// The index a run of look-ups builds must never outlive the stacking it was built from.
class TestStackPositions : public QObject {
    Q_OBJECT
private slots:
    void positionsFollowEveryChangeOfStacking()
    {
        FormDesign design;
        for (int index = 1; index <= 40; ++index)
            design.createText(index);
        design.createRotated(1);
        StackPositions positions;
        auto checkAll = [&] {
            for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
                for (const ObjectRef &ref : *layer)
                    QCOMPARE(positions.of(design, ref), design.stackPosition(ref));
            QCOMPARE(positions.of(design, {IndexSpace::Graphics, 1}), -1);
        };
        // Past the first searches the index answers.
        checkAll();
        checkAll();
        // Each change of stacking: one object forward, several forward, one removed, one
        // put back at a place, one created.
        design.bringToFront({IndexSpace::Label, 3});
        checkAll();
        design.bringToFront(std::vector<ObjectRef>{{IndexSpace::Label, 1}, {IndexSpace::Label, 20}});
        checkAll();
        design.remove({IndexSpace::Label, 7});
        checkAll();
        QCOMPARE(positions.of(design, {IndexSpace::Label, 7}), -1);
        design.placeInStack({IndexSpace::Label, 20}, 0);
        checkAll();
        design.createText(41);
        checkAll();
        // A design replaced as a whole.
        design = FormDesign();
        design.createText(5);
        QCOMPARE(positions.of(design, {IndexSpace::Label, 5}), 0);
        QCOMPARE(positions.of(design, {IndexSpace::Label, 3}), -1);
    }
};

QTEST_GUILESS_MAIN(TestStackPositions)
#include "tst_stackpositions.moc"
