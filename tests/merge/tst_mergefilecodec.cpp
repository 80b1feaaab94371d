/*
 * Checks the nine-field quoted text format of the merge grid from both sides. Rows go through
 * mergeGridText and are compared with exact text, and text goes through loadMergeGrid and is
 * compared with exact rows. A round trip through a real file then has ImportReader read the same
 * records as the loader. Load results mostly pass through loadedRecords, which checks and strips
 * the fixed blank tail, so the expected rows list only what the text itself produced.
 */
#include "merge/MergeFileCodec.h"

#include "merge/ImportReader.h"
#include "merge/MergeRows.h"
#include "model/TextFile.h"
#include "support/TempFolder.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace quillet;
using quillet::test::mergeRow;

namespace {

// The rows a load gives, without the five blank rows it always adds at the end.
std::vector<MergeRow> loadedRecords(const QString &text)
{
    std::vector<MergeRow> rows = loadMergeGrid(text);
    // This guard must come first: the size is unsigned, so with 3 rows the subtraction below would
    // wrap to a huge index. The marker row makes the caller's comparison fail.
    if (rows.size() < 5)
        return {mergeRow({"fewer than five rows"})};
    for (size_t i = rows.size() - 5; i < rows.size(); ++i) {
        if (rows[i] != MergeRow())
            return {mergeRow({"a trailing row is not blank"})};
    }
    // Exactly five rows go. A blank row that came from the text itself stays, so callers must
    // expect it.
    rows.resize(rows.size() - 5);
    return rows;
}

QString fixtureText(const char *name)
{
    return readTextFile(QStringLiteral(QUILLET_FIXTURES "/merge/") + QLatin1String(name)).text;
}

} // namespace

class MergeFileCodecTest : public QObject {
    Q_OBJECT
private slots:
    void savesNineQuotedFieldsPerFilledRow()
    {
        // The blank middle row writes no line at all, and the hard return goes out raw inside its
        // quotes. One extra line end follows the last record.
        const std::vector<MergeRow> rows = {mergeRow({"abc", "de\r\nfg"}), MergeRow(),
                                            mergeRow({"", "", "", "", "", "", "", "", "z"})};
        QCOMPARE(mergeGridText(rows),
                 QStringLiteral("\"abc\",\"de\r\nfg\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                                "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"z\"\r\n\r\n"));
    }

    void emptyGridSavesOneLineEnd()
    {
        QCOMPARE(mergeGridText({}), QStringLiteral("\r\n"));
        QCOMPARE(mergeGridText(std::vector<MergeRow>(12)), QStringLiteral("\r\n"));
    }

