/*
 * Prints the same labels as one job and as several and demands the same document from both.
 * Helpers write a design and its data into a temporary folder, call the batch entry point inside
 * the test process, and read the PDFs back through the poppler tools as page counts, text and
 * images. The design and data must exist before a print names them. Further tests stop a run
 * part-way, make a write fail, and join parts that were printed separately.
 */
#include "app/AppState.h"
#include "app/BatchPrint.h"
#include "app/Prompts.h"
#include "app/RunFromState.h"
#include "model/DesignFile.h"
#include "print/Paper.h"
#include "print/ParallelPrint.h"
#include "print/PdfJoin.h"

#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Business cards with a merged Code 39 symbol, a merged line, a serial number, a merged
// QR Code and an image named by the record.
QString writeDesign(const TempFolder &folder, bool merged)
{
    // Without merging, the design holds only the serial number, so it can be printed with no data
    // file. Returns an empty string when the design cannot be saved.
    AppState state;
    useBusinessCards(state);
    if (merged) {
        const int bar = addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("barcode"), 240, 240);
        state.design.text(bar)->width = 3000;
        state.design.text(bar)->height = 480;
        addText(state, QStringLiteral("*Import*Name: [1]"), QStringLiteral("text"), 240, 900);
        const int qr = addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("barcode:qr;ecc=M"), 3600, 240);
        state.design.text(qr)->width = 1200;
        state.design.text(qr)->height = 1200;
        const int image = addGraphics(state, QStringLiteral("*Import*[2]"));
        state.design.graphics(image)->left = 3600;
        state.design.graphics(image)->top = 1700;
        state.design.graphics(image)->width = 600;
        state.design.graphics(image)->height = 600;
    }
    addText(state, QStringLiteral("*Numbering* No. 0001"), QStringLiteral("text"), 240, 1500);
    const QString path = folder.path(QStringLiteral("card.frm"));
    return writeDesignFile(path, state.design, state.sheetFormat).isEmpty() ? path : QString();
}

// Records "R1,imgK.png": the image changes from record to record.
QString writeData(const TempFolder &folder, int count, const QString &name = QStringLiteral("data.txt"))
{
    // Three images, matching the remainder by three that picks one for each record below; changing
    // one count means changing the other.
    const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue};
    for (int k = 0; k < 3; ++k)
        writeImage(folder, QStringLiteral("img%1.png").arg(k), colors[k]);
    QByteArray bytes;
    // Record 1 names img1.png, record 2 img2.png, record 3 img0.png and record 4 img1.png again,
    // so neighbouring records never share an image. A label drawn with the wrong record's image
    // then shows in the page comparison.
    for (int record = 1; record <= count; ++record)
        bytes += "\"R" + QByteArray::number(record) + "\",\"" + folder.path(QStringLiteral("img%1.png").arg(record % 3)).toUtf8()
                 + "\"\r\n";
    return folder.write(name, bytes);
}

// Returns the exit status as a number, 0 for success, without starting the program itself.
int batch(const QStringList &arguments)
{
    return runBatchPrint(arguments, QCoreApplication::applicationFilePath());
}

// Every page of a PDF drawn at 50 dpi.
QList<QImage> pageImages(const QString &pdf, const QString &prefix)
{
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, prefix});
    QList<QImage> pages;
    QDir folder = QFileInfo(prefix).dir();
    const QString stem = QFileInfo(prefix).fileName();
    // pdftoppm pads page numbers to equal width, so sorting by name is also sorting by page:
    // "one-02.png" comes before "one-10.png".
    QStringList names = folder.entryList({stem + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages.append(QImage(folder.filePath(name)));
    return pages;
}

// Output without a page line leaves the capture empty, which toInt turns into 0. Two unreadable
// files would therefore compare as equal, so a caller also needs a check on the count itself.
int pageCount(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(info).captured(1).toInt();
}

} // namespace

