/*
 * Exercises the form design model without a window: handing out indexes, creating and removing
 * objects, naming an object's kind, template defaults, colour conversion and stacking. Objects are
 * addressed by an index space and an index; allocate() proposes an index and the create calls put
 * an object there, so the tests chain the two. Tests that need a design build their own, so
 * nothing carries over between them. Functions ending in _data supply the rows for the test of the
 * same name.
 */
#include "model/FormDesign.h"

#include <QtTest>

using namespace quillet;

class FormDesignTest : public QObject {
    Q_OBJECT
private slots:
    // Removing an object leaves a gap in its space. With 1, 2 and 3 created and 2 removed, the
    // next index is 4, so a reference still holding 2 does not come to mean a newer object.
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
        // Index 2 holds a text record and a shape record at once. The tag of the text record says
        // which of them counts, so "square" turns the label into a shape.
        QVERIFY(design.createText(rectangle) && design.createShape(rectangle));
        design.text(rectangle)->tag = "square";
        // Two Label indexes are taken by now, yet the other two spaces still begin at 1.
        QCOMPARE(design.allocate(IndexSpace::Rotated).value(), 1);
        QCOMPARE(design.allocate(IndexSpace::Graphics).value(), 1);
        QCOMPARE(design.labelKind(1), std::optional(ObjectKind::Text));
        QCOMPARE(design.labelKind(2), std::optional(ObjectKind::Shape));
        // A lookup for a record that was not created gives a null result: label 2 has no line, and
        // label 1 is a text without a shape.
        QVERIFY(!design.line(2));
        QVERIFY(!design.shape(1));
    }

    // The tag is compared with its case, and a tag that names neither a line nor a shape counts as
    // text. That is why "LINE" and "Square" are expected to be Text.
    void labelKindFollowsTheTagExactly_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("kind");
        QTest::newRow("line") << "line" << int(ObjectKind::Line);
        QTest::newRow("older hline") << "hline" << int(ObjectKind::Line);
        QTest::newRow("older vline") << "vline" << int(ObjectKind::Line);
        QTest::newRow("square") << "square" << int(ObjectKind::Shape);
        QTest::newRow("circle") << "circle" << int(ObjectKind::Shape);
        QTest::newRow("text") << "text" << int(ObjectKind::Text);
        QTest::newRow("barcode") << "barcode" << int(ObjectKind::Text);
        QTest::newRow("postnet") << "postnet" << int(ObjectKind::Text);
        QTest::newRow("upper case is not a line") << "LINE" << int(ObjectKind::Text);
        QTest::newRow("upper case is not a shape") << "Square" << int(ObjectKind::Text);
    }
    void labelKindFollowsTheTagExactly()
    {
        QFETCH(QString, tag);
        QFETCH(int, kind);
        FormDesign design;
        // Only a text record is created, even for the line and shape rows, so the kind has to come
        // from the tag alone.
        QVERIFY(design.createText(5));
        design.text(5)->tag = tag;
        QCOMPARE(int(design.labelKind(5).value()), kind);
        QVERIFY(!design.labelKind(4)); // an empty slot holds no kind
    }

    // A Label index runs from 1 to 32767, and a create call returns false outside that range or
    // when the index is occupied.
    void indexesOutsideTheSpaceAreRefused()
    {
        FormDesign design;
        QVERIFY(!design.createText(0));
        QVERIFY(!design.createText(32768));
        QVERIFY(design.createText(32767));
        QVERIFY(!design.createText(32767)); // exists already
        // With the count at its top, the next index would be 32768, so allocate() must return
        // nothing and leave the count at 32767.
        design.setObjectCount(32767);
        QVERIFY(!design.allocate(IndexSpace::Label));
        QCOMPARE(design.objectCount(), 32767);
    }

    // Unlike remove(), clear() also takes the counters back to 0, so numbering starts afresh. One
    // sum covers the counters of the three spaces.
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

    // A created object arrives filled in from its template. Text 1 and shape 1 can both exist,
    // since each kind of record is looked up by its own call.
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

    // Colours are signed 32-bit values: RGB with red in the low byte, or a system colour
    // (top bit set). With no application palette (as here) the classic desktop colours
    // stand in; the frame test checks the palette itself.
    void colorsMapToRgbOrSystemColors_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("black") << qint32(0) << QColor(0, 0, 0);
        QTest::newRow("red low byte") << rgbValue(255, 0, 0) << QColor(255, 0, 0);
        QTest::newRow("blue third byte") << qint32(0xFF0000) << QColor(0, 0, 255);
        // The low byte 0x20 is red, 0x40 is green and 0x80 is blue, the reverse of the usual
        // RRGGBB reading.
        QTest::newRow("mixed") << qint32(0x804020) << QColor(0x20, 0x40, 0x80);
        // This is 0x80000008 read as a signed number: -2147483648 + 8.
        QTest::newRow("window text as stored") << qint32(-2147483640) << QColor(0, 0, 0);
        QTest::newRow("window background") << qint32(0x80000005) << QColor(255, 255, 255);
        QTest::newRow("button face") << qint32(0x8000000F) << QColor(192, 192, 192);
        // A system colour index that is not known falls back to black.
        QTest::newRow("unknown index") << qint32(0x800000FF) << QColor(0, 0, 0);
    }
    void colorsMapToRgbOrSystemColors()
    {
        QFETCH(qint32, value);
        QFETCH(QColor, color);
        QCOMPARE(toQColor(value), color);
        QCOMPARE(isSystemColor(value), value < 0);
        // Only RGB values can make the round trip. Window text and plain black both become
        // QColor(0, 0, 0), so the way back cannot tell which one was stored.
        if (!isSystemColor(value))
            QCOMPARE(fromQColor(toQColor(value)), value);
    }

    // Both orders list the lowest object first. Labels appear in the painted order, rotated texts
    // and graphics in the overlay order, so text 1 moves behind text 2 in the first list and
    // leaves the second as it was.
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

    // Several objects come forward together, keeping their order among themselves, and
    // the views that follow the stacking learn of it.
    void severalComeToTheFrontInTheirOrder()
    {
        FormDesign design;
        for (int index = 1; index <= 4; ++index)
            design.createText(index);
        design.createRotated(1);
        design.createGraphics(1);
        const std::uint64_t stamp = design.stackingStamp();
        // The list names label 3 before label 1, but their existing order decides: 1 lies under 3,
        // so the result is 2, 4, 1, 3. The rotated text passes the graphic in the overlay order in
        // the same call.
        design.bringToFront(std::vector<ObjectRef>{{IndexSpace::Label, 3}, {IndexSpace::Rotated, 1}, {IndexSpace::Label, 1}});
        QCOMPARE(design.paintedOrder(), (std::vector<ObjectRef>{{IndexSpace::Label, 2}, {IndexSpace::Label, 4},
                                                                 {IndexSpace::Label, 1}, {IndexSpace::Label, 3}}));
        QCOMPARE(design.overlayOrder(), (std::vector<ObjectRef>{{IndexSpace::Graphics, 1}, {IndexSpace::Rotated, 1}}));
        QVERIFY(design.stackingStamp() != stamp);
        // Positions count from 0 at the bottom, so 3 is the top of four labels.
        QCOMPARE(design.stackPosition({IndexSpace::Label, 3}), 3);
    }
};

QTEST_GUILESS_MAIN(FormDesignTest)
#include "tst_formdesign.moc"
