/*
 * Sends label sheets through the system-printer path and measures the PDF that comes out at the
 * far end of the queue. The setup configures and starts the server, adds the queue and points
 * CUPS_SERVER at it, and has to succeed before a test can print. Printing a design notes what the
 * output folder holds, sends the job, then waits for a file that is new or changed. The tests
 * compare the page size, and for the A4 labels the pixel positions of the corner marks, with
 * figures worked out from the sheet's dimensions.
 */
#include "app/RunFromState.h"
#include "print/Calibration.h"
#include "print/Paper.h"
#include "print/PrintRun.h"
#include "print/ui/SystemPrinter.h"

#include "formats/StandardFormats.h"
#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Not the standard 631, so a CUPS server already running on the machine keeps its port; the
// configuration and the commands' -h options take the port from here.
constexpr int kPort = 8631;
const QString kQueue = QStringLiteral("quillet-pdf");

} // namespace

// Prints through a real CUPS queue: a private cupsd on its own port and spool folder with
// a cups-pdf queue, fed by the system-printer path; the PDF that cups-pdf writes is
// measured. Needs cups-daemon, cups-client and printer-driver-cups-pdf (the cups-pdf
// backend runs only for root).
class CupsQueueTest : public QObject {
    Q_OBJECT

    TempFolder m_cups;
    QProcess m_daemon;
    // Set by the last step of initTestCase; until then QDir would take the empty path as the
    // current directory.
    QString m_out;

    // The PDFs in cups-pdf's folder with their times: a job's file may reuse the name a
    // file of an earlier queue left (cups-pdf names files by job number).
    QMap<QString, QDateTime> outputs() const
    {
        QMap<QString, QDateTime> files;
        for (const QFileInfo &file : QDir(m_out).entryInfoList({"*.pdf"}, QDir::Files))
            files.insert(file.fileName(), file.lastModified());
        return files;
    }

    // The PDF cups-pdf writes for the next job, waited for.
    QString nextOutput(const QMap<QString, QDateTime> &before)
    {
        QElapsedTimer timer;
        timer.start();
        // After a minute the empty path is returned, which the tests report as nothing written.
        while (timer.elapsed() < 60000) {
            const QStringList now = QDir(m_out).entryList({"*.pdf"}, QDir::Files, QDir::Time);
            for (const QString &name : now) {
                if (!before.contains(name) || before.value(name) != QFileInfo(QDir(m_out).filePath(name)).lastModified()) {
                    // Written whole once the job has left the queue.
                    if (runTool(QStringLiteral("lpstat"), {"-h", QStringLiteral("127.0.0.1:%1").arg(kPort), "-o"})
                            .trimmed()
                            .isEmpty())
                        return QDir(m_out).filePath(name);
                }
            }
            // Keeps the event loop running between looks, and spares lpstat from being started
            // without a pause.
            QTest::qWait(200);
        }
        return {};
    }

