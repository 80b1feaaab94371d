/*
 * Follows a print calibration, an offset in twips and a scale in percent for each axis, from typed
 * text to ink on the page. Text goes through the readers and the bounds check, values go in and
 * out of the settings by printer name, and batch runs print with them. Results are measured on PDF
 * words, on rasterised pixels, or on the calibration a recording printer was handed. The batch
 * runs read the same user settings that the tests write, so these are cleared before each test.
 * Tests that measure PDFs skip themselves when the poppler tools are not installed.
 */
#include "app/BatchPrint.h"
#include "app/Startup.h"
#include "formats/RecentStocks.h"
#include "formats/Units.h"
#include "model/DesignFile.h"
#include "print/Calibration.h"
#include "print/CalibrationSheet.h"
#include "print/RecordingDevice.h"

#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/StderrCapture.h"
#include "support/TempFolder.h"
#include "support/TempSettings.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

// Lets QTest store a Calibration in a data column and fetch it again, as deviceMovesABox does. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace and before the
// first use.
Q_DECLARE_METATYPE(quillet::Calibration)

namespace {

// Calibrations are in twips and PDF word boxes in points: 1440 twips to the inch over 72 points
// gives 20.
constexpr double kPointTwips = 20;

// Runs the batch printer inside the test process, so it sees this process's user settings and its
// standard error can be captured. The result is the exit status; an opener lets a test put its own
// printer in place of a system one.
int batch(const QStringList &arguments, const PrinterOpener &opener = {})
{
    return runBatchPrint(arguments, QCoreApplication::applicationFilePath(), opener);
}

// Empty when the program is not on the search path, which the callers turn into a skipped test
// instead of a failure.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Business cards, each with a merged line and a box around the card.
QString writeCardDesign(const TempFolder &folder)
{
    AppState state;
    useBusinessCards(state);
    // Prints as two words on each card, "Card" and the record's own text; the word count in
    // calibratedPdfMovesEveryWord rests on this.
    addText(state, QStringLiteral("*Import*Card [1]"), QStringLiteral("text"), 600, 900);
    // The box has no caption, so it adds no word to that count.
    const int box = addText(state, QString(), QStringLiteral("square"), 300, 300);
    state.design.text(box)->width = 4000;
    state.design.text(box)->height = 2000;
    state.design.createShape(box);
    const QString path = folder.path(QStringLiteral("cards.frm"));
    // An empty text from writeDesignFile means success; on an error the caller gets an empty path.
    return writeDesignFile(path, state.design, state.sheetFormat).isEmpty() ? path : QString();
}

// A page with one filled box, rasterised at 288 dpi (5 twips a pixel): its ink bounds.
QRect inkBounds(const QImage &page)
{
    // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the bounds
    // and a page without ink gives a null result. Pixels lighter than mid-grey, such as faintly
    // covered edges, do not count.
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A system printer that only records, and keeps the calibration it was given.
class RecordingPrinter final : public PrintOutput {
public:
    // The calibration is written through a plain pointer, so the variable behind it must outlive
    // the printer.
    explicit RecordingPrinter(Calibration *seen) : m_seen(seen) {}
    // The batch run owns the printer and destroys it before the test can look, so the value is
    // copied out here. The device member is still alive while this body runs.
    ~RecordingPrinter() override { *m_seen = m_device.calibration(); }
    PrinterDevice &device() override { return m_device; }

private:
    Calibration *m_seen;
    RecordingDevice m_device;
};

} // namespace

// QTest runs each slot once for every row its namesake ending in _data adds. Each QFETCH must
// repeat a column's name and type exactly, or the test aborts at run time.
class CalibrationTest : public QObject {
    Q_OBJECT

    TempSettings settings;

private slots:
    // QTest calls this before every test and every data row, so a calibration stored by one cannot
    // shift a print in another that expects none.
    void init() { userSettings()->clear(); }