    void loadsAFileOfRecords()
    {
        const std::vector<MergeRow> rows = loadedRecords(fixtureText("three_records.txt"));
        // Three records, then one blank row for the final empty line.
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[0], mergeRow({"Ann", "Lee", "12 High St", "Springfield", "IL", "62701", "", "", "x"}));
        QCOMPARE(rows[1][1], QStringLiteral("Smith, Jr."));
        QCOMPARE(rows[2][1], QStringLiteral("He said \"hi\""));
        QCOMPARE(rows[3], MergeRow());
    }

    // QtTest pairs this with loadRules by name and runs that once per row added here.
    void loadRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows"); // records before the blank rows
        QTest::newRow("empty file") << "" << QList<QStringList>{};
        QTest::newRow("only a line end") << "\r\n" << QList<QStringList>{{}};
        QTest::newRow("more than nine fields")
            << "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"\r\n"
            << QList<QStringList>{{"1", "2", "3", "4", "5", "6", "7", "8", "9"}};
        QTest::newRow("fewer fields") << "\"a\",\"b\"\r\n" << QList<QStringList>{{"a", "b"}};
        QTest::newRow("hard return in a field")
            << "\"abc\",\"de\r\nfg\",\"\"\r\n" << QList<QStringList>{{"abc", "de\r\nfg"}};
        // A quote followed by a line break closes the record even where the text meant it as
        // content. The remaining y" becomes one blank row.
        QTest::newRow("quote before a hard return ends the record")
            << "\"a\",\"x\"\r\ny\"\r\n" << QList<QStringList>{{"a", "x"}, {}};
        QTest::newRow("tab stays in its cell")
            << "\"a\tb\",\"c\"\r\n" << QList<QStringList>{{"a\tb", "c"}};
        QTest::newRow("last record without a line break")
            << "\"a\"\r\n\"b\",\"c\"" << QList<QStringList>{{"a"}, {"b", "c"}};
        QTest::newRow("leftover text is one blank row")
            << "\"a\"\r\nno quotes at all here" << QList<QStringList>{{"a"}, {}};
        QTest::newRow("line feed only")
            << "\"a\",\"b\"\n\"c\"\n" << QList<QStringList>{{"a", "b"}, {"c"}};
        QTest::newRow("lone CR eats nothing")
            << "\"a\"\r\"b\"\r\n" << QList<QStringList>{{"a"}, {"b"}};
    }
    void loadRules()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        std::vector<MergeRow> expected;
        for (const QStringList &cells : rows) {
            MergeRow r;
            // The copy has no bounds check, so an expected row may list at most nine cells. Cells
            // it leaves out stay blank.
            std::copy(cells.begin(), cells.end(), r.begin());
            expected.push_back(r);
        }
        QCOMPARE(loadedRecords(text), expected);
    }

    // What the editor saves, both the editor and the print run read back unchanged.
    void savedFilesReadBackInBothReaders()
    {
        // The quotes around Oak survive because neither is followed by a comma or a line break,
        // which would end the field.
        const std::vector<MergeRow> rows = {
            mergeRow({"Smith, Ann", "12 \"Oak\" Rd", "line 1\r\nline 2", u"Zoë"_qs, "", "", "", "", "9"}),
            mergeRow({"", "only field 2"}),
            mergeRow({u"€ 5"_qs, "", "", "", "", "", "", "", ""}),
        };
        const QString text = mergeGridText(rows);
        QCOMPARE(loadedRecords(text), (std::vector<MergeRow>{rows[0], rows[1], rows[2], MergeRow()}));

        test::TempFolder folder;
        const QString path = folder.path("saved.txt");
        // An empty string means the write succeeded.
        QCOMPARE(writeFileSafely(path, encodeText(text)), QString());
        ImportReader reader;
        QVERIFY(reader.open(path));
        for (const MergeRow &r : rows) {
            const auto record = reader.readImportRecord();
            // Stops the test before an absent record is dereferenced below.
            QVERIFY(record);
            ImportFields fields;
            splitImportRecord(*record, fields);
            // Import fields count from 1, so r[0] is matched with fields[1]. Slot 10 must stay
            // empty, as the editor saves only nine.
            for (int i = 0; i < 9; ++i)
                QCOMPARE(fields[i + 1], r[i]);
            QCOMPARE(fields[10], QString());
        }
        // The final empty line gives no record of its own.
        QVERIFY(!reader.readImportRecord());
    }

    // The loader must finish on any text, with no more rows than the text has characters.
    void loaderEndsOnAnyText()
    {
        // The fixed seed repeats the same 2000 texts on every run, so a failure can be reproduced.
        QRandomGenerator random(20240607);
        // Three of the nine characters are quotes, which makes field and record boundaries
        // frequent.
        const QString alphabet = QStringLiteral("\"\"\",\r\n\tab");
        for (int round = 0; round < 2000; ++round) {
            QString text;
            const int length = int(random.bounded(40));
            for (int i = 0; i < length; ++i)
                text += alphabet[int(random.bounded(alphabet.size()))];
            const std::vector<MergeRow> rows = loadMergeGrid(text);
            // The 5 allows for the blank tail: an empty text may give five rows, a text of 39
            // characters at most 44.
            QVERIFY2(rows.size() <= size_t(text.size()) + 5, qPrintable(text));
        }
    }
};

// No application object is created, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(MergeFileCodecTest)
#include "tst_mergefilecodec.moc"
