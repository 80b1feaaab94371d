#include "app/BatchPrint.h"
#include "formats/StandardFormats.h"
#include "model/DesignFile.h"

#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// The first and last dark column and row of a rasterised page.
QRect inkBounds(const QImage &page)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    QRect bounds;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] < 160)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// A business-card design with a merged Code 39 symbol, a merged text line, a PostNet
// code and a box.
QString writeMergedDesign(const TempFolder &folder)
{
    AppState state;
    useBusinessCards(state);
    const int bar = addText(state, QStringLiteral("*Import*[1]"), QStringLiteral("barcode"), 240, 240);
    state.design.text(bar)->width = 4400;
    state.design.text(bar)->height = 480;
    addText(state, QStringLiteral("*Import*Name: [2]"), QStringLiteral("text"), 240, 1000);
    addText(state, QStringLiteral("12345"), QStringLiteral("postnet"), 240, 1500);
    const int box = addText(state, QString(), QStringLiteral("square"), 100, 100);
    state.design.text(box)->width = 4800;
    state.design.text(box)->height = 2600;
    state.design.createShape(box);
    const QString path = folder.path(QStringLiteral("card.frm"));
    const QString error = writeDesignFile(path, state.design, state.sheetFormat);
    return error.isEmpty() ? path : QString();
}

// The size of a PDF's first page in points, from its MediaBox.
QSizeF pdfPageSize(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return {};
    return {match.captured(3).toDouble() - match.captured(1).toDouble(),
            match.captured(4).toDouble() - match.captured(2).toDouble()};
}

// A design with no objects on the given sheet.
QString writeSheetDesign(const TempFolder &folder, const QString &name, const SheetFormat &sheet)
{
    FormDesign design;
    const QString path = folder.path(name);
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

// The starts of the dark runs along a row (vertical false) or a column of a page.
QList<int> darkRuns(const QImage &page, bool vertical, int at, int from, int to)
{
    QList<int> starts;
    bool dark = false;
    for (int i = from; i <= to; ++i) {
        const bool now = qGray(vertical ? page.pixel(at, i) : page.pixel(i, at)) < 128;
        if (now && !dark)
            starts.append(i);
        dark = now;
    }
    return starts;
}

} // namespace

class PrintPdfTest : public QObject {
    Q_OBJECT
private slots:
    // Printed to PDF from the command line, rasterised and read by a standard bar
    // code reader: the symbols carry the merged text.
    void mergedBarCodesScan()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (pdftoppm.isEmpty() || zbarimg.isEmpty())
            QSKIP("pdftoppm (poppler-utils) and zbarimg (zbar-tools) are needed");

