#include "editor/PaintOrder.h"

#include <QtTest>
#include <functional>

using namespace quillet;

namespace {

using Refs = std::vector<ObjectRef>;

ObjectRef label(int index) { return {IndexSpace::Label, index}; }

Refs refsOf(const std::vector<PaintedObject> &objects)
{
    Refs refs;
    for (const PaintedObject &object : objects)
        refs.push_back(object.ref);
    return refs;
}

// Texts 1 and 2, a rectangle 3 made after them, a line 4, a rotated text and an image.
FormDesign mixedDesign()
{
    FormDesign design;
    for (int i = 1; i <= 4; ++i)
        design.createText(i);
    design.createShape(3);
    design.createLine(4);
    design.createRotated(1);
    design.createGraphics(1);
    return design;
}

} // namespace

class PaintOrderTest : public QObject {
    Q_OBJECT
private slots:
    // Shapes paint first, then lines, texts, rotated texts and images, whatever the order
    // the objects were made in; within a kind, the stacking order.
    void tiersComeBeforeStacking()
    {
        FormDesign design = mixedDesign();
        design.bringToFront(label(1));
        PaintOrder order;
        QCOMPARE(refsOf(order.of(design)), (Refs{label(3), label(4), label(2), label(1), {IndexSpace::Rotated, 1},
                                                 {IndexSpace::Graphics, 1}}));
        const PaintedObject &line = order.of(design)[1];
        QVERIFY(line.label && line.line && !line.shape);
    }

    // The kept order is worked out once; after each change of objects or stacking it must
    // be what a fresh look at the design gives.
    void keptOrderFollowsEveryChange_data()
    {
        QTest::addColumn<std::function<void(FormDesign &)>>("change");
        QTest::newRow("bring to front") << std::function<void(FormDesign &)>([](FormDesign &d) { d.bringToFront(label(1)); });
        QTest::newRow("place in stack") << std::function<void(FormDesign &)>([](FormDesign &d) { d.placeInStack(label(2), 0); });
        QTest::newRow("remove") << std::function<void(FormDesign &)>([](FormDesign &d) { d.remove(label(3)); });
        QTest::newRow("a text becomes a shape") << std::function<void(FormDesign &)>([](FormDesign &d) { d.createShape(2); });
        QTest::newRow("new object") << std::function<void(FormDesign &)>([](FormDesign &d) { d.createText(9); });
        QTest::newRow("another design loaded") << std::function<void(FormDesign &)>([](FormDesign &d) {
            FormDesign other;
            other.createRotated(5);
            d = other;
        });
        QTest::newRow("cleared") << std::function<void(FormDesign &)>([](FormDesign &d) { d.clear(); });
    }
    void keptOrderFollowsEveryChange()
    {
        QFETCH(std::function<void(FormDesign &)>, change);
        FormDesign design = mixedDesign();
        PaintOrder kept;
        const Refs before = refsOf(kept.of(design));
        change(design);
        PaintOrder fresh;
        const Refs expected = refsOf(fresh.of(design));
        QVERIFY(expected != before);
        QCOMPARE(refsOf(kept.of(design)), expected);
        for (const PaintedObject &object : kept.of(design))
            QCOMPARE(static_cast<const void *>(object.label ? static_cast<const DesignObject *>(object.label)
                                               : object.rotated ? static_cast<const DesignObject *>(object.rotated)
                                                                : object.graphics),
                     static_cast<const void *>(design.object(object.ref)));
    }

    // Moving or restyling an object keeps the order; the kept records show the new fields.
    void fieldEditsKeepTheOrder()
    {
        FormDesign design = mixedDesign();
        PaintOrder order;
        const std::uint64_t stamp = design.objectsStamp();
        const PaintedObject *first = &order.of(design).front();
        design.shape(3)->left = 720;
        design.text(3)->caption = QStringLiteral("moved");
        QCOMPARE(design.objectsStamp(), stamp);
        QCOMPARE(&order.of(design).front(), first);
        QCOMPARE(first->shape->left, 720.0);
        // A copy is another design: it never shares a stamp with the one it came from.
        const FormDesign copy = design;
        QVERIFY(copy.objectsStamp() != design.objectsStamp());
    }
};

QTEST_GUILESS_MAIN(PaintOrderTest)
#include "tst_paintorder.moc"
