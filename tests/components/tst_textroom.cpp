#include "components/TextRoom.h"

#include "components/RotatedText.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quillet;

namespace {

QStringList splitLikePrinting(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

} // namespace

class TextRoomTest : public QObject {
    Q_OBJECT
private slots:
    // Room counts: a line a quarter of the size apart at the least, a character a
    // sixteenth wide, and a font under a point counted as one point.
    void roomFollowsTheFontSize_data()
    {
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<double>("points");
        QTest::addColumn<qsizetype>("lines");
        QTest::addColumn<qsizetype>("characters");
        QTest::newRow("10 pt in a 3 x 1 inch box") << QSizeF(4320, 1440) << 10.0 << qsizetype(11) << qsizetype(347);
        QTest::newRow("1 pt") << QSizeF(4320, 1440) << 1.0 << qsizetype(97) << qsizetype(3457);
        QTest::newRow("a hundredth of a point counts as 1 pt") << QSizeF(4320, 1440) << 0.01 << qsizetype(97)
                                                               << qsizetype(3457);
        QTest::newRow("no room still one") << QSizeF(0, -50) << 10.0 << qsizetype(1) << qsizetype(1);
        QTest::newRow("endless room is bounded") << QSizeF(1e300, qInf()) << 10.0 << qsizetype(1e9)
                                                 << qsizetype(1e9);
    }
    void roomFollowsTheFontSize()
    {
        QFETCH(QSizeF, room);
        QFETCH(double, points);
        const TextRoom counted = textRoom(room, points, 20);
        QTEST(counted.lines, "lines");
        QTEST(counted.charactersPerLine, "characters");
    }

    // Lines split as the page splits them (CR LF, CR, LF), cut where the room ends.
    void linesWithinTheRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("lines");
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<qsizetype>("first");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("more");
        QTest::newRow("fits") << QStringLiteral("ab\r\ncd\ref\ngh") << qsizetype(4) << qsizetype(2) << qsizetype(0)
                              << QStringList{"ab", "cd", "ef", "gh"} << false;
        QTest::newRow("empty") << QString() << qsizetype(1) << qsizetype(1) << qsizetype(0) << QStringList{""}
                               << false;
        QTest::newRow("ends in a break") << QStringLiteral("a\r\n") << qsizetype(5) << qsizetype(5) << qsizetype(0)
                                         << QStringList{"a", ""} << false;
        QTest::newRow("CR LF is one break, LF CR two") << QStringLiteral("a\r\nb\n\rc") << qsizetype(5)
                                                       << qsizetype(5) << qsizetype(0)
                                                       << QStringList{"a", "b", "", "c"} << false;
        QTest::newRow("long line cut") << QStringLiteral("abcdefgh\r\nij") << qsizetype(5) << qsizetype(3)
                                       << qsizetype(0) << QStringList{"abc", "ij"} << true;
        QTest::newRow("lines past the room") << QStringLiteral("1\n2\n3\n4") << qsizetype(2) << qsizetype(5)
                                             << qsizetype(0) << QStringList{"1", "2"} << true;
        QTest::newRow("lines above left out") << QStringLiteral("1\n2\n3\n4") << qsizetype(2) << qsizetype(5)
                                              << qsizetype(1) << QStringList{"2", "3"} << true;
        QTest::newRow("only LF breaks") << QStringLiteral("a\nb\nc") << qsizetype(9) << qsizetype(9)
                                        << qsizetype(0) << QStringList{"a", "b", "c"} << false;
    }
    void linesWithinTheRoom()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, lines);
        QFETCH(qsizetype, characters);
        QFETCH(qsizetype, first);
        bool more = false;
        QTEST(roomLines(text, TextRoom{lines, characters}, first, &more), "expected");
        QTEST(more, "more");
    }

    // Whatever fits comes back as the page's own split gives it.
    void ordinaryTextUnchanged()
    {
        const QString text = QStringLiteral("Ann Lee\r\n12 Main Street\r\n\r\nParis\nFrance\r");
        QCOMPARE(roomLines(text, textRoom(QSizeF(4320, 1440), 10, 20)), splitLikePrinting(text));
        QCOMPARE(wrappedRoomText(text, textRoom(QSizeF(4320, 1440), 10, 20)), text);
        QCOMPARE(lineCount(text), qsizetype(splitLikePrinting(text).size()));
    }

    // A wrapped text keeps what its lines hold and the word standing at the cut.
    void wrappedTextEndsAfterAWord()
    {
        const TextRoom room{2, 4};   // two lines of four characters (and their breaks): 10
        QCOMPARE(wrappedRoomText(QStringLiteral("abc def ghijk lmn"), room), QStringLiteral("abc def ghijk"));
        // A word longer than a line is cut a line's length on: it is wider than the box.
        QCOMPARE(wrappedRoomText(QString(100, u'x'), room), QString(14, u'x'));
    }

    // A centred text keeps its middle lines and the middle of each line.
    void centredTextKeepsItsMiddle()
    {
        QCOMPARE(centredRoomLines(QStringLiteral("1\n2\n3\n4\n5\n6\n7"), TextRoom{3, 9}),
                 (QStringList{"3", "4", "5"}));
        QCOMPARE(centredRoomLines(QStringLiteral("abcdefghij"), TextRoom{1, 4}), QStringList{"defg"});
        QCOMPARE(centredRoomLines(QStringLiteral("ab\ncd"), TextRoom{5, 5}), (QStringList{"ab", "cd"}));
    }

    // A self-sizing label measures no more than the largest page holds.
    void measuringIsBounded()
    {
        const QFont font = objectFont(QStringLiteral("Arial"), 10, false, false, false);
        const QSizeF ordinary = measureTextTwips(QStringLiteral("Ann Lee\r\nParis"), font);
        QVERIFY(ordinary.width() > 500 && ordinary.width() < 1500);
        QVERIFY(ordinary.height() > 400 && ordinary.height() < 600);
        const QSizeF line = measureTextTwips(QString(1'000'000, u'w'), font);
        QCOMPARE(line.width(), kMaxMeasuredTwips);
        QVERIFY(line.height() < 300);
        QString lines;
        for (int i = 0; i < 100'000; ++i)
            lines += QStringLiteral("x\r\n");
        const QSizeF tall = measureTextTwips(lines, font);
        QCOMPARE(tall.height(), kMaxMeasuredTwips);
        QVERIFY(tall.width() < 200);
    }
};

QTEST_MAIN(TextRoomTest)
#include "tst_textroom.moc"
