#include "editor/ui/ObjectPainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace quillet;

namespace {

struct Counts {
    int black = 0;
    int reddish = 0;
    int grey = 0;
};

// Paints one bar-code object at (150, 150) twips, 15 twips a pixel, and counts colours.
Counts paint(const QString &tag, const QString &caption, double width = 1500, double height = 1500)
{
    TextObject object;
    object.tag = tag;
    object.caption = caption;
    object.left = 150;
    object.top = 150;
    object.width = width;
    object.height = height;
    object.backStyle = 1;
    object.backColor = rgbValue(255, 255, 0);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintTextObject(painter, object, SurfaceScale{});
    }
    Counts counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 40 && c.green() < 40 && c.blue() < 40)
                ++counts.black;
            else if (c.red() > 200 && c.green() > 200 && c.green() < 240 && c.blue() > 200)
                ++counts.reddish;
            else if (std::abs(c.red() - c.green()) < 8 && c.red() > 60 && c.red() < 140)
                ++counts.grey;
        }
    }
    return counts;
}

} // namespace

class BarcodePainterTest : public QObject {
    Q_OBJECT
private slots:
    // The card shows the real symbol: about half of a QR Code's area is dark modules.
    void symbolAtTrueSize()
    {
        const Counts qr = paint(QStringLiteral("barcode:qr;ecc=M"), QStringLiteral("https://example.com"));
        // 1500 twips = 100 pixels square; 25 modules of 57.6 twips fill 96 of them.
        QVERIFY2(qr.black > 3000 && qr.black < 7000, qPrintable(QString::number(qr.black)));
        QCOMPARE(qr.reddish, 0);
    }

    void refusedDataShowsItsMessage()
    {
        const Counts bad = paint(QStringLiteral("barcode:ean13"), QStringLiteral("12345"), 2400, 900);
        QVERIFY(bad.reddish > 1000);
    }

    // Merged data is not known on the card: a dashed box with the field, no symbol.
    void mergedDataShowsItsField()
    {
        const Counts merged = paint(QStringLiteral("barcode:qr"), QStringLiteral("*Import*[6]"));
        QVERIFY(merged.grey > 20);
        QVERIFY(merged.black < 100);
    }

    // A serial number shows the symbol of its first value.
    void serialNumberShowsItsFirstSymbol()
    {
        const Counts serial = paint(QStringLiteral("barcode:code128"), QStringLiteral("*Numbering* 1000"), 2400, 900);
        QVERIFY(serial.black > 500);
    }
};

QTEST_MAIN(BarcodePainterTest)
#include "tst_barcodepainter.moc"
