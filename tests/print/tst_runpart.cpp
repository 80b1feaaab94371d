/*
 * Tests printing part of a label run: a start position on the first sheet and a range of records.
 * The placement is first computed as a plan from plain numbers, then observed on a recording
 * device, and last read back from a PDF made through the command line. Bad values are tested at
 * two stages, since some are refused when the text is read and others only by the run, which knows
 * the sheet and the file.
 */
#include "app/BatchPrint.h"
#include "app/RunFromState.h"
#include "model/DesignFile.h"
#include "print/PrintRun.h"
#include "print/RunPart.h"

#include "print/PrintFixtures.h"
#include "print/RecordedTexts.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

// Lets a PlannedLabel be stored in a QVariant, which the test columns and QFETCH below need. It
// has to stand outside any namespace and before the first use as a column type.
Q_DECLARE_METATYPE(quillet::PlannedLabel)

namespace {

using Kind = DrawnItem::Kind;

// Both ends are included, so recordNames(19, 20) gives R19 and R20.
QStringList recordNames(int first, int last)
{
    QStringList names;
    for (int record = first; record <= last; ++record)
        names << QStringLiteral("R%1").arg(record);
    return names;
}

// A business-card design printing field 1 of each record.
void useMergedCards(AppState &state)
{
    // Sets up the card sheet the tests count on, with ten label positions.
    useBusinessCards(state);
    addText(state, QStringLiteral("*Import*[1]"));
}

} // namespace

