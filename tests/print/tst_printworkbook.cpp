// Spreadsheet workbooks printed from the command line: every record of the chosen sheet
// once, no header line as a label, and a workbook that cannot be read refused in words.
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
    return QStringLiteral(QUILLET_FIXTURES "/merge/") + name;
}

// Business cards whose one text line shows fields 1 and 4 between angle brackets.
QString writeFieldsDesign(const TempFolder &folder)
{
    return writeOneLineDesign(folder, QStringLiteral("*Import*<[1]|[4]>"));
}

// The built program, so that standard error can be read.
QString programErrors(const QStringList &arguments, int *status)
{
    QProcess process;
    process.start(QFile::decodeName(qgetenv("QUILLET_BUILD_DIR")) + QStringLiteral("/quillet"), arguments);
    process.waitForFinished(60000);
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardError());
}

} // namespace

class PrintWorkbookTest : public QObject {
    Q_OBJECT
private slots:
    void everyRowOnceAndNoHeader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("printed");
        const QStringList people{"Ada Lovelace|1843-07-05", "Alan Turing|1954-06-07", "Grace Hopper|1992-01-01"};
        // The codes sheet: equal rows, two empty rows in the middle, a row of one cell.
        const QStringList codes{"00123|two\nlines", "00123|two\nlines", "|", "|", "x|", "7|7"};
        QTest::newRow("people.ods") << "people.ods" << QStringList{} << people;
        QTest::newRow("people.xlsx") << "people.xlsx" << QStringList{} << people;
        QTest::newRow("layout.ods") << "layout.ods" << QStringList{} << codes;
        QTest::newRow("layout.xlsx") << "layout.xlsx" << QStringList{} << codes;
        QTest::newRow("second sheet by number") << "two_sheets.ods" << QStringList{"--sheet", "2"} << codes;
        QTest::newRow("second sheet by name") << "two_sheets.xlsx" << QStringList{"--sheet", "codes"} << codes;
        QTest::newRow("first sheet by name") << "two_sheets.xlsx" << QStringList{"--sheet", "People"} << people;
    }

    void everyRowOnceAndNoHeader()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QStringList, printed);
        TempFolder folder;
        const QString design = writeFieldsDesign(folder);
        QVERIFY(!design.isEmpty());
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        QCOMPARE(runBatchPrint(QStringList{"--print", design, "--output", pdf, "--merge", fixture(file)} + options,
                               QCoreApplication::applicationFilePath()),
                 0);
        // Each line of a label is its own text in the PDF: compare without the breaks.
        QString text = pdfText(pdf);
        text.remove(u'\n');
        for (const QString &label : printed) {
            QString flat = label;
            flat.remove(u'\n');
            QCOMPARE(text.count(u'<' + flat + u'>'), printed.count(label));
        }
        QCOMPARE(text.count(u'<'), printed.size());
        QVERIFY(!text.contains(QStringLiteral("<Name|")));
        QVERIFY(!text.contains(QStringLiteral("<Code|")));
    }

    // A sheet that is not there, or a workbook that cannot be read, prints nothing and
    // says why on standard error.
    void wrongSheetsAndDamagedWorkbooksAreRefused()
    {
        TempFolder folder;
        const QString design = writeFieldsDesign(folder);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        int status = 0;
        QString errors = programErrors({"--print", design, "--output", pdf, "--merge", fixture("two_sheets.ods"),
                                        "--sheet", "Prices"},
                                       &status);
        QCOMPARE(status, 2);
        QVERIFY2(errors.contains(QStringLiteral("two_sheets.ods has no sheet Prices; its sheets: people, Codes")),
                 qPrintable(errors));
        errors = programErrors({"--print", design, "--output", pdf, "--merge", fixture("people.csv"), "--sheet", "1"},
                               &status);
        QCOMPARE(status, 2);
        QVERIFY(errors.contains(QStringLiteral("--sheet needs --merge with a spreadsheet")));

        const QString damaged = folder.write(QStringLiteral("list.xlsx"), "Name,City\r\nAda,London\r\n");
        errors = programErrors({"--print", design, "--output", pdf, "--merge", damaged}, &status);
        QVERIFY(status != 0);
        QVERIFY2(errors.contains(QStringLiteral("list.xlsx could not be read as a spreadsheet: it is not a zip "
                                                "archive, or a damaged one. Nothing was printed.")),
                 qPrintable(errors));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(PrintWorkbookTest)
#include "tst_printworkbook.moc"
