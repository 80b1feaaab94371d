/*
 * Checks two kinds of variable text: references such as [2] replaced by the fields of an import
 * record, and serial numbers counted on from a pattern. Each data function pairs inputs with the
 * exact text expected, and its test makes one call and compares. The calls get what they need as
 * arguments, so no test depends on another.
 */
#include "print/Placeholders.h"

#include <QtTest>

#include <limits>

using namespace quillet;

class PlaceholdersTest : public QObject {
    Q_OBJECT
private slots:
    void substitutesFieldReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Fields: 1 Ann, 2 Lee, 3 empty, 4 Paris, 5 "[1]", 6 "a]b[", 60 "last".
        QTest::newRow("two lines") << "[1] [2]\r\n[3]\r\n[4]" << "Ann Lee\r\n\r\nParis";
        QTest::newRow("plain text kept") << "Dear [1]," << "Dear Ann,";
        QTest::newRow("leading zeros") << "[01][0000000002]" << "AnnLee";
        QTest::newRow("field 60") << "[60]" << "last";
        QTest::newRow("past the record") << "<[7]>" << "<>";
        QTest::newRow("field 0 is empty") << "<[0]>" << "<>";
        QTest::newRow("no references") << "Hello" << "Hello";
        // Field 5 holds "[1]", which must come out as it stands: inserted values are not searched
        // for references again.
        QTest::newRow("value not rescanned") << "[5]/[2]" << "[1]/Lee";
        QTest::newRow("value with brackets") << "[6][1]" << "a]b[Ann";
        // Field numbers end at 60. A larger number, even one too big for an int, stays as text
        // with its brackets instead of turning into nothing.
        QTest::newRow("61 kept") << "[61][1]" << "[61]Ann";
        QTest::newRow("huge number kept") << "[99999999999]" << "[99999999999]";
        QTest::newRow("word kept") << "[name] [1]" << "[name] Ann";
        QTest::newRow("empty pair kept") << "[][2]" << "[]Lee";
        QTest::newRow("blanks kept") << "[ 1 ]" << "[ 1 ]";
        QTest::newRow("sign kept") << "[-1][+1]" << "[-1][+1]";
        QTest::newRow("closing before opening") << "a]b[1]" << "a]bAnn";
        QTest::newRow("only closing") << "a]b]" << "a]b]";
        QTest::newRow("unclosed") << "[1][2" << "Ann[2";
        // The outer bracket encloses "[1" up to the first closing one, which is no number, and the
        // inner reference is not replaced on its own either.
        QTest::newRow("nested opening") << "[[1]]" << "[[1]]";
    }
    void substitutesFieldReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ImportFields fields;
        fields[1] = "Ann";
        fields[2] = "Lee";
        fields[4] = "Paris";
        fields[5] = "[1]";
        fields[6] = "a]b[";
        fields[60] = "last";
        QCOMPARE(substituteImportFields(text, fields), expected);
    }

    void serialNumbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("expected");
        const QList<qint64> offsets = {0, 1, 2};
        // One result for each offset, in the same order. The last run of digits counts: 0099 keeps
        // its width as 0100, while 9 grows to 10. A pattern that is a number as a whole loses its
        // leading zeros even at offset 0, so 0999 gives 999.
        const QList<QPair<QString, QStringList>> examples = {
            {"100", {"100", "101", "102"}},
            {"A-0099", {"A-0099", "A-0100", "A-0101"}},
            {"No. 7 of 9", {"No. 7 of 9", "No. 7 of 10", "No. 7 of 11"}},
            {"0999", {"999", "1000", "1001"}},
            {"AA0001XX", {"AA0001XX", "AA0002XX", "AA0003XX"}},
            {"123XX", {"123XX", "124XX", "125XX"}},
        };
        for (const auto &[pattern, results] : examples) {
            for (int i = 0; i < offsets.size(); ++i)
                QTest::addRow("%s +%d", qPrintable(pattern), int(offsets[i]))
                    << pattern << offsets[i] << results[i];
        }
        QTest::newRow("carry grows the run") << "X99" << qint64(1) << "X100";
        // 9 + 91 is 100, but a run that begins with 0 stays two digits wide, so the leading 1 is
        // dropped.
        QTest::newRow("zero run wraps") << "X09" << qint64(91) << "X00";
        QTest::newRow("zero run keeps width") << "X0009" << qint64(991) << "X1000";
        QTest::newRow("past 16 bits") << "7" << qint64(40000) << "40007";
        QTest::newRow("past 16 bits in a run") << "A000001" << qint64(40000) << "A040001";
        QTest::newRow("beyond 64 bits")
            << "9" << std::numeric_limits<qint64>::max() << "9223372036854775816";
        QTest::newRow("long run")
            << "ID123456789012345678901234" << qint64(1) << "ID123456789012345678901235";
        QTest::newRow("long zero run wraps")
            << "00000000000000000009" << qint64(1) << "10"; // a pure number
        QTest::newRow("long zero run in text")
            << "N99999999999999999999" << qint64(1) << "N100000000000000000000";
        QTest::newRow("long padded run in text")
            << "N09999999999999999999" << qint64(1) << "N10000000000000000000";
        QTest::newRow("blanks around a number") << " 12 " << qint64(1) << "13";
        QTest::newRow("plus sign") << "+7" << qint64(1) << "8";
        QTest::newRow("negative number") << "-5" << qint64(2) << "-3";
        QTest::newRow("negative number crosses zero") << "-5" << qint64(7) << "2";
        QTest::newRow("decimal") << "1.5" << qint64(1) << "2.5";
        // As a number by itself -5 counts up towards zero, but after a letter the hyphen is text
        // and the 5 becomes 6.
        QTest::newRow("hyphen is not a sign inside text") << "A-5" << qint64(1) << "A-6";
        QTest::newRow("no digits") << "ABC" << qint64(3) << "";
        QTest::newRow("empty") << "" << qint64(0) << "";
        QTest::newRow("other script digits are text") << QString(QChar(0x0665)) << qint64(1) << "";
    }
    void serialNumbers()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, offset);
        QFETCH(QString, expected);
        // Starts as true so that the call has to clear it. A pattern without digits gives an empty
        // text and still counts as success.
        bool failed = true;
        QCOMPARE(formatSerialNumber(pattern, offset, &failed), expected);
        QVERIFY(!failed);
    }

    void serialNumberFailureIsReported()
    {
        bool failed = false;
        // An offset of -2^63 would take the 1 far below zero. The text is empty as for a pattern
        // without digits, and the flag is what tells the two apart.
        QCOMPARE(formatSerialNumber("A1", std::numeric_limits<qint64>::min(), &failed), QString());
        QVERIFY(failed);
    }
};

QTEST_APPLESS_MAIN(PlaceholdersTest)
#include "tst_placeholders.moc"
