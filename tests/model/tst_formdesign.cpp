#include "model/FormDesign.h"

#include <QtTest>

using namespace quillet;

class FormDesignTest : public QObject {
    Q_OBJECT
private slots:
    void slotsAreNeverReused()
    {
        FormDesign design;
        for (int i = 0; i < 3; ++i)
            QVERIFY(design.createText(*design.allocate(IndexSpace::Label)));
        design.remove({IndexSpace::Label, 2});
        QCOMPARE(design.textIndexes(), (std::vector<int>{1, 3}));
        QCOMPARE(design.allocate(IndexSpace::Label).value(), 4);
    }

    void spacesCountSeparately()
    {
        FormDesign design;
        const int text = *design.allocate(IndexSpace::Label);
        QVERIFY(design.createText(text));
        const int rectangle = *design.allocate(IndexSpace::Label);
        QVERIFY(design.createText(rectangle) && design.createShape(rectangle));
        design.text(rectangle)->tag = "square";
        QCOMPARE(design.allocate(IndexSpace::Rotated).value(), 1);
        QCOMPARE(design.allocate(IndexSpace::Graphics).value(), 1);
        QCOMPARE(design.labelKind(1), std::optional(ObjectKind::Text));
        QCOMPARE(design.labelKind(2), std::optional(ObjectKind::Shape));
        QVERIFY(!design.line(2));
        QVERIFY(!design.shape(1));
    }

    void indexesOutsideTheSpaceAreRefused()
    {
        FormDesign design;
        QVERIFY(!design.createText(0));
        QVERIFY(!design.createText(32768));
        QVERIFY(design.createText(32767));
        QVERIFY(!design.createText(32767)); // exists already
        design.setObjectCount(32767);
        QVERIFY(!design.allocate(IndexSpace::Label));
        QCOMPARE(design.objectCount(), 32767);
    }

    void clearEmptiesEverySpace()
    {
        FormDesign design;
        design.createText(*design.allocate(IndexSpace::Label));
        design.createRotated(*design.allocate(IndexSpace::Rotated));
        design.createGraphics(*design.allocate(IndexSpace::Graphics));
        design.clear();
        QVERIFY(design.isEmpty());
        QCOMPARE(design.objectCount() + design.rotatedCount() + design.graphicsCount(), 0);
        QVERIFY(design.paintedOrder().empty() && design.overlayOrder().empty());
    }

    void templatesGiveTheDefaults()
    {
        FormDesign design;
        design.createText(1);
        QCOMPARE(design.text(1)->foreColor, kWindowTextColor); // not RGB black
        QCOMPARE(design.text(1)->width, 2055.0);
        design.createShape(1);
        QCOMPARE(design.shape(1)->fillStyle, 1);
        QCOMPARE(design.shape(1)->shape, 2);
        design.createRotated(1);
        QCOMPARE(design.rotated(1)->height, 2325.0);
    }

    void stackingFollowsBringToFront()
    {
        FormDesign design;
        design.createText(1);
        design.createText(2);
        design.createRotated(1);
        design.createGraphics(1);
        design.bringToFront({IndexSpace::Label, 1});
        QCOMPARE(design.paintedOrder(), (std::vector<ObjectRef>{{IndexSpace::Label, 2}, {IndexSpace::Label, 1}}));
        QCOMPARE(design.overlayOrder(), (std::vector<ObjectRef>{{IndexSpace::Rotated, 1}, {IndexSpace::Graphics, 1}}));
        design.remove({IndexSpace::Rotated, 1});
        QCOMPARE(design.overlayOrder().size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(FormDesignTest)
#include "tst_formdesign.moc"
