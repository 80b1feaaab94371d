/*
 * Checks that a label design and its sheet settings survive the trip through the line-based text
 * format of a design file. A test either builds a FormDesign in memory or assembles file lines by
 * hand from kHeader and textRecord, sends them through the writer, the reader or both, and
 * compares the outcome. The header takes 13 lines, so the first record starts at list index 13,
 * and many tests patch or slice lines by such fixed positions. The diff overloads turn two designs
 * into a list of differing field names, which makes an empty list the sign of a match. The tests
 * share no state beyond the constant header and the fixture files: a test makes its own designs
 * and, where it writes to disk, its own temporary folder.
 */
#include "model/DesignFile.h"
#include "model/Stacking.h"

#include "model/TextFile.h"
#include "../support/CodesAsRead.h"
#include "../support/TempFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace quillet;

namespace {

// QUILLET_FIXTURES has to be a string literal supplied by the build, because it is joined to the
// text after it at compile time. The name is relative to the designs folder.
QString fixture(const QString &name)
{
    return QStringLiteral(QUILLET_FIXTURES "/designs/") + name;
}

// Puts CRLF after the last line as well as between lines. A final empty entry therefore becomes an
// empty line of its own: {"a", ""} gives "a\r\n\r\n", which is how a written design file ends.
QString joinLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The 13 header lines as inchCard() is written; the two must be changed together. Index 0 is the
// format mark, 1 and 2 are the inch and metric flags, 7 the row count and 9 the column gap. Tests
// copy the list and patch those positions.
const QStringList kHeader = {"FORMAT2", "True", "False", "720", "720", "5040", "2880",
                             "5",       "2",    "0",     "0",   "",    ""};

QStringList textRecord(int index, const QStringList &caption, const QString &tag = "text")
{
    QStringList lines = {"*TEXT*", QString::number(index)};
    lines += caption;
    lines += {"*PROPERTIES*", "9", "Arial", "9", "False", "False", "False", "",
              "-2147483640", "0", "100", "200", "600", "285", "False", "0", "0", "0", "",
              tag, "1"};
    return lines;
}

// The sheet whose written header equals kHeader. Columns and rows have no gaps here, so the gap
// lines read "0".
SheetFormat inchCard()
{
    SheetFormat sheet;
    sheet.setUnit(true);
    sheet.sheetLeftMargin = 720;
    sheet.sheetTopMargin = 720;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = 5;
    sheet.columnCount = 2;
    return sheet;
}

// Field-by-field differences, named so that a failing comparison says which field.
#define DIFF(field)                                                                    \
    if (!(a.field == b.field))                                                         \
        out << QStringLiteral(#field)

// Appends to the caller's list instead of returning its own, so the fields common to the object
// kinds and those of one kind end up in a single list. The DIFF macro expects the names a, b and
// out to be in scope.
void diffObject(const DesignObject &a, const DesignObject &b, QStringList &out)
{
    DIFF(objectIndex); DIFF(left); DIFF(top); DIFF(width); DIFF(height); DIFF(tag);
    DIFF(dragMode); DIFF(visible);
}

// What reading gives back for a written code: a number, so an empty one is "0".
QString linkItemAsRead(const QString &written)
{
    // A bare "0" stands in for the empty code only on the side that was written; see the
    // comparison in diff for texts.
    return written.isEmpty() ? QStringLiteral("0") : written;
}

// Compares a written object `a` with what was read back, `b`.
QStringList diff(const TextObject &a, const TextObject &b)
{
    QStringList out;
    diffObject(a, b, out);
    DIFF(caption); DIFF(fontName); DIFF(fontSize); DIFF(fontBold); DIFF(fontUnderline);
    DIFF(fontItalic); DIFF(foreColor); DIFF(backColor); DIFF(backStyle); DIFF(borderStyle);
    DIFF(alignment); DIFF(autoSize);
    // This makes the comparison one-way: a written "" matches a read "0", but with the arguments
    // swapped the same pair counts as a difference. Pass the original design first and the
    // reloaded one second.
    if (linkItemAsRead(a.linkItem) != b.linkItem)
        out << QStringLiteral("linkItem");
    return out;
}

QStringList diff(const DrawnLine &a, const DrawnLine &b)
{
    QStringList out;
    DIFF(borderStyle); DIFF(borderColor); DIFF(borderWidth); DIFF(x1); DIFF(y1); DIFF(x2);
    DIFF(y2);
    return out;
}

// A shape holds a box and a tag of its own, apart from those of the label with the same index.
// Both sets are compared, this one here and the label's through the TextObject overload.
QStringList diff(const DrawnShape &a, const DrawnShape &b)
{
    QStringList out;
    DIFF(shape); DIFF(fillStyle); DIFF(fillColor); DIFF(borderStyle); DIFF(borderColor);
    DIFF(borderWidth); DIFF(left); DIFF(top); DIFF(width); DIFF(height); DIFF(tag);
    return out;
}

QStringList diff(const RotatedTextObject &a, const RotatedTextObject &b)
{
    QStringList out;
    diffObject(a, b, out);
    DIFF(caption); DIFF(fontName); DIFF(fontSize); DIFF(fontBold); DIFF(fontUnderline);
    DIFF(fontItalic); DIFF(angle); DIFF(foreColor); DIFF(backColor); DIFF(backStyle);
    return out;
}

QStringList diff(const GraphicsObject &a, const GraphicsObject &b)
{
    QStringList out;
    diffObject(a, b, out);
    DIFF(picture);
    DIFF(quarterTurns);
    return out;
}
#undef DIFF

// Every field of every object, and the stacking order, must match.
QStringList diff(const FormDesign &a, const FormDesign &b)
{
    QStringList out;
    // The index lists are compared before the objects, so an object that exists on one side only
    // is reported here. The loops below can then skip an index that b lacks without hiding the
    // loss.
    if (a.textIndexes() != b.textIndexes()) out << "text indexes";
    if (a.rotatedIndexes() != b.rotatedIndexes()) out << "rotated indexes";
    if (a.graphicsIndexes() != b.graphicsIndexes()) out << "graphics indexes";
    if (a.objectCount() != b.objectCount()) out << "ObjectCount";
    if (a.graphicsCount() != b.graphicsCount()) out << "GraphicsCount";
    if (a.rotatedCount() != b.rotatedCount()) out << "RotatedCount";
    if (a.paintedOrder() != b.paintedOrder()) out << "painted order";
    if (a.overlayOrder() != b.overlayOrder()) out << "overlay order";
    // Lines and shapes share the label's index, so they are looked up through the text indexes
    // rather than through a list of their own.
    for (const int i : a.textIndexes()) {
        if (b.text(i))
            for (const QString &f : diff(*a.text(i), *b.text(i)))
                out << QStringLiteral("text %1 %2").arg(i).arg(f);
        // The pointers are reduced to present or absent: a line or shape found on one side only is
        // a difference in itself, and the field comparisons below need both sides to exist.
        if (bool(a.line(i)) != bool(b.line(i)) || bool(a.shape(i)) != bool(b.shape(i)))
            out << QStringLiteral("label %1 drawn part").arg(i);
        if (a.line(i) && b.line(i))
            for (const QString &f : diff(*a.line(i), *b.line(i)))
                out << QStringLiteral("line %1 %2").arg(i).arg(f);
        if (a.shape(i) && b.shape(i))
            for (const QString &f : diff(*a.shape(i), *b.shape(i)))
                out << QStringLiteral("shape %1 %2").arg(i).arg(f);
    }
    for (const int i : a.rotatedIndexes())
        if (b.rotated(i))
            for (const QString &f : diff(*a.rotated(i), *b.rotated(i)))
                out << QStringLiteral("rotated %1 %2").arg(i).arg(f);
    for (const int i : a.graphicsIndexes())
        if (b.graphics(i))
            for (const QString &f : diff(*a.graphics(i), *b.graphics(i)))
                out << QStringLiteral("graphics %1 %2").arg(i).arg(f);
    return out;
}

// The markers of a design file in order, each with the index line after it.
QStringList recordHeads(const QString &text)
{
    const QStringList lines = splitLines(text);
    QStringList heads;
    // Starts after the 13 header lines, and stops one line early so that the index line after a
    // marker is within the list. The match is exact, which suits text from the writer but not
    // hand-made files with lower-case markers.
    for (int i = 13; i + 1 < lines.size(); ++i)
        if (lines[i] == u"*GRAPHICS*" || lines[i] == u"*SHAPE*" || lines[i] == u"*LINE*"
            || lines[i] == u"*TEXT*" || lines[i] == u"*ROTATE*")
            heads << lines[i] + u' ' + lines[i + 1];
    return heads;
}

// One object of every kind, with values away from the templates; index 4 is a gap.
FormDesign everyKind()
{
    FormDesign d;
    // Takes the next free label number, creates the text object that carries a label of whatever
    // kind, and returns the number so that the caller can add a line or shape under the same
    // index. Objects start out movable, with dragMode 1.
    auto label = [&d](const QString &tag, const QString &caption) {
        const int n = *d.allocate(IndexSpace::Label);
        d.createText(n);
        TextObject *t = d.text(n);
        t->tag = tag;
        t->caption = caption;
        t->dragMode = 1;
        return n;
    };

    // The caption has an empty line in the middle and a word between asterisks that is not a
    // record marker. Both must come back as caption text.
    int n = label("text", "Dear *Import*[1]\r\n\r\nThird line");
    TextObject *t = d.text(n);
    t->fontName = "Times New Roman";
    t->fontSize = 13.5;
    t->fontBold = true;
    t->fontItalic = true;
    t->fontUnderline = true;
    t->foreColor = rgbValue(10, 20, 30);
    t->backColor = rgbValue(255, 255, 255);
    t->backStyle = 1;
    t->borderStyle = 1;
    t->alignment = 2;
    t->autoSize = true;
    // The fractional positions check that numbers are written with enough digits: the comparison
    // is exact, so a value such as 731.52 may not come back rounded.
    t->left = 731.52;
    t->top = 57.6;
    t->width = 1234.5;
    t->height = 290;

    n = label("barcode", "*Numbering* 100");
    d.text(n)->linkItem = "1";
    d.text(n)->fontName = "Code 39";
    d.text(n)->dragMode = 0; // locked

    n = label("postnet", "12345-6789");
    d.text(n)->linkItem = "2";

    d.allocate(IndexSpace::Label); // slot 4 stays empty, as after a removal

    n = label("line", "");
    d.createLine(n);
    *d.line(n) = DrawnLine{3, rgbValue(255, 0, 0), 4, 100, 200, 100, 1800};
    // The label's box lies around the drawn line: 85 + 30 / 2 = 100 is the line's centre, and 200
    // + 1600 = 1800 its lower end.
    d.text(n)->left = 85;
    d.text(n)->top = 200;
    d.text(n)->width = 30;
    d.text(n)->height = 1600;

    n = label("square", "");
    // The box set below belongs to the shape alone; the label keeps the box it was created with.
    // Reading must restore the two independently.
    d.createShape(n);
    DrawnShape *s = d.shape(n);
    s->shape = 0;
    s->fillStyle = 6;
    s->fillColor = rgbValue(0, 128, 255);
    s->borderStyle = 2;
    s->borderColor = kWindowTextColor;
    s->borderWidth = 5;
    s->left = 360;
    s->top = 480;
    s->width = 1440;
    s->height = 720;
    s->tag = "square";

    n = label("circle", "");
    // The circle keeps most of its template values, while the square above sets its fields one by
    // one, so both defaults and changed values go through the file.
    d.createShape(n);
    d.shape(n)->tag = "circle";
    d.shape(n)->borderStyle = 6;

    // Two rotated texts that differ in caption, angle and top edge, so that a record read into the
    // wrong index shows up as a difference.
    for (int k = 0; k < 2; ++k) {
        const int r = *d.allocate(IndexSpace::Rotated);
        d.createRotated(r);
        RotatedTextObject *ro = d.rotated(r);
        ro->tag = "rotate";
        ro->dragMode = 1;
        ro->caption = k == 0 ? QString("Up the side") : QString("*Import*[2]\r\n[3]");
        ro->angle = k == 0 ? 90 : 270;
        ro->fontBold = true;
        ro->fontSize = 20;
        ro->backStyle = 1;
        ro->backColor = rgbValue(1, 2, 3);
        ro->foreColor = -2147483643;
        ro->left = 4000;
        ro->top = 100 + k;
    }

    // The first image is turned and movable, the second upright and locked. A turned image has one
    // line more in its record than an upright one, so both record lengths occur, the longer one
    // first.
    for (int k = 0; k < 2; ++k) {
        const int g = *d.allocate(IndexSpace::Graphics);
        d.createGraphics(g);
        GraphicsObject *go = d.graphics(g);
        go->picture = k == 0 ? QString("C:\\Pictures\\logo.bmp") : QString("*Import*[4]");
        go->tag = go->picture;
        go->dragMode = 1 - k;
        go->left = 2500.25;
        go->quarterTurns = k == 0 ? 3 : 0;
        go->width = 800;
        go->height = 600;
    }

    // The file lists the painted layer in index order, so the reloaded stack is
    // ascending; bring the objects there the same way to compare stacks.
    for (const int i : d.textIndexes())
        d.bringToFront({IndexSpace::Label, i});
    // Images are raised before rotated texts because the file holds its *GRAPHICS* records first
    // and its *ROTATE* records last. Reading stacks objects in file order, and diff compares the
    // overlay order across both kinds.
    for (const int i : d.graphicsIndexes())
        d.bringToFront({IndexSpace::Graphics, i});
    for (const int i : d.rotatedIndexes())
        d.bringToFront({IndexSpace::Rotated, i});
    return d;
}

} // namespace

// QtTest runs the private slots one after another on a single object. A slot whose name ends in
// _data fills the table for the slot it is named after, which then runs once per row and picks up
// its values with QFETCH. A failing check returns from the slot at once, so anything that must be
// undone has to be undone before the check.
class DesignFileTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the format down to the byte for a single text object, then writes the same design to
    // disk and reads it back. The expected lines are spelled out rather than built by textRecord,
    // so a mistake in that helper cannot hide one in the writer.
    void workedExampleByteForByte()
    {
        FormDesign design;
        design.createText(1);
        // Reading sets the count to the highest text index, here 1. The design needs the same
        // count for diff to find no difference.
        design.setObjectCount(1);
        TextObject *t = design.text(1);
        t->caption = "Hello";
        t->fontSize = 12;
        t->fontBold = true;
        t->autoSize = true;
        t->left = 300;
        t->top = 100;
        t->width = 600;
        t->height = 285;
        t->tag = "text";
        t->dragMode = 1;

        const QStringList expected = {
            "FORMAT2", "True", "False", "720", "720", "5040", "2880", "5", "2", "0", "0", "", "",
            "*TEXT*", "1", "Hello", "*PROPERTIES*",
            "12", "Arial", "12", "True", "False", "False", "",
            "-2147483640", "0", "300", "100", "600", "285", "True",
            "0", "0", "0", "", "text", "1", ""};
        const QString text = designFileText(design, inchCard());
        QCOMPARE(text, joinLines(expected));

        test::TempFolder folder;
        QCOMPARE(writeDesignFile(folder.path("card.frm"), design, inchCard()), QString());
        // The text is plain ASCII, so its Latin-1 bytes are what the file must hold.
        QCOMPARE(folder.read("card.frm"), text.toLatin1());

        FormDesign back;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(folder.path("card.frm"), back, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(sheet, inchCard());
        // Comparing lists instead of a bool makes a failure print the names of the fields that
        // differ.
        QCOMPARE(diff(design, back), QStringList());
    }

    // Sends a design with objects of every kind through three saves. The first reload must match
    // the original, and from the second save on the bytes must stop changing.
    void roundTripOfEveryKind()
    {
        const FormDesign design = everyKind();
        SheetFormat sheet;
        sheet.setUnit(false);
        sheet.sheetLeftMargin = 288;
        // Sizes such as 345.6 have no exact binary form. The sheet must still compare equal after
        // reading, so the written digits have to lead back to the same value.
        sheet.sheetTopMargin = 345.6f;
        sheet.labelWidth = 4896;
        sheet.labelHeight = 3168;
        sheet.rowCount = 7;
        sheet.columnCount = 3;
        sheet.columnGap = 57.6f;
        sheet.rowGap = 115.2f;

        test::TempFolder folder;
        const QString path = folder.path("all.frm");
        QCOMPARE(writeDesignFile(path, design, sheet), QString());

        FormDesign back;
        SheetFormat backSheet;
        QCOMPARE(readDesignFile(path, back, backSheet), DesignLoadStatus::Loaded);
        QCOMPARE(backSheet, sheet);
        QCOMPARE(diff(design, back), QStringList());
        // The unused number 4 must stay unused: the labels around it keep their indexes 3 and 5
        // instead of moving up.
        QVERIFY(!back.text(4));
        QCOMPARE(back.text(2)->dragMode, 0);

        // A second save of what was read gives the same bytes, but for the plain objects'
        // empty codes, which come back as "0"; from then on the bytes stay the same.
        QCOMPARE(writeDesignFile(folder.path("again.frm"), back, backSheet), QString());
        const QByteArray again = folder.read("again.frm");
        QCOMPARE(again, test::codesAsRead(folder.read("all.frm")));
        // Makes sure the line above tested something: the first file did hold empty codes that
        // reading turned into "0".
        QVERIFY(again != folder.read("all.frm"));
        FormDesign third;
        QCOMPARE(readDesignFile(folder.path("again.frm"), third, backSheet), DesignLoadStatus::Loaded);
        QCOMPARE(writeDesignFile(folder.path("third.frm"), third, backSheet), QString());
        QCOMPARE(folder.read("third.frm"), again);
    }

    // A turned image's record carries its turns on a tenth line; an upright one keeps the
    // nine lines of every older file, so those files read and write byte for byte.
    void quarterTurnsTakeATenthLineOnlyWhenTurned()
    {
        FormDesign d;
        d.createGraphics(1);
        d.createGraphics(2);
        d.setGraphicsCount(2);
        for (const int i : {1, 2}) {
            GraphicsObject *g = d.graphics(i);
            g->picture = g->tag = QStringLiteral("p%1.png").arg(i);
            g->dragMode = 1;
        }
        d.graphics(2)->quarterTurns = 1;
        const QStringList lines = splitLines(designFileText(d, inchCard()));
        // After the 13 header lines come 9 lines for the upright image and 10 for the turned one,
        // 19 in all. The first record has no line for its turns, not even a "0".
        QCOMPARE(lines.mid(13, 19),
                 (QStringList{"*GRAPHICS*", "1", "p1.png", "0", "0", "555", "555", "p1.png", "1",
                              "*GRAPHICS*", "2", "p2.png", "0", "0", "555", "555", "p2.png", "1",
                              "1"}));

        FormDesign back;
        SheetFormat sheet;
        readDesignText(joinLines(lines), back, sheet);
        QCOMPARE(back.graphics(1)->quarterTurns, 0);
        QCOMPARE(back.graphics(2)->quarterTurns, 1);

        // A file written before turns were kept comes back byte for byte.
        test::TempFolder folder;
        // An unreadable fixture gives an empty array. The check for *GRAPHICS* below then fails,
        // so a missing file cannot pass as two equal empty ones.
        const QByteArray old = [] {
            QFile f(fixture("showcase.frm"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(old.contains("*GRAPHICS*"));
        FormDesign showcase;
        QCOMPARE(readDesignFile(fixture("showcase.frm"), showcase, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(showcase.graphics(1)->quarterTurns, 0);
        QCOMPARE(writeDesignFile(folder.path("again.frm"), showcase, sheet), QString());
        QCOMPARE(folder.read("again.frm"), old);
        QCOMPARE(test::codesAsRead(old), old); // the fixture already holds its codes as read
    }

    // Whole numbers are reduced to the range 0 to 3: 5 gives 5 - 4 = 1, and -1 gives 4 - 1 = 3.
    // What is not a whole number counts as upright, so 1.5 is not rounded, and the huge value must
    // not overflow into some random turn.
    void quarterTurnLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("turns");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("blanks") << " 2 " << 2;
        QTest::newRow("a full turn and one") << "5" << 1;
        QTest::newRow("counter-clockwise") << "-1" << 3;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("not a number") << "turned" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "1e300" << 0;
    }
    void quarterTurnLines()
    {
        QFETCH(QString, value);
        QFETCH(int, turns);
        QStringList lines = kHeader;
        lines += {"*GRAPHICS*", "1", "a.png", "0", "0", "720", "720", "a.png", "1", value};
        // A record right after the tenth line shows that the line was taken as part of the image,
        // whatever it held, and that the next marker is still found.
        lines += textRecord(1, {"after"});
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.graphics(1)->quarterTurns, turns);
        QCOMPARE(d.graphics(1)->dragMode, 1);
        QCOMPARE(d.text(1)->caption, QString("after"));
    }

    // Each space's records go back to front, so that a reread file stacks as it was.
    void recordOrderFollowsSpacesAndStacking()
    {
        FormDesign d;
        d.createText(1);
        d.text(1)->tag = "square";
        d.createShape(1);
        d.shape(1)->tag = "square";
        d.createText(2);
        d.text(2)->tag = "text";
        d.createLine(3);
        d.createText(3);
        d.text(3)->tag = "line";
        d.createRotated(1);
        // Image 2 is created before image 1 and so lies behind it. The file must list it first,
        // which shows that records follow the stacking and not the numbers.
        d.createGraphics(2);
        d.createGraphics(1);
        d.setObjectCount(3);

        const QString text = designFileText(d, inchCard());
        QCOMPARE(recordHeads(text),
                 (QStringList{"*GRAPHICS* 2", "*GRAPHICS* 1", "*SHAPE* 1", "*LINE* 3",
                              "*TEXT* 1", "*TEXT* 2", "*TEXT* 3", "*ROTATE* 1"}));
        // Restacked, the file follows; reread, the stacking comes back.
        d.placeInStack({IndexSpace::Label, 3}, 0);
        // Position 0 is the back and -1 the front. From 1, 2, 3 the first move gives 3, 1, 2 and
        // this one 3, 2, 1.
        d.placeInStack({IndexSpace::Label, 1}, -1);
        const QString restacked = designFileText(d, inchCard());
        QCOMPARE(recordHeads(restacked),
                 (QStringList{"*GRAPHICS* 2", "*GRAPHICS* 1", "*SHAPE* 1", "*LINE* 3",
                              "*TEXT* 3", "*TEXT* 2", "*TEXT* 1", "*ROTATE* 1"}));
        FormDesign reread;
        SheetFormat sheet;
        readDesignText(restacked, reread, sheet);
        // Rotated texts and images print kind by kind: only each kind's own order counts.
        for (IndexSpace space : {IndexSpace::Label, IndexSpace::Rotated, IndexSpace::Graphics})
            QCOMPARE(stackedIndexes(reread, space), stackedIndexes(d, space));
        QCOMPARE(stackedIndexes(reread, IndexSpace::Label), (std::vector<int>{3, 2, 1}));
        const QStringList lines = splitLines(text);
        // The first text, before restacking: 13 header lines, two upright images of 9, a shape of
        // 13, a line of 9, three texts of 24, a rotated text of 20 and the closing empty line, 146
        // in all. An empty caption still takes one line in its record.
        QCOMPARE(lines.size(), 13 + 9 * 2 + 13 + 9 + 24 * 3 + 20 + 1);
        QVERIFY(text.endsWith("\r\n\r\n"));
    }

    // With no objects the file is the header and the closing empty line. Reading it must also
    // clear what the design held before and set its object count back to 0.
    void emptyDesignIsTheHeaderOnly()
    {
        SheetFormat sheet = inchCard();
        sheet.columnGap = 180;
        const QString text = designFileText(FormDesign(), sheet);
        QStringList expected = kHeader;
        expected[9] = "180"; // line 10, ColumnGap
        expected << "";
        QCOMPARE(text, joinLines(expected));

        FormDesign back;
        back.createText(1); // replaced by the load
        SheetFormat backSheet;
        QCOMPARE(readDesignText(text, back, backSheet), DesignLoadStatus::Loaded);
        QVERIFY(back.isEmpty());
        QCOMPARE(back.objectCount(), 0);
        QCOMPARE(backSheet, sheet);
    }

    // The unit flags are kept as the text that was read, so "1" is saved as "1" and not as "True",
    // while inches() still understands it.
    void unitFlagsKeepTheirText()
    {
        QStringList lines = kHeader;
        lines[1] = "1";
        lines[2] = "0";
        lines[7] = "4.5"; // rows are whole: halves go to the even neighbour
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignText(joinLines(lines), d, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(sheet.inchFormat, QString("1"));
        QCOMPARE(sheet.metricFormat, QString("0"));
        QVERIFY(sheet.inches());
        QCOMPARE(sheet.rowCount, qint16(4));
        QCOMPARE(splitLines(designFileText(d, sheet)).mid(1, 2), (QStringList{"1", "0"}));
    }

    // Blanks around a marker are dropped, tabs are not: "\t*LINE*" is a caption line,
    // " *line* " a marker.
    void onlyBlanksSurroundAMarker()
    {
        QStringList lines = kHeader;
        lines += textRecord(1, {"Top", "\t*LINE*"});
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignText(joinLines(lines), d, sheet), DesignLoadStatus::Loaded);
        // Had the tab been dropped, the second line would have started a *LINE* record and the
        // caption would have ended at "Top".
        QCOMPARE(d.text(1)->caption, QString("Top\r\n\t*LINE*"));
        QCOMPARE(d.objectCount(), 1);
    }

    // Case does not matter in the first line, but blanks do. That is stricter than for record
    // markers, which may have blanks around them.
    void firstLineDecidesCompatibility_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("loads");
        QTest::newRow("exact") << "FORMAT2" << true;
        QTest::newRow("lower case") << "format2" << true;
        QTest::newRow("mixed case") << "Format2" << true;
        QTest::newRow("trailing blank") << "FORMAT2 " << false;
        QTest::newRow("leading blank") << " FORMAT2" << false;
        QTest::newRow("older format") << "FORMAT1" << false;
        QTest::newRow("empty line") << "" << false;
    }
    // A refused file still empties the design, but leaves the sheet alone. Callers that want to
    // keep the old design must read into a fresh one.
    void firstLineDecidesCompatibility()
    {
        QFETCH(QString, firstLine);
        QFETCH(bool, loads);
        QStringList lines = kHeader;
        lines[0] = firstLine;
        lines += textRecord(1, {"Hi"});

        FormDesign design;
        design.createGraphics(1); // the old design goes in either case
        design.setGraphicsCount(1);
        SheetFormat sheet; // stays as it was when refused
        const DesignLoadStatus status = readDesignText(joinLines(lines), design, sheet);
        QCOMPARE(status, loads ? DesignLoadStatus::Loaded : DesignLoadStatus::Incompatible);
        QVERIFY(!design.graphics(1));
        QCOMPARE(design.graphicsCount(), 0);
        QCOMPARE(bool(design.text(1)), loads);
        // The header's sizes differ from those of a new SheetFormat, so equality with a new one
        // tells whether the sheet was touched.
        QCOMPARE(sheet == SheetFormat(), !loads);
    }

    void unreadableInputIsIncompatible()
    {
        FormDesign design;
        design.createText(1);
        SheetFormat sheet;
        QCOMPARE(readDesignText(QString(), design, sheet), DesignLoadStatus::Incompatible);
        QVERIFY(design.isEmpty());
        // Filled again, since the first call has emptied the design and the next check would
        // otherwise prove nothing.
        design.createText(1);
        QCOMPARE(readDesignFile(QStringLiteral("/nonexistent/folder/card.frm"), design, sheet),
                 DesignLoadStatus::Incompatible);
        QVERIFY(design.isEmpty());
    }

    // The fixture's markers vary in case and have blanks around them; the objects must come out as
    // from a regular file.
    void markersInAnyCaseAndWithBlanks()
    {
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(fixture("marker_case.frm"), d, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(d.graphicsIndexes(), (std::vector<int>{1}));
        QCOMPARE(d.graphics(1)->picture, QString("logo.bmp"));
        QCOMPARE(d.graphics(1)->height, 400.0);
        QCOMPARE(d.graphics(1)->dragMode, 1);
        QVERIFY(d.shape(2));
        QCOMPARE(d.shape(2)->fillColor, 255);
        QCOMPARE(d.shape(2)->borderWidth, 3);
        QCOMPARE(d.shape(2)->shape, 0);
        QCOMPARE(d.shape(2)->tag, QString("square"));
        QVERIFY(d.line(3));
        QCOMPARE(d.line(3)->borderColor, rgbValue(0, 0, 255));
        QCOMPARE(d.line(3)->x2, 1560.0);
        // The drawn shape and line share their indexes with text objects, and it is the drawn part
        // that decides the kind labelKind reports for them.
        QCOMPARE(d.textIndexes(), (std::vector<int>{2, 3}));
        QCOMPARE(d.labelKind(2), std::optional(ObjectKind::Shape));
        QCOMPARE(d.labelKind(3), std::optional(ObjectKind::Line));
        QCOMPARE(d.text(3)->width, 1560.0);
        QCOMPARE(d.objectCount(), 3);
        const RotatedTextObject *r = d.rotated(1);
        QVERIFY(r);
        QCOMPARE(r->caption, QString("Up we go"));
        QCOMPARE(r->fontName, QString("Times New Roman"));
        QCOMPARE(r->fontSize, 14.0);
        QVERIFY(r->fontBold);
        QVERIFY(!r->fontUnderline);
        QVERIFY(r->fontItalic); // "-1" is a true number
        QCOMPARE(r->angle, 90);
        QCOMPARE(r->backColor, rgbValue(0, 255, 0));
        QCOMPARE(r->dragMode, 0);
        QCOMPARE(d.rotatedCount(), 1);
    }

    // The writer puts out the caption's lines in full; what is lost is lost on reading. {"",
    // "Second"} comes back as "Second", while empty lines in the middle or at the end stay. A lone
    // line feed also splits a line and comes back as CRLF.
    void captionsKeepTheirLines_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("fileLines");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("one line") << "Hello" << QStringList{"Hello"} << "Hello";
        QTest::newRow("empty") << "" << QStringList{""} << "";
        QTest::newRow("empty middle line") << "First\r\n\r\nThird"
                                           << QStringList{"First", "", "Third"}
                                           << "First\r\n\r\nThird";
        QTest::newRow("empty first line lost") << "\r\nSecond" << QStringList{"", "Second"}
                                               << "Second";
        QTest::newRow("trailing empty line") << "End\r\n" << QStringList{"End", ""}
                                             << "End\r\n";
        QTest::newRow("lone line feed") << "a\nb" << QStringList{"a", "b"} << "a\r\nb";
    }
    void captionsKeepTheirLines()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, fileLines);
        QFETCH(QString, readBack);
        for (const bool rotated : {false, true}) {
            FormDesign d;
            if (rotated) {
                d.createRotated(1);
                d.rotated(1)->caption = caption;
            } else {
                d.createText(1);
                d.text(1)->caption = caption;
            }
            const QString text = designFileText(d, inchCard());
            const QStringList lines = splitLines(text);
            // The caption starts at index 15: 13 header lines, the marker and the index.
            // *PROPERTIES* must follow directly, so a caption of three lines fills 15 to 17 and
            // the marker stands at 18.
            QCOMPARE(lines.mid(15, fileLines.size()), fileLines);
            QCOMPARE(lines.value(15 + fileLines.size()), QString("*PROPERTIES*"));

            FormDesign back;
            SheetFormat sheet;
            QCOMPARE(readDesignText(text, back, sheet), DesignLoadStatus::Loaded);
            QCOMPARE(rotated ? back.rotated(1)->caption : back.text(1)->caption, readBack);
        }
    }

    // A locked object has dragMode 0. The value has to be read from the file for all three kinds,
    // and a locked text has to become movable again when the file says 1.
    void lockedObjectStaysLocked()
    {
        FormDesign d;
        d.createText(1);
        d.text(1)->dragMode = 0;
        d.createRotated(1);
        d.rotated(1)->dragMode = 0;
        d.createGraphics(1);
        d.graphics(1)->dragMode = 0;
        FormDesign back;
        SheetFormat sheet;
        readDesignText(designFileText(d, inchCard()), back, sheet);
        QCOMPARE(back.text(1)->dragMode, 0);
        QCOMPARE(back.rotated(1)->dragMode, 0);
        QCOMPARE(back.graphics(1)->dragMode, 0);

        d.text(1)->dragMode = 1;
        // Reads into the same design as before, so the 0 left by the first load must be replaced.
        readDesignText(designFileText(d, inchCard()), back, sheet);
        QCOMPARE(back.text(1)->dragMode, 1);
    }

    // A second record with an index already in use changes that object instead of adding one or
    // resetting it: the lines it has replace the old values, the others keep theirs, and the
    // object is not counted twice.
    void repeatedIndexChangesTheExistingObject()
    {
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(fixture("repeated_index.frm"), d, sheet),
                 DesignLoadStatus::Loaded);
        QCOMPARE(d.textIndexes(), (std::vector<int>{1, 2}));
        const TextObject *t = d.text(1);
        QCOMPARE(t->caption, QString("Again"));
        QCOMPARE(t->fontSize, 11.0);
        QCOMPARE(t->left, 10.0); // kept from the first record
        QCOMPARE(d.objectCount(), 2);
        // The repeated record brought index 1 in front of index 2.
        QCOMPARE(d.paintedOrder(), (std::vector<ObjectRef>{{IndexSpace::Label, 2},
                                                           {IndexSpace::Label, 1}}));
    }

