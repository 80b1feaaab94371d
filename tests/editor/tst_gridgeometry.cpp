/*
 * Checks gridGeometry, which turns a card size and a grid step, both in twips, into vertical and
 * horizontal lines and the numbers along the top and left edges. Tables hold the expected
 * positions, and small helpers reduce lines to one coordinate so that whole lists can be compared
 * in order. Separate tests cover the length of the lines, steps too small to draw, and sizes that
 * are huge, negative or not a number. It is plain arithmetic, so the tests run without an
 * application object.
 */
#include "editor/GridGeometry.h"

#include <QtTest>

using namespace quillet;

namespace {

// Keeps just the start coordinate, so a comparison covers position, order and count;
// linesSpanTheCard checks the length.
QList<double> xs(const std::vector<QLineF> &lines)
{
    QList<double> out;
    for (const QLineF &line : lines)
        out << line.x1();
    return out;
}

QList<double> ys(const std::vector<QLineF> &lines)
{
    QList<double> out;
    for (const QLineF &line : lines)
        out << line.y1();
    return out;
}

// Multiplies instead of adding up, so no rounding error builds up: steps(360, 360, 3) gives 360,
// 720 and 1080.
QList<double> steps(double from, double step, int count)
{
    QList<double> out;
    for (int i = 0; i < count; ++i)
        out << from + i * step;
    return out;
}

} // namespace

class TestGridGeometry : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void numbers_data();
    void numbers();
    void disabledShowsOnlyCardEdges_data();
    void disabledShowsOnlyCardEdges();
    void linesSpanTheCard();
    void absurdCardStaysBounded();
};

void TestGridGeometry::lines_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QList<double>>("verticalX");
    QTest::addColumn<QList<double>>("horizontalY");

    // Lines begin one step in, not at 0. Here 5040 / 360 = 14 and 2880 / 360 = 8 exactly, so the
    // last grid line is the card edge and must not appear twice.
    QTest::newRow("quarter inch") << 5040.0 << 2880.0 << 360 << steps(360, 360, 14) << steps(360, 360, 8);
    // A card that is no whole number of steps still shows its right and bottom edges.
    QTest::newRow("one cm") << 5040.0 << 2880.0 << 567 << steps(567, 567, 8) + QList<double>{5040}
                            << steps(567, 567, 5) + QList<double>{2880};
    // Ten steps of 71 reach 710 and the edge at 720 is added; down the card two steps reach 142
    // and the edge at 144 is added, however close it lies.
    QTest::newRow("eighth cm is not below the threshold") << 720.0 << 144.0 << 71
                                                          << steps(71, 71, 10) + QList<double>{720}
                                                          << steps(71, 71, 2) + QList<double>{144};
    // The count uses the card size rounded halves-to-even: 1439.5 -> 1440 gives a line at 1440.
    QTest::newRow("rounded width reaches the edge") << 1439.5 << 700.0 << 720 << steps(720, 720, 2)
                                                    << QList<double>{700};
    // Across, 5040 / 1440 = 3.5 gives three lines and an added edge; down, 2880 / 1440 = 2 ends on
    // the edge, so none is added.
    QTest::newRow("custom one inch") << 5040.0 << 2880.0 << 1440 << steps(1440, 1440, 3) + QList<double>{5040}
                                     << steps(1440, 1440, 2);
}

void TestGridGeometry::lines()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, grid);
    QFETCH(QList<double>, verticalX);
    QFETCH(QList<double>, horizontalY);
    const GridGeometry geometry = gridGeometry(width, height, grid);
    QCOMPARE(xs(geometry.verticalLines), verticalX);
    QCOMPARE(ys(geometry.horizontalLines), horizontalY);
}

