/*
 * Checks how design objects are turned into page drawing: the tests build a small business-card
 * design, print one object at a chosen label position onto a device that records instead of
 * painting, and compare the recorded items. Expected places are worked out by hand in twips as
 * label origin plus the object's offset inside the label. Some tests call the caption, line-width
 * and image-name helpers directly, without a device. Each test builds its own state, so none
 * relies on another having run first.
 */
#include "print/ObjectRenderer.h"

#include "app/RunFromState.h"
#include "components/RotatedText.h"
#include "print/Code39.h"
#include "print/PrintFixtures.h"
#include "print/Postnet.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

using Kind = DrawnItem::Kind;

// Business cards with the margins as the run lowers them (1080 - 360, 720 - 360).
AppState loweredCards()
{
    // The lowered margins are 720 twips at the left and 360 at the top. Those two numbers return
    // in the expected positions further down, so changing the margins here means changing them
    // there too.
    AppState state;
    useBusinessCards(state);
    state.sheetFormat.sheetLeftMargin -= 360;
    state.sheetFormat.sheetTopMargin -= 360;
    return state;
}

// Position and size live in the text entry, while fill and border live in the shape created under
// the same index. The text must therefore be added first, and a test that moves a shape later does
// so through the text entry.
int addShape(AppState &state, const QString &tag, double width, double height)
{
    const int index = addText(state, QString(), tag, 300, 200);
    state.design.text(index)->width = width;
    state.design.text(index)->height = height;
    state.design.createShape(index);
    DrawnShape *shape = state.design.shape(index);
    shape->fillStyle = 0;
    shape->borderWidth = 3;
    return index;
}

} // namespace

// Qt Test runs a slot whose name ends in _data before the slot it is named after, then runs that
// test once per row. The names and types given to QFETCH must match those given to addColumn, or
// the test fails when it runs.
class RenderersTest : public QObject {
    Q_OBJECT
private slots:
    void placeholderTexts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<double>("labelCounter");
        QTest::addColumn<QString>("printed");

