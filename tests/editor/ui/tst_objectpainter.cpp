#include "editor/ui/ObjectPainter.h"

#include <QImage>
#include <QtTest>

using namespace quillet;

namespace {

// The starts of the dark runs along a row or a column.
QList<int> darkRuns(const QImage &image, bool vertical, int at, int from, int to)
{
    QList<int> starts;
    bool dark = false;
    for (int i = from; i <= to; ++i) {
        const bool now = qGray(vertical ? image.pixel(at, i) : image.pixel(i, at)) < 128;
        if (now && !dark)
            starts.append(i);
        dark = now;
    }
    return starts;
}

QImage paintedShape(const DrawnShape &shape)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDrawnShape(painter, shape, SurfaceScale{});
    return image;
}

} // namespace

// The card shows hatches and broken lines at the sizes the page prints them.
class ObjectPainterTest : public QObject {
    Q_OBJECT
private slots:
    // At 15 twips a pixel a hatch line stands every 120 twips: every 8 pixels.
    void hatchesStandAtThePrintedPitch_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("vertical");   // the direction that crosses the lines
        QTest::newRow("horizontal") << 2 << true;
        QTest::newRow("vertical") << 3 << false;
        QTest::newRow("downward diagonal") << 5 << false;
        QTest::newRow("cross") << 6 << true;
    }
    void hatchesStandAtThePrintedPitch()
    {
        QFETCH(int, fill);
        QFETCH(bool, vertical);
        DrawnShape shape;
        shape.shape = 0;
        shape.fillStyle = fill;
        shape.fillColor = 0;
        shape.borderStyle = 0;
        shape.width = shape.height = 4800;   // 320 pixels
        const QImage image = paintedShape(shape);
        // Scanned between two lines of the other direction (a cross has both).
        const QList<int> runs = darkRuns(image, vertical, 164, 20, 300);
        QVERIFY2(runs.size() >= 34 && runs.size() <= 36, qPrintable(QString::number(runs.size())));
        for (qsizetype i = 1; i < runs.size(); ++i)
            QCOMPARE(runs[i] - runs[i - 1], 8);
    }

    // A dashed border 6 pixels wide still shows its gaps.
    void thickDashedBorderKeepsGaps()
    {
        DrawnShape shape;
        shape.shape = 0;
        shape.borderStyle = 2;
        shape.borderWidth = 6;
        shape.left = shape.top = 300;
        shape.width = shape.height = 4800;
        const QImage image = paintedShape(shape);
        QVERIFY(darkRuns(image, false, 20, 40, 320).size() >= 5);
    }
};

QTEST_MAIN(ObjectPainterTest)
#include "tst_objectpainter.moc"