    // A record that ends early is still an object. What it holds is used, the rest comes from the
    // template, and the next record is read in full.
    void shortRecordKeepsTemplateValues()
    {
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(fixture("short_record.frm"), d, sheet), DesignLoadStatus::Loaded);
        const TextObject *cut = d.text(1);
        QVERIFY(cut);
        QCOMPARE(cut->caption, QString("Cut short"));
        QCOMPARE(cut->fontName, QString("Courier New"));
        QCOMPARE(cut->fontSize, 12.0);
        const TextObject tmpl = FormDesign::textTemplate();
        QCOMPARE(cut->width, tmpl.width);
        QCOMPARE(cut->height, tmpl.height);
        QCOMPARE(cut->foreColor, tmpl.foreColor);
        QCOMPARE(cut->tag, tmpl.tag);

        const TextObject *whole = d.text(2);
        QVERIFY(whole);
        QCOMPARE(whole->caption, QString("Whole"));
        QCOMPARE(whole->foreColor, 255);
        QCOMPARE(whole->borderStyle, 1);
        QCOMPARE(whole->backColor, 16777215);
        QCOMPARE(whole->alignment, 2);
        QCOMPARE(whole->linkItem, QString("1"));
        QCOMPARE(whole->tag, QString("barcode"));
        QCOMPARE(d.objectCount(), 2);
    }

    // The same text is read in two ways. Loosely, "300 twips" gives its leading number 300;
    // strictly, it is refused as a whole and the template value stays. A whole-number field also
    // rounds, so 2.5 becomes 2, and refuses what does not fit in 16 bits: 40000 is above 32767, so
    // the fill style stays 1 although the shape's left edge accepts it.
    void numberAndStrictLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("textLeft");   // read as a number
        QTest::addColumn<double>("shapeLeft");  // read strictly; template 0 on refusal
        QTest::addColumn<int>("fillStyle");     // strict and whole; template 1
        QTest::newRow("plain") << "300" << 300.0 << 300.0 << 300;
        QTest::newRow("blanks") << " 300 " << 300.0 << 300.0 << 300;
        QTest::newRow("unit after it") << "300 twips" << 300.0 << 0.0 << 1;
        QTest::newRow("no number") << "abc" << 0.0 << 0.0 << 1;
        QTest::newRow("empty") << "" << 0.0 << 0.0 << 1;
        QTest::newRow("half rounds to even") << "2.5" << 2.5 << 2.5 << 2;
        QTest::newRow("too big for 16 bits") << "40000" << 40000.0 << 40000.0 << 1;
    }
    void numberAndStrictLines()
    {
        QFETCH(QString, value);
        QFETCH(double, textLeft);
        QFETCH(double, shapeLeft);
        QFETCH(int, fillStyle);
        QStringList lines = kHeader;
        // The value stands twice in the shape's record, as its fill style and as its left edge.
        // The text below shares index 1 and gets the value as its own Left.
        lines += {"*SHAPE*", "1", value, "1", "0", "0", "1", value, "0", "720", "720", "2",
                  "circle"};
        QStringList text = textRecord(1, {"x"}, "circle");
        text[13] = value; // property line 10, Left
        lines += text;
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.text(1)->left, textLeft);
        QCOMPARE(d.shape(1)->left, shapeLeft);
        QCOMPARE(d.shape(1)->fillStyle, fillStyle);
    }

    // A number other than zero counts as true, as -1 and 1 show, while "yes" is refused and leaves
    // the template's false. The code is read as a number, so words and an empty line give "0",
    // even where the same word is a valid truth value.
    void truthAndLinkItemLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("bold");      // strict truth; template false
        QTest::addColumn<QString>("linkItem");
        QTest::newRow("True") << "True" << true << "0";
        QTest::newRow("lower case") << "true" << true << "0";
        QTest::newRow("number") << "-1" << true << "-1";
        QTest::newRow("word") << "yes" << false << "0";
        QTest::newRow("bar code") << "1" << true << "1";
        QTest::newRow("empty") << "" << false << "0";
    }
    void truthAndLinkItemLines()
    {
        QFETCH(QString, value);
        QFETCH(bool, bold);
        QFETCH(QString, linkItem);
        QStringList lines = kHeader;
        QStringList text = textRecord(1, {"x"});
        text[7] = value;  // property line 4, FontBold
        text[21] = value; // property line 18, LinkItem
        lines += text;
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.text(1)->fontBold, bold);
        QCOMPARE(d.text(1)->linkItem, linkItem);
    }

    // Valid indexes run from 1 to 32767. The rows cover both sides of that range, a value far too
    // large for an integer, and lines that hold no number.
    void badIndexesSkipTheirRecord_data()
    {
        QTest::addColumn<QString>("index");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("above 32767") << "32768";
        QTest::newRow("absurd") << "1e300";
        QTest::newRow("no number") << "x";
        QTest::newRow("empty") << "";
    }
    // Puts the same bad index into a record of each of the five kinds and follows them with a good
    // one. The lines of a skipped record must be skipped with it, or they would end up in the next
    // object.
    void badIndexesSkipTheirRecord()
    {
        QFETCH(QString, index);
        QStringList lines = kHeader;
        for (const QString &marker : {"*GRAPHICS*", "*SHAPE*", "*LINE*"})
            lines += {marker, index, "1", "2", "3", "4", "5", "6", "7"};
        lines += textRecord(0, {"skipped"});
        // The text record just added is the last 24 lines of the list, so its marker is at size -
        // 24 and its index at size - 23.
        lines[lines.size() - 21 - 2] = index;
        lines += {"*ROTATE*", index, "skipped", "*PROPERTIES*", "10"};
        lines += textRecord(7, {"kept"});
        FormDesign d;
        SheetFormat sheet;
        // Starts at a value no count can have, so a reader that left it unset would be noticed.
        int unread = -1;
        QCOMPARE(readDesignText(joinLines(lines), d, sheet, &unread), DesignLoadStatus::Loaded);
        QCOMPARE(unread, 5); // every record but the last is left out, and counted
        QCOMPARE(d.textIndexes(), (std::vector<int>{7}));
        QCOMPARE(d.text(7)->caption, QString("kept"));
        QVERIFY(d.rotatedIndexes().empty());
        QVERIFY(d.graphicsIndexes().empty());
        // The count is the highest index in use, not the number of objects: one text with index 7
        // gives 7.
        QCOMPARE(d.objectCount(), 7);
        QCOMPARE(d.rotatedCount(), 0);
        QCOMPARE(d.graphicsCount(), 0);
        // Templates are untouched: a new object still starts from them.
        QCOMPARE(FormDesign::textTemplate().caption, QString());
    }

    void indexesRoundToWholeNumbers()
    {
        QStringList lines = kHeader;
        lines += textRecord(0, {"two"});
        // Index 13 is the marker after the header, 14 the record's index line. The 0 given to
        // textRecord would be refused, so the text can only exist through this replacement.
        lines[14] = "1.5";
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.textIndexes(), (std::vector<int>{2}));
    }

    void countersFollowTheRecords()
    {
        QStringList lines = kHeader;
        lines += {"*SHAPE*", "9", "1", "1", "0", "0", "1", "0", "0", "720", "720", "2", "circle"};
        // A marker and an index are enough to create an object; the fields without a line keep
        // their template values.
        lines += {"*LINE*", "8"};
        lines += textRecord(5, {"five"});
        lines += textRecord(3, {"three"});
        lines += {"*GRAPHICS*", "4", "a.bmp"};
        lines += {"*ROTATE*", "6", "r"};
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        // Drawn shapes and lines do not count; a lower index later does not pull the
        // counter back below an object that exists.
        QCOMPARE(d.objectCount(), 5);
        QCOMPARE(d.graphicsCount(), 4);
        QCOMPARE(d.rotatedCount(), 6);
        QVERIFY(d.shape(9));
        QVERIFY(d.line(8));
        QCOMPARE(d.line(8)->x2, FormDesign::lineTemplate().x2);
    }

    // Both orders run from back to front. Image 2 is read first and so lies lowest although its
    // number is higher, and the rotated text, read last, lies above the images.
    void fileOrderIsStackingOrder()
    {
        QStringList lines = kHeader;
        lines += {"*GRAPHICS*", "2", "b.bmp", "*GRAPHICS*", "1", "a.bmp"};
        lines += textRecord(3, {"c"});
        lines += textRecord(1, {"a"});
        lines += {"*ROTATE*", "1", "r"};
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.paintedOrder(), (std::vector<ObjectRef>{{IndexSpace::Label, 3},
                                                           {IndexSpace::Label, 1}}));
        QCOMPARE(d.overlayOrder(), (std::vector<ObjectRef>{{IndexSpace::Graphics, 2},
                                                           {IndexSpace::Graphics, 1},
                                                           {IndexSpace::Rotated, 1}}));
    }

    // The encoding is chosen for the text as a whole. As long as it fits Windows-1252, é is the
    // single byte E9; one character outside that set turns the whole file into UTF-8, and the same
    // é becomes C3 A9.
    void charactersOutsideWindows1252Survive()
    {
        test::TempFolder folder;
        FormDesign d;
        d.createText(1);
        d.text(1)->caption = QString::fromUtf8("Caf\u00e9");
        QCOMPARE(writeDesignFile(folder.path("plain.frm"), d, inchCard()), QString());
        QVERIFY(folder.read("plain.frm").contains("Caf\xe9\r\n")); // one byte, Windows-1252

        d.text(1)->caption = QString::fromUtf8("\u03a9 \u2192 \u00e9");
        QCOMPARE(writeDesignFile(folder.path("wide.frm"), d, inchCard()), QString());
        QVERIFY(folder.read("wide.frm").contains("\xce\xa9 \xe2\x86\x92 \xc3\xa9\r\n"));
        FormDesign back;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(folder.path("wide.frm"), back, sheet), DesignLoadStatus::Loaded);
        QCOMPARE(back.text(1)->caption, d.text(1)->caption);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("name taken by a folder") << "folder";
        QTest::newRow("read-only folder") << "read-only";
    }
    // Covers three ways in which a save cannot succeed. The writer must return a message in each
    // case and leave what was there as it was.
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, situation);
        test::TempFolder folder;
        FormDesign d;
        d.createText(1);
        if (situation == u"missing") {
            // The missing folder is not created on the way: the save fails and no file appears.
            const QString error = writeDesignFile(folder.path("missing/card.frm"), d, inchCard());
            QVERIFY(!error.isEmpty());
            QVERIFY(!QFile::exists(folder.path("missing/card.frm")));
            return;
        }
        const QByteArray old = "FORMAT2\r\nold design\r\n";
        if (situation == u"folder") {
            QDir().mkpath(folder.path("card.frm"));
            // A file inside the folder shows that a save to the folder's name neither removes the
            // folder nor touches its content.
            const QString inside = folder.write("card.frm/keep.txt", old);
            QVERIFY(!writeDesignFile(folder.path("card.frm"), d, inchCard()).isEmpty());
            QCOMPARE(folder.read("card.frm/keep.txt"), old);
            return;
        }
        QDir().mkpath(folder.path("locked"));
        const QString path = folder.write("locked/card.frm", old);
        const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(folder.path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        // Permission bits do not stop a user such as root. Trying to create a file shows whether
        // the folder really refuses writing; if it does not, the failure cannot be brought about
        // and the test is skipped.
        QFile probe(folder.path("locked/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // Restored before QSKIP, which leaves the function, because files in a folder without
            // write permission cannot be deleted at clean-up.
            QFile::setPermissions(folder.path("locked"), writable);
            QSKIP("this user can write into read-only folders");
        }
        const QString error = writeDesignFile(path, d, inchCard());
        // Also comes before the checks, since a failing check would return with the folder still
        // locked.
        QFile::setPermissions(folder.path("locked"), writable);
        QVERIFY(!error.isEmpty());
        QCOMPARE(folder.read("locked/card.frm"), old);
    }

    void damagedInputLoadsSafely()
    {
        // Random bytes after a valid first line: no crash, whatever comes out.
        QRandomGenerator random(20240611);
        // The valid first line is needed to get past the compatibility check; without it the
        // reader would refuse the text and the random part would go untested.
        QByteArray bytes = "FORMAT2\r\n";
        for (int i = 0; i < 200000; ++i) {
            // Eight of the nine candidates are characters that matter to the format, the ninth is
            // a random byte. The input thus stays close to real records while still holding bytes
            // that belong in none.
            const char pick[] = {'*', 'T', 'E', 'X', '\r', '\n', '1', '-', char(random.bounded(256))};
            bytes += pick[random.bounded(int(sizeof pick))];
            // Single random characters would hardly ever spell out a marker, so about one round in
            // 97 adds a complete one, some 2000 in total. The generator has a fixed seed, so a
            // failure can be repeated.
            if (random.bounded(97) == 0)
                bytes += QByteArrayList{"*TEXT*", "*ROTATE*", "*PROPERTIES*", "*SHAPE*", "*LINE*",
                                        "*GRAPHICS*"}[random.bounded(6)] + "\r\n";
        }
        FormDesign d;
        SheetFormat sheet;
        QCOMPARE(readDesignText(decodeText(bytes), d, sheet), DesignLoadStatus::Loaded);
        // Whatever was read saves and reloads to the same design.
        FormDesign again;
        SheetFormat sheetAgain;
        readDesignText(designFileText(d, sheet), again, sheetAgain);
        // Compares the written form. The first reading has already settled odd values into what
        // the format can hold, so saving and reading once more must change nothing.
        QCOMPARE(designFileText(again, sheetAgain), designFileText(d, sheet));
    }

    // Three lines of 614,400 characters go past the limit. The caption is cut at exactly
    // kDesignCaptionLimit, after the first line and its line break, and the rest is passed over so
    // that the properties behind it are still read.
    void hugeCaptionStopsGrowing()
    {
        const QString chunk(600 * 1024, u'x');
        QStringList lines = kHeader;
        lines += {"*TEXT*", "1", chunk, chunk, chunk, "*PROPERTIES*", "10"};
        FormDesign d;
        SheetFormat sheet;
        readDesignText(joinLines(lines), d, sheet);
        QCOMPARE(d.text(1)->caption.size(), kDesignCaptionLimit);
        QVERIFY(d.text(1)->caption.startsWith(chunk + "\r\n"));
        QCOMPARE(d.text(1)->fontSize, 10.0);
    }

    // In these rows an extension of three letters is kept as it is, while a shorter or longer one
    // is taken as part of the name and .frm is added. A period in a folder's name does not count
    // as the start of an extension.
    void fileNameExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare") << "card" << "card.frm";
        QTest::newRow("has .frm") << "card.frm" << "card.frm";
        QTest::newRow("other extension") << "card.txt" << "card.txt";
        QTest::newRow("long extension") << "card.jpeg" << "card.jpeg.frm";
        QTest::newRow("short extension") << "a.b" << "a.b.frm";
        QTest::newRow("folder with period") << "/home/x.y/card" << "/home/x.y/card.frm";
    }
    void fileNameExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(designFileNameWithExtension(name), expected);
    }

    // A line break inside a one-line field would push the lines after it down by one, and they
    // would be read into the wrong fields. The writer turns the break into a single blank. The tag
    // and dragMode stand on the last two property lines, so they show that nothing moved.
    void singleLineFieldsCannotBreakTheFile()
    {
        FormDesign d;
        d.createText(1);
        d.text(1)->fontName = "Bad\r\nFont";
        d.text(1)->tag = "text";
        d.text(1)->dragMode = 1;
        FormDesign back;
        SheetFormat sheet;
        readDesignText(designFileText(d, inchCard()), back, sheet);
        QCOMPARE(back.text(1)->fontName, QString("Bad Font"));
        QCOMPARE(back.text(1)->tag, QString("text"));
        QCOMPARE(back.text(1)->dragMode, 1);
    }
};

// Generates a main function with a QCoreApplication, so the tests run without a display. The
// include after it is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(DesignFileTest)
#include "tst_designfile.moc"