    // Prints a standard format, given by its index, and returns the PDF's path. The path is empty
    // if the printer does not open, the run does not end as Printed, a message appears, finish
    // reports an error or no file comes in time. Points is set only when pdfinfo gives a page
    // size; a default QSizeF otherwise stays at -1 x -1 and fails the size check.
    QString printDesign(int format, QSizeF &points, const Calibration &calibration = {})
    {
        AppState state;
        applyStandardFormat(standardFormats()[format], state.sheetFormat);
        if (format == 7) {   // an A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm
            // Twips to the millimetre, at 1440 to the inch: 63.5 mm is 3600 twips and 38.1 mm is
            // 2160, the label size below.
            const double mm = 1440 / 25.4;
            SheetFormat &sheet = state.sheetFormat;
            sheet.sheetLeftMargin = float(7.2 * mm);
            sheet.sheetTopMargin = float(15.15 * mm);
            sheet.labelWidth = 3600;
            sheet.labelHeight = 2160;
            // With the 63.5 mm label this makes the 66 mm column pitch that a4LabelsLandInPlace
            // counts on; change them together.
            sheet.columnGap = float(2.5 * mm);
            sheet.rowGap = 0;
            sheet.rowCount = 7;
            sheet.columnCount = 3;
        }
        // Taken before the job is sent, so that a file written quickly still counts as new.
        const QMap<QString, QDateTime> before = outputs();
        std::unique_ptr<PrintOutput> output = openSystemPrinter(kQueue, paperForSheet(state.sheetFormat));
        if (!output)
            return {};
        ScriptedPrompts answers;
        output->device().setCalibration(calibration);
        PrintRun run = printRunOf(state, output->device());
        // These are the corner marks that a4LabelsLandInPlace looks for in the picture.
        run.cropMarks = true;
        if (run.run() != PrintOutcome::Printed || !answers.messageTexts().isEmpty())
            return {};
        if (!output->finish().isEmpty())
            return {};
        output.reset();
        const QString pdf = nextOutput(before);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))
                .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
        if (size.hasMatch())
            points = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        return pdf;
    }