    // What a user types: the layout's units, either sign (also the typographic minus), a
    // decimal comma; the command line's pairs in millimetres or inches and percent.
    void readsTypedValues_data()
    {
        // Single values use x and leave y at 0; rows with read false are not compared any further.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        const double mm = kTwipsPerMillimetre;
        QTest::newRow("mm") << "mm" << "0.5" << true << 0.5 * mm << 0.0;
        // The sign is U+2212, not the ASCII hyphen used in the other rows.
        QTest::newRow("mm, minus sign") << "mm" << QString::fromUtf8("\u22120.3") << true << -0.3 * mm << 0.0;
        QTest::newRow("mm, plus and comma") << "mm" << " +1,25 " << true << 1.25 * mm << 0.0;
        // The digit before the point may be missing: -0.02 inch times 1440 is -28.8 twips.
        QTest::newRow("inch") << "in" << "-.02" << true << -28.8 << 0.0;
        QTest::newRow("not a number") << "mm" << "abc" << false << 0.0 << 0.0;
        QTest::newRow("two points") << "mm" << "1.2.3" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "mm" << "" << false << 0.0 << 0.0;
        // Percentages stay percentages: 99.8, not 0.998.
        QTest::newRow("percent") << "percent" << "99,8 %" << true << 99.8 << 0.0;
        QTest::newRow("offset pair, mm") << "offsets" << "0.5,-0.3" << true << 0.5 * mm << -0.3 * mm;
        // In a pair the comma only separates, so this reads as 1 mm and 2 mm, not as 1.2 mm.
        // Decimals in pairs therefore need a point.
        QTest::newRow("offset pair, mm named") << "offsets" << "1,2mm" << true << mm << 2 * mm;
        // The unit after the second value holds for both: 0.02 and -0.01 inch are 28.8 and -14.4
        // twips.
        QTest::newRow("offset pair, inches") << "offsets" << "0.02,-0.01in" << true << 28.8 << -14.4;
        QTest::newRow("offset pair, three values") << "offsets" << "1,2,3" << false << 0.0 << 0.0;
        QTest::newRow("offset pair, one value") << "offsets" << "1" << false << 0.0 << 0.0;
        QTest::newRow("scale pair") << "scales" << "100.4,99.8" << true << 100.4 << 99.8;
        QTest::newRow("scale pair, percent signs") << "scales" << "101%,99 %" << true << 101.0 << 99.0;
        QTest::newRow("scale pair, word") << "scales" << "x,100" << false << 0.0 << 0.0;
    }
    void readsTypedValues()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, x);
        QFETCH(double, y);
        // Single values are wrapped as a point with y at 0, so all kinds share the checks below.
        std::optional<QPointF> got;
        if (kind == u"mm" || kind == u"in") {
            if (const std::optional<double> value = readCalibrationLength(text, kind == u"in"))
                got = QPointF(*value, 0);
        } else if (kind == u"percent") {
            if (const std::optional<double> value = readCalibrationPercent(text))
                got = QPointF(*value, 0);
        } else {
            got = kind == u"offsets" ? readOffsetPair(text) : readScalePair(text);
        }
        // A failed QCOMPARE leaves the function, so the value is never dereferenced when the
        // reader gave none.
        QCOMPARE(got.has_value(), read);
        if (read) {
            // An absolute tolerance, because a relative comparison would be far too strict where 0
            // is expected.
            QVERIFY2(qAbs(got->x() - x) < 1e-9, qPrintable(QString::number(got->x())));
            QVERIFY2(qAbs(got->y() - y) < 1e-9, qPrintable(QString::number(got->y())));
        }
    }

    // Scales of 0 or 1000 % and offsets past an inch are typing errors: each named,
    // in the layout's units.
    void refusesValuesOutOfBounds_data()
    {
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QString>("message");
        const QString mmRange = QString::fromUtf8("between \u221225.4 mm and +25.4 mm.");
        // The bounds themselves are allowed: 1440 twips is exactly 1 inch or 25.4 mm, and 80 and
        // 120 % pass. An empty message means accepted.
        QTest::newRow("fine") << 1440.0 << -1440.0 << 80.0 << 120.0 << false << QString();
        QTest::newRow("scale 0") << 0.0 << 0.0 << 0.0 << 100.0 << false
                                 << "The horizontal scale must lie between 80 % and 120 %.";
        QTest::newRow("scale 1000") << 0.0 << 0.0 << 100.0 << 1000.0 << false
                                    << "The vertical scale must lie between 80 % and 120 %.";
        // One twip past the inch is already refused.
        QTest::newRow("offset past an inch") << 1441.0 << 0.0 << 100.0 << 100.0 << false
                                             << "The horizontal offset must lie " + mmRange;
        QTest::newRow("offset past an inch up") << 0.0 << -1700.0 << 100.0 << 100.0 << false
                                                << "The vertical offset must lie " + mmRange;
        // The flag changes only the unit of the message; the limit is the same inch, and 5000
        // twips is about 3.5 inches.
        QTest::newRow("in inches") << 5000.0 << 0.0 << 100.0 << 100.0 << true
                                   << QString::fromUtf8("The horizontal offset must lie between \u22121.0 in and +1.0 in.");
        // NaN compares false with everything, so a check that only asks whether a value is too
        // small or too large would let it through.
        QTest::newRow("not a number") << qQNaN() << 0.0 << 100.0 << 100.0 << false
                                      << "The horizontal offset must lie " + mmRange;
    }
    void refusesValuesOutOfBounds()
    {
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(double, scaleX);
        QFETCH(double, scaleY);
        QFETCH(bool, inches);
        QFETCH(QString, message);
        QCOMPARE(calibrationProblem({offsetX, offsetY, scaleX, scaleY}, inches), message);
    }

    void summaryTexts_data()
    {
        // There is no column for the vertical scale; the test passes 100 throughout.
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QString>("summary");
        const double mm = kTwipsPerMillimetre;
        // An untouched calibration has no summary at all; calibrationSheetCrosshairs relies on the
        // empty text to expect "Not calibrated".
        QTest::newRow("none") << 0.0 << 0.0 << 100.0 << false << QString();
        QTest::newRow("offsets") << 0.5 * mm << -0.3 * mm << 100.0 << false
                                 << QString::fromUtf8("Calibrated: +0.5 mm, \u22120.3 mm");
        // Once one value differs, both offsets are written, and a zero carries no sign.
        QTest::newRow("one offset") << 0.0 << 1.25 * mm << 100.0 << false << "Calibrated: 0.0 mm, +1.25 mm";
        // The scale is added only when it is not 100 %, and then for both axes.
        QTest::newRow("scale") << 0.0 << 0.0 << 100.5 << false << "Calibrated: 0.0 mm, 0.0 mm, scale 100.5 %, 100.0 %";
        QTest::newRow("inches") << 28.8 << 0.0 << 100.0 << true << "Calibrated: +0.02 in, 0.0 in";
    }
    void summaryTexts()
    {
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(double, scaleX);
        QFETCH(bool, inches);
        QFETCH(QString, summary);
        QCOMPARE(calibrationSummary({offsetX, offsetY, scaleX, 100}, inches), summary);
    }

    // Each printer keeps its own values, PDF files theirs; a printer name with the
    // settings' separators in it is a name like any other; values edited out of bounds
    // count as none.
    void keptPerPrinter()
    {
        TempFolder folder;
        const QString file = folder.path(QStringLiteral("settings.ini"));
        const Calibration office{56.7, -17, 100.4, 99.8};
        const Calibration pdf{-30, 12, 100, 100};
        const Calibration shared{1, 2, 101, 102};
        // The name is \\server\labels/2. QSettings takes a slash in a key as a group separator, so
        // a name used raw would end up in a nested group.
        const QString sharedName = QStringLiteral("\\\\server\\labels/2");
        {
            // The object's destructor at the end of this block writes the values out before the
            // second one opens the same file.
            QSettings settings(file, QSettings::IniFormat);
            storeCalibration(settings, QStringLiteral("Office"), office);
            // The empty name stands for PDF files.
            storeCalibration(settings, QString(), pdf);
            storeCalibration(settings, sharedName, shared);
            // A printer that happens to be called PDF must not share the entry of the PDF files.
            storeCalibration(settings, QStringLiteral("PDF"), Calibration{5, 5, 100, 100});
        }
        QSettings settings(file, QSettings::IniFormat);
        QCOMPARE(storedCalibration(settings, QStringLiteral("Office")), office);
        QCOMPARE(storedCalibration(settings, QString()), pdf);
        QCOMPARE(storedCalibration(settings, sharedName), shared);
        QCOMPARE(storedCalibration(settings, QStringLiteral("PDF")), (Calibration{5, 5, 100, 100}));
        QCOMPARE(storedCalibration(settings, QStringLiteral("Other")), Calibration());

        // Storing the default values brings a printer back to uncalibrated and leaves the other
        // entries alone.
        storeCalibration(settings, QStringLiteral("Office"), Calibration());
        QCOMPARE(storedCalibration(settings, QStringLiteral("Office")), Calibration());
        QCOMPARE(storedCalibration(settings, QString()), pdf);

        // Written straight to its key, past storeCalibration. A scale of 0 lies below 80 %, and
        // then the whole entry counts as none, including its valid offsets of -30 and 12 twips.
        settings.setValue(QStringLiteral("calibration/pdf/scaleXPercent"), 0);
        QCOMPARE(storedCalibration(settings, QString()), Calibration());
    }

    // Every word on both pages of a calibrated print lands where the uncalibrated
    // print puts it, moved by the offset and stretched by the scale from the paper's
    // corner, to a hundredth of a point.
    void calibratedPdfMovesEveryWord_data()
    {
        // The texts go to the command line; the points hold the same values in twips and percent
        // for the expected positions. An empty text leaves its option out.
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QPointF>("offsetTwips");
        QTest::addColumn<QPointF>("scalePercent");
        QTest::newRow("offset in mm") << "0.5,-0.3" << "" << QPointF(0.5, -0.3) * kTwipsPerMillimetre
                                      << QPointF(100, 100);
        // A quarter inch left is -360 twips and an eighth down is 180.
        QTest::newRow("offset in inches") << "-0.25,0.125in" << "" << QPointF(-360, 180) << QPointF(100, 100);
        QTest::newRow("scale") << "" << "102,97.5" << QPointF() << QPointF(102, 97.5);
        QTest::newRow("both") << "1,1" << "99,101" << QPointF(1, 1) * kTwipsPerMillimetre << QPointF(99, 101);
    }
    void calibratedPdfMovesEveryWord()
    {
        QFETCH(QString, offset);
        QFETCH(QString, scale);
        QFETCH(QPointF, offsetTwips);
        QFETCH(QPointF, scalePercent);
        if (tool(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        TempFolder folder;
        const QString design = writeCardDesign(folder);
        // With 10 cards to a sheet, 20 records fill two pages, so the second page is checked too.
        const QString data = writeRecords(folder, 20);
        const QString plain = folder.path(QStringLiteral("plain.pdf"));
        const QString calibrated = folder.path(QStringLiteral("calibrated.pdf"));
        // The reference print gives no options and relies on init() having left no calibration
        // stored for PDF files.
        QCOMPARE(batch({"--print", design, "--merge", data, "--output", plain}), 0);
        QStringList arguments{"--print", design, "--merge", data, "--output", calibrated};
        if (!offset.isEmpty())
            arguments << "--offset" << offset;
        if (!scale.isEmpty())
            arguments << "--scale" << scale;
        QCOMPARE(batch(arguments), 0);

        const QList<PdfWord> before = pdfWords(plain);
        const QList<PdfWord> after = pdfWords(calibrated);
        QCOMPARE(before.size(), 40);   // "Card" and "R<n>" on 10 cards of 2 sheets
        QCOMPARE(after.size(), before.size());
        const double sx = scalePercent.x() / 100, sy = scalePercent.y() / 100;
        // Twips to points: 0.5 mm is about 28.35 twips, or 1.42 points.
        const QPointF shift = offsetTwips / kPointTwips;
        // Words are paired by their position in the two lists; comparing page and text first
        // proves that a pair is the same word.
        for (qsizetype at = 0; at < before.size(); ++at) {
            const PdfWord &was = before.at(at);
            const PdfWord &is = after.at(at);
            QCOMPARE(is.page, was.page);
            QCOMPARE(is.text, was.text);
            // The scale works from the paper's corner and the offset is added afterwards,
            // unscaled. With 99 % and 1 mm (2.835 points), an edge at 100 points belongs at 99 +
            // 2.835 = 101.835.
            const QRectF expected(QPointF(shift.x() + sx * was.box.left(), shift.y() + sy * was.box.top()),
                                  QPointF(shift.x() + sx * was.box.right(), shift.y() + sy * was.box.bottom()));
            const auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
            QVERIFY2(near(is.box.left(), expected.left()) && near(is.box.top(), expected.top())
                         && near(is.box.right(), expected.right()) && near(is.box.bottom(), expected.bottom()),
                     qPrintable(QStringLiteral("page %1 %2: (%3, %4) want (%5, %6)")
                                    .arg(is.page)
                                    .arg(is.text)
                                    .arg(is.box.left())
                                    .arg(is.box.top())
                                    .arg(expected.left())
                                    .arg(expected.top())));
        }
    }

    // A filled box drawn by the device on a 288 dpi page: the calibration moves and
    // stretches its edges to the pixel.
    void deviceMovesABox_data()
    {
        QTest::addColumn<Calibration>("calibration");
        QTest::newRow("none") << Calibration();
        // At 5 twips a pixel this is 36 pixels to the right and 72 up.
        QTest::newRow("offset") << Calibration{180, -360, 100, 100};
        QTest::newRow("scale") << Calibration{0, 0, 110, 90};
        QTest::newRow("both") << Calibration{-100, 250, 95, 105};
    }
    void deviceMovesABox()
    {
        QFETCH(Calibration, calibration);
        QImage page(1224, 1584, QImage::Format_RGB32);   // Letter at 288 dpi
        page.fill(Qt::white);
        // QImage takes its resolution in whole dots per metre: 288 / 0.0254 is 11338.6, rounded to
        // 11339. Over this box the rounding shifts an edge by a few hundredths of a pixel.
        const int dotsPerMetre = qRound(288 / 0.0254);
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        {
            // The device lives in a block of its own, so it is finished with the image before the
            // pixels are read.
            PrinterDevice device(&page, QSizeF(12240, 15840));
            device.setCalibration(calibration);
            // Filled and without an outline: a pen line would widen the ink beyond the edges being
            // measured.
            device.fillStyle = 0;
            device.drawStyle = 5;
            // The arguments are two corners, not a corner and a size, and they count from a point
            // 360 twips inside the paper's corner.
            device.box(1000, 2000, 3000, 2500);   // paper twips 1360..3360, 2360..2860
            device.newPage();
            device.endDoc();
        }
        const double sx = calibration.scaleX / 100, sy = calibration.scaleY / 100;
        const QRectF paper(QPointF(1360, 2360), QPointF(3360, 2860));
        // The paper position is used because the scale starts at the paper's corner. For the row
        // "both" the left edge is (-100 + 0.95 * 1360) / 5 = 238.4 pixels and the right one (-100
        // + 0.95 * 3360) / 5 = 618.4.
        const QRectF expected(QPointF(calibration.offsetX + sx * paper.left(), calibration.offsetY + sy * paper.top()) / 5,
                              QPointF(calibration.offsetX + sx * paper.right(), calibration.offsetY + sy * paper.bottom()) / 5);
        const QRect ink = inkBounds(page);
        // QRect's right and bottom name the last pixel inside, so 1 is added to compare them with
        // outer edges. One pixel of slack covers edges that fall between pixels.
        QVERIFY2(qAbs(ink.left() - expected.left()) <= 1 && qAbs(ink.top() - expected.top()) <= 1
                     && qAbs(ink.right() + 1 - expected.right()) <= 1
                     && qAbs(ink.bottom() + 1 - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("ink %1,%2 - %3,%4")
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())));
    }

    // The calibration sheet's crosshairs lie at their distances from the paper's
    // corners (moved by the calibration it is printed with), and the sheet names it.
    void calibrationSheetCrosshairs_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QPointF>("offsetTwips");
        QTest::newRow("uncalibrated") << "0,0" << QPointF();
        QTest::newRow("calibrated") << "1.5,-1" << QPointF(1.5, -1) * kTwipsPerMillimetre;
    }
    void calibrationSheetCrosshairs()
    {
        QFETCH(QString, offset);
        QFETCH(QPointF, offsetTwips);
        if (tool(QStringLiteral("pdftoppm")).isEmpty() || tool(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftoppm and pdftotext (poppler-utils) are needed");
        TempFolder folder;
        const QString pdf = folder.path(QStringLiteral("sheet.pdf"));
        QCOMPARE(batch({"--calibration-sheet", "--paper", "A4", "--output", pdf, "--offset", offset}), 0);
        // At 288 dpi a pixel is 5 twips, the divisor used below. With -singlefile the output has
        // no page number in its name, so it is the sheet.png read next.
        runTool(tool(QStringLiteral("pdftoppm")),
                {"-r", "288", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("sheet"))});
        const QImage page(folder.path(QStringLiteral("sheet.png")));
        QVERIFY(!page.isNull());
        // The crosshairs' inset and the summary depend on the unit, which is taken from the
        // system's locale so the test holds on metric and inch systems alike.
        const bool inches = localeUsesInches(QLocale::system().measurementSystem());
        const QSizeF paper(595 * kPointTwips, 842 * kPointTwips);   // A4 as the PDF writer takes it
        const QList<QPointF> crosses = calibrationCrosshairs(paper, inches);
        QCOMPARE(crosses.size(), 5);
        QCOMPARE(crosses.first(), QPointF(calibrationInset(inches), calibrationInset(inches)));
        // The fourth crosshair mirrors the first: as far from the bottom right corner as that one
        // is from the top left.
        QCOMPARE(crosses.at(3), QPointF(paper.width(), paper.height()) - crosses.first());
        const int arm = int(kCrosshairArm / 5) / 2;   // half way along an arm, in pixels
        for (const QPointF &cross : crosses) {
            // The sheet is itself printed with the calibration, so its crosshairs move too: 1.5 mm
            // is about 85 twips, or 17 pixels.
            const QPointF at = (cross + offsetTwips) / 5;
            // Each line is looked for half an arm away from the centre, the upright one above it
            // and the level one to its left. Nearer the centre the crossing line would be dark as
            // well and hide the position.
            const int column = darkestAcross(page, true, qRound(at.y()) - arm, qRound(at.x()), 20);
            const int row = darkestAcross(page, false, qRound(at.x()) - arm, qRound(at.y()), 20);
            QVERIFY2(qAbs(column - at.x()) <= 1 && qAbs(row - at.y()) <= 1,
                     qPrintable(QStringLiteral("crosshair at (%1, %2) px found at (%3, %4)")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(column)
                                    .arg(row)));
        }
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Calibration sheet for PDF files")));
        // The paper is named at the size it is printed at: 595 x 842 points.
        QVERIFY2(text.contains(QStringLiteral("Paper: A4 (209.9 x 297.0 mm)")), qPrintable(text));
        // Only an offset was given, so the scales stay at 100; for 0,0 the summary is empty and
        // the sheet says "Not calibrated" instead.
        const QString summary = calibrationSummary({offsetTwips.x(), offsetTwips.y(), 100, 100}, inches);
        QVERIFY2(text.contains(summary.isEmpty() ? QStringLiteral("Not calibrated") : summary), qPrintable(text));
    }

    // Bad values on the command line: exit status 2 and the reason.
    void batchRefusesBadCalibration_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("offset not numbers") << QStringList{"--offset", "left"}
                                            << "quillet: --offset takes X,Y in millimetres, or in inches with \"in\" "
                                               "(0.5,-0.3 or 0.02,-0.01in); not left";
        QTest::newRow("offset too far") << QStringList{"--offset", "30,0"}
                                        << QString::fromUtf8("quillet: The horizontal offset must lie between "
                                                             "\u221225.4 mm and +25.4 mm.");
        // 1.1 inch is past the limit, and the message answers in the unit that was typed.
        QTest::newRow("offset too far in inches")
            << QStringList{"--offset", "1.1,0in"}
            << QString::fromUtf8("quillet: The horizontal offset must lie between \u22121.0 in and +1.0 in.");
        QTest::newRow("scale 0") << QStringList{"--scale", "100,0"}
                                 << "quillet: The vertical scale must lie between 80 % and 120 %.";
        QTest::newRow("scale one value") << QStringList{"--scale", "100"}
                                         << "quillet: --scale takes SX,SY in percent (100.4,99.8); not 100";
        // The test never creates x.frm; the refusal expected here is about the combination of
        // options, not the missing design.
        QTest::newRow("sheet with a design") << QStringList{"--calibration-sheet", "--print", "x.frm"}
                                             << "quillet: --calibration-sheet prints no design: it takes only "
                                                "--output or --printer, --paper, --offset and --scale";
    }
    void batchRefusesBadCalibration()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TempFolder folder;
        const QString design = writeCardDesign(folder);
        // The other rows get a valid design, so the calibration is the only thing to refuse; the
        // sheet's row brings its own --print.
        if (!arguments.contains(QStringLiteral("--calibration-sheet")))
            arguments << "--print" << design;
        arguments << "--output" << folder.path(QStringLiteral("out.pdf"));
        StderrCapture errors;
        QCOMPARE(batch(arguments), 2);
        // Compares all of standard error, so a second message would fail the test as well.
        QCOMPARE(errors.text().trimmed(), message);
        // The refusal must come before any output is written.
        QVERIFY(!QFile::exists(folder.path(QStringLiteral("out.pdf"))));
    }

    // --printer NAME takes that printer's stored calibration (and says so); --offset
    // and --scale each replace their half; another printer has none; --output takes the
    // calibration stored for PDF files.
    void batchUsesStoredCalibration()
    {
        if (tool(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed");
        TempFolder folder;
        const QString design = writeCardDesign(folder);
        const QString data = writeRecords(folder, 3);
        const Calibration office{2 * kTwipsPerMillimetre, -kTwipsPerMillimetre, 101, 99};
        // Goes into the user settings, where the batch run looks it up by the name given to
        // --printer.
        storeCalibration(*userSettings(), QStringLiteral("Office"), office);
        Calibration seen;
        // The opener ignores the name it is given, so the name matters only for finding the stored
        // values.
        const PrinterOpener opener = [&seen](const QString &, const QPageLayout &) {
            return std::make_unique<RecordingPrinter>(&seen);
        };
        {
            StderrCapture errors;
            const int status = batch({"--print", design, "--merge", data, "--printer", "Office"}, opener);
            // Read before the status is checked, so that a failing run shows its own messages.
            const QString said = errors.text();
            QVERIFY2(status == 0, qPrintable(said));
            QCOMPARE(seen, office);
            QVERIFY2(said.contains("quillet: the calibration stored for Office is used (Calibrated: "), qPrintable(said));
        }
        QCOMPARE(batch({"--print", design, "--merge", data, "--printer", "Office", "--offset", "0,0"}, opener), 0);
        // The typed offset replaces the stored 2 mm and -1 mm, while the stored scales of 101 and
        // 99 % stay.
        QCOMPARE(seen, (Calibration{0, 0, 101, 99}));
        {
            // With both halves typed nothing stored is left in use, so the run must not claim that
            // it is.
            StderrCapture errors;
            QCOMPARE(batch({"--print", design, "--merge", data, "--printer", "Office", "--offset", "0,0", "--scale", "100,100"},
                           opener),
                     0);
            QCOMPARE(seen, Calibration());
            QVERIFY2(!errors.text().contains(QStringLiteral("stored")), qPrintable(errors.text()));
        }
        QCOMPARE(batch({"--print", design, "--merge", data, "--printer", "Home"}, opener), 0);
        QCOMPARE(seen, Calibration());

        const Calibration pdf{kTwipsPerMillimetre, 0, 100, 100};
        storeCalibration(*userSettings(), QString(), pdf);
        const QString sheet = folder.path(QStringLiteral("sheet.pdf"));
        // No --offset or --scale here: the sheet has to find the values stored under the empty
        // name by itself.
        QCOMPARE(batch({"--calibration-sheet", "--output", sheet}), 0);
        const bool localInches = localeUsesInches(QLocale::system().measurementSystem());
        QVERIFY(pdfText(sheet)
                    .contains(calibrationSummary(pdf, localInches)));
    }
};

// Creates the application object before the tests run; batch() needs it for the program's path.
QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
