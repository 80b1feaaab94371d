#include "print/ui/PreviewWindow.h"

#include "app/AppState.h"
#include "app/RunFromState.h"
#include "bench/BenchJob.h"
#include "print/PrinterDevice.h"
#include "print/PrintFixtures.h"
#include "print/ui/PrintControlWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

Q_DECLARE_METATYPE(std::function<void(AppState &)>)
Q_DECLARE_METATYPE(std::function<QString(const TempFolder &)>)

namespace {

template <typename T> T *named(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// A design in Print Control with an import file (when records are given); Preview is
// clicked and the preview window caught. By default a merged business-card design with
// an import file of count records.
struct PreviewFixture {
    ScriptedPrompts answers;
    TempFolder folder;
    AppState state;
    std::unique_ptr<PrintControlWindow> control;
    std::unique_ptr<PreviewWindow> preview;
    // As the window opened, before any event ran: its first page and how far it read.
    bool firstPageDrawn = false;
    qint64 bytesReadAtOpening = -1;
    QString statusAtOpening;

    explicit PreviewFixture(int records)
        : PreviewFixture(
              [](AppState &state) {
                  useBusinessCards(state);
                  addText(state, QStringLiteral("*Import*[1]"));
              },
              [records](const TempFolder &folder) {
                  return writeRecords(folder, records, false, QStringLiteral("names.txt"));
              })
    {
    }
    PreviewFixture(const std::function<void(AppState &)> &design,
                   const std::function<QString(const TempFolder &)> &importFile)
    {
        design(state);
        control = std::make_unique<PrintControlWindow>(state);
        control->setPrinterChoice({QString(), folder.path(QStringLiteral("out.pdf")), 1});
        if (importFile) {
            answers.files.push_back(importFile(folder));
            control->browse();
        }
        QObject::connect(control.get(), &PrintControlWindow::previewOpened,
                         [this](PreviewWindow *window) {
                             preview.reset(window);
                             firstPageDrawn = window->findChild<PreviewPageView *>()->picture().size() > 0;
                             bytesReadAtOpening = window->pages().importBytesRead();
                             statusAtOpening = status();
                         });
        QTest::mouseClick(named<QPushButton>(*control, "Previewbutton"), Qt::LeftButton);
        if (preview) {
            preview->show();
            (void)QTest::qWaitForWindowExposed(preview.get());
        }
    }
    QString status() const { return named<QLabel>(*preview, "Pagestatus")->text(); }
};

// The first sheet of a run as printing puts it, drawn on an image at dotsPerInch.
QImage printedFirstSheet(const PreviewPages &pages, const AppState &state, int dotsPerInch)
{
    const QSizeF paper = pages.paper();
    QImage image((paper * dotsPerInch / 1440.0).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    PrinterDevice device(&image, paper);
    PrintRun run(runStateFor(state), device);
    run.importFileName = pages.importFileName;
    run.sheetCountText = pages.sheetCountText;
    run.cropMarks = pages.cropMarks;
    run.part = pages.part;
    run.fitAccepted = true;
    if (run.run() != PrintOutcome::Printed || device.pagesBegun() != 1)
        qWarning("the print is not one sheet");
    return image;
}

// Pixels whose grey differs by more than a quarter of the scale, and the dark pixels of a.
std::pair<int, int> differences(const QImage &a, const QImage &b)
{
    int differing = 0;
    int ink = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const int grey = qGray(a.pixel(x, y));
            differing += std::abs(grey - qGray(b.pixel(x, y))) > 64;
            ink += grey < 128;
        }
    }
    return {differing, ink};
}

// The text of one page of a PDF file (pdftotext).
QString pdfPageText(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Page Down and Page Up, the buttons and the page box turn pages; the count says
    // "at least" until the end of the data is known.
    void navigation()
    {
        PreviewFixture f(25);
        QVERIFY(f.preview);
        QCOMPARE(f.preview->currentPage(), qint64(1));
        QTRY_COMPARE(f.status(), QStringLiteral("Page 1 of 3"));

        QWidget *area = named<QScrollArea>(*f.preview, "Pagearea");
        area->setFocus();
        QTest::keyClick(area, Qt::Key_PageDown);
        QCOMPARE(f.preview->currentPage(), qint64(2));
        QTest::mouseClick(named<QPushButton>(*f.preview, "Nextbutton"), Qt::LeftButton);
        QCOMPARE(f.status(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!named<QPushButton>(*f.preview, "Nextbutton")->isEnabled());
        QTest::keyClick(area, Qt::Key_PageDown);   // no page 4
        QCOMPARE(f.preview->currentPage(), qint64(3));
        QTest::keyClick(area, Qt::Key_PageUp);
        QCOMPARE(f.preview->currentPage(), qint64(2));
        QTest::mouseClick(named<QPushButton>(*f.preview, "Firstbutton"), Qt::LeftButton);
        QCOMPARE(f.preview->currentPage(), qint64(1));

        auto *box = named<QLineEdit>(*f.preview, "Pagebox");
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("3"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.preview->currentPage(), qint64(3));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("99"));   // past the end: the last page
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.preview->currentPage(), qint64(3));
        QCOMPARE(box->text(), QStringLiteral("3"));
    }