        TempFolder folder;
        const QString design = writeMergedDesign(folder);
        QVERIFY(!design.isEmpty());
        const QStringList codes = {"QUILLET-1", "AB 42.5", "$%+/-", "Z9"};
        QByteArray records;
        for (const QString &code : codes)
            records += "\"" + code.toLatin1() + "\",\"" + code.toLatin1() + " name\"\r\n";
        const QString data = folder.write(QStringLiteral("data.txt"), records);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));

        const int status = runBatchPrint({"--print", design, "--output", pdf, "--merge", data},
                                         QCoreApplication::applicationFilePath());
        QCOMPARE(status, 0);
        QVERIFY(QFile::exists(pdf));

        runTool(pdftoppm, {"-r", "300", "-gray", "-png", pdf, folder.path(QStringLiteral("page"))});
        const QStringList pages = QDir(folder.folder()).entryList({"page*.png"});
        QCOMPARE(pages.size(), 1);
        const QString decoded =
            runTool(zbarimg, {"-q", "--raw", "-Sdisable", "-Scode39.enable", folder.path(pages.first())});
        QStringList found = decoded.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        found.sort();
        QStringList expected = codes;
        expected.sort();
        QCOMPARE(found, expected);
    }

    // Crop marks of a sheet whose margins lie under a quarter inch, rasterised at
    // 288 dpi (5 twips a pixel): the first label's corner is 225 twips from the left
    // edge and 144 from the top, the last label's far corner where the layout says.
    void smallMarginsLandOnThePaper()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        TempFolder folder;
        AppState state;
        SheetFormat &sheet = state.sheetFormat;
        sheet.sheetLeftMargin = 225;
        sheet.sheetTopMargin = 144;
        sheet.labelWidth = 3780;
        sheet.labelHeight = 1440;
        sheet.columnGap = 225;
        sheet.columnCount = 2;
        sheet.rowCount = 3;
        const QString design = folder.path(QStringLiteral("edge.frm"));
        QVERIFY(writeDesignFile(design, state.design, sheet).isEmpty());
        const QString pdf = folder.path(QStringLiteral("edge.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--crop-marks"},
                               QCoreApplication::applicationFilePath()),
                 0);
        runTool(pdftoppm, {"-r", "288", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("edge"))});
        const QImage page(folder.path(QStringLiteral("edge.png")));
        QVERIFY(!page.isNull());
        const QRect ink = inkBounds(page);
        const QRectF expected(QPointF(225, 144), QPointF(225 + 3780 + 225 + 3780, 144 + 3 * 1440));
        QVERIFY2(qAbs(ink.left() - expected.left() / 5) <= 1, qPrintable(QString::number(ink.left())));
        QVERIFY2(qAbs(ink.right() - expected.right() / 5) <= 1, qPrintable(QString::number(ink.right())));
        // The centre marks reach 12 twips above the first row and below the last.
        QVERIFY2(qAbs(ink.top() - (expected.top() - 12) / 5) <= 1, qPrintable(QString::number(ink.top())));
        QVERIFY2(qAbs(ink.bottom() - (expected.bottom() + 12) / 5) <= 1, qPrintable(QString::number(ink.bottom())));
    }

    // A disk that fills up while the pages are written: exit 1, the reason given, the
    // old PDF as it was and no temporary file left.
    void fullDiskKeepsTheOldPdf()
    {
        TempFolder folder;
        const QString design = writeMergedDesign(folder);
        QByteArray records;
        for (int i = 0; i < 200; ++i)
            records += "\"CODE" + QByteArray::number(i) + "\",\"name\"\r\n";
        const QString data = folder.write(QStringLiteral("data.txt"), records);
        const QString pdf = folder.write(QStringLiteral("out.pdf"), "old printout");
        int status = 0;
        {
            FileSizeLimit limit(20000);
            status = runBatchPrint({"--print", design, "--output", pdf, "--merge", data},
                                   QCoreApplication::applicationFilePath());
        }
        QCOMPARE(status, 1);
        QCOMPARE(folder.read(QStringLiteral("out.pdf")), QByteArray("old printout"));
        QCOMPARE(QDir(folder.folder()).entryList({"out.pdf*"}), QStringList{"out.pdf"});
    }

    // An output that is one of the run's own inputs, by name or through a link, is
    // refused before anything is written; the input is intact.
    void outputOverAnInputIsRefused_data()
    {
        QTest::addColumn<QString>("victim");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("import file") << "data.txt" << false;
        QTest::newRow("import file through a link") << "data.txt" << true;
        QTest::newRow("design file") << "card.frm" << false;
        QTest::newRow("design through a link") << "card.frm" << true;
    }
    void outputOverAnInputIsRefused()
    {
        QFETCH(QString, victim);
        QFETCH(bool, throughLink);
        TempFolder folder;
        const QString design = writeMergedDesign(folder);
        const QString data = folder.write(QStringLiteral("data.txt"), "\"A1\",\"b\"\r\n");
        const QByteArray before = folder.read(victim);
        QString output = folder.path(victim);
        if (throughLink) {
            output = folder.path(QStringLiteral("link.pdf"));
            QVERIFY(QFile::link(folder.path(victim), output));
        }
        QCOMPARE(runBatchPrint({"--print", design, "--output", output, "--merge", data},
                               QCoreApplication::applicationFilePath()),
                 1);
        QCOMPARE(folder.read(victim), before);
    }

    // The paper follows the sheet: a Legal page prints on Legal paper with no fit
    // warning; --paper chooses another (here too short: refused unless forced).
    void paperFollowsTheSheet_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("Legal") << 9 << QStringList{} << 0 << QSizeF(612, 1008);
        QTest::newRow("A4") << 7 << QStringList{} << 0 << QSizeF(595, 842);
        QTest::newRow("Executive") << 10 << QStringList{} << 0 << QSizeF(522, 756);
        QTest::newRow("business cards on Letter") << 0 << QStringList{} << 0 << QSizeF(612, 792);
        QTest::newRow("Legal on A4 does not fit") << 9 << QStringList{"--paper", "A4"} << 1 << QSizeF();
        QTest::newRow("Legal on A4, forced") << 9 << QStringList{"--paper", "a4", "--force"} << 0
                                             << QSizeF(595, 842);
        QTest::newRow("A4 on a size in inches") << 7 << QStringList{"--paper", "8.5x14in"} << 0
                                                << QSizeF(612, 1008);
        QTest::newRow("unknown paper") << 9 << QStringList{"--paper", "Napkin"} << 2 << QSizeF();
    }
    void paperFollowsTheSheet()
    {
        QFETCH(int, format);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QSizeF, points);
        TempFolder folder;
        SheetFormat sheet;
        applyStandardFormat(standardFormats()[format], sheet);
        const QString design = writeSheetDesign(folder, QStringLiteral("page.frm"), sheet);
        QVERIFY(!design.isEmpty());
        const QString pdf = folder.path(QStringLiteral("page.pdf"));
        QCOMPARE(runBatchPrint(QStringList{"--print", design, "--output", pdf, "--crop-marks"} + extra,
                               QCoreApplication::applicationFilePath()),
                 status);
        QCOMPARE(QFile::exists(pdf), status == 0);
        if (status != 0)
            return;
        const QSizeF size = pdfPageSize(pdf);
        QVERIFY2(qAbs(size.width() - points.width()) < 0.5 && qAbs(size.height() - points.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm (7.2 mm from the left, 15.15 mm from
    // the top, 2.5 mm column gaps) in true millimetres, rasterised at 288 dpi: every
    // label's top-left crop mark lies within 0.2 mm (2.3 pixels) of its place.
    void millimetreLayoutLandsWhereTyped()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        const double mm = 1440 / 25.4;
        TempFolder folder;
        SheetFormat sheet;
        sheet.setUnit(false);
        sheet.sheetLeftMargin = float(7.2 * mm);
        sheet.sheetTopMargin = float(15.15 * mm);
        sheet.labelWidth = float(63.5 * mm);
        sheet.labelHeight = float(38.1 * mm);
        sheet.columnGap = float(2.5 * mm);
        sheet.rowCount = 7;
        sheet.columnCount = 3;
        const QString design = writeSheetDesign(folder, QStringLiteral("l7160.frm"), sheet);
        const QString pdf = folder.path(QStringLiteral("l7160.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--crop-marks"},
                               QCoreApplication::applicationFilePath()),
                 0);
        QVERIFY(qAbs(pdfPageSize(pdf).height() - 842) < 0.5);   // A4
        runTool(pdftoppm, {"-r", "288", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("l7160"))});
        const QImage page(folder.path(QStringLiteral("l7160.png")));
        QVERIFY(!page.isNull());
        const double pixelsPerMm = 288 / 25.4;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                const double x = (7.2 + column * (63.5 + 2.5)) * pixelsPerMm;
                const double y = (15.15 + row * 38.1) * pixelsPerMm;
                // The mark along the top edge, crossed 1 mm in; the one down the left edge too.
                const int top = darkestAcross(page, false, qRound(x + pixelsPerMm), qRound(y), 12);
                const int left = darkestAcross(page, true, qRound(y + pixelsPerMm), qRound(x), 12);
                const QString where = QStringLiteral("row %1 column %2: %3, %4 for %5, %6")
                                          .arg(row + 1).arg(column + 1).arg(left).arg(top).arg(x).arg(y);
                QVERIFY2(top >= 0 && qAbs(top - y) <= 0.2 * pixelsPerMm + 0.5, qPrintable(where));
                QVERIFY2(left >= 0 && qAbs(left - x) <= 0.2 * pixelsPerMm + 0.5, qPrintable(where));
            }
        }
    }

    // --stock "Avery 5160": thirty labels of 2.625 x 1 in, 3 across from 0.15625 in at a
    // pitch of 2.78125 in, 10 down from 0.5 in, on US Letter. Each label holds a solid box
    // a twentieth of an inch inside its edges; rasterised at 72 dpi (20 twips a pixel) the
    // middle of every label is black and the gaps between the columns white.
    void batchStockPutsLabelsWhereTheProductHasThem()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        TempFolder folder;
        AppState state;
        useBusinessCards(state);   // the design's own layout, which --stock replaces
        const int box = addText(state, QString(), QStringLiteral("square"), 72, 72);
        state.design.text(box)->width = 3780 - 144;
        state.design.text(box)->height = 1440 - 144;
        state.design.createShape(box);
        state.design.shape(box)->fillStyle = 0;
        state.design.shape(box)->fillColor = 0;
        const QString design = folder.path(QStringLiteral("address.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString pdf = folder.path(QStringLiteral("address.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--stock", "Avery 5160"},
                               QCoreApplication::applicationFilePath()),
                 0);
        runTool(pdftoppm, {"-r", "72", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("address"))});
        const QImage page = QImage(folder.path(QStringLiteral("address.png"))).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(page.size(), QSize(612, 792));   // US Letter, the product's paper

        const auto gray = [&](double x, double y) { return qGray(page.pixel(int(x / 20), int(y / 20))); };
        for (int row = 0; row < 10; ++row) {
            const double top = 720 + row * 1440;
            for (int column = 0; column < 3; ++column) {
                const double left = 225 + column * 4005;
                QVERIFY2(gray(left + 1890, top + 720) < 64, qPrintable(QStringLiteral("label %1, %2").arg(row).arg(column)));
                // Just inside the label's corners, outside the box: white.
                QVERIFY(gray(left + 30, top + 30) > 192);
                if (column < 2)
                    QVERIFY(gray(left + 3780 + 112, top + 720) > 192);
            }
        }
        const QRect ink = inkBounds(page);
        QVERIFY2(qAbs(ink.left() - (225 + 72) / 20.0) <= 1, qPrintable(QString::number(ink.left())));
        QVERIFY2(qAbs(ink.top() - (720 + 72) / 20.0) <= 1, qPrintable(QString::number(ink.top())));
        QVERIFY2(qAbs(ink.right() - (225 + 2 * 4005 + 3780 - 72) / 20.0) <= 1, qPrintable(QString::number(ink.right())));
        QVERIFY2(qAbs(ink.bottom() - (720 + 10 * 1440 - 72) / 20.0) <= 1, qPrintable(QString::number(ink.bottom())));
    }

    void batchStockUnknown()
    {
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Hello"));
        const QString design = folder.path(QStringLiteral("hello.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString pdf = folder.path(QStringLiteral("hello.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--stock", "Nobody 0000"},
                               QCoreApplication::applicationFilePath()),
                 1);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf, "--stock"}, QCoreApplication::applicationFilePath()), 2);
    }

    // Hatch fills and broken lines printed and rasterised at 300 dpi (4.8 twips a pixel):
    // a hatch line every 120 twips (25 pixels), dashes and dots with gaps at every width.
    void hatchesAndDashesShowOnTheRaster()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        TempFolder folder;
        AppState state;
        applyStandardFormat(standardFormats()[8], state.sheetFormat);   // Letter page
        const auto addShape = [&](double left, int fill, int border, int width) {
            const int index = addText(state, QString(), QStringLiteral("square"), left, 240);
            state.design.text(index)->width = 2880;
            state.design.text(index)->height = 2880;
            state.design.createShape(index);
            DrawnShape *shape = state.design.shape(index);
            shape->shape = 0;
            shape->fillStyle = fill;
            shape->fillColor = 0;
            shape->borderStyle = border;
            shape->borderWidth = width;
        };
        addShape(240, 2, 1, 1);     // horizontal hatch
        addShape(3600, 5, 2, 3);    // downward diagonal hatch, dashed border 3 pixels wide
        const auto addLine = [&](double y, int style, int width) {
            const int index = addText(state, QString(), QStringLiteral("line"), 240, y);
            state.design.createLine(index);
            DrawnLine *line = state.design.line(index);
            *line = DrawnLine{style, 0, width, 240, y, 9840, y};
        };
        addLine(4320, 2, 4);   // dash, 4 pixels
        addLine(4800, 3, 1);   // dot, 1 pixel
        addLine(5280, 5, 8);   // dash-dot-dot, 8 pixels
        const QString design = folder.path(QStringLiteral("fills.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString pdf = folder.path(QStringLiteral("fills.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf}, QCoreApplication::applicationFilePath()), 0);
        runTool(pdftoppm, {"-r", "300", "-gray", "-png", "-singlefile", pdf, folder.path(QStringLiteral("fills"))});
        const QImage page(folder.path(QStringLiteral("fills.png")));
        QVERIFY(!page.isNull());
        const auto px = [](double twips) { return qRound((twips + 360) / 4.8); };   // label to page pixels

        // Down the middle of the horizontal hatch: a line every 25 pixels.
        const QList<int> hatch = darkRuns(page, true, px(240 + 1440), px(240 + 60), px(240 + 2880 - 60));
        QVERIFY2(hatch.size() >= 22 && hatch.size() <= 25, qPrintable(QString::number(hatch.size())));
        for (qsizetype i = 1; i < hatch.size(); ++i)
            QVERIFY2(qAbs(hatch[i] - hatch[i - 1] - 25) <= 1, qPrintable(QString::number(hatch[i] - hatch[i - 1])));
        // Across the diagonal hatch: the lines stand 120 twips apart along a row too.
        const QList<int> diagonal = darkRuns(page, false, px(240 + 1440), px(3600 + 60), px(3600 + 2880 - 60));
        QVERIFY2(diagonal.size() >= 22 && diagonal.size() <= 25, qPrintable(QString::number(diagonal.size())));
        // The dashed border along the second square's top edge is broken.
        QVERIFY(darkRuns(page, false, px(240), px(3600 + 200), px(3600 + 2680)).size() >= 10);

        // Along each line: many separate dashes or dots, not one solid bar.
        const QList<int> dashes = darkRuns(page, false, px(4320), px(400), px(9600));
        const QList<int> dots = darkRuns(page, false, px(4800), px(400), px(9600));
        const QList<int> thick = darkRuns(page, false, px(5280), px(400), px(9600));
        QVERIFY2(dashes.size() >= 30, qPrintable(QString::number(dashes.size())));
        QVERIFY2(dots.size() >= 150, qPrintable(QString::number(dots.size())));
        QVERIFY2(thick.size() >= 20, qPrintable(QString::number(thick.size())));
    }

    // A grey PNG logo goes into the PDF losslessly compressed: the very same pixels, and
    // not much larger than the file (no JPEG of it). The PDF writer keeps colour images
    // as RGB; compressed, the grey channels cost little.
    void pngLogoIsEmbeddedLosslessly()
    {
        const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
        if (pdfimages.isEmpty())
            QSKIP("pdfimages (poppler-utils) is needed");
        TempFolder folder;
        QImage logo(400, 300, QImage::Format_Grayscale8);
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                logo.scanLine(y)[x] = uchar((x / 40) * 25 + (y / 100) * 3);
        const QString png = folder.path(QStringLiteral("logo.png"));
        QVERIFY(logo.save(png));
        AppState state;
        useBusinessCards(state);
        const int index = addGraphics(state, png);
        state.design.graphics(index)->width = 2880;
        state.design.graphics(index)->height = 2160;
        state.sheetFormat.rowCount = state.sheetFormat.columnCount = 1;
        const QString design = folder.path(QStringLiteral("logo.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString pdf = folder.path(QStringLiteral("logo.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf}, QCoreApplication::applicationFilePath()), 0);

        // "page num type width height color comp bpc enc ..."
        const QStringList list = runTool(pdfimages, {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(list.size(), 3);
        const QStringList columns = list[2].simplified().split(u' ');
        QCOMPARE(columns.mid(3, 2), QStringList({"400", "300"}));
        QCOMPARE(columns.value(8), QStringLiteral("image"));   // Flate, not "jpeg"
        runTool(pdfimages, {"-png", pdf, folder.path(QStringLiteral("out"))});
        const QImage embedded(folder.path(QStringLiteral("out-000.png")));
        QCOMPARE(embedded.convertToFormat(QImage::Format_Grayscale8), logo);
        QVERIFY2(QFileInfo(pdf).size() < QFileInfo(png).size() + 20000,
                 qPrintable(QString::number(QFileInfo(pdf).size())));
    }

    // A turned image read from its design file prints turned: the red left half of the
    // picture, turned a quarter clockwise, covers the top half of its upright box.
    void turnedImagePrintsTurnedFromItsFile()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        TempFolder folder;
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        const QString png = folder.path(QStringLiteral("half.png"));
        QVERIFY(picture.save(png));
        AppState state;
        useBusinessCards(state);
        state.sheetFormat.rowCount = state.sheetFormat.columnCount = 1;
        const int index = addGraphics(state, png);
        GraphicsObject *image = state.design.graphics(index);
        image->width = 720;
        image->height = 1440;
        image->quarterTurns = 1;
        const QString design = folder.path(QStringLiteral("turned.frm"));
        QVERIFY(writeDesignFile(design, state.design, state.sheetFormat).isEmpty());
        const QString pdf = folder.path(QStringLiteral("turned.pdf"));
        QCOMPARE(runBatchPrint({"--print", design, "--output", pdf}, QCoreApplication::applicationFilePath()), 0);
        runTool(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, folder.path(QStringLiteral("turned"))});
        const QImage page(folder.path(QStringLiteral("turned.png")));
        QVERIFY(!page.isNull());
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                    red |= QRect(x, y, 1, 1);
            }
        // The image's box starts at the card's corner (1080, 720) + (240, 240) twips;
        // 4.8 twips a pixel. Upright, the red half would be 75 wide and 300 high.
        const QRect expected(275, 200, 150, 150);
        const auto near = [](int a, int b) { return qAbs(a - b) <= 2; };
        QVERIFY2(near(red.left(), expected.left()) && near(red.top(), expected.top())
                     && near(red.right(), expected.right()) && near(red.bottom(), expected.bottom()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(red.left()).arg(red.top()).arg(red.width()).arg(red.height())));
    }

    void batchRefusalsExitNonZero_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::newRow("merge file missing") << QStringList{"--merge", "/nonexistent/d.txt"} << 1;
        QTest::newRow("no import file for import fields") << QStringList{} << 1;
        QTest::newRow("bad sheet count") << QStringList{"--sheets", "x"} << 2;
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2;
    }
    void batchRefusalsExitNonZero()
    {
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        TempFolder folder;
        const QString design = writeMergedDesign(folder);
        const QString pdf = folder.path(QStringLiteral("out.pdf"));
        QCOMPARE(runBatchPrint(QStringList{"--print", design, "--output", pdf} + extra,
                               QCoreApplication::applicationFilePath()),
                 status);
        // A refused run leaves no file behind.
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(PrintPdfTest)
#include "tst_printpdf.moc"
