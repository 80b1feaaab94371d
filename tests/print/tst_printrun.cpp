/*
 * Runs complete print jobs against a recording device and checks what would have reached the
 * paper: pages begun, texts, images and crop mark lines with their positions. A run test sets up
 * an AppState, makes a PrintRun from it with printRunOf, adjusts the run's text fields, calls
 * run() and compares the outcome, the recorded items and the fields left behind. Prompts are
 * answered by a ScriptedPrompts object that lives through the run. planPrintRun is checked by
 * itself first, since it decides which labels exist. Lengths are in twips, 1440 to the inch, and
 * the business card layout used in many tests has 2 columns and 5 rows, so 10 labels to a sheet.
 */
#include "app/RunFromState.h"
#include "print/PrintRun.h"

#include "print/PrintFixtures.h"
#include "print/RecordedTexts.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

using Kind = DrawnItem::Kind;

} // namespace

// Qt Test calls the private slots itself. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending runs once for each row of it, so the column names and
// types in both must match.
class PrintRunTest : public QObject {
    Q_OBJECT
private slots:
    void planFollowsRecordsAndStop_data()
    {
        // Minus one stands for "until the data ends", which the window's field spells as three
        // dots.
        QTest::addColumn<qint64>("sheets");
        QTest::addColumn<int>("records");     // -1: nothing merged
        QTest::addColumn<qint64>("stopAt");   // 0: no STOP
        QTest::addColumn<qint64>("pages");
        QTest::addColumn<int>("labels");
        QTest::addColumn<qint64>("lastSheet");
        QTest::addColumn<int>("lastPosition");

        QTest::newRow("2 sheets, no merge") << qint64(2) << -1 << qint64(0) << qint64(2) << 20 << qint64(2) << 10;
        // With 10 positions to a sheet, 25 records fill two sheets and leave 5 labels for the
        // third.
        QTest::newRow("25 records until the data ends") << qint64(-1) << 25 << qint64(0) << qint64(3) << 25 << qint64(3) << 5;
        // An exact multiple must not open another sheet: 20 records at 10 a sheet end on sheet 2,
        // position 10.
        QTest::newRow("records fill two sheets exactly") << qint64(-1) << 20 << qint64(0) << qint64(2) << 20 << qint64(2) << 10;
        // Here the sheet count is the limit, not the data: 3 sheets hold 30 labels, and records 31
        // to 50 stay unused.
        QTest::newRow("3 sheets of a longer file") << qint64(3) << 50 << qint64(0) << qint64(3) << 30 << qint64(3) << 10;
        // The stop is counted in labels over the whole run. Label 14 is sheet 2, position 4, and
        // is itself left out, so 13 labels remain and the last is at position 3.
        QTest::newRow("STOP at sheet 2 position 4") << qint64(5) << -1 << qint64(14) << qint64(2) << 13 << qint64(2) << 3;
        QTest::newRow("empty file") << qint64(-1) << 0 << qint64(0) << qint64(0) << 0 << qint64(0) << 0;
    }
    void planFollowsRecordsAndStop()
    {
        QFETCH(qint64, sheets);
        QFETCH(int, records);
        QFETCH(qint64, stopAt);
        QFETCH(qint64, pages);
        QFETCH(int, labels);
        QFETCH(qint64, lastSheet);
        QFETCH(int, lastPosition);
        // Zero records must stay a real value here, because an empty file plans nothing while no
        // file at all (nullopt) fills each sheet. That is why the table marks "no merge" with -1
        // and not with 0.
        const RunPlan plan =
            planPrintRun(sheets, 10, records < 0 ? std::nullopt : std::optional<qint64>(records),
                         stopAt ? std::optional<qint64>(stopAt) : std::nullopt);
        QCOMPARE(plan.pages, pages);
        QCOMPARE(int(plan.labels.size()), labels);
        // An empty plan has no last label, and calling back() on an empty container is undefined.
        if (labels > 0) {
            QCOMPARE(plan.labels.back().sheet, lastSheet);
            QCOMPARE(plan.labels.back().position, lastPosition);
            if (records >= 0) // record k lands on the k-th label position of the run
                QCOMPARE(plan.labels.back().record, qint64(labels));
        }
    }

