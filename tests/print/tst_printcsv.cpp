// Delimited merge files printed from the command line: every record once, no header
// line as a label, and the warnings that stop a print unless --force is given.
#include "app/BatchPrint.h"
#include "model/DesignFile.h"

#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

QString fixture(const QString &name)
{
    // QUILLET_FIXTURES must be defined as a string literal, since it is joined to "/merge/" at
    // compile time.
    return QStringLiteral(QUILLET_FIXTURES "/merge/") + name;
}

// Business cards whose one text line shows field 1 between angle brackets.
QString writeFieldOneDesign(const TempFolder &folder)
{
    // The brackets make labels countable: each one adds a single < to the text of the PDF, and
    // <Ann> cannot be mistaken for part of <Ann Lee>.
    return writeOneLineDesign(folder, QStringLiteral("*Import*<[1]>"));
}

// A status of -1 means there is no exit code to judge; a fresh ProgramRun starts that way.
struct ProgramRun {
    int status = -1;
    QString errors;
};

// The built program, so that standard error can be read.
ProgramRun runProgram(const QStringList &arguments)
{
    // Without the build folder in the environment nothing is started and the status stays -1,
    // which the caller turns into a skipped test.
    const QByteArray build = qgetenv("QUILLET_BUILD_DIR");
    ProgramRun run;
    if (build.isEmpty())
        return run;
    QProcess process;
    process.start(QFile::decodeName(build) + QStringLiteral("/quillet"), arguments);
    process.waitForFinished(60000);
    // exitCode() only has a meaning after a normal exit, so a crash is reported as -1 instead.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

// Two routes lead to a print here. runBatchPrint() is called inside the test where the exit status
// and the PDF are enough; runProgram() starts the built program where the wording on standard
// error matters as well.
class PrintCsvTest : public QObject {
    Q_OBJECT
private slots:
    void everyRecordOnceAndNoHeader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("header");
        // The comma in "Smith, Bob" belongs to the field; splitting there would print <Smith> and
        // fail the row.
        QTest::newRow("spreadsheet CSV") << "spreadsheet.csv" << QStringList{"Ann Lee", "Smith, Bob", "Zoë Brandt"} << "Name";
        QTest::newRow("quoted, bare numbers") << "quoted_numbers.csv" << QStringList{"Ann Lee", "Bob Smith"} << "Name";
        QTest::newRow("semicolons") << "semicolon.csv" << QStringList{"Apples", "Pears"} << "Product";
        QTest::newRow("TSV") << "people.tsv" << QStringList{"Ann Lee", "Bob Smith"} << "Name";
        QTest::newRow("quoted line break") << "line_break.csv" << QStringList{"Ann Lee", "The \"Big\" Shop"} << "Name";
        // An empty header switches off the header check: all three lines are records, and the last
        // counts although no line break ends it.
        QTest::newRow("no final break") << "no_final_break.csv" << QStringList{"Ann", "Bob", "Cy"} << "";
        QTest::newRow("Latin-1") << "latin1.csv" << QStringList{"José", "Zoë"} << "Nom";
        QTest::newRow("UTF-16") << "unicode_text.txt" << QStringList{"Ann Lee", "Zoë Brandt"} << "Name";
    }
    void everyRecordOnceAndNoHeader()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, printed);
        QFETCH(QString, header);
        TempFolder folder;
        const QString design = writeFieldOneDesign(folder);
        QVERIFY(!design.isEmpty());
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--merge", fixture(file)},
                               QCoreApplication::applicationFilePath()),
                 0);
        const QString text = pdfText(pdf);
        for (const QString &name : printed)
            QCOMPARE(text.count(u'<' + name + u'>'), 1);
        // The total catches what the loop above cannot see, such as a label for the header line or
        // for an empty record. Unused places on the sheet must therefore print no brackets.
        QCOMPARE(text.count(u'<'), printed.size());
        if (!header.isEmpty())
            QVERIFY(!text.contains(u'<' + header + u'>'));
    }

    // The command line's choices win over what the file suggests.
    void commandLineChoosesDelimiterAndHeader()
    {
        TempFolder folder;
        const QString design = writeFieldOneDesign(folder);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        const QString app = QCoreApplication::applicationFilePath();
        // A header named on the command line is not printed, even where it looks like a record.
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--merge", fixture("no_final_break.csv"), "--header"}, app), 0);
        // Of Ann, Bob and Cy the first is now taken as the header, which leaves two labels.
        QCOMPARE(pdfText(pdf).count(u'<'), 2);
        QVERIFY(!pdfText(pdf).contains("<Ann>"));
        // A .txt of colon-separated fields, read with the delimiter given.
        const QString colons = folder.write("list.txt", "x:Ann Lee\r\ny:Bob\r\n");
        // Split at the colon, "x:Ann Lee" has x as field 1. With --no-header both lines are
        // records, so two labels are expected.
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--merge", colons, "--csv=:", "--no-header"}, app), 0);
        QCOMPARE(pdfText(pdf).count(u'<'), 2);
        QVERIFY(pdfText(pdf).contains("<x>"));
        // Wrong uses of the options are command-line errors.
        for (const QStringList &wrong : {QStringList{"--csv=ab"}, QStringList{"--header", "--no-header"}})
            QCOMPARE(runBatchPrint(QStringList{"--print", design, "--output", pdf, "--merge", colons} + wrong, app), 2);
        // --header describes a merge file, so giving it without --merge is a command-line error
        // too, with exit status 2 and not the 1 of a stopped print.
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--header"}, app), 2);
    }

    // What would not print as the file says stops the print, with the record numbers on
    // standard error; --force prints anyway.
    void warningsStopABatchUnlessForced_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("labels");
        // Records are numbered after the header line: Ann is 1, Bob with one field is 2, Cy with
        // three fields is 3. All three print once forced.
        QTest::newRow("differing field counts")
            << QByteArray("Name,City\nAnn,Paris\nBob\nCy,Oslo,extra\n") << QStringList()
            << "Records 2 and 3 have a number of fields other than the 2 of the header line." << 3;
        // --no-header turns the first line into record 1, so a file with one person gives two
        // labels.
        QTest::newRow("header printed as a label")
            << QByteArray("Name,City\nAnn,Paris\n") << QStringList{"--no-header"}
            << "Record 1 (Name, City) looks like a header line naming the fields, but it prints as a label." << 2;
        // Only the first line is taken as the header. Its repeat comes after Ann and so is record
        // 2, and Ann, Name and Bob make three labels.
        QTest::newRow("header repeated further down")
            << QByteArray("Name,City\nAnn,Paris\nName,City\nBob,Rome\n") << QStringList()
            << "Record 2 repeats the header line (Name, City) and prints as a label." << 3;
        // Builds a,f2,f3 and so on up to f17, which is 17 fields and two more than the 15 the
        // message allows. The line is used twice, and --no-header makes both copies records.
        QByteArray wide = "a";
        for (int field = 2; field <= 17; ++field)
            wide += ",f" + QByteArray::number(field);
        QTest::newRow("fields past the fifteenth")
            << (wide + "\n" + wide + "\n") << QStringList{"--no-header"}
            << "Records 1 and 2 have more than 15 fields (17 at most)" << 2;
    }
    void warningsStopABatchUnlessForced()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        QFETCH(int, labels);
        TempFolder folder;
        const QString design = writeFieldOneDesign(folder);
        const QString data = folder.write("list.csv", bytes);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        const QStringList arguments = QStringList{"--print", design, "--output", pdf, "--merge", data} + extra;
        // The first run goes without --force and must leave no PDF, so the file read at the end
        // can only come from the forced run.
        const ProgramRun stopped = runProgram(arguments);
        // Has to come before the status is compared, or a missing build would show up as a failure
        // instead of a skip.
        if (stopped.status == -1)
            QSKIP("the quillet program is not built (QUILLET_BUILD_DIR)");
        QCOMPARE(stopped.status, 1);
        QVERIFY2(stopped.errors.contains(message), qPrintable(stopped.errors));
        QVERIFY(stopped.errors.contains("--force prints anyway"));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(runProgram(arguments + QStringList{"--force"}).status, 0);
        // Forcing drops nothing: the records warned about are printed along with the others.
        QCOMPARE(pdfText(pdf).count(u'<'), labels);
    }
};

// The application object this creates is needed by applicationFilePath(), which the tests pass to
// runBatchPrint().
QTEST_MAIN(PrintCsvTest)
#include "tst_printcsv.moc"