private slots:
    void initTestCase()
    {
        // The sbin folder is often missing from PATH, so the places are named.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("cups-daemon, cups-client, printer-driver-cups-pdf and poppler-utils are needed");
        if (geteuid() != 0)
            QSKIP("the cups-pdf backend runs only when cupsd runs as root");
        const QString root = m_cups.folder();
        for (const char *folder : {"spool", "cache", "run", "tmp", "log"})
            QDir(root).mkpath(QString::fromLatin1(folder));
        // The filters run as lp: they write to the spool and temporary folders.
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        runTool(QStringLiteral("chown"), {"lp:lp", root + "/spool", root + "/tmp"});
        runTool(QStringLiteral("chmod"), {"1777", root + "/tmp"});
        // Listens on the loopback address only, and asks for no password, so that lpadmin can add
        // the queue unattended.
        m_cups.write(QStringLiteral("cupsd.conf"),
                     QStringLiteral("Listen 127.0.0.1:%1\nLogLevel debug\nWebInterface No\nBrowsing No\n"
                                    "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                    "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                    "</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                    "    Allow all\n  </Limit>\n</Policy>\n")
                         .arg(kPort)
                         .toUtf8());
        // One arg call replaces every %1, so the temporary root fills all these paths, while
        // backends and data come from the installed CUPS.
        m_cups.write(QStringLiteral("cups-files.conf"),
                     QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/run\n"
                                    "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                    "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                    "SystemGroup root\nUser lp\nGroup lp\n")
                         .arg(root)
                         .toUtf8());
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        // With -f cupsd stays in the foreground as this process's child; detached, it would be out
        // of reach of terminate in cleanupTestCase.
        m_daemon.start(cupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        QVERIFY(m_daemon.waitForStarted());
        const QString server = QStringLiteral("127.0.0.1:%1").arg(kPort);
        // A started process does not yet answer requests, so the scheduler is asked until it does.
        QTRY_VERIFY_WITH_TIMEOUT(runTool(QStringLiteral("lpstat"), {"-h", server, "-r"}).contains("is running"), 10000);
        QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFile::exists(ppd))
            ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
        // The place of -E matters: after -p it enables the queue and lets it accept jobs, before
        // -p it would ask for encryption.
        runTool(QStringLiteral("lpadmin"), {"-h", server, "-p", kQueue, "-v", "cups-pdf:/", "-P", ppd, "-E"});
        QVERIFY(runTool(QStringLiteral("lpstat"), {"-h", server, "-p", kQueue}).contains("enabled"));
        // libcups asks the server named here; the program's printer list comes from it.
        qputenv("CUPS_SERVER", server.toUtf8());
        QVERIFY2(!QPrinterInfo::printerInfo(kQueue).isNull(), "the queue is not seen through Qt's CUPS support");
        m_out = QDir::homePath() + QStringLiteral("/PDF");   // cups-pdf's output folder for this user
    }

    // The daemon may never have started, as when initTestCase skips, so its state is checked
    // first.
    void cleanupTestCase()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000))
                m_daemon.kill();
        }
    }

    // A Legal page prints on Legal paper.
    void legalPrintsOnLegal()
    {
        QSizeF points;
        const QString pdf = printDesign(9, points);
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote nothing");
        // Legal is 8.5 x 14 inches, 612 x 1008 points at 72 to the inch; Letter would be 792 high
        // and fail.
        QVERIFY2(qAbs(points.width() - 612) < 1 && qAbs(points.height() - 1008) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(points.width()).arg(points.height())));
        // The file lies in the user's home, where no TempFolder clears it away.
        QFile::remove(pdf);
    }

    // An A4 sheet of 63.5 x 38.1 mm labels prints on A4 with every label's corner mark
    // within 0.2 mm of its place (rasterised at 288 dpi); a printer's calibration moves
    // and stretches them from the paper's corner on the printer's own page too.
    void a4LabelsLandInPlace_data()
    {
        QTest::addColumn<QPointF>("offsetMm");
        QTest::addColumn<QPointF>("scale");
        QTest::newRow("uncalibrated") << QPointF() << QPointF(1, 1);
        QTest::newRow("calibrated") << QPointF(1.5, -1) << QPointF(1.004, 0.996);
    }
    void a4LabelsLandInPlace()
    {
        QFETCH(QPointF, offsetMm);
        QFETCH(QPointF, scale);
        QSizeF points;
        const double twipsPerMm = 1440 / 25.4;
        // Calibration takes offsets in twips and scales in percent: 1.5 mm becomes about 85 twips,
        // and 1.004 becomes 100.4.
        const QString pdf = printDesign(7, points,
                                        Calibration{offsetMm.x() * twipsPerMm, offsetMm.y() * twipsPerMm,
                                                    scale.x() * 100, scale.y() * 100});
        QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote nothing");
        QVERIFY2(qAbs(points.width() - 595) < 1 && qAbs(points.height() - 842) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(points.width()).arg(points.height())));
        TempFolder folder;
        // With -singlefile the picture is named page.png, without a page number.
        runTool(QStringLiteral("pdftoppm"), {"-r", "288", "-gray", "-png", "-singlefile", pdf, folder.path("page")});
        QFile::remove(pdf);
        const QImage page(folder.path(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        const double pixelsPerMm = 288 / 25.4;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The scale works from the paper's corner and the offset is added after it.
                // Calibrated, the first label's left edge is 1.5 + 1.004 x 7.2 = 8.73 mm, about
                // pixel 99; uncalibrated it is 7.2 mm, about pixel 82.
                const double x = (offsetMm.x() + scale.x() * (7.2 + column * 66.0)) * pixelsPerMm;
                const double y = (offsetMm.y() + scale.y() * (15.15 + row * 38.1)) * pixelsPerMm;
                // Each edge is sought one millimetre along from the corner, so that the scan
                // crosses its line instead of running along the other one.
                const int top = darkestAcross(page, false, qRound(x + pixelsPerMm), qRound(y), 12);
                const int left = darkestAcross(page, true, qRound(y + pixelsPerMm), qRound(x), 12);
                const QString where = QStringLiteral("row %1 column %2").arg(row + 1).arg(column + 1);
                // At 11.34 pixels to the millimetre, 0.2 mm is 2.27 pixels; the half pixel more
                // allows for positions found in whole pixels. A negative position fails as well.
                QVERIFY2(top >= 0 && qAbs(top - y) <= 0.2 * pixelsPerMm + 0.5, qPrintable(where));
                QVERIFY2(left >= 0 && qAbs(left - x) <= 0.2 * pixelsPerMm + 0.5, qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(CupsQueueTest)
#include "tst_cupsqueue.moc"
