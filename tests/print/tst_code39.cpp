/*
 * Checks the bars that code39Bars produces, mostly by turning them back into wide and narrow
 * patterns with decode and comparing those with known ones. Narrow and wide are 14 and 43 for
 * bars, 23.6 and 52.6 for gaps, so a wide element adds 29 in either place. Three wide elements out
 * of nine therefore give a character width of 5 * 14 + 4 * 23.6 + 3 * 29 = 251.4, and the gap of
 * 24 after it makes the pitch of 275.4 used in the expected positions. Where a character may have
 * fewer than five bars, the list is read directly instead.
 */
#include "print/Code39.h"

#include <QtTest>

using namespace quillet;

namespace {

// Reads the bars back into one nine-element pattern per character ("1" wide, "0"
// narrow), using only the widths and gaps, and the left edge of each character.
struct Decoded {
    QStringList patterns;
    QList<double> starts;
    // Turns false when the bar count is not a multiple of five or a width or gap matches neither
    // size. In the second case the element adds no digit, so its pattern comes out shorter than
    // nine.
    bool ok = true;
};

// Takes five bars as one character and alternates bar and gap: bars 14, 14, 43, 43, 14 with gaps
// 52.6, 23.6, 23.6, 23.6 read back as 010010100. The space after the fifth bar is not judged here
// and shows only in starts. An empty list gives no patterns and leaves ok true.
Decoded decode(const BarPattern &bars)
{
    Decoded out;
    if (bars.size() % 5 != 0) {
        out.ok = false;
        return out;
    }
    for (size_t i = 0; i < bars.size(); i += 5) {
        QString pattern;
        for (size_t k = 0; k < 5; ++k) {
            const BarBox &bar = bars[i + k];
            // Widths are whole numbers and compare exactly, while the gaps below come from
            // subtracting fractional positions and need a tolerance.
            if (bar.width == 14)
                pattern += u'0';
            else if (bar.width == 43)
                pattern += u'1';
            else
                out.ok = false;
            if (k < 4) {
                const double gap = bars[i + k + 1].left - (bar.left + bar.width);
                if (qFuzzyCompare(gap, 23.6))
                    pattern += u'0';
                else if (qFuzzyCompare(gap, 52.6))
                    pattern += u'1';
                else
                    out.ok = false;
            }
        }
        out.patterns.append(pattern);
        out.starts.append(bars[i].left);
    }
    return out;
}

// Bars sit at the even places and gaps at the odd ones, so this is bars 00110 with only the first
// gap wide.
const QString kStartStop = QStringLiteral("010010100");

} // namespace