    // The first page of 100,000 records shows at once: the preview has read only the
    // records of its first two pages; the count then grows to the end of the file.
    void firstPageOfALongImportShowsAtOnce()
    {
        PreviewFixture f(100000);
        QVERIFY(f.preview);
        QVERIFY(f.firstPageDrawn);
        QVERIFY2(f.bytesReadAtOpening < 1000, qPrintable(QString::number(f.bytesReadAtOpening)));
        QCOMPARE(f.statusAtOpening, QStringLiteral("Page 1 of at least 2"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status(), QStringLiteral("Page 1 of 10000"), 60000);
        QTest::mouseClick(named<QPushButton>(*f.preview, "Lastbutton"), Qt::LeftButton);
        QCOMPARE(f.preview->currentPage(), qint64(10000));
    }

    void zoom()
    {
        PreviewFixture f(5);
        QVERIFY(f.preview);
        auto *zoom = named<QComboBox>(*f.preview, "Zoombox");
        QWidget *page = named<QWidget>(*f.preview, "Pageview");
        QWidget *viewport = named<QScrollArea>(*f.preview, "Pagearea")->viewport();
        // Fit page: the whole paper in the area.
        QVERIFY(page->width() <= viewport->width() && page->height() <= viewport->height());
        zoom->setCurrentIndex(2);   // 100 %: Letter paper at the screen's dots per inch
        QCOMPARE(page->width() - 24, qRound(8.5 * f.preview->logicalDpiX()));
        zoom->setCurrentIndex(1);   // fit width: as wide as the area, taller than it
        QVERIFY(page->width() <= viewport->width());
        QVERIFY(page->width() > viewport->width() - 40);
    }

    // The page on screen is the printed page, pixel for pixel at 100 %: texts drawn
    // before any line or box (a design of texts only, the first label of a sheet) show.
    void shownPageIsThePrintedPage_data()
    {
        using Design = std::function<void(AppState &)>;
        using Import = std::function<QString(const TempFolder &)>;
        QTest::addColumn<Design>("design");
        QTest::addColumn<Import>("importFile");
        QTest::newRow("texts only") << Design([](AppState &state) {
            addText(state, QStringLiteral("Ada Lovelace"));
            addText(state, QStringLiteral("Analytical Engines"), QStringLiteral("text"), 120, 600);
        }) << Import();
        QTest::newRow("merged texts") << Design([](AppState &state) {
            useBusinessCards(state);
            addText(state, QStringLiteral("Name: *Import*[1]"));
        }) << Import([](const TempFolder &folder) { return writeRecords(folder, 10); });
        QTest::newRow("the benchmark card") << Design([](AppState &state) {
            bench::buildJobCard(state.design, state.sheetFormat);
        }) << Import([](const TempFolder &folder) {
            QByteArray records;
            for (long record = 1; record <= 10; ++record)
                records += bench::jobRecord(record);
            return folder.write(QStringLiteral("job.txt"), records);
        });
    }
    void shownPageIsThePrintedPage()
    {
        QFETCH(std::function<void(AppState &)>, design);
        QFETCH(std::function<QString(const TempFolder &)>, importFile);
        PreviewFixture f(design, importFile);
        QVERIFY(f.preview);
        named<QComboBox>(*f.preview, "Zoombox")->setCurrentIndex(2);   // 100 %
        auto *view = named<PreviewPageView>(*f.preview, "Pageview");
        const int dotsPerInch = f.preview->logicalDpiX();
        const QImage printed = printedFirstSheet(f.preview->pages(), f.state, dotsPerInch);
        const QImage shown = view->grab(QRect(QPoint(12, 12), printed.size())).toImage();
        QCOMPARE(shown.size(), printed.size());
        const auto [differing, ink] = differences(printed, shown);
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
        QVERIFY2(differing <= ink / 50, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(ink)));
    }