class ParallelPrintTest : public QObject {
    Q_OBJECT

private slots:
    // A skip in initTestCase skips every test of the class, so none of them has to look for the
    // tools again.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils are not installed");
    }

    void splitsIntoEvenRangesInOrder()
    {
        std::vector<SheetStart> starts;
        for (qint64 sheet = 1; sheet <= 21; ++sheet)
            starts.push_back({sheet, sheet * 100, double(sheet * 10), std::nullopt});
        // With 21 sheets over four ranges, each of 5 or 6 sheets, exactly one range has 6 and
        // three have 5.
        const std::vector<SheetRange> four = splitSheets(starts, 4, 2);
        QCOMPARE(four.size(), size_t(4));
        qint64 next = 1, total = 0;
        for (const SheetRange &range : four) {
            // Each range must start on the sheet after the previous one ended, which rules out
            // gaps and overlaps; the total then shows that the last sheet is included.
            QCOMPARE(range.start.sheet, next);
            QVERIFY(range.sheets == 5 || range.sheets == 6);
            next += range.sheets;
            total += range.sheets;
        }
        QCOMPARE(total, qint64(21));
        // Too short to share: one range.
        QCOMPARE(splitSheets(starts, 4, 16).size(), size_t(1));
        // No sheets give no ranges at all, rather than one empty range.
        QVERIFY(splitSheets({}, 4, 1).empty());
    }

    // The same pages, text and drawing from one job and from four.
    void jobsGiveTheSamePages_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::addColumn<int>("records");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("merged, partial last sheet") << true << 325 << QStringList();
        // Records 37 to 362 are 326 labels, and neither the first label position nor the first
        // record is 1, so a job that counted from the start of the sheet or of the file would
        // print something different.
        QTest::newRow("start position and record range")
            << true << 400 << QStringList{"--start-position", "4", "--records", "37-362"};
        QTest::newRow("serial numbers only") << false << 0 << QStringList{"--sheets", "34"};
        QTest::newRow("crop marks") << true << 330 << QStringList{"--crop-marks"};
    }

    void jobsGiveTheSamePages()
    {
        QFETCH(bool, merged);
        QFETCH(int, records);
        QFETCH(QStringList, options);
        TempFolder folder;
        const QString design = writeDesign(folder, merged);
        QVERIFY(!design.isEmpty());
        // The parts go to a folder of this test, to see that none is left.
        const QByteArray savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", folder.path(QString()).toUtf8());
        // A failing QCOMPARE returns from the function at once, so only a scope guard puts the
        // variable back on every way out.
        const auto restoreTemp = qScopeGuard([&savedTemp] { qputenv("TMPDIR", savedTemp); });
        QStringList common{"--print", design};
        if (merged)
            common << "--merge" << writeData(folder, records);
        common += options;
        const QString one = folder.path(QStringLiteral("one.pdf"));
        const QString four = folder.path(QStringLiteral("four.pdf"));
        QCOMPARE(batch(common + QStringList{"--output", one, "--jobs", "1"}), 0);
        QCOMPARE(batch(common + QStringList{"--output", four, "--jobs", "4"}), 0);
        // Also makes sure that the page counts compared next are real, since an unreadable PDF
        // counts as 0 pages.
        QVERIFY(pageCount(one) >= 32);
        QCOMPARE(pageCount(four), pageCount(one));
        QCOMPARE(pdfText(four), pdfText(one));
        const QList<QImage> onePages = pageImages(one, folder.path(QStringLiteral("one")));
        const QList<QImage> fourPages = pageImages(four, folder.path(QStringLiteral("four")));
        // The sizes must agree before the loop, which indexes both lists by the pages of the
        // first.
        QCOMPARE(fourPages.size(), onePages.size());
        for (qsizetype page = 0; page < onePages.size(); ++page)
            QVERIFY2(fourPages[page] == onePages[page], qPrintable(QStringLiteral("page %1").arg(page + 1)));
        // A parts folder of a print that was killed part-way goes with the next print;
        // one whose process still runs stays.
        QVERIFY(QDir(folder.path(QString())).mkpath(QStringLiteral("quillet-print-999999999-abcdef")));
        // The folder name carries a process number. 999999999 is above the highest number Linux
        // hands out, so that folder belongs to no live process, while this one carries the test's
        // own number and so counts as running.
        const QString running = QStringLiteral("quillet-print-%1-abcdef").arg(QCoreApplication::applicationPid());
        QVERIFY(QDir(folder.path(QString())).mkpath(running));
        QCOMPARE(batch(common + QStringList{"--output", four, "--jobs", "4"}), 0);
        QVERIFY(QFileInfo::exists(folder.path(running)));
        // Removed by the test itself, because the pattern in the last check would match this
        // folder too.
        QDir(folder.path(running)).removeRecursively();
        // Nothing of the parts is left behind.
        QVERIFY(QDir(folder.path(QString())).entryList({QStringLiteral("quillet-print-*")}, QDir::Dirs).isEmpty());
    }

    // STOP ends every job; the file holds exactly the labels the run reports, the
    // first ones of the run.
    void stopKeepsWhatItReports()
    {
        TempFolder folder;
        const QString design = writeDesign(folder, true);
        const QString data = writeData(folder, 4000);
        const QString whole = folder.path(QStringLiteral("whole.pdf"));
        QCOMPARE(batch({"--print", design, "--merge", data, "--output", whole, "--jobs", "1"}), 0);

        // A reference to the application's own state, so the design is loaded into it and the
        // later settings act on it directly.
        AppState &state = appState();
        QVERIFY(readDesignFile(design, state.design, state.sheetFormat) == DesignLoadStatus::Loaded);
        state.designFileName = design;
        const QString stopped = folder.path(QStringLiteral("stopped.pdf"));
        // Built directly rather than through the batch helper, because the test needs the object
        // itself to ask for the stop and to read its counters afterwards.
        ParallelPrint print(runStateFor(state), stopped, paperForLayout(state), {}, 4);
        print.importFileName = data;
        print.sheetCountText = QStringLiteral("...");
        // Asks for the stop at the first progress report and again at each later one, so repeated
        // requests must do no harm.
        print.onProgress = [&print](qint64, qint64) { print.requestStop(); };
        // A stopped run still counts as printed, because the labels finished so far are kept.
        QCOMPARE(int(print.run()), int(ParallelPrint::Result::Printed));
        QVERIFY(print.jobsUsed() == 4);
        QVERIFY(print.sheetsPrinted() < 400);
        QCOMPARE(pageCount(stopped), int(print.sheetsPrinted()));
        const QString text = pdfText(stopped);
        static const QRegularExpression name(QStringLiteral("Name: R(\\d+)"));
        // Counts up inside the comparison: the first name found must be R1, the second R2 and so
        // on, so a missing, repeated or misplaced label fails at once.
        qint64 labels = 0;
        for (const QRegularExpressionMatch &match : name.globalMatch(text))
            QCOMPARE(match.captured(1).toLongLong(), ++labels);
        QCOMPARE(labels, print.labelsPrinted());
        // Every page but the last, which STOP may have left part-way (and pdftotext reads a
        // part-filled page in another order), is the whole run's page.
        const qsizetype lastPage = text.lastIndexOf(u'\f', text.size() - 2);
        // pdftotext ends each page with a form feed, so the search starts before the final one. In
        // "A\fB\f" it finds index 1 and compares "A". With a single page it finds nothing, -1
        // becomes 0, and the empty text matches trivially.
        QVERIFY(pdfText(whole).startsWith(text.left(std::max<qsizetype>(lastPage, 0))));
    }

    // A part that cannot be written fails the whole print; the old file stays.
    void failingPartLeavesTheOldFile()
    {
        TempFolder folder;
        const QString design = writeDesign(folder, true);
        const QString data = writeData(folder, 400);
        const QString out = folder.write(QStringLiteral("out.pdf"), "old contents");
        int status = 0;
        {
            // The inner block bounds the limit's lifetime to the print. The design, data and old
            // file are written before it, and the checks run after it has gone.
            const FileSizeLimit limit(64 * 1024);
            status = batch({"--print", design, "--merge", data, "--output", out, "--jobs", "4"});
        }
        QCOMPARE(status, 1);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old contents"));
        // The single match is the old file; a temporary file left beside it under a longer name
        // would make two.
        QCOMPARE(QDir(folder.path(QString())).entryList({QStringLiteral("out.pdf*")}, QDir::Files).size(), 1);
    }

    // Parts a print farm printed join into the same document as one run; parts that
    // are not one run are refused before anything is written.
    void joinChecksThePartsBelongTogether()
    {
        TempFolder folder;
        const QString design = writeDesign(folder, true);
        const QString data = writeData(folder, 120);
        // One record more than the first file but the same first 120, so its records 51 to 100
        // print the same labels as part b. Only a check on where a part came from can tell them
        // apart.
        const QString other = writeData(folder, 121, QStringLiteral("other.txt"));
        // Gives the path of the printed part, or an empty string when the print fails, so that all
        // four can be tested together below.
        const auto part = [&](const QString &records, const QString &name, const QString &from) {
            const QString pdf = folder.path(name);
            return batch({"--print", design, "--merge", from, "--records", records, "--output", pdf}) == 0
                       ? pdf
                       : QString();
        };
        const QString a = part(QStringLiteral("1-50"), QStringLiteral("a.pdf"), data);
        const QString b = part(QStringLiteral("51-100"), QStringLiteral("b.pdf"), data);
        const QString c = part(QStringLiteral("101-120"), QStringLiteral("c.pdf"), data);
        const QString foreign = part(QStringLiteral("51-100"), QStringLiteral("foreign.pdf"), other);
        QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty() && !foreign.isEmpty());
        const QString whole = folder.path(QStringLiteral("whole.pdf"));
        QCOMPARE(batch({"--print", design, "--merge", data, "--output", whole, "--jobs", "1"}), 0);

        const QString joined = folder.path(QStringLiteral("joined.pdf"));
        QCOMPARE(batch({"--join", a, b, c, "--output", joined}), 0);
        QCOMPARE(pdfText(joined), pdfText(whole));
        QCOMPARE(pageCount(joined), pageCount(whole));

        const QString refused = folder.path(QStringLiteral("refused.pdf"));
        // In turn: records 51 to 100 missing, parts in the wrong order, a part from another data
        // file, a whole run that starts again at record 1, and a lone part that ends at record 50
        // of 120.
        const QList<QStringList> wrong{{a, c}, {b, a}, {a, foreign}, {a, whole}, {a}};
        for (const QStringList &parts : wrong) {
            QVERIFY2(batch(QStringList{"--join"} + parts + QStringList{"--output", refused}) != 0,
                     qPrintable(parts.join(u' ')));
            // Checked after every attempt, so a file left by one refusal cannot be blamed on a
            // later one.
            QVERIFY(!QFileInfo::exists(refused));
        }
    }

    // The joiner takes what this program's PDF writer writes, and nothing else.
    void joinerRefusesOtherFiles()
    {
        PdfPart part;
        QVERIFY(!part.read("not a pdf").isEmpty());
        // Has a PDF header, an object and a trailer but no pages, so it takes more than a look at
        // the first bytes to refuse it. An empty result from read would mean success.
        QVERIFY(!part.read("%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n").isEmpty());
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(!joinPdfFiles({QStringLiteral("/nonexistent/part.pdf")}, out).isEmpty());
    }
};

// The prints run in this process, so it needs the GUI application that QTEST_MAIN creates for
// fonts and drawing.
QTEST_MAIN(ParallelPrintTest)
#include "tst_parallelprint.moc"