    void twoSheetsWithCropMarks()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Hello"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // The count is text, as in the window, because the same field also takes three dots for
        // "until the data ends".
        run.sheetCountText = QStringLiteral("2");
        run.cropMarks = true;
        QCOMPARE(run.run(), PrintOutcome::Printed);

        QCOMPARE(device.pagesBegun(), 2);
        QVERIFY(device.ended());
        QCOMPARE(run.runState().labelCounter, 20.0);
        QCOMPARE(textsOn(device, 2).size(), 10);
        // Each label has ten lines: two strokes at each of its four corners and one tick at the
        // middle of its top and bottom edges. Two sheets of 10 labels give 200.
        QCOMPARE(device.itemsOf(Kind::Line).size(), size_t(20 * 10));
        // Events are let run once for each label, which is what gives STOP a chance to be noticed
        // between labels.
        QCOMPARE(answers.eventsRun, 20);
        // A printed run puts the count back to 1, so the 2 set above does not carry over to the
        // next run.
        QCOMPARE(run.sheetCountText, QStringLiteral("1"));
        // The margins were lowered for the run only.
        QCOMPARE(state.sheetFormat.sheetLeftMargin, 1080.0f);
        QCOMPARE(state.sheetFormat.sheetTopMargin, 720.0f);
    }

    void cropMarksOfOnePosition()
    {
        // Not read in this test but still needed: it is what answers a prompt if the run should
        // show one.
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.cropMarks = true;
        QCOMPARE(run.run(), PrintOutcome::Printed);

        // Position 4: column 2, row 1, at (1080 - 360 + 5040, 720 - 360 + 2880) on the page.
        const std::vector<DrawnItem> lines = device.itemsOf(Kind::Line);
        // The sheet count is not set here, and 100 lines are the ten marks of ten positions, so
        // one sheet was printed.
        QCOMPARE(lines.size(), size_t(100));
        const QPointF origin(720 + 5040, 360 + 2880);
        const double w = 5040, h = 2880;
        // The order of the list is part of the check, since marks are compared by index. Corner
        // strokes run 120 twips inward along the label's edges, while the two middle ticks stick
        // out 12 twips beyond the top and bottom edges.
        const QList<QLineF> expected = {
            {0, 0, 120, 0}, {0, 0, 0, 120}, {w - 120, 0, w, 0}, {w, 0, w, 120},
            {0, h, 120, h}, {0, h, 0, h - 120}, {w - 120, h, w, h}, {w, h, w, h - 120},
            {w / 2, 0, w / 2, -12}, {w / 2, h, w / 2, h + 12}};
        for (int mark = 0; mark < 10; ++mark)
            QCOMPARE(lines[size_t(30 + mark)].line, expected[mark].translated(origin));
    }

    // The page origin lies a quarter inch in; margins under it are not pushed out.
    void labelsLandAtTheirMarginsOnThePaper_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::newRow("at the paper edge") << 0.f << 0.f;
        // A left margin of 225 is less than the 360 of the inset, so the label starts at x = 225 -
        // 360 = -135 on the page. The run has to keep that negative value; raising it to 0 would
        // move the labels 135 twips to the right on the paper.
        QTest::newRow("Avery 5160, 0.15625 in / 0.5 in") << 225.f << 720.f;
        QTest::newRow("a quarter inch") << 360.f << 360.f;
        QTest::newRow("business cards") << 1080.f << 720.f;
    }
    void labelsLandAtTheirMarginsOnThePaper()
    {
        QFETCH(float, left);
        QFETCH(float, top);
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        state.sheetFormat.sheetLeftMargin = left;
        state.sheetFormat.sheetTopMargin = top;
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.cropMarks = true;
        QCOMPARE(run.run(), PrintOutcome::Printed);

        // The first mark of position 1 and of position 10 (column 2, row 5), on the paper.
        const std::vector<DrawnItem> lines = device.itemsOf(Kind::Line);
        // Recorded coordinates count from the page origin. Adding the inset turns them into
        // distances from the paper's edge, which is what the margins mean.
        const QPointF inset(PrinterDevice::kOriginInset, PrinterDevice::kOriginInset);
        QCOMPARE(lines[0].line.p1() + inset, QPointF(left, top));
        QCOMPARE(lines[90].line.p1() + inset, QPointF(left + 5040, top + 4 * 2880));
        QCOMPARE(state.sheetFormat.sheetLeftMargin, left);
        QCOMPARE(state.sheetFormat.sheetTopMargin, top);
    }

    // 25 records and "...": sheets 1 and 2 full, sheet 3 gets text and images on
    // positions 1 to 5 only (its other labels stay clean); the window's fields are reset.
    void mergeUntilTheDataEnds()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        addGraphics(state, writeImage(folder, QStringLiteral("logo.png"), Qt::red));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // The fixture's records carry R1, R2 and so on in their first field, so the printed text
        // tells which record a label used.
        run.importFileName = writeRecords(folder, 25);
        run.sheetCountText = QStringLiteral("...");
        QCOMPARE(run.run(), PrintOutcome::Printed);

        QCOMPARE(device.pagesBegun(), 3);
        QCOMPARE(textsOn(device, 1).first(), QStringLiteral("R1"));
        QCOMPARE(textsOn(device, 3), QStringList({"R21", "R22", "R23", "R24", "R25"}));
        // The image is the same on each label and needs no record, so only the end of the data
        // keeps it off positions 6 to 10.
        QCOMPARE(device.itemsOf(Kind::Image, 3).size(), size_t(5));
        QCOMPARE(device.itemsOf(Kind::Image, 3).back().rect.topLeft(),
                 QPointF(720 + 240, 360 + 2 * 2880 + 240));   // position 5: column 1, row 3
        QVERIFY(run.runState().endOfData);
        QCOMPARE(run.labelsPrinted(), qint64(25));
        QCOMPARE(run.sheetCountText, QStringLiteral("1"));
        // After the merge the import file name is emptied along with the reset of the count, so
        // the file has to be chosen again for another run.
        QCOMPARE(run.importFileName, QString());
    }

    // Columns and rows that start past the paper are not visited: their records go to
    // labels that can be seen, and the layout is as it was afterwards. Letter paper is
    // 12240 by 15840 twips: of four 5000-twip columns from 1000 the fourth starts at
    // 16000, of three 8000-twip rows from 1000 the third at 17000.
    void labelsStartingPastThePaperAreNotVisited()
    {
        ScriptedPrompts answers;   // the fit warning is answered OK
        TempFolder folder;
        AppState state;
        SheetFormat &sheet = state.sheetFormat;
        sheet.sheetLeftMargin = 1000;
        sheet.sheetTopMargin = 1000;
        sheet.labelWidth = 5000;
        sheet.labelHeight = 8000;
        // Columns start at 1000, 6000, 11000 and 16000. The third runs past the paper's edge at
        // 12240 but starts on it, so it is still printed; only the fourth is dropped. Rows start
        // at 1000, 9000 and 17000, which leaves two, so a sheet has 3 by 2 labels.
        sheet.columnCount = 4;
        sheet.rowCount = 3;
        addText(state, QStringLiteral("*Import*[1]"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // Twelve records match the full 4 by 3 layout. If hidden positions used up records, R4
        // would be lost in the fourth column and the second row would begin with R5.
        run.importFileName = writeRecords(folder, 12);
        run.sheetCountText = QStringLiteral("1");
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(device, 1), QStringList({"R1", "R2", "R3", "R4", "R5", "R6"}));
        // The fourth text is the first one of row 2 because only three columns are visited. The
        // 120 is the text's own offset in its label, and 360 is taken off for the page origin.
        QCOMPARE(device.itemsOf(Kind::Text, 1).at(3).rect.topLeft(),
                 QPointF(1000 + 120, 1000 + 8000 + 120) - QPointF(360, 360));   // row 2, column 1
        QCOMPARE(sheet.columnCount, qint16(4));
        QCOMPARE(sheet.rowCount, qint16(3));
    }

    // A file from the Merge File Editor ends in an empty line: one more label with
    // empty fields, then the end of the data.
    // Records that fill whole sheets leave no sheet of repeated images and no blank page;
    // an empty file prints nothing and says so.
    void dataEndingWithASheetFeedsNoFurtherSheet_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("two full sheets") << 20 << 2 << QStringList();
        QTest::newRow("empty file") << 0 << 0 << QStringList{"holds no records: nothing was printed."};
    }
    void dataEndingWithASheetFeedsNoFurtherSheet()
    {
        QFETCH(int, records);
        QFETCH(int, pages);
        QFETCH(QStringList, messages);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        addGraphics(state, writeImage(folder, QStringLiteral("logo.png"), Qt::red));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = writeRecords(folder, records);
        run.sheetCountText = QStringLiteral("...");
        // The empty file counts as a refusal, not as a printed run of no pages.
        QCOMPARE(run.run(), pages > 0 ? PrintOutcome::Printed : PrintOutcome::Refused);
        QCOMPARE(device.pagesBegun(), pages);
        // A further sheet begun before the end of the data was noticed would show up here as ten
        // more images.
        QCOMPARE(device.itemsOf(Kind::Image).size(), size_t(10 * pages));
        QCOMPARE(answers.messageTexts().size(), messages.size());
        // Only the end of each message is compared. The sizes were compared just before, so the
        // index stays in range.
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY(answers.messageTexts()[i].endsWith(messages[i]));
        // The count goes back to 1 for the empty file too, unlike the refusals tested further
        // down, which leave the field as it was typed.
        QCOMPARE(run.sheetCountText, QStringLiteral("1"));
    }

    // A design moved together with its images prints them from its own folder.
    void relativeImageNamesAreFoundBesideTheDesign()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        writeImage(folder, QStringLiteral("logo.png"), Qt::blue);
        // The design's file name supplies the folder in which the bare name "logo.png" is looked
        // up.
        state.designFileName = folder.path(QStringLiteral("card.frm"));
        addGraphics(state, QStringLiteral("logo.png"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(device.itemsOf(Kind::Image).size(), size_t(10));
    }

    // A saved merge file's final empty line ends the data: no label with empty fields.
    void finalEmptyLineEndsTheData()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        // The brackets make a label with an empty field visible: it would print as "<>" and break
        // the comparison of the texts.
        addText(state, QStringLiteral("*Import*<[1]>"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // The last argument asks for the empty line at the end of the file.
        run.importFileName = writeRecords(folder, 3, true);
        run.sheetCountText = QStringLiteral("...");
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(device, 1), QStringList({"<R1>", "<R2>", "<R3>"}));
        QCOMPARE(device.pagesBegun(), 1);
    }

    void stopDuringSheetTwo()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        addGraphics(state, writeImage(folder, QStringLiteral("logo.png"), Qt::blue));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = writeRecords(folder, 100);
        run.sheetCountText = QStringLiteral("...");
        // The callback comes before its label is drawn. A stop requested at sheet 2, position 4
        // therefore keeps R14 off the paper, and R13 is the last text.
        run.onLabel = [&](qint64 sheet, int position) {
            if (sheet == 2 && position == 4)
                run.requestStop();   // what STOP does while events run
        };
        QCOMPARE(run.run(), PrintOutcome::Printed);

        QCOMPARE(device.pagesBegun(), 2);
        QCOMPARE(textsOn(device, 2), QStringList({"R11", "R12", "R13"}));
        QCOMPARE(device.itemsOf(Kind::Image, 2).size(), size_t(3));
        // A stopped job is still closed properly on the device, and the run reports Printed
        // because labels did come out.
        QVERIFY(device.ended());
        QCOMPARE(run.importFileName, QString());
    }

    // Ten photo badges: every position shows the image of the record its text used.
    void importedImagesComeFromEachPositionsRecord()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        QByteArray records;
        for (int record = 1; record <= 10; ++record) {
            const QString image = writeImage(folder, QStringLiteral("i%1.png").arg(record), Qt::green);
            // Field 1 holds the image path and field 2 the text, both quoted, so one record feeds
            // both objects of a label.
            records += "\"" + image.toUtf8() + "\",\"P" + QByteArray::number(record) + "\"\r\n";
        }
        folder.write(QStringLiteral("images.txt"), records);
        addGraphics(state, QStringLiteral("*Import*[1]"));
        addText(state, QStringLiteral("*Import*[2]"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.importFileName = folder.path(QStringLiteral("images.txt"));
        QCOMPARE(run.run(), PrintOutcome::Printed);

        const std::vector<DrawnItem> images = device.itemsOf(Kind::Image, 1);
        QCOMPARE(images.size(), size_t(10));
        // The pictures all look alike, so the check goes by the file name, which the recording
        // keeps in the item's text. Item 0 must be i1.png, and item 9 i10.png.
        for (int at = 0; at < 10; ++at)
            QCOMPARE(images[size_t(at)].text, folder.path(QStringLiteral("i%1.png").arg(at + 1)));
        QCOMPARE(textsOn(device, 1).last(), QStringLiteral("P10"));
        // Position 10: column 2, row 5, plus the object's offset of 240.
        QCOMPARE(images.back().rect.topLeft(), QPointF(720 + 5040 + 240, 360 + 4 * 2880 + 240));
    }

    // Negative rows or columns leave no label position: the message says so, with or
    // without an import file.
    void negativeRowsOrColumnsSayThereAreNoPositions_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("merging");
        QTest::newRow("rows") << -2 << 3 << false;
        // The product of -2 and -3 is 6, so a check of rows times columns alone would take this
        // sheet for one with six positions.
        QTest::newRow("both negative") << -2 << -3 << false;
        QTest::newRow("columns, merging") << 5 << -1 << true;
    }
    void negativeRowsOrColumnsSayThereAreNoPositions()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, merging);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        state.sheetFormat.rowCount = qint16(rows);
        state.sheetFormat.columnCount = qint16(columns);
        // The merging row needs an import field in the caption; without one the run is refused
        // with the message about missing import fields instead.
        addText(state, merging ? QStringLiteral("*Import*[1]") : QStringLiteral("Hello"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        if (merging)
            run.importFileName = writeRecords(folder, 5);
        QCOMPARE(run.run(), PrintOutcome::Refused);
        QCOMPARE(answers.messageTexts(),
                 QStringList{QStringLiteral("Nothing was printed: the sheet has no label positions (%1 rows, %2 columns).")
                                 .arg(rows)
                                 .arg(columns)});
        QCOMPARE(device.pagesBegun(), 0);
    }

    void serialNumbersCountAcrossSheets()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Numbering* A-0099"));
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        run.sheetCountText = QStringLiteral("2");
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(device, 1).first(), QStringLiteral("A-0099"));
        // The number goes up by one for each label across both sheets: 20 labels from 0099 end at
        // 0099 + 19 = 0118, with the leading zeros kept.
        QCOMPARE(textsOn(device, 2).last(), QStringLiteral("A-0118"));

        // A new run starts counting again.
        RecordingDevice again;
        // The second run is made from the same state, so this also shows that the first one did
        // not write its advanced number back into the design.
        PrintRun second = printRunOf(state, again);
        QCOMPARE(second.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(again, 1).first(), QStringLiteral("A-0099"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("fileName");   // "DATA": an existing import file
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sheetsAfter");

        // The rows vary the case of the import marker on purpose: upper, mixed and lower case must
        // all be recognised.
        QTest::newRow("import field, no file")
            << "*IMPORT*[1]" << "" << "" << "1" << "Please specify file name for imported text." << "1";
        // An import field in an image name is enough to require a file, even when no text uses
        // one.
        QTest::newRow("only an image imports")
            << "plain" << "*Import*[2]" << "" << "1" << "Please specify file name for imported text." << "1";
        QTest::newRow("file, no import fields")
            << "plain" << "" << "DATA" << "..."
            << "There is an import file, but no import fields are specified'" << "...";
        QTest::newRow("file not found")
            << "*import*[1]" << "" << "/nonexistent/names.txt" << "..."
            << "/nonexistent/names.txt import file not found" << "...";
    }
    void refusals()
    {
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        QFETCH(QString, fileName);
        QFETCH(QString, sheets);
        QFETCH(QString, message);
        QFETCH(QString, sheetsAfter);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, caption);
        if (!picture.isEmpty())
            addGraphics(state, picture);
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // DATA is only a marker in the table. The real file is written here because its folder
        // belongs to this one pass of the test.
        run.importFileName = fileName == u"DATA" ? writeRecords(folder, 3) : fileName;
        run.sheetCountText = sheets;
        QCOMPARE(run.run(), PrintOutcome::Refused);
        QCOMPARE(answers.messageTexts(), QStringList{message});
        // Nothing came out: no page was begun.
        QVERIFY(!device.started());
        QVERIFY(device.items().empty());
        // These refusals happen before anything is printed and leave the count as typed, so three
        // dots stay three dots.
        QCOMPARE(run.sheetCountText, sheetsAfter);
        // The running mark is shared by all runs, so a refused run has to clear it too; otherwise
        // later runs would be turned away as Busy.
        QVERIFY(!PrintRun::isRunning());
    }

    void asksForTheNumberOfSheets_data()
    {
        QTest::addColumn<QVariant>("answer");   // invalid: cancelled
        QTest::addColumn<int>("pages");
        QTest::newRow("3") << QVariant(QStringLiteral("3")) << 3;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << 0;
        // A QVariant holding an empty string is still valid, which keeps an empty answer apart
        // from a cancelled prompt.
        QTest::newRow("empty") << QVariant(QString()) << 0;
        QTest::newRow("cancel") << QVariant() << 0;
    }
    void asksForTheNumberOfSheets()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, pages);
        ScriptedPrompts answers;
        answers.inputs.push_back(answer.isValid() ? std::optional<QString>(answer.toString())
                                                  : std::nullopt);
        AppState state;
        useBusinessCards(state);
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // An empty count is what makes the run ask for one.
        run.sheetCountText = QString();
        run.run();
        // One prompt in all: an answer of 0, an empty answer or a cancel ends the run without a
        // further message.
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(answers.shown.first().text, QStringLiteral("Enter number of sheets to be printed"));
        QCOMPARE(device.pagesBegun(), pages);
        // The field becomes 1 only after printing. If nothing came out it stays empty, so the next
        // run asks again.
        QCOMPARE(run.sheetCountText, pages ? QStringLiteral("1") : QString());
    }

    void fitWarnings_data()
    {
        QTest::addColumn<float>("labelHeight");
        QTest::addColumn<float>("labelWidth");
        QTest::addColumn<int>("answer");          // 0 OK, 1 Cancel
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("printed");

        const QString vertical = QStringLiteral("Warning! Labels may not fit on page (vertical).  OK to proceed?");
        const QString horizontal = QStringLiteral("Warning! Labels may not fit on page (horizontal).  OK to proceed?");
        // Letter: a 15120 high label with a 360 top margin reaches 15480 < 15840.
        QTest::newRow("letter fits") << 15120.f << 11520.f << 0 << QStringList() << true;
        // The label ends at 360 + 15600 = 15960, past the paper's 15840, while its right edge at
        // 360 + 11520 = 11880 is within 12240. Only the vertical warning may appear.
        QTest::newRow("too tall, OK") << 15600.f << 11520.f << 0 << QStringList{vertical} << true;
        QTest::newRow("too tall, cancel") << 15600.f << 11520.f << 1 << QStringList{vertical} << false;
        // Now the right edge is over, at 360 + 12000 = 12360 against 12240, and the height fits.
        QTest::newRow("too wide, cancel") << 15120.f << 12000.f << 1 << QStringList{horizontal} << false;
    }
    void fitWarnings()
    {
        QFETCH(float, labelHeight);
        QFETCH(float, labelWidth);
        QFETCH(int, answer);
        QFETCH(QStringList, warnings);
        QFETCH(bool, printed);
        ScriptedPrompts answers;
        // The answer is queued for the first row as well, where no warning comes up to use it.
        answers.answers.push_back(answer ? PromptAnswer::Cancel : PromptAnswer::Ok);
        AppState state;
        state.sheetFormat.sheetLeftMargin = 360;
        state.sheetFormat.sheetTopMargin = 360;
        state.sheetFormat.labelWidth = labelWidth;
        state.sheetFormat.labelHeight = labelHeight;
        state.sheetFormat.rowCount = 0;   // printed as one row, and stays one
        state.sheetFormat.columnCount = 1;
        RecordingDevice device(QSizeF(12240, 15840));
        PrintRun run = printRunOf(state, device);
        QCOMPARE(run.run(), printed ? PrintOutcome::Printed : PrintOutcome::Refused);
        QCOMPARE(answers.messageTexts(), warnings);
        for (const PromptRecord &shown : answers.shown) {
            QCOMPARE(shown.title, QStringLiteral("Warning"));
            QCOMPARE(shown.buttons, PromptButtons::OkCancel);
            QCOMPARE(shown.icon, PromptIcon::Exclamation);
        }
        QCOMPARE(device.started(), printed);
        // The corrected row count is written back to the state even when the warning is cancelled,
        // unlike the margins, which are lowered only for the run.
        QCOMPARE(state.sheetFormat.rowCount, qint16(1));
    }

    // The run prints the design and layout it started with: an edit made while it lets
    // events run waits for the next run, and the windows never see the run's own
    // margins (moved to the page origin) or its record.
    void runKeepsItsOwnCopyOfTheDesign()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        const int index = addText(state, QStringLiteral("Before"));
        const SheetFormat layout = state.sheetFormat;
        RecordingDevice device;
        PrintRun run = printRunOf(state, device);
        // The result is gathered over all labels and checked after the run, because a QVERIFY
        // inside the callback would return from the callback only and let the run go on.
        bool layoutKept = true;
        run.onLabel = [&](qint64, int position) {
            // The caption changes at the second label, so a run reading the live design would
            // print "After" on later labels of this sheet.
            if (position == 2)
                state.design.text(index)->caption = QStringLiteral("After");
            layoutKept = layoutKept && state.sheetFormat.sheetTopMargin == layout.sheetTopMargin
                         && state.sheetFormat.sheetLeftMargin == layout.sheetLeftMargin;
        };
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(device, 1), QStringList(10, QStringLiteral("Before")));
        QVERIFY(layoutKept);

        RecordingDevice next;
        PrintRun again = printRunOf(state, next);
        QCOMPARE(again.run(), PrintOutcome::Printed);
        QCOMPARE(textsOn(next, 1).first(), QStringLiteral("After"));
    }

    void secondRunIsRefusedWhileOneRuns()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        RecordingDevice device;
        RecordingDevice other;
        PrintRun run = printRunOf(state, device);
        // It starts as Printed so that the check for Busy fails if the callback is never reached.
        PrintOutcome inner = PrintOutcome::Printed;
        run.onLabel = [&](qint64, int position) {
            if (position == 1) {
                // The second run starts from inside the first one's callback, as a click on Print
                // could while events run.
                PrintRun second = printRunOf(state, other);
                inner = second.run();
            }
        };
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(inner, PrintOutcome::Busy);
        QVERIFY(!other.started());
        QVERIFY(!PrintRun::isRunning());
    }
};

// Supplies main(), which creates the Qt application object and runs the slots. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(PrintRunTest)
#include "tst_printrun.moc"