        // Field 3 is empty on purpose. In the first row its line leaves two line breaks side by
        // side, and they shrink to one, so Paris follows directly on the line after Ann Lee.
        const QStringList annLee = {"Ann", "Lee", "", "Paris"};
        QTest::newRow("empty merged line dropped")
            << "*IMPORT*[1] [2]\r\n[3]\r\n[4]" << annLee << 1.0 << "Ann Lee\r\nParis";
        QTest::newRow("runs of breaks become one, a lone CR stays")
            << "*IMPORT*\r\n\r\n\r\n[1]\r\r\n\r\n[4]\r\n\r\n" << annLee << 1.0 << "\r\nAnn\r\r\nParis\r\n";
        QTest::newRow("marker in any case") << "*import*[4]!" << annLee << 1.0 << "Paris!";
        QTest::newRow("field past the record") << "*IMPORT*<[7]>" << annLee << 1.0 << "<>";
        QTest::newRow("marker alone prints as it stands") << "*IMPORT*  " << annLee << 1.0 << "*IMPORT*  ";
        QTest::newRow("marker not at the start") << "x*IMPORT*[1]" << annLee << 1.0 << "x*IMPORT*[1]";
        QTest::newRow("first serial number") << "*Numbering* 100" << QStringList() << 1.0 << "100";
        // The counter starts at 1, so the printed number is the start value plus the counter minus
        // 1: 99 + 20 - 1 = 118. The leading zeros keep the width at four digits and the prefix is
        // carried along, which gives A-0118.
        QTest::newRow("tenth label of sheet 2") << "*Numbering* A-0099" << QStringList() << 20.0 << "A-0118";
        // The result, 1 + 40000 - 1 = 40000, lies beyond the range of a 16-bit signed integer, so
        // the row fails if the counter is ever narrowed to one.
        QTest::newRow("past 32768 labels") << "*NUMBERING* 1" << QStringList() << 40000.0 << "40000";
        QTest::newRow("plain") << "Hello" << QStringList() << 5.0 << "Hello";
    }
    void placeholderTexts()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, fields);
        QFETCH(double, labelCounter);
        QFETCH(QString, printed);
        ImportFields record;
        // Fields are numbered from 1 as in the captions, while the list counts from 0, hence the
        // shift by one.
        for (int field = 0; field < fields.size(); ++field)
            record[size_t(field + 1)] = fields[field];
        QCOMPARE(textObjectText(caption, record, labelCounter), printed);
    }

    // A rotated text's marker may stand anywhere in it: the text before the marker
    // prints as it stands and the rest is filled in; the page shows that text.
    void rotatedMarkersWhereTheyStand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("printed");
        // The third column is the flag telling whether a marker was found. It matters beyond the
        // text itself: with a marker the outer blanks are trimmed, without one the caption keeps
        // them, as the last row shows.
        QTest::addColumn<bool>("substituted");
        QTest::newRow("import at the start, blanks around") << "  *Import*[1]  " << "Ann" << true;
        QTest::newRow("import after a word") << " hello *Import*[1] " << "hello Ann" << true;
        QTest::newRow("import in any case, two fields") << "To: *import*[1] [2]." << "To: Ann Lee." << true;
        QTest::newRow("a field before the marker stays") << "[2] *IMPORT*[1]" << "[2] Ann" << true;
        QTest::newRow("numbering after a word") << "No. *Numbering* A0041" << "No. A0042" << true;
        QTest::newRow("no marker") << " Plain [1] " << " Plain [1] " << false;
    }
    void rotatedMarkersWhereTheyStand()
    {
        QFETCH(QString, caption);
        QFETCH(QString, printed);
        QFETCH(bool, substituted);
        AppState state = loweredCards();
        // The index has to be allocated before the object is created under it, and only then is
        // there an object whose caption can be set.
        const int index = *state.design.allocate(IndexSpace::Rotated);
        state.design.createRotated(index);
        state.design.rotated(index)->caption = caption;
        RunState run = runStateFor(state);
        // With the counter at 2 the numbering row prints one past its start, so A0041 becomes
        // A0042.
        run.labelCounter = 2;
        run.importFields[1] = QStringLiteral("Ann");
        run.importFields[2] = QStringLiteral("Lee");
        RecordingDevice device;
        printRotatedTextObject(device, run, index, 1);
        QCOMPARE(device.itemsOf(Kind::RotatedText).at(0).text, printed);
        // Starts as false so that the row without a marker passes only if the call does not report
        // one.
        bool found = false;
        rotatedObjectText(caption, run.importFields, 2, &found);
        QCOMPARE(found, substituted);
    }

    void drawWidths_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("drawWidth");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        // Widths 1 and 2 are kept, while 3 and 4 come out one larger. The shape test relies on
        // this too: its border of 3 is expected as a draw width of 4.
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("4") << 4 << 5;
    }
    void drawWidths()
    {
        QFETCH(int, pixels);
        QFETCH(int, drawWidth);
        QCOMPARE(printedDrawWidth(pixels, 15), drawWidth);
    }

    void shapesAtTheirLabelPosition()
    {
        AppState state = loweredCards();
        const int square = addShape(state, QStringLiteral("square"), 1000, 500);
        const int oval = addShape(state, QStringLiteral("circle"), 1000, 500);
        const int tall = addShape(state, QStringLiteral("circle"), 400, 800);
        RecordingDevice device;
        // Position 3: column 1, row 2.
        printShapeObject(device, runStateFor(state), square, 3);
        printShapeObject(device, runStateFor(state), oval, 3);
        printShapeObject(device, runStateFor(state), tall, 3);
        // Positions run across before they run down, so position 3 starts the second row, one
        // pitch of 2880 lower. The corner comes to x = 1020 and y = 3440.
        const QPointF corner(720 + 300, 360 + 2880 + 200);
        QCOMPARE(device.itemsOf(Kind::Box).at(0).rect, QRectF(corner, QSizeF(1000, 500)));
        QCOMPARE(device.itemsOf(Kind::Box).at(0).drawWidth, 4);
        QCOMPARE(device.itemsOf(Kind::Ellipse).at(0).rect, QRectF(corner, QSizeF(1000, 500)));
        // Items of one kind are kept in the order they were drawn, so the second ellipse is the
        // tall one. Neither ellipse is forced into a circle; each fills its own width and height.
        QCOMPARE(device.itemsOf(Kind::Ellipse).at(1).rect, QRectF(corner, QSizeF(400, 800)));
        // The drawing state is put back.
        QCOMPARE(device.fillStyle, 1);
        QCOMPARE(device.drawStyle, 0);
        QCOMPARE(device.drawWidth, 1);
    }

    void lineInCardCoordinates()
    {
        AppState state = loweredCards();
        const int index = addText(state, QString(), QStringLiteral("line"));
        state.design.createLine(index);
        state.design.line(index)->borderStyle = 2;
        RecordingDevice device;
        printLineObject(device, runStateFor(state), index, 2);
        const DrawnItem line = device.itemsOf(Kind::Line).at(0);
        // The test sets no end points, so these are the ones a new line gets. Position 2 lies one
        // pitch of 5040 to the right, which moves the line to run from x = 6000 to 7320 at y =
        // 840.
        QCOMPARE(line.line, QLineF(240, 480, 1560, 480).translated(720 + 5040, 360));
        // Border style 2 in the design becomes draw style 1 on the device, and the device must be
        // back at 0 afterwards so the next object does not inherit the dashes or dots of this one.
        QCOMPARE(line.drawStyle, 1);
        QCOMPARE(device.drawStyle, 0);
    }

    // A text 700 twips above the page bottom is not printed; a shape there is.
    void pageBottomSkipsTextOnly()
    {
        AppState state = loweredCards();
        RecordingDevice device(QSizeF(12240, 15840));
        // The top is 14780 within the label, and adding the origin of 360 gives 15140 on the page,
        // which is 700 short of 15840.
        const double top = 15840 - 700 - 360;   // label origin of position 1 is y = 360
        const int text = addText(state, QStringLiteral("low"), QStringLiteral("text"), 0, top);
        const int shape = addShape(state, QStringLiteral("square"), 100, 100);
        state.design.text(shape)->top = top;
        printTextObject(device, runStateFor(state), text, 1);
        printShapeObject(device, runStateFor(state), shape, 1);
        QVERIFY(device.itemsOf(Kind::Text).empty());
        QCOMPARE(device.itemsOf(Kind::Box).size(), size_t(1));
    }

    void alignedLines_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("right") << 1;
        QTest::newRow("centre") << 2;
    }
    void alignedLines()
    {
        QFETCH(int, alignment);
        ScriptedPrompts answers;
        AppState state = loweredCards();
        const int index = addText(state, QStringLiteral("ab\r\nabcd"));
        state.design.text(index)->alignment = alignment;
        RecordingDevice device;
        printTextObject(device, runStateFor(state), index, 1);
        const std::vector<DrawnItem> lines = device.itemsOf(Kind::Text);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].text, QStringLiteral("ab"));
        // The wider line fills the text's width and so starts at the object's own left edge, 120
        // into the label. The shorter line is then placed against it, by right edges or by
        // centres.
        QCOMPARE(lines[1].rect.left(), 720.0 + 120);
        if (alignment == 1)
            QCOMPARE(lines[0].rect.right(), lines[1].rect.right());
        else
            QCOMPARE(lines[0].rect.center().x(), lines[1].rect.center().x());
        QVERIFY(lines[1].rect.top() > lines[0].rect.top());
    }

    // A text far larger than the paper prints what reaches the paper, and that in full:
    // the lines that land on it, each as far as the right edge.
    void longTextsPrintWhatThePaperShows_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << 0;
        QTest::newRow("right") << 1;
        QTest::newRow("centre") << 2;
    }
    void longTextsPrintWhatThePaperShows()
    {
        QFETCH(int, alignment);
        // Page coordinates start 360 twips inside the paper's corner. The paper therefore ends at
        // 11880 on the right and 15480 at the bottom, and its top edge lies at -360.
        const double paperRight = 12240 - 360;   // page twips
        const double paperBottom = 15840 - 360;

        AppState state = loweredCards();
        const int wide = addText(state, QString(1'000'000, u'w'));
        state.design.text(wide)->alignment = alignment;
        RecordingDevice device(QSizeF(12240, 15840));
        printTextObject(device, runStateFor(state), wide, 1);
        std::vector<DrawnItem> lines = device.itemsOf(Kind::Text);
        QCOMPARE(lines.size(), size_t(1));
        // Both checks are needed: the first shows that the million characters were cut, the second
        // that the cut falls beyond the paper's edge and so loses nothing visible.
        QVERIFY(lines[0].text.size() < 2000);
        QVERIFY(lines[0].rect.right() > paperRight);

        // One line numbered by its place, 200,000 of them from far above the paper.
        QString numbered;
        for (int i = 0; i < 200'000; ++i)
            numbered += QString::number(i) + QStringLiteral("\r\n");
        // Each row's text is its own row number, so a recorded line tells which row it came from
        // even though the rows above the paper were skipped.
        const int tall = addText(state, numbered, QStringLiteral("text"), 120, -1'000'000);
        state.design.text(tall)->alignment = alignment;
        // The device still holds the wide text's line, which would otherwise be counted among the
        // numbered ones.
        device.clearItems();
        printTextObject(device, runStateFor(state), tall, 1);
        lines = device.itemsOf(Kind::Text);
        QVERIFY(lines.size() > 50 && lines.size() < 200);
        // Taken from two neighbouring lines, so it depends on the count check above having ruled
        // out a shorter list.
        const double lineHeight = lines[1].rect.top() - lines[0].rect.top();
        QVERIFY(lines.front().rect.top() < -360);   // the paper's top edge
        QVERIFY(lines.front().rect.top() > -360 - 3 * lineHeight);
        QVERIFY(lines.back().rect.top() >= paperBottom);
        // Dividing a line's distance from this top by the line height gives back its row. If lines
        // were 200 twips high, one at y = -440 would lie 999200 below the top and have to read
        // 4996. A skipped or shifted row breaks the match.
        const double objectTop = 360.0 - 1'000'000;   // the first row's origin is at 360
        for (const DrawnItem &line : lines)
            QCOMPARE(line.text, QString::number(qRound((line.rect.top() - objectTop) / lineHeight)));
    }

    void barCodesFromTheirPatterns_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("drawStyle");
        QTest::newRow("code 39, upper-cased") << "barcode" << "abc" << 0;
        QTest::newRow("code 39 from a field") << "barcode" << "*Import*[1]" << 0;
        QTest::newRow("postnet") << "postnet" << "12345-6789" << 6;
    }
    void barCodesFromTheirPatterns()
    {
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        QFETCH(int, drawStyle);
        ScriptedPrompts answers;
        AppState state = loweredCards();
        const int index = addText(state, caption, tag);
        RunState run = runStateFor(state);
        run.importFields[1] = QStringLiteral("abc");
        RecordingDevice device;
        // Code 39 expects draw style 0, so it has to set the style itself rather than draw with
        // whatever the device was left with.
        device.drawStyle = 6;   // left over from an earlier PostNet object
        printTextObject(device, run, index, 1);
        // Both Code 39 rows must give the bars of ABC: one caption is typed in lower case, the
        // other takes abc from field 1. The expected bars are hence not built from the caption
        // there.
        const BarPattern bars = tag == u"barcode" ? code39Bars(QStringLiteral("ABC"))
                                                  : postnetBars(caption);
        const std::vector<DrawnItem> boxes = device.itemsOf(Kind::Box);
        // Without this, an empty pattern and an empty recording would compare as equal and the
        // test would pass with nothing drawn.
        QVERIFY(!bars.empty());
        QCOMPARE(boxes.size(), bars.size());
        for (size_t bar = 0; bar < bars.size(); ++bar) {
            // Pattern coordinates are relative to the object. The label origin and the object's
            // offset of 120 shift them by 840 across and 480 down.
            const QRectF expected(bars[bar].left + 720 + 120, bars[bar].top + 360 + 120,
                                  bars[bar].width, bars[bar].height);
            QCOMPARE(boxes[bar].rect, expected);
            QCOMPARE(boxes[bar].fillStyle, 0);
            QCOMPARE(boxes[bar].fillColor, QColor(Qt::black));
            QCOMPARE(boxes[bar].drawStyle, drawStyle);
        }
        QVERIFY(device.itemsOf(Kind::Text).empty());
    }

    // A merged rotated text's box grows or shrinks along the way it reads, from the
    // corner its text starts at (where the card shows it), never past the next label or
    // its own label's top and left edge; across it keeps the design's size.
    void rotatedTextFitsItsMergedText_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("longName");
        QTest::addColumn<QRectF>("expected");   // in the label; -1: the text's length + 60
        // Business cards: 3.5 x 2 inches, pitch 5040 x 2880 twips.
        QTest::newRow("down, short") << 270 << false << QRectF(600, 600, 300, -1);
        // Reading down from 600, the box may grow to 2880 - 600 - 60 = 2220, so it ends at 2820,
        // 60 short of the next label.
        QTest::newRow("down, past the next label") << 270 << true << QRectF(600, 600, 300, 2880 - 600 - 60);
        QTest::newRow("up, short") << 90 << false << QRectF(600, -1, 300, -1);
        // Text reading up starts at the box's lower end, 600 + 1000 = 1600, and stops at the
        // label's top, so 1600 is the most it can take.
        QTest::newRow("up, past the label's top") << 90 << true << QRectF(600, 0, 300, 1600);
        QTest::newRow("across, short") << 0 << false << QRectF(600, 600, -1, 300);
        QTest::newRow("across, past the next label") << 0 << true << QRectF(600, 600, 5040 - 600 - 60, 300);
        QTest::newRow("upside down, short") << 180 << false << QRectF(-1, 600, -1, 300);
        QTest::newRow("upside down, past the label's left") << 180 << true << QRectF(0, 600, 1600, 300);
    }
    void rotatedTextFitsItsMergedText()
    {
        QFETCH(int, angle);
        QFETCH(bool, longName);
        QFETCH(QRectF, expected);
        AppState state = loweredCards();
        // Without gaps the pitch equals the card size, 3.5 x 1440 = 5040 and 2 x 1440 = 2880, and
        // the limits in the rows above are built on those.
        state.sheetFormat.columnGap = 0;
        state.sheetFormat.rowGap = 0;
        const int index = *state.design.allocate(IndexSpace::Rotated);
        state.design.createRotated(index);
        RotatedTextObject *object = state.design.rotated(index);
        object->angle = angle;
        object->caption = QStringLiteral("*Import*[1]");
        // True when the text runs horizontally, upside down included. Its length is then the box's
        // width; for 90 and 270 degrees it is the height.
        const bool upright = angle == 0 || angle == 180;
        *object = [&] {
            RotatedTextObject placed = *object;
            placed.left = 600;
            placed.top = 600;
            placed.width = upright ? 1000 : 300;
            placed.height = upright ? 300 : 1000;
            return placed;
        }();
        RunState run = runStateFor(state);
        // The design's box is 1000 long. The two letters make it shrink, and the eighty wide ones
        // push it against the limit for the angle.
        run.importFields[1] = longName ? QString(80, u'W') : QStringLiteral("Al");
        RecordingDevice device;
        printRotatedTextObject(device, run, index, 1);
        const DrawnItem drawn = device.itemsOf(Kind::RotatedText).at(0);
        QCOMPARE(drawn.text, run.importFields[1]);
        // Measured while the test runs, because the length depends on the fonts of the machine;
        // fixed numbers would hold only on some.
        const double length = measureTextTwips(run.importFields[1], rotatedTextFont(*object)).width() + 60;
        const QPointF origin = run.sheet.labelOrigin(1);
        QRectF want = expected;
        // The length must be filled in before the moves below, which need it to keep the far end
        // at 1600. With a length of 260, text reading upside down would get its left edge at 1340.
        if (upright ? want.width() < 0 : want.height() < 0)
            upright ? want.setWidth(length) : want.setHeight(length);
        if (want.left() < 0)
            want.moveLeft(1600 - want.width());
        if (want.top() < 0)
            want.moveTop(1600 - want.height());
        QCOMPARE(drawn.rect, want.translated(origin));
        // The design keeps its own caption and size.
        QCOMPARE(object->caption, QStringLiteral("*Import*[1]"));
        QCOMPARE(object->width, upright ? 1000.0 : 300.0);
    }

    void importedImageNames()
    {
        QCOMPARE(GraphicsImages::importFieldOf(QStringLiteral("*Import*[12]")), 12);
        // Zero stands for no field. An ordinary file name gives it, and so does a number outside
        // the range of fields, so a caller can treat both as not merged.
        QCOMPARE(GraphicsImages::importFieldOf(QStringLiteral("*Import*[99]")), 0);
        QCOMPARE(GraphicsImages::importFieldOf(QStringLiteral("logo.png")), 0);
        TempFolder folder;
        ImportFields record;
        record[2] = writeImage(folder, QStringLiteral("a.png"), Qt::red);
        record[3] = folder.path(QStringLiteral("missing.png"));
        GraphicsObject object;
        object.picture = QStringLiteral("*Import*[2]");
        GraphicsImages images;
        QVERIFY(images.imageFor(1, object, record));
        object.picture = QStringLiteral("*Import*[3]");
        // The same index is asked for again after a successful load, so an image kept from the
        // first call must not be handed back for a file that does not exist.
        QVERIFY(!images.imageFor(1, object, record));
    }
};

// The macro creates the Qt application object that font measuring relies on. The moc output is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(RenderersTest)
#include "tst_renderers.moc"