void TestGridGeometry::numbers_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("topTexts");
    QTest::addColumn<QList<double>>("topX");
    QTest::addColumn<QList<double>>("leftY");

    // Card 5040 x 2880 throughout; numbers sit 180 twips before their line.
    QTest::newRow("1/4 inch") << 360 << QStringList{" 1", " 2", " 3"} << QList<double>{1260, 2700, 4140}
                              << QList<double>{1260, 2700};
    // An inch is 1440 twips, so every second line has a number: 1440 - 180 = 1260, then 2700 and
    // 4140. A fourth would belong to 5760, beyond the card. The 2 on the left belongs to the
    // bottom edge at 2880.
    QTest::newRow("1/2 inch") << 720 << QStringList{" 1", " 2", " 3"} << QList<double>{1260, 2700, 4140}
                              << QList<double>{1260, 2700};
    QTest::newRow("1/8 inch: every eighth line") << 180 << QStringList{" 1", " 2", " 3"}
                                                 << QList<double>{1260, 2700, 4140} << QList<double>{1260, 2700};
    // A centimetre is 567 twips; the rounded fractions number every 2nd, 4th or 8th line.
    QTest::newRow("1 cm") << 567 << QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}
                          << steps(387, 567, 8) << steps(387, 567, 5);
    // Two steps make 568, not 567, so the numbers start at 568 - 180 = 388 and drift slightly from
    // true centimetres. Eight fit across, since 9 x 568 = 5112 exceeds 5040, and five fit down,
    // ending at 2840.
    QTest::newRow("1/2 cm (284): every second line") << 284 << QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}
                                                     << steps(388, 568, 8) << steps(388, 568, 5);
    QTest::newRow("1/4 cm (142): every fourth line") << 142 << QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}
                                                     << steps(388, 568, 8) << steps(388, 568, 5);
    QTest::newRow("1/8 cm (71)") << 71 << QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}
                                 << steps(388, 568, 8) << steps(388, 568, 5);
    QTest::newRow("the old 576 is a custom size") << 576 << QStringList{} << QList<double>{} << QList<double>{};
    QTest::newRow("1/16 inch has no numbers") << 90 << QStringList{} << QList<double>{} << QList<double>{};
    // A step of a whole inch still gets no numbers: they depend on the particular grid size, not
    // on whether its lines fall on whole units.
    QTest::newRow("custom 1440 has no numbers") << 1440 << QStringList{} << QList<double>{} << QList<double>{};
    QTest::newRow("custom 432 has no numbers") << 432 << QStringList{} << QList<double>{} << QList<double>{};
}

void TestGridGeometry::numbers()
{
    QFETCH(int, grid);
    QFETCH(QStringList, topTexts);
    QFETCH(QList<double>, topX);
    QFETCH(QList<double>, leftY);
    const GridGeometry geometry = gridGeometry(5040, 2880, grid);
    QStringList texts;
    QList<double> x;
    for (const GridNumber &number : geometry.topNumbers) {
        texts << number.text;
        x << number.topLeft.x();
        QCOMPARE(number.topLeft.y(), 0.0);
    }
    QList<double> y;
    for (const GridNumber &number : geometry.leftNumbers) {
        y << number.topLeft.y();
        QCOMPARE(number.topLeft.x(), 0.0);
    }
    QCOMPARE(texts, topTexts);
    QCOMPARE(x, topX);
    QCOMPARE(y, leftY);
}

void TestGridGeometry::disabledShowsOnlyCardEdges_data()
{
    QTest::addColumn<int>("grid");
    QTest::newRow("disabled") << 12;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -360;
    // The boundary lies between 70 and 71; lines_data has a row for 71, which is drawn in full.
    QTest::newRow("just below the 1/8 cm grid") << 70;
}

void TestGridGeometry::disabledShowsOnlyCardEdges()
{
    QFETCH(int, grid);
    const GridGeometry geometry = gridGeometry(5040, 2880, grid);
    // The vector's size() is a size_t, and QCOMPARE wants both sides to be of the same type.
    QCOMPARE(geometry.verticalLines.size(), size_t(1));
    QCOMPARE(geometry.horizontalLines.size(), size_t(1));
    QCOMPARE(geometry.verticalLines[0], QLineF(5040, 0, 5040, 2880));
    QCOMPARE(geometry.horizontalLines[0], QLineF(0, 2880, 5040, 2880));
    QVERIFY(geometry.topNumbers.empty());
    QVERIFY(geometry.leftNumbers.empty());
}

void TestGridGeometry::linesSpanTheCard()
{
    const GridGeometry geometry = gridGeometry(5040, 2880, 360);
    QCOMPARE(geometry.verticalLines.front(), QLineF(360, 0, 360, 2880));
    QCOMPARE(geometry.horizontalLines.back(), QLineF(0, 2880, 5040, 2880));
}

void TestGridGeometry::absurdCardStaysBounded()
{
    // A card size from a damaged file must not turn the grid into an endless loop.
    const GridGeometry huge = gridGeometry(1e12, 1e12, 72);
    // Without a cap, 1e12 / 72 would ask for nearly 14 thousand million lines, more than an int
    // can count or memory hold.
    QVERIFY(huge.verticalLines.size() <= 20000 + 1);   // the capped lines and the card edge
    // Comparisons with NaN are false, so a plain "too small" test would let it through. Neither
    // NaN nor a negative width gives even the card edge.
    QVERIFY(gridGeometry(std::nan(""), 2880, 360).verticalLines.empty());
    QVERIFY(gridGeometry(-5040, -2880, 360).verticalLines.empty());
}

QTEST_APPLESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