class Code39Test : public QObject {
    Q_OBJECT
private slots:
    void symbolFor123HasExactGeometry()
    {
        const BarPattern bars = code39Bars(QStringLiteral("123"));
        QCOMPARE(bars.size(), size_t(25));
        // The start character: narrow, narrow, wide, wide, narrow bars.
        QCOMPARE(bars[0], (BarBox{0, 0, 14, 480}));
        // The first gap is wide: 14 + 52.6 = 66.6. The next is narrow: 66.6 + 14 + 23.6 = 104.2.
        QCOMPARE(bars[1], (BarBox{66.6, 0, 14, 480}));
        QCOMPARE(bars[2], (BarBox{104.2, 0, 43, 480}));
        QCOMPARE(bars[3], (BarBox{170.8, 0, 43, 480}));
        QCOMPARE(bars[4], (BarBox{237.4, 0, 14, 480}));
        // Four pitches and one character without its trailing gap: 4 * 275.4 + 251.4 = 1353.
        QCOMPARE(bars.back().left + bars.back().width, 1353.0);
        for (const BarBox &bar : bars) {
            QCOMPARE(bar.top, 0.0);
            QCOMPARE(bar.height, 480.0);
        }
        const Decoded decoded = decode(bars);
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.patterns,
                 (QStringList{kStartStop, "100100001", "001100001", "101100000", kStartStop}));
        QCOMPARE(decoded.starts, (QList<double>{0, 275.4, 550.8, 826.2, 1101.6}));
    }

    void charactersEncodeAsTheStandardTable_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("space") << " " << "011000100";
        QTest::newRow("dollar") << "$" << "010101000";
        QTest::newRow("percent") << "%" << "000101010";
        QTest::newRow("plus") << "+" << "010001010";
        QTest::newRow("minus") << "-" << "010000101";
        QTest::newRow("period") << "." << "110000100";
        QTest::newRow("slash") << "/" << "010100010";
        QTest::newRow("0") << "0" << "000110100";
        QTest::newRow("9") << "9" << "001100100";
        QTest::newRow("A") << "A" << "100001001";
        QTest::newRow("M") << "M" << "101000010";
        QTest::newRow("Q") << "Q" << "000000111";
        QTest::newRow("W") << "W" << "111000000";
        QTest::newRow("Z") << "Z" << "011010000";
    }
    void charactersEncodeAsTheStandardTable()
    {
        QFETCH(QString, character);
        QFETCH(QString, pattern);
        // The leading A keeps the space row from being blank text, which would give no symbol. It
        // also puts the tested character at index 2, behind the start character and A.
        const Decoded decoded = decode(code39Bars(QStringLiteral("A") + character));
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.patterns.size(), 4);
        QCOMPARE(decoded.patterns[2], pattern);
    }

    void everyCharacterHasThreeWideElementsAndTheSamePitch()
    {
        const QString all = QStringLiteral(" $%+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const Decoded decoded = decode(code39Bars(all));
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.patterns.size(), all.size() + 2);
        // The set shows that no two characters share a pattern: 43 characters and the start/stop
        // pattern leave 44 entries out of 45.
        QCOMPARE(QSet<QString>(decoded.patterns.cbegin(), decoded.patterns.cend()).size(),
                 all.size() + 1); // the start and stop characters are the same
        for (int i = 0; i < decoded.patterns.size(); ++i) {
            QCOMPARE(decoded.patterns[i].count(u'1'), 3);
            // qFuzzyCompare is relative and of no use when one side is zero, as the first start
            // is, so both sides are shifted by 1.
            QVERIFY(qFuzzyCompare(decoded.starts[i] + 1, i * 275.4 + 1));
        }
    }

    void newBarcodeObjectFitsItsWidth()
    {
        const BarPattern bars = code39Bars(QStringLiteral("BARCODE"));
        // Seven letters with start and stop are nine characters of five bars. The right edge is
        // 2203.2 + 251.4 = 2454.6, inside 2880.
        QCOMPARE(bars.size(), size_t(45));
        QVERIFY(qFuzzyCompare(bars.back().left + bars.back().width, 8 * 275.4 + 251.4));
        QVERIFY(bars.back().left + bars.back().width < 2880);
    }

    void starInsideTextIsAStartStopCharacter()
    {
        const Decoded decoded = decode(code39Bars(QStringLiteral("A*B")));
        QCOMPARE(decoded.patterns.size(), 5);
        QCOMPARE(decoded.patterns[2], kStartStop);
    }

    void blankTextGivesNoSymbol_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tab") << "\t";
    }
    void blankTextGivesNoSymbol()
    {
        QFETCH(QString, text);
        QVERIFY(code39Bars(text).empty());
    }

    // Characters outside the table advance only by the character gap; codes from 100 end the
    // symbol without its stop character.
    void charactersOutsideTheTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");     // characters drawn
        QTest::addColumn<double>("lastStart");   // left edge of the last drawn character
        // Start at 0, A at 275.4, # at 550.8 with no bars but a gap of 24, B at 574.8 and stop at
        // 850.2, which is 3 * 275.4 + 24.
        QTest::newRow("hash gap") << "A#B" << 4 << 3 * 275.4 + 24;
        QTest::newRow("comma gap") << "1,2" << 4 << 3 * 275.4 + 24;
        QTest::newRow("lower case has no bars") << "AbC" << 4 << 3 * 275.4 + 24;
        QTest::newRow("brace stops") << "A{B" << 2 << 275.4;
        QTest::newRow("tilde stops") << "AB~" << 3 << 2 * 275.4;
        QTest::newRow("accented letter stops") << QString("A") + QChar(0xC9) << 2 << 275.4;
        // The letter d has code 100, the first that ends the symbol, while b in an earlier row is
        // 98 and only leaves a gap.
        QTest::newRow("lower d stops") << "Ad" << 2 << 275.4;
    }
    void charactersOutsideTheTable()
    {
        QFETCH(QString, text);
        QFETCH(int, characters);
        QFETCH(double, lastStart);
        const Decoded decoded = decode(code39Bars(text));
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.patterns.size(), characters);
        const BarPattern bars = code39Bars(text);
        // The last character begins five bars from the end. This index relies on the count check
        // above, which rules out an empty list.
        QVERIFY(qFuzzyCompare(bars[bars.size() - 5].left + 1, lastStart + 1));
    }

    // Codes 0 to 4 find the geometry constants 19.2, 1, 2.5, 480, 19.2: a '1' in a bar
    // place draws a wide bar, a '0' a narrow one, other digits nothing; then the gap.
    void geometrySlotsDrawTheirDigits_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("0: 19.2") << 0 << QList<double>{43};
        QTest::newRow("1: 1") << 1 << QList<double>{43};
        QTest::newRow("2: 2.5") << 2 << QList<double>{};
        // The digits 4, 8, 0 fall on bar, gap and bar: 4 draws nothing and 0 draws the narrow bar.
        QTest::newRow("3: 480, its 0 in the third place") << 3 << QList<double>{14};
        QTest::newRow("4: 19.2") << 4 << QList<double>{43};
    }
    void geometrySlotsDrawTheirDigits()
    {
        QFETCH(int, code);
        QFETCH(QList<double>, widths);
        const BarPattern bars = code39Bars(QString("A") + QChar(char16_t(code)) + "B");
        // The slot character has fewer than five bars, so decode would reject the list. The start
        // character, A, B and the stop character supply the other 20.
        QCOMPARE(bars.size(), size_t(20 + widths.size()));
        double x = 2 * 275.4;
        for (qsizetype k = 0; k < widths.size(); ++k) {
            const BarBox &bar = bars[size_t(10 + k)];
            QVERIFY(qFuzzyCompare(bar.left + 1, x + 1));
            QCOMPARE(bar.width, widths[k]);
            x += widths[k];
        }
        // B follows after the gap of 24.
        QVERIFY(qFuzzyCompare(bars[size_t(10 + widths.size())].left + 1, x + 24 + 1));
    }

    // One character for one: "ß" is not widened to "SS" and ends the symbol.
    void upperCasingIsOneToOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("letters") << "abc-1" << "ABC-1";
        QTest::newRow("sharp s stays") << QString("A") + QChar(0xDF) + "B" << QString("A") + QChar(0xDF) + "B";
        // Full Unicode upper-casing would turn this ligature into the two letters FI.
        QTest::newRow("ligature stays") << QString(QChar(0xFB01)) << QString(QChar(0xFB01));
    }
    void upperCasingIsOneToOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(code39UpperCase(text), upper);
        // "A" and the start character only: the symbol stops at the sharp s.
        if (text.contains(QChar(0xDF)))
            QCOMPARE(decode(code39Bars(code39UpperCase(text))).patterns.size(), 2);
    }
    // A long text costs only the bars that start within the room given (past the paper
    // nothing shows); the bars it does get are those of the whole symbol's start.
    void barsStopAtTheRoomGiven()
    {
        const QString text(1'000'000, u'A');
        const BarPattern bars = code39Bars(text, 5000);
        QVERIFY(!bars.empty());
        QVERIFY(bars.back().left <= 5000);
        // The nineteenth character starts at 18 * 275.4 = 4957.2 and the next would start past
        // 5000, so fewer than a hundred bars fit.
        QVERIFY(bars.size() < 200);
        // This text has to yield at least as many bars as the cut symbol, because the comparison
        // reads that far into it.
        const BarPattern whole = code39Bars(QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
        QCOMPARE(BarPattern(whole.begin(), whole.begin() + qsizetype(bars.size())), bars);
        QVERIFY(code39Bars(text).back().left <= kMaxSymbolTwips);
        // The first bar starts at 0, already beyond a negative room, so not even the start
        // character is drawn.
        QVERIFY(code39Bars(QStringLiteral("A"), -10).empty());
    }
};

QTEST_APPLESS_MAIN(Code39Test)
#include "tst_code39.moc"
