/*
 * Checks the text form of a sheet format: two true/false flags, nine numbers and an empty line,
 * one value to a line. The writing tests compare exact text, while the reading tests feed odd,
 * short or missing files and check which values are replaced and which are kept. Readers fill in a
 * SheetFormat that already exists, so several tests start from a sheet with recognisable values to
 * tell the two apart. The write function returns an error text, and an empty one means success.
 */
#include "formats/FormatTemplateFile.h"
#include "formats/StandardFormats.h"

#include "../support/FileSizeLimit.h"
#include "../support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using quillet::test::FileSizeLimit;
using quillet::test::TempFolder;

namespace {

// Eleven values, then one empty line.
const QByteArray kBusinessCards = "True\r\nFalse\r\n1080\r\n720\r\n5040\r\n2880\r\n5\r\n2\r\n0\r\n0\r\n0\r\n\r\n";

// The same format as kBusinessCards, so the two have to be changed together. Crop marks and gaps
// are left at their defaults, which the text expects to be 0.
SheetFormat businessCards()
{
    SheetFormat sheet;
    sheet.setUnit(true);
    sheet.sheetLeftMargin = 1080;
    sheet.sheetTopMargin = 720;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = 5;
    sheet.columnCount = 2;
    return sheet;
}


} // namespace

class FormatTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void workedTemplateRoundTripsByteForByte()
    {
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("cards.fmt"));
        QCOMPARE(writeFormatTemplate(path, templateValuesOf(businessCards())), QString());
        QCOMPARE(folder.read(QStringLiteral("cards.fmt")), kBusinessCards);

        SheetFormat read;
        // Starts with the wrong unit and a gap of 99, so the comparison also proves that the
        // reader overwrites old values, even with 0.
        read.setUnit(false);
        read.columnGap = 99;
        QVERIFY(readPrivateFormat(path, read));
        QCOMPARE(read, businessCards());

        const QString again = folder.path(QStringLiteral("again.fmt"));
        QCOMPARE(writeFormatTemplate(again, templateValuesOf(read)), QString());
        QCOMPARE(folder.read(QStringLiteral("again.fmt")), kBusinessCards);
    }

    void numbersAreWrittenInShortestPlainForm_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("line");
        QTest::newRow("12.7 mm") << 12.7 * 57.6 << "731.52";
        QTest::newRow("10 mm") << 10 * 57.6 << "576";
        // 731.52 has no exact float form; widened to double it is about 731.52002, and the writer
        // must still give two decimals.
        QTest::newRow("float noise") << double(float(731.52)) << "731.52";
        QTest::newRow("whole inch") << 1440.0 << "1440";
        QTest::newRow("negative") << -28.8 << "-28.8";
        QTest::newRow("A4 height") << 16387.0 << "16387";
    }
    void numbersAreWrittenInShortestPlainForm()
    {
        QFETCH(double, twips);
        QFETCH(QString, line);
        FormatTemplateValues values;
        values.sheetLeftMargin = twips;
        const QStringList lines = formatTemplateText(values).split(QStringLiteral("\r\n"));
        // Twelve line ends split the text into thirteen parts: eleven values, the empty line and
        // the empty rest after the last line end. The left margin is at index 2, behind the two
        // flags.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[2], line);
        QCOMPARE(lines[11], QString());   // the empty line after the eleven values
        QCOMPARE(lines[12], QString());
    }

    void rowsAndMarksAreWrittenAsGiven()
    {
        // Values not set here are written as 0. The last three numbers are crop marks, column gap
        // and row gap, so 288 comes last.
        FormatTemplateValues values;
        values.inchFormat = false;
        values.metricFormat = true;
        values.rowCount = 3;
        values.columnCount = 2.5; // typed into the window, written as typed
        values.cropMarks = 1;
        values.rowGap = 288;
        QCOMPARE(formatTemplateText(values),
                 QStringLiteral("False\r\nTrue\r\n0\r\n0\r\n0\r\n0\r\n3\r\n2.5\r\n1\r\n0\r\n288\r\n\r\n"));
    }

    void linesAreReadLeniently_data()
    {
        // Each row gives a whole file and the values expected after reading it. The flags are
        // compared as text because the sheet keeps them as the file spelled them, "-1" or "TRUE"
        // included.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("inchFormat");   // flag text after reading
        QTest::addColumn<QString>("metricFormat");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cropMarks");
        QTest::addColumn<float>("rowGap");
        // The starting sheet: millimetres, left 11, width 22, rows 3, marks 0, row gap 44.
        QTest::newRow("lower case words, LF only")
            << QByteArray("false\ntrue\n576\n0\n5760\n0\n7\n2\n1\n0\n28.8\n")
            << "false" << "true" << 576.f << 5760.f << 7 << 1 << 28.8f;
        QTest::newRow("numbers as truth values")
            << QByteArray("-1\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n0\r\n")
            << "-1" << "0" << 1.f << 3.f << 5 << 0 << 0.f;
        // A number ends at the first character that can't belong to it, so "5040,5" reads as 5040
        // and "10 rows" as 10.
        QTest::newRow("trailing text ignored")
            << QByteArray("TRUE\r\nFALSE\r\n1080 twips\r\n0\r\n5040,5\r\n0\r\n10 rows\r\n1\r\n0\r\n0\r\n12.5 x\r\n")
            << "TRUE" << "FALSE" << 1080.f << 5040.f << 10 << 0 << 12.5f;
        QTest::newRow("no number reads as 0")
            << QByteArray("True\r\nFalse\r\nabc\r\n0\r\n\r\n0\r\nx\r\n0\r\n0\r\n0\r\n0\r\n")
            << "True" << "False" << 0.f << 0.f << 0 << 0 << 0.f;
        // Unlike a number line, which falls back to 0, an unreadable flag changes nothing. A row
        // count of 70000 is refused too, so the 3 stays.
        QTest::newRow("unreadable flags and huge rows keep the old values")
            << QByteArray("yes\r\n\r\n100\r\n0\r\n200\r\n0\r\n70000\r\n0\r\n0\r\n0\r\n0\r\n")
            << "False" << "True" << 100.f << 200.f << 3 << 0 << 0.f;
        // Only the left margin is reached: it becomes 1080, while width 22, rows 3 and row gap 44
        // stay.
        QTest::newRow("short file loads as far as it goes")
            << QByteArray("True\r\nFalse\r\n1080\r\n")
            << "True" << "False" << 1080.f << 22.f << 3 << 0 << 44.f;
        QTest::newRow("empty file") << QByteArray() << "False" << "True" << 11.f << 22.f << 3 << 0 << 44.f;
    }
    void linesAreReadLeniently()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, inchFormat);
        QFETCH(QString, metricFormat);
        QFETCH(float, left);
        QFETCH(float, width);
        QFETCH(int, rows);
        QFETCH(int, cropMarks);
        QFETCH(float, rowGap);

        TempFolder folder;
        const QString path = folder.write(QStringLiteral("t.fmt"), file);
        SheetFormat sheet;
        // These must match the starting sheet that the data rows assume, since rows with kept
        // values expect exactly these numbers.
        sheet.setUnit(false);
        sheet.sheetLeftMargin = 11;
        sheet.labelWidth = 22;
        sheet.rowCount = 3;
        sheet.rowGap = 44;
        // Reading succeeds even for an empty file; only the values show how much was found.
        QVERIFY(readPrivateFormat(path, sheet));
        QCOMPARE(sheet.inchFormat, inchFormat);
        QCOMPARE(sheet.metricFormat, metricFormat);
        QCOMPARE(sheet.sheetLeftMargin, left);
        QCOMPARE(sheet.labelWidth, width);
        QCOMPARE(int(sheet.rowCount), rows);
        QCOMPARE(sheet.cropMarks, cropMarks);
        QCOMPARE(sheet.rowGap, rowGap);
    }

    void parsedLinesSayWhatWasReadable()
    {
        // Nine lines reach as far as the crop marks, so both gaps come back empty. "maybe" and the
        // 7 give no value, while "x" counts as 0 and "3." as 3.
        const FormatTemplateLines read = parseTemplateLines(
            {QStringLiteral("maybe"), QStringLiteral("1"), QStringLiteral("720"), QStringLiteral("x"),
             QStringLiteral("5040"), QStringLiteral("2880"), QStringLiteral("3."), QStringLiteral("2"),
             QStringLiteral("7")});
        QVERIFY(!read.inchFormat);
        QCOMPARE(read.metricFormat, std::optional<bool>(true));
        QCOMPARE(read.sheetLeftMargin, std::optional<double>(720));
        QCOMPARE(read.sheetTopMargin, std::optional<double>(0));
        QCOMPARE(read.rowCount, std::optional<double>(3));
        QVERIFY(!read.cropMarks); // only 0 or 1 tick the box
        QVERIFY(!read.columnGap);
        QVERIFY(!read.rowGap);
    }

    void cropMarksLineTicksTheBoxWhenItRoundsToZeroOrOne_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("marks"); // -1: the box is left as it was
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("rounds up") << "0.6" << 1;
        QTest::newRow("half to even") << "0.5" << 0;
        QTest::newRow("one and a bit") << "1.4 on" << 1;
        // Text without a number counts as 0, so it clears the box instead of leaving it alone.
        QTest::newRow("no number") << "on" << 0;
        QTest::newRow("two") << "2" << -1;
        QTest::newRow("negative") << "-1" << -1;
    }
    void cropMarksLineTicksTheBoxWhenItRoundsToZeroOrOne()
    {
        QFETCH(QString, line);
        QFETCH(int, marks);
        // Eight filler lines put the tested line at index 8, the place of the crop marks.
        QStringList lines(8, QStringLiteral("0"));
        lines << line;
        const FormatTemplateLines read = parseTemplateLines(lines);
        // An empty result becomes -1, which can't be mistaken for a real one because only 0 and 1
        // are ever accepted.
        QCOMPARE(read.cropMarks.value_or(-1), marks);
    }

    void startUpReadsOnlyTheFirstEightLines()
    {
        TempFolder folder;
        const QString path = folder.write(
            QStringLiteral("DEFAULT.fmt"),
            "False\r\nTrue\r\n576\r\n288\r\n5760\r\n2880\r\n4\r\n2\r\n1\r\n144\r\n72\r\n");
        // The file holds crop marks 1 and gaps 144 and 72 on lines nine to eleven; the zeros
        // checked below show that these were not taken over.
        SheetFormat sheet;
        QVERIFY(readStartupFormat(path, sheet));
        QVERIFY(!sheet.inches());
        QCOMPARE(sheet.sheetLeftMargin, 576.f);
        QCOMPARE(sheet.labelWidth, 5760.f);
        QCOMPARE(int(sheet.rowCount), 4);
        QCOMPARE(sheet.cropMarks, 0);
        QCOMPARE(sheet.columnGap, 0.f);
        QCOMPARE(sheet.rowGap, 0.f);
    }

    void missingFileChangesNothing()
    {
        TempFolder folder;
        SheetFormat sheet = businessCards();
        QString error;
        // The error text is optional: the start-up call below passes none and reports failure by
        // its result alone.
        QVERIFY(!readPrivateFormat(folder.path(QStringLiteral("none.fmt")), sheet, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(sheet, businessCards());
        QVERIFY(!readStartupFormat(folder.path(QStringLiteral("none.fmt")), sheet));
        QCOMPARE(sheet, businessCards());
    }

    void failedWriteKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        TempFolder folder;
        const QByteArray old = "False\r\nTrue\r\n576\r\n576\r\n5760\r\n2880\r\n1\r\n1\r\n0\r\n0\r\n0\r\n";
        const QString path = folder.write(QStringLiteral("old.fmt"), old);
        QString error;
        {
            // The text is longer than 8 bytes, so the write fails part-way. The inner block ends
            // the limit before the checks run.
            FileSizeLimit limit(8);
            error = writeFormatTemplate(path, templateValuesOf(businessCards()));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(folder.read(QStringLiteral("old.fmt")), old);
        // Also proves that the failed write leaves no temporary file behind.
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{QStringLiteral("old.fmt")});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void uncreatableFileIsReported()
    {
        TempFolder folder;
        // A plain file stands where the path needs a folder, so creating a file below it fails
        // whatever the user's permissions.
        folder.write(QStringLiteral("plain"), "x");
        const QString error = writeFormatTemplate(folder.path(QStringLiteral("plain/t.fmt")),
                                                  templateValuesOf(businessCards()));
        QVERIFY(!error.isEmpty());
    }
};

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(FormatTemplateTest)
#include "tst_formattemplate.moc"
