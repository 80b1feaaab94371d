#include "print/PrinterDevice.h"

#include "support/TempFolder.h"

#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// An image page of 2 x 2 inches at a given resolution.
QImage page(int dpi)
{
    QImage image(2 * dpi, 2 * dpi, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An image states its resolution in dots per metre, and twips are turned into pixels by it:
    // 300 / 0.0254 rounds to 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Dark pixels along row y.
int darkRun(const QImage &image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += dark(image, x, y);
    return count;
}

int pdfPages(const QByteArray &pdf)
{
    // The character after Page must not be s, which leaves out the /Pages tree node. Latin-1 keeps
    // one character for each byte, so binary data in the file passes through.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(pageObject));
}

} // namespace

class PrinterDeviceTest : public QObject {
    Q_OBJECT
private slots:
    // Page (0, 0) lies a quarter inch in from the paper corner; the origin moves with
    // ScaleLeft/ScaleTop.
    void originIsAQuarterInchFromThePaperEdge()
    {
        QImage image = page(300);
        {
            PrinterDevice device(&image, QSizeF(2880, 2880));
            // Filled, with no outline, so the edges tested are those of the box itself.
            device.fillStyle = 0;
            device.drawStyle = 5;
            device.scaleLeft = -720;   // the box starts half an inch further right
            device.box(0, 0, 288, 288);
            device.endDoc();
        }
        // 360 + 720 twips = 225 dots at 300 dpi; 360 twips = 75 dots.
        QVERIFY(!dark(image, 224, 80));
        QVERIFY(dark(image, 226, 76));
        QVERIFY(!dark(image, 230, 74));
        // 288 twips are 60 dots, so the box ends at 285 across and 135 down.
        QVERIFY(dark(image, 284, 133));
        QVERIFY(!dark(image, 286, 136));
    }

    // DrawWidth 1 is one dot of 300 dpi on every output.
    void penUnitIsOneDotAt300Dpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("drawWidth");
        QTest::addColumn<int>("dots");
        QTest::newRow("300 dpi, 1") << 300 << 1 << 1;
        QTest::newRow("600 dpi, 1") << 600 << 1 << 2;
        QTest::newRow("600 dpi, 3") << 600 << 3 << 6;
        QTest::newRow("1200 dpi, 1") << 1200 << 1 << 4;
    }
    void penUnitIsOneDotAt300Dpi()
    {
        QFETCH(int, dpi);
        QFETCH(int, drawWidth);
        QFETCH(int, dots);
        QImage image = page(dpi);
        {
            PrinterDevice device(&image, QSizeF(2880, 2880));
            device.drawWidth = drawWidth;
            device.line(500.4, 0, 500.4, 1000);
            device.endDoc();
        }
        // Half an inch down is 720 twips, inside the line's span of 360 to 1360 from the paper
        // edge.
        QCOMPARE(darkRun(image, dpi / 2), dots);
    }

    // Bars are boxes whose solid outline adds the pen; inside solid keeps to the box.
    void boxOutlines_data()
    {
        QTest::addColumn<int>("drawStyle");
        QTest::addColumn<int>("dots");
        // At 1200 dpi the pen is 4 dots wide and centred on the edge, so 2 dots fall outside on
        // each side.
        QTest::newRow("solid adds half a pen each side") << 0 << 24 + 4;
        QTest::newRow("inside solid") << 6 << 24;
        QTest::newRow("transparent outline") << 5 << 24;
    }
    void boxOutlines()
    {
        QFETCH(int, drawStyle);
        QFETCH(int, dots);
        QImage image = page(1200);
        {
            PrinterDevice device(&image, QSizeF(2880, 2880));
            device.fillStyle = 0;
            device.drawStyle = drawStyle;
            device.box(120, 0, 120 + 28.8, 480);   // 24 dots at 1200 dpi
            device.endDoc();
        }
        // Row 500 is 600 twips down; the box covers 360 to 840.
        QCOMPARE(darkRun(image, 1200 / 4 + 200), dots);
    }

    void textAdvancesLineByLine()
    {
        PrinterDevice device(nullptr, QSizeF(12240, 15840));
        device.setRecording(true);
        device.fontSize = 12;
        const double height = device.textHeight();
        QVERIFY(height > 200 && height < 400);   // about 1/6 inch for 12 pt
        device.print(QStringLiteral("one\r\ntwo"));
        QCOMPARE(device.items().size(), size_t(2));
        QCOMPARE(device.items()[1].rect.top(), height);
        QCOMPARE(device.items()[1].rect.left(), 0.0);
        QCOMPARE(device.currentY, 2 * height);
        QVERIFY(device.textWidth(QStringLiteral("abcd\r\nab")) > device.textWidth(QStringLiteral("ab")));

        // A line of a million characters prints as far as the paper's edge, no further.
        device.clearItems();
        device.currentX = 1000;
        device.printInline(QString(1'000'000, u'm'));
        QCOMPARE(device.items().size(), size_t(1));
        QVERIFY(device.items()[0].text.size() < 1000);
        QVERIFY(device.items()[0].rect.right() > 12240 - 360);
    }

    // No blank page after the last break; nothing at all for an aborted document.
    void pdfPagesAndLazyStart()
    {
        TempFolder folder;
        {
            // The writer is declared before the device and so outlives it; the file is complete
            // once the block closes.
            QPdfWriter writer(folder.path(QStringLiteral("two.pdf")));
            PrinterDevice device(&writer);
            QCOMPARE(writer.pageLayout().margins(), QMarginsF());
            device.touchPage();
            device.line(0, 0, 100, 100);
            device.newPage();
            device.touchPage();
            // Ends page two, but nothing touches a third, so none is begun.
            device.newPage();
            device.endDoc();
            QCOMPARE(device.pagesBegun(), 2);
        }
        QCOMPARE(pdfPages(folder.read(QStringLiteral("two.pdf"))), 2);
        {
            QPdfWriter writer(folder.path(QStringLiteral("none.pdf")));
            PrinterDevice device(&writer);
            // Aborted before anything was drawn, so the later line must neither start the document
            // nor create the file.
            device.abortDoc();
            device.line(0, 0, 100, 100);
            QVERIFY(!device.started());
        }
        QVERIFY(!QFile::exists(folder.path(QStringLiteral("none.pdf"))));
    }

    void unwritablePdfIsReported()
    {
        QPdfWriter writer(QStringLiteral("/nonexistent-folder/out.pdf"));
        PrinterDevice device(&writer);
        // The file is opened when the first page starts, so the failure cannot show before this
        // call.
        device.touchPage();
        QVERIFY(device.beginFailed());
    }
};

QTEST_MAIN(PrinterDeviceTest)
#include "tst_printerdevice.moc"