    // Print from the preview prints the pages typed, as the run prints them.
    void printsAPageRange()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        PreviewFixture f(25);
        QVERIFY(f.preview);
        QTest::keyClicks(named<QLineEdit>(*f.preview, "Printfrom"), QStringLiteral("\b2"));
        QTest::keyClicks(named<QLineEdit>(*f.preview, "Printto"), QStringLiteral("3"));
        QTest::mouseClick(named<QPushButton>(*f.preview, "Printbutton"), Qt::LeftButton);
        QCOMPARE(named<QLabel>(*f.preview, "Statusbox")->text(),
                 QStringLiteral("Printed 2 sheets, 15 labels to out.pdf."));
        const QString pdf = f.folder.path(QStringLiteral("out.pdf"));
        QVERIFY(pdfPageText(pdf, 1).startsWith(QStringLiteral("R11")));
        QCOMPARE(pdfPageText(pdf, 2), QStringLiteral("R21 R22 R23 R24 R25"));
        QCOMPARE(pdfPageText(pdf, 3), QString());
    }

    // What Print refuses, Preview refuses with the same message.
    void refusedAsPrintRefuses()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow control(state);
        bool opened = false;
        QObject::connect(&control, &PrintControlWindow::previewOpened, [&](PreviewWindow *window) {
            opened = true;
            delete window;
        });
        QTest::mouseClick(named<QPushButton>(control, "Previewbutton"), Qt::LeftButton);
        QVERIFY(!opened);
        QCOMPARE(answers.messageTexts(), QStringList({"Please specify file name for imported text."}));
    }

    // A print from the preview has its own Stop, enabled only while it runs; Stop ends
    // the text pass at the next label and the sheet is finished.
    void stopEndsAPrintFromThePreview()
    {
        PreviewFixture f(60);
        QVERIFY(f.preview);
        auto *stop = named<QPushButton>(*f.preview, "Stopbutton");
        QVERIFY(!stop->isEnabled());
        int positions = 0;
        bool enabledWhilePrinting = false;
        f.answers.duringEvents = [&] {
            if (++positions == 14) {
                enabledWhilePrinting = stop->isEnabled();
                QTest::mouseClick(stop, Qt::LeftButton);
            }
        };
        QTest::mouseClick(named<QPushButton>(*f.preview, "Printbutton"), Qt::LeftButton);
        f.answers.duringEvents = nullptr;
        QVERIFY(enabledWhilePrinting);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(named<QLabel>(*f.preview, "Statusbox")->text(),
                 QStringLiteral("Printed 2 sheets, 13 labels to out.pdf."));
    }

    // While Print Control prints, the preview's Print says why it does nothing.
    void printWhileAnotherRunsIsRefusedWithAWord()
    {
        PreviewFixture f(30);
        QVERIFY(f.preview);
        bool clicked = false;
        f.answers.duringEvents = [&] {
            if (!clicked) {
                clicked = true;
                named<QPushButton>(*f.preview, "Printbutton")->click();
            }
        };
        f.control->runPrint();
        f.answers.duringEvents = nullptr;
        QVERIFY(clicked);
        QVERIFY(f.answers.messageTexts().contains(
            QStringLiteral("Another print is under way: stop it or let it end, then print from the preview.")));
    }

    void rangePastTheLastPagePrintsNothing()
    {
        PreviewFixture f(5);
        QVERIFY(f.preview);
        QTest::keyClicks(named<QLineEdit>(*f.preview, "Printto"), QStringLiteral("2"));
        QTest::mouseClick(named<QPushButton>(*f.preview, "Printbutton"), Qt::LeftButton);
        QCOMPARE(f.answers.messageTexts().last(),
                 QStringLiteral("The preview has 1 page: pages 1 to 2 cannot be printed; nothing was printed."));
        QVERIFY(!QFileInfo::exists(f.folder.path(QStringLiteral("out.pdf"))));
    }
};

QTEST_MAIN(PreviewWindowTest)
#include "tst_previewwindow.moc"