// The slots ending in _data fill the tables for the tests of the same name; the other tests build
// their one run themselves.
class RunPartTest : public QObject {
    Q_OBJECT
private slots:
    // Which record lands on which sheet and position (10 positions a sheet).
    void plan_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");      // 0: to the end of the data
        QTest::addColumn<qint64>("records");   // in the file
        QTest::addColumn<qint64>("pages");
        QTest::addColumn<int>("labels");
        // The braces below give sheet, position and record, in that order.
        QTest::addColumn<PlannedLabel>("firstLabel");
        QTest::addColumn<PlannedLabel>("lastLabel");
        // Positions 4 to 10 take seven records, and the other five go on sheet 2, so record 12
        // ends at position 5.
        QTest::newRow("start at 4, whole file")
            << 4 << qint64(1) << qint64(0) << qint64(12) << qint64(2) << 12
            << PlannedLabel{1, 4, 1} << PlannedLabel{2, 5, 12};
        QTest::newRow("records 12-20 from position 4")
            << 4 << qint64(12) << qint64(20) << qint64(30) << qint64(2) << 9
            << PlannedLabel{1, 4, 12} << PlannedLabel{2, 2, 20};
        // The last position is still a valid start, and a run that ends there must not count a
        // second page.
        QTest::newRow("one record on the last position")
            << 10 << qint64(7) << qint64(7) << qint64(30) << qint64(1) << 1
            << PlannedLabel{1, 10, 7} << PlannedLabel{1, 10, 7};
        // Eight records in positions 3 to 10 fill the sheet exactly: one page, with no empty one
        // after it.
        QTest::newRow("range filling the rest of the sheet")
            << 3 << qint64(5) << qint64(12) << qint64(30) << qint64(1) << 8
            << PlannedLabel{1, 3, 5} << PlannedLabel{1, 10, 12};
    }
    void plan()
    {
        QFETCH(int, start);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(qint64, records);
        QFETCH(qint64, pages);
        QFETCH(int, labels);
        QFETCH(PlannedLabel, firstLabel);
        QFETCH(PlannedLabel, lastLabel);
        RunPart part;
        part.startPosition = start;
        part.firstRecord = first;
        // 0 leaves lastRecord unset, which means up to the end of the data.
        if (last)
            part.lastRecord = last;
        const RunPlan plan = planPrintRun(-1, 10, records, std::nullopt, part);
        QCOMPARE(plan.pages, pages);
        // Compared before front() and back() are called, which must not be used on an empty plan.
        QCOMPARE(int(plan.labels.size()), labels);
        QCOMPARE(plan.labels.front(), firstLabel);
        QCOMPARE(plan.labels.back(), lastLabel);
    }

    // The real run follows the plan: records 12 to 20 from position 4 print R12 to R18
    // on sheet 1 and R19, R20 on sheet 2, each where a whole run puts that position.
    void recordsFromAPosition()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useMergedCards(state);
        const QString data = writeRecords(folder, 30);

        // A run from position 1 gives the places to compare with: its first sheet has a text at
        // each of the ten positions.
        RecordingDevice whole;
        PrintRun full = printRunOf(state, whole);
        full.importFileName = data;
        full.sheetCountText = QStringLiteral("1");
        QCOMPARE(full.run(), PrintOutcome::Printed);

        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = data;
        run.sheetCountText = QStringLiteral("1");   // a range prints on as many sheets as it needs
        run.part.startPosition = 4;
        // An empty result means the text was read. The range goes into the same part that already
        // holds the start position, and that position stays as it was.
        QCOMPARE(readRecordRange(QStringLiteral("12-20"), run.part), QString());
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(answers.messageTexts(), QStringList());
        QCOMPARE(device.pagesBegun(), 2);
        QCOMPARE(textsOn(device, 1), recordNames(12, 18));
        QCOMPARE(textsOn(device, 2), recordNames(19, 20));
        const std::vector<DrawnItem> wholeTexts = whole.itemsOf(Kind::Text, 1);
        const std::vector<DrawnItem> partTexts = device.itemsOf(Kind::Text, 1);
        // The part's label at index 0 is in position 4, which is index 3 of the whole run. Seven
        // labels fit on this sheet; the next one starts sheet 2 at position 1.
        for (int at = 0; at < 7; ++at)   // positions 4 to 10
            QCOMPARE(partTexts.at(size_t(at)).rect.topLeft(), wholeTexts.at(size_t(at + 3)).rect.topLeft());
        QCOMPARE(device.itemsOf(Kind::Text, 2).front().rect.topLeft(), wholeTexts.front().rect.topLeft());
        QCOMPARE(run.labelsPrinted(), qint64(9));
    }

    // Crop marks go only to the positions printed: none for the skipped ones.
    void startPositionSkipsCropMarks()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Hello"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.cropMarks = true;
        run.sheetCountText = QStringLiteral("2");
        run.part.startPosition = 8;
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(device.pagesBegun(), 2);
        // Ten lines a label: positions 8 to 10 make 30 on the first sheet, and the full second
        // sheet has 100. The skipped positions count against the two sheets, so 13 labels are
        // printed and no third sheet is added.
        QCOMPARE(device.itemsOf(Kind::Line, 1).size(), size_t(3 * 10));
        QCOMPARE(device.itemsOf(Kind::Line, 2).size(), size_t(10 * 10));
        QCOMPARE(run.labelsPrinted(), qint64(13));
    }

    // A reprint of records 12 to 20 gives each label the serial number it had in the run
    // from record 1, so the reprinted labels replace the damaged ones exactly.
    void reprintKeepsSerialNumbers()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useMergedCards(state);
        // The number is worked out from the record and not from the count of labels printed:
        // record 12 is the first label here and gets N-012, with the zeros of N-001 kept to three
        // digits.
        addText(state, QStringLiteral("*Numbering* N-001"), QStringLiteral("text"), 120, 1200);
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = writeRecords(folder, 30);
        run.part.startPosition = 4;
        QCOMPARE(readRecordRange(QStringLiteral("12-20"), run.part), QString());
        QCOMPARE(run.run(), PrintOutcome::Printed);
        // Each label prints two texts, name then number, so the first label is at indexes 0 and 1.
        // On sheet 2 the second label, record 20, is at 2 and 3.
        QCOMPARE(textsOn(device, 1).mid(0, 2), QStringList({"R12", "N-012"}));
        QCOMPARE(textsOn(device, 2).mid(2, 2), QStringList({"R20", "N-020"}));
    }

    void readingRejectsBadValues_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("message");
        // A row fills in either start or records. The empty one tells the test which of the two
        // readers to call.
        QTest::newRow("position 0") << "0" << ""
            << "Start at label position takes a label position from 1; not \"0\".";
        QTest::newRow("position not a number") << "fourth" << ""
            << "Start at label position takes a label position from 1; not \"fourth\".";
        QTest::newRow("last before first") << "" << "20-12"
            << "Records from 20 to 12: the last record comes before the first.";
        QTest::newRow("record 0") << "" << "0-5" << "Records are counted from 1; there is no record 0.";
        QTest::newRow("not a range") << "" << "12..20"
            << "Records must be given as FIRST-LAST, for example 12-20; not \"12..20\".";
        // Not taken as an open range that ends at record 3: the first number is required.
        QTest::newRow("negative") << "" << "-3"
            << "Records must be given as FIRST-LAST, for example 12-20; not \"-3\".";
    }
    void readingRejectsBadValues()
    {
        QFETCH(QString, start);
        QFETCH(QString, records);
        QFETCH(QString, message);
        RunPart part;
        const QString problem = start.isEmpty() ? readRecordRange(records, part)
                                                : readStartPosition(start, part);
        QCOMPARE(problem, message);
    }

    // Values that only the sheet or the file can judge are refused by the run, with
    // nothing printed.
    void runRefusesWhatDoesNotFit_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("records");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QString>("message");   // DATA: the import file's path
        QTest::newRow("position past the sheet") << 11 << "" << true
            << "Start at label position must be from 1 to 10 (the label positions of the sheet); not 11.";
        // The file has records 25 to 30, but the run is refused as a whole and not cut short at
        // 30.
        QTest::newRow("range past the end") << 1 << "25-35" << true
            << "DATA holds 30 records: records 25 to 35 cannot be printed; nothing was printed.";
        // A single number is a range of one record, hence "31 to 31" in the message.
        QTest::newRow("first record past the end") << 1 << "31" << true
            << "DATA holds 30 records: records 31 to 31 cannot be printed; nothing was printed.";
        QTest::newRow("range without import fields") << 1 << "2-3" << false
            << "Records from ... to ... print part of an import file, but the design has no "
               "import fields; nothing was printed.";
    }
    void runRefusesWhatDoesNotFit()
    {
        QFETCH(int, start);
        QFETCH(QString, records);
        QFETCH(bool, merged);
        QFETCH(QString, message);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, merged ? QStringLiteral("*Import*[1]") : QStringLiteral("plain"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        const QString data = writeRecords(folder, 30);
        run.importFileName = merged ? data : QString();
        run.part.startPosition = start;
        // The range has to be read without complaint here, so that the refusal can only come from
        // run().
        QCOMPARE(readRecordRange(records, run.part), QString());
        QCOMPARE(run.run(), PrintOutcome::Refused);
        // Comparing the whole list also makes sure that there is just one message. The path is put
        // in now because the folder is not known when the rows are made.
        QCOMPARE(answers.messageTexts(), QStringList{QString(message).replace("DATA", data)});
        // The refusal must come before the device is started, so that no empty job is left behind.
        QVERIFY(!device.started());
    }

    // The batch print's options, with the PDF's text read back page by page.
    void batchPrintsPartOfARunToPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        TempFolder folder;
        AppState state;
        useMergedCards(state);
        const QString design = folder.path(QStringLiteral("card.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString data = writeRecords(folder, 30);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--merge", data,
                                "--records", "12-20", "--start-position", "4"},
                               QCoreApplication::applicationFilePath()),
                 0);
        // Reads one page, by giving it as both first and last. Splitting at white space also
        // removes the form feed that pdftotext puts after a page, so a page past the end gives an
        // empty list.
        const auto pageText = [&](int page) {
            QProcess process;
            process.start(pdftotext, {"-f", QString::number(page), "-l", QString::number(page),
                                      "-raw", pdf, "-"});
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput())
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        };
        QCOMPARE(pageText(1), recordNames(12, 18));
        QCOMPARE(pageText(2), recordNames(19, 20));
        QCOMPARE(pageText(3), QStringList());

        const QStringList base = {"--print", design, "--output", pdf, "--merge", data};
        // Status 2 means a wrong command line. The range 25-40 is well formed and proves too long
        // only against the file's 30 records, so it gets 1.
        QCOMPARE(runBatchPrint(base + QStringList{"--start-position", "0"}, QCoreApplication::applicationFilePath()), 2);
        QCOMPARE(runBatchPrint(base + QStringList{"--records", "20-12"}, QCoreApplication::applicationFilePath()), 2);
        QCOMPARE(runBatchPrint(base + QStringList{"--records", "25-40"}, QCoreApplication::applicationFilePath()), 1);
        // A start position past the ten cards of the sheet is as wrong a command line as 0.
        const QByteArray before = [&] { QFile file(pdf); return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(); }();
        QCOMPARE(runBatchPrint(base + QStringList{"--start-position", "11"}, QCoreApplication::applicationFilePath()), 2);
        // The PDF of the earlier run must still be there byte for byte: the refusal comes before
        // the output file is opened for writing.
        QCOMPARE([&] { QFile file(pdf); return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(); }(), before);
        // A range without --merge has no file to apply to, even though this design has an import
        // field.
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--records", "2-3"},
                               QCoreApplication::applicationFilePath()),
                 2);
    }
};

// Supplies main() with an application object, whose file path the batch print calls above pass on.
QTEST_MAIN(RunPartTest)
#include "tst_runpart.moc"
