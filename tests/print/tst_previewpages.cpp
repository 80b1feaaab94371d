/*
 * Runs the same design through PrintRun and through PreviewPages and holds the preview to what the
 * print puts out. A test fills an AppState from the fixtures, gives both sides the same import
 * file, sheet count, crop marks and part, and lets each draw on a RecordingDevice. On the preview,
 * check() comes first, then reach() or countMore() to find out how many pages there are, then
 * drawPage() for single pages. ScriptedPrompts stands by in each test to collect the messages and
 * count the event rounds. The remaining tests cover how little of a long import file is read, a
 * preview drawn in the middle of a print, and refusal.
 */
#include "app/RunFromState.h"
#include "print/PreviewPages.h"

#include "print/PrintFixtures.h"
#include "print/RecordedTexts.h"
#include "print/RecordingDevice.h"
#include "support/ScriptedPrompts.h"

#include <QFileInfo>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Everything a drawing command carries except its page number, one line per command.
QStringList commands(const RecordingDevice &device, int page)
{
    QStringList lines;
    for (const DrawnItem &item : device.items()) {
        // The page number serves only as a filter and stays out of the text, so page 3 of a print
        // can equal page 1 of a device that was given that page alone.
        if (item.page != page)
            continue;
        lines << QStringLiteral("%1 %2,%3-%4,%5 [%6,%7 %8x%9] %10 %11 %12 %13 %14 %15 %16")
                     .arg(int(item.kind))
                     .arg(item.line.x1()).arg(item.line.y1()).arg(item.line.x2()).arg(item.line.y2())
                     .arg(item.rect.x()).arg(item.rect.y()).arg(item.rect.width()).arg(item.rect.height())
                     .arg(item.text, item.font.toString(), item.color.name(QColor::HexArgb))
                     .arg(item.fillStyle)
                     .arg(item.fillColor.name(QColor::HexArgb))
                     .arg(item.drawStyle)
                     .arg(item.drawWidth);
    }
    return lines;
}

struct RunInputs {
    QString importFile;
    QString sheets;
    bool cropMarks = false;
    RunPart part;
};

} // namespace

class PreviewPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Each page of the preview, drawn on its own and in any order, is the page the print
    // of the same run puts out: the same drawing commands.
    void pagesAreThePrintedPages_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<bool>("cropMarks");
        QTest::addColumn<int>("startPosition");
        QTest::addColumn<int>("firstRecord");
        QTest::addColumn<int>("lastRecord");
        QTest::addColumn<int>("pages");
        // A card sheet holds ten labels, so 25 records fill two pages and half of a third. The 0
        // for the last record means no upper limit.
        QTest::newRow("merged to the end, crop marks, images")
            << "*Import*[1]" << 25 << "..." << true << 1 << 1 << 0 << 3;
        // Records 12 to 40 are 29 labels. Starting at position 4 leaves three places free, and 3 +
        // 29 = 32 places need four pages: 7, 10, 10 and 2 labels.
        QTest::newRow("records 12 to 40 from position 4")
            << "*Import*[1] *Numbering* 7" << 60 << "..." << false << 4 << 12 << 40 << 4;
        // With 0 records there is no import file to end the run, so the sheet count of 3 alone
        // fixes the number of pages.
        QTest::newRow("serial numbers on a fixed number of sheets")
            << "*Numbering* A-0099" << 0 << "3" << true << 1 << 1 << 0 << 3;
    }
    void pagesAreThePrintedPages()
    {
        QFETCH(QString, caption);
        QFETCH(int, records);
        QFETCH(QString, sheets);
        QFETCH(bool, cropMarks);
        QFETCH(int, startPosition);
        QFETCH(int, firstRecord);
        QFETCH(int, lastRecord);
        QFETCH(int, pages);
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, caption);
        const int image = addGraphics(state, writeImage(folder, QStringLiteral("logo.png"), Qt::red));
        state.design.graphics(image)->width = 600;
        state.design.graphics(image)->height = 300;
        const QString importFile = records > 0 ? writeRecords(folder, records) : QString();
        RunPart part;
        part.startPosition = startPosition;
        part.firstRecord = firstRecord;
        // The row's 0 is not passed on: part.lastRecord then keeps its default, and the run goes
        // to the end of the data.
        if (lastRecord > 0)
            part.lastRecord = lastRecord;

        RecordingDevice printed;
        PrintRun run = printRunOf(state, printed);
        run.importFileName = importFile;
        run.sheetCountText = sheets;
        run.cropMarks = cropMarks;
        run.part = part;
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QCOMPARE(printed.pagesBegun(), pages);
        // Taken before the preview exists, so the comparison at the end shows whether the preview
        // added event rounds of its own.
        const int eventsOfThePrint = answers.eventsRun;

        // The page size comes from the device that was printed on; another size could make the
        // pages differ for reasons that have nothing to do with the preview.
        PreviewPages preview(runStateFor(state), QSizeF(printed.pageWidth(), printed.pageHeight()));
        preview.importFileName = importFile;
        preview.sheetCountText = sheets;
        preview.cropMarks = cropMarks;
        preview.part = part;
        QVERIFY(preview.check());
        QVERIFY(preview.reach(pages));
        // The run has no page after the last, so reaching for one more must fail without raising
        // the number of known pages checked below.
        QVERIFY(!preview.reach(pages + 1));
        QVERIFY(preview.endKnown());
        QCOMPARE(preview.knownPages(), qint64(pages));
        // Backwards, so no page can lean on the one before it having just been drawn: page 3 has
        // to find its first record and serial number by itself.
        for (int page = pages; page >= 1; --page) {
            RecordingDevice shown;
            preview.drawPage(page, shown);
            QCOMPARE(shown.pagesBegun(), 1);
            // Two empty lists would compare equal, so the page must have drawn something before
            // the comparison means anything.
            QVERIFY(!commands(shown, 1).isEmpty());
            QCOMPARE(commands(shown, 1), commands(printed, page));
        }
        QVERIFY(answers.messageTexts().isEmpty());
        QCOMPARE(answers.eventsRun, eventsOfThePrint);   // the preview lets no events in while it draws
    }

    // The first page of a long import file is drawn from its own records: the preview
    // has read no further than the start of the second page, and knows only that much.
    // Counting on reaches the end of the file and the last page.
    void firstPageOfALongImportReadsOnlyItsRecords()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        const QString importFile = writeRecords(folder, 100000);
        const qint64 fileSize = QFileInfo(importFile).size();
        // US Letter in twips: 8.5 x 1440 = 12240 and 11 x 1440 = 15840.
        PreviewPages preview(runStateFor(state), QSizeF(12240, 15840));
        preview.importFileName = importFile;
        preview.sheetCountText = QStringLiteral("...");
        QVERIFY(preview.check());
        QVERIFY(preview.reach(2));
        RecordingDevice shown;
        preview.drawPage(1, shown);
        QCOMPARE(textsOn(shown, 1).first(), QStringLiteral("R1"));
        QCOMPARE(textsOn(shown, 1).last(), QStringLiteral("R10"));
        QCOMPARE(preview.knownPages(), qint64(2));
        QVERIFY(!preview.endKnown());
        // Allows twenty bytes for each of the ten records on page 1, 200 in all, where the whole
        // file holds 100000 records. Drawing page 1 has already happened here, so it must not push
        // the count up either.
        QVERIFY2(preview.importBytesRead() <= 20 * 10, qPrintable(QString::number(preview.importBytesRead())));

        // Counts on in steps until the end of the file is found; 100000 records at ten a page make
        // the 10000 pages expected.
        while (!preview.endKnown())
            preview.countMore(500);
        QCOMPARE(preview.knownPages(), qint64(10000));
        // Equality, not just an upper bound: every byte of the file is counted once, even though
        // page 1 was drawn in between.
        QCOMPARE(preview.importBytesRead(), fileSize);
        RecordingDevice last;
        preview.drawPage(10000, last);
        QCOMPARE(textsOn(last, 1).last(), QStringLiteral("R100000"));
    }

    // A preview page drawn while a print lets events run (as a window repaints) takes
    // its own records and counter; the print goes on with its own.
    void previewBesideARunningPrint()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        addText(state, QStringLiteral("*Numbering* 1"), QStringLiteral("text"), 120, 600);
        const QString importFile = writeRecords(folder, 30);
        PreviewPages preview(runStateFor(state), QSizeF(12240, 15840));
        preview.importFileName = importFile;
        preview.sheetCountText = QStringLiteral("...");
        QVERIFY(preview.check());
        // All three pages are counted out before the print starts, so the callback below only has
        // to draw.
        QVERIFY(preview.reach(3));

        RecordingDevice printed;
        RecordingDevice shown;
        PrintRun run = printRunOf(state, printed);
        run.importFileName = importFile;
        run.sheetCountText = QStringLiteral("...");
        // The callback draws page 3 in the middle of sheet 1, when the print has its own record
        // and counter in use. It holds preview and shown by reference, so both must outlive run().
        run.onLabel = [&](qint64 sheet, int position) {
            if (sheet == 1 && position == 5)
                preview.drawPage(3, shown);
        };
        QCOMPARE(run.run(), PrintOutcome::Printed);
        // Each label prints its record, then its serial number.
        QCOMPARE(textsOn(shown, 1).mid(0, 2), QStringList({"R21", "21"}));
        // Two texts a label put the tenth label of the page at index 18.
        QCOMPARE(textsOn(shown, 1).mid(18), QStringList({"R30", "30"}));
        // Index 10 is the sixth label, the one after the interruption. Had the preview moved the
        // print's file position or counter, R6 and 6 would not stand here.
        QCOMPARE(textsOn(printed, 1).mid(10, 2), QStringList({"R6", "6"}));
        QCOMPARE(textsOn(printed, 3).mid(18), QStringList({"R30", "30"}));
        QCOMPARE(printed.pagesBegun(), 3);
    }

    // What printing refuses, the preview refuses with the same message.
    void refusalsAreThePrintsRefusals()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PreviewPages preview(runStateFor(state), QSizeF(12240, 15840));
        // No import file name is set although the text asks for a field, so check() has to fail.
        // The whole message list is compared, which also rules out a second message.
        QVERIFY(!preview.check());
        QCOMPARE(answers.messageTexts(), QStringList({"Please specify file name for imported text."}));
    }
};

QTEST_MAIN(PreviewPagesTest)
#include "tst_previewpages.moc"
