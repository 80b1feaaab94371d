#include "print/Postnet.h"

#include <QtTest>

using namespace quillet;

namespace {

// Reads the digits back from the bars between the two frame bars; empty when the
// geometry is not a well-formed symbol.
QString decodeDigits(const BarPattern &bars)
{
    // The index of a pattern is its digit, with 1 for a tall bar; each has two tall bars in five.
    static const QStringList kPatterns = {"11000", "00011", "00101", "00110", "01001",
                                          "01010", "01100", "10001", "10010", "10100"};
    // The size is tested first because size() - 2 is unsigned and would wrap for fewer than two
    // bars.
    if (bars.size() < 2 || (bars.size() - 2) % 5 != 0)
        return {};
    QString heights;
    for (size_t i = 0; i < bars.size(); ++i) {
        const BarBox &bar = bars[i];
        if (bar.left != 66.0 * double(i) || bar.width != 24)
            return {};
        // Short and tall bars share a baseline: 0 + 180 and 108 + 72 both end at 180.
        if (bar.top == 0 && bar.height == 180)
            heights += u'1';
        else if (bar.top == 108 && bar.height == 72)
            heights += u'0';
        else
            return {};
    }
    if (!heights.startsWith(u'1') || !heights.endsWith(u'1'))
        return {};
    QString digits;
    // Starts past the first frame bar and stops before the last: with 32 bars, i runs from 1 to 26
    // and gives six digits.
    for (qsizetype i = 1; i + 5 < heights.size(); i += 5) {
        const qsizetype digit = kPatterns.indexOf(heights.mid(i, 5));
        if (digit < 0)
            return {};
        digits += QChar(u'0' + int(digit));
    }
    return digits;
}

} // namespace

class PostnetTest : public QObject {
    Q_OBJECT
private slots:
    void encodesDigitsWithCheckDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits"); // encoded digits, check digit last
        // 1 + 2 + 3 + 4 + 5 is 15, so the check digit is 5.
        QTest::newRow("zip") << "12345" << "123455";
        QTest::newRow("zip+4 with hyphen") << "12345-6789" << "1234567895";
        QTest::newRow("check 9") << "10000" << "100009";
        QTest::newRow("check 5") << "55555" << "555555";
        QTest::newRow("check 0") << "00000" << "000000";
        QTest::newRow("delivery point") << "12345678901" << "123456789014";
        QTest::newRow("letters and blanks dropped") << "ZIP 9 8 7 6 5" << "987655";
    }
    void encodesDigitsWithCheckDigit()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        const BarPattern bars = postnetBars(text);
        QCOMPARE(decodeDigits(bars), digits);
        QCOMPARE(int(bars.size()), 2 + 5 * int(digits.size()));
        QCOMPARE(bars.back().left + bars.back().width, (bars.size() - 1) * 66.0 + 24);
    }

    void spansMatchTheDigitCount()
    {
        // Six digits, check digit included, make 2 + 6 x 5 = 32 bars, and 31 x 66 + 24 is 2070.
        QCOMPARE(postnetBars("12345").back().left + 24, 2070.0);
        QCOMPARE(postnetBars("12345678901").size(), size_t(62));
        QCOMPARE(postnetBars("12345678901").back().left + 24, 4050.0);
    }

    // Other digit counts draw nothing; the print run names the label unless the text
    // holds no digit at all (no data, as for the other bar codes).
    void otherDigitCountsGiveNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("named");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two digits") << "19" << true;
        QTest::newRow("four digits") << "1234" << true;
        QTest::newRow("six digits") << "123456" << true;
        QTest::newRow("ten digits") << "1234567890" << true;
        QTest::newRow("twelve digits") << "123456789012" << true;
        QTest::newRow("new object text") << "Postnet" << false;
        // Digits of other scripts are not ZIP digits: only four ASCII digits here.
        QTest::newRow("arabic-indic digit") << QString("1234") + QChar(0x0665) << true;
    }
    void otherDigitCountsGiveNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, named);
        QVERIFY(postnetBars(text).empty());
        QCOMPARE(postnetProblem(text), named ? QString("POSTNET needs 5, 9 or 11 digits.") : QString());
    }
};

QTEST_APPLESS_MAIN(PostnetTest)
#include "tst_postnet.moc"
