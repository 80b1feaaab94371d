#include "print/ui/PreviewWindow.h"

#include "app/AppState.h"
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

namespace {

template <typename T> T *named(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// A merged business-card design in Print Control with an import file of count records;
// Preview is clicked and the preview window caught.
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
    {
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        control = std::make_unique<PrintControlWindow>(state);
        control->setPrinterChoice({QString(), folder.path(QStringLiteral("out.pdf")), 1});
        answers.files.push_back(writeRecords(folder, records, false, QStringLiteral("names.txt")));
        control->browse();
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
