/*
 * Exercises the conversion between text and numbers in both directions. Reading comes in two
 * degrees: leadingNumber() takes whatever number opens the text and falls back to 0, while
 * strictNumber() and strictTruth() return an empty optional unless the whole text fits. Rounding
 * to 16 bits and the output of floats are checked with plain values.
 */
#include "model/NumberText.h"

#include <QtTest>

using namespace quillet;

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumberReadsThePrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "720" << 720.0;
        QTest::newRow("fraction") << "731.52" << 731.52;
        QTest::newRow("trailing text") << "5040 twips" << 5040.0;
        QTest::newRow("leading blanks") << "  12" << 12.0;
        QTest::newRow("negative") << "-2147483640" << -2147483640.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("lone period") << "." << 0.0;
        QTest::newRow("exponent") << "1E3x" << 1000.0;
        // An exponent without digits is not part of the number, so reading stops after the 2.
        QTest::newRow("half exponent") << "2e" << 2.0;
        QTest::newRow("leading period") << ".5" << 0.5;
    }
    void leadingNumberReadsThePrefix()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(leadingNumber(text), expected);
    }

    void strictNumberNeedsTheWholeLine()
    {
        // Blanks around the number are allowed; any other extra character makes the result empty.
        QCOMPARE(strictNumber(" 12 ").value(), 12.0);
        QVERIFY(!strictNumber("12x"));
        QVERIFY(!strictNumber(""));
        QVERIFY(!strictNumber("True"));
    }

    void truthValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: no truth value
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("lower") << "false" << 0;
        QTest::newRow("upper") << "TRUE" << 1;
        // Numbers serve as truth values too: -1 is true and 0 is false.
        QTest::newRow("number") << "-1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("word") << "yes" << -1;
    }
    void truthValues()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const auto value = strictTruth(text);
        // The optional is folded into one int so that a missing value (-1) stays distinct from
        // false (0).
        QCOMPARE(value.has_value() ? int(*value) : -1, expected);
    }

    void roundingIsHalfToEven()
    {
        // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
        QCOMPARE(roundHalfEven(2.5), 2.0);
        QCOMPARE(roundHalfEven(3.5), 4.0);
        QCOMPARE(roundHalfEven(-2.5), -2.0);
        QCOMPARE(roundHalfEven(2.6), 3.0);
        // The range applies to the rounded value: 32767.4 becomes 32767 and fits. Values beyond it
        // give an empty result and do not wrap.
        QCOMPARE(toInt16(32767.4).value(), qint16(32767));
        QVERIFY(!toInt16(32768));
        QVERIFY(!toInt16(-40000));
    }

    void floatsHaveSevenDigitsAtMost_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 5040.0 << "5040";
        QTest::newRow("millimetres") << 731.52 << "731.52";
        // The nearest float to 731.52 is 731.52001953125; seven digits give 731.5200, and the
        // trailing zeros are dropped.
        QTest::newRow("float noise") << double(float(731.52)) << "731.52";
        QTest::newRow("negative") << -0.5 << "-0.5";
        QTest::newRow("zero") << 0.0 << "0";
        // Eight digits are one too many: 12345678 is rounded to 1234568 tens, and a zero fills the
        // last place.
        QTest::newRow("large") << 12345678.0 << "12345680";
        // Small values stay in plain notation, without an exponent.
        QTest::newRow("small") << 0.000012 << "0.000012";
    }
    void floatsHaveSevenDigitsAtMost()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatFloat(value), expected);
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
