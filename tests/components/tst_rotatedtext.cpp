/*
 * Paints rotated captions into small in-memory images and judges them by the pixels that differ
 * from the white page. Painting tests build an object with blackText, then mostly send it through
 * render, which fixes the page size and resolution, and reduce the image to a rectangle with
 * inkBounds. The measuring tests skip painting and compare text sizes in twips. Font substitutions
 * are installed once before the tests, because the results depend on how font names resolve.
 */
#include "components/RotatedText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace quillet;

namespace {

// Bounding box of every pixel that is not the background.
QRect inkBounds(const QImage &image, QRgb background)
{
    // A null rectangle is neutral for united(), so the first ink pixel becomes the box and a blank
    // image returns an empty one; emptyCaptionDrawsNothing relies on that. The comparison is
    // exact, so the pale edge pixels of smoothed glyphs count as ink too.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

RotatedTextObject blackText(int angle)
{
    RotatedTextObject object;
    object.fontName = QStringLiteral("Arial");
    object.fontSize = 12;
    object.angle = angle;
    object.foreColor = rgbValue(0, 0, 0);
    return object;
}

// A 96-dpi page of 200 x 200 pixels with the target at (40, 40, 120, 120).
const QRectF kTarget(40, 40, 120, 120);

QImage render(const RotatedTextObject &object, const QString &caption)
{
    QImage image(200, 200, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi (3780 x 0.0254 = 96.0), which makes 12 pt come out as 16
    // pixels. It is set before the painter opens so that fonts resolve against this value and not
    // the screen's.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawRotatedText(painter, object, caption, kTarget);
    // Painting ends here because the return value is formed before the painter's destructor would
    // run, and an image must not be handed over with a painter still active on it.
    painter.end();
    return image;
}

} // namespace

class TestRotatedText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void inkStartsInTheReadingCorner_data();
    void inkStartsInTheReadingCorner();
    void readingDirection_data();
    void readingDirection();
    void backColourOnlyWhenOpaque();
    void emptyCaptionDrawsNothing();
    void fontsResolveAgainstTheDevice();
    void measuresInTwips();
    void oldDialogFontMatchesArial();
};

void TestRotatedText::initTestCase()
{
    installFontSubstitutions();
}

void TestRotatedText::inkStartsInTheReadingCorner_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRect>("corner"); // a box the ink must fit in, hugging one corner
    // A short word at 12 pt is about 50 x 18 pixels.
    QTest::newRow("0: top-left, across") << 0 << QRect(40, 40, 80, 25);
    // The target covers pixels 40 to 159 on both axes, so this box (y 80 to 159) touches its
    // bottom-left corner. The side of 25 leaves room for one line of text, and the side of 80 for
    // the word's length.
    QTest::newRow("90: bottom-left, upwards") << 90 << QRect(40, 80, 25, 80);
    QTest::newRow("180: bottom-right, upside down") << 180 << QRect(80, 135, 80, 25);
    QTest::newRow("270: top-right, downwards") << 270 << QRect(135, 40, 25, 80);
    // Angles outside 0 to 359 wrap by full turns: -90 + 360 = 270 here and 450 - 360 = 90 below,
    // so both rows reuse the boxes of those angles.
    QTest::newRow("-90 is 270") << -90 << QRect(135, 40, 25, 80);
    QTest::newRow("450 is 90") << 450 << QRect(40, 80, 25, 80);
}

void TestRotatedText::inkStartsInTheReadingCorner()
{
    QFETCH(int, angle);
    QFETCH(QRect, corner);
    const QImage image = render(blackText(angle), QStringLiteral("Hello"));
    const QRect ink = inkBounds(image, qRgb(255, 255, 255));
    QVERIFY(!ink.isEmpty());
    QVERIFY2(corner.contains(ink), qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                                                  .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The text is long in its reading direction.
    if (angle % 180 == 0)
        QVERIFY(ink.width() > ink.height());
    else
        QVERIFY(ink.height() > ink.width());
}

void TestRotatedText::readingDirection_data()
{
    QTest::addColumn<int>("angle");
    QTest::newRow("0") << 0;
    QTest::newRow("90") << 90;
    QTest::newRow("180") << 180;
    QTest::newRow("270") << 270;
}

void TestRotatedText::readingDirection()
{
    // "W" followed by blanks and "." puts heavy ink at the start of the line; the start
    // must lie where the reading direction begins.
    QFETCH(int, angle);
    const QImage image = render(blackText(angle), QStringLiteral("WWW       ."));
    const QRect ink = inkBounds(image, qRgb(255, 255, 255));
    auto inkIn = [&image](const QRect &area) {
        int count = 0;
        // bottom() and right() of a QRect are the last pixels inside it, hence <= in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255);
        return count;
    };
    // The centre row or column goes to just one half, so no pixel is counted twice. With ink from
    // x = 40 to 99 the centre is 69: at angle 0 the start takes 40 to 68 and the end 69 to 99.
    const QPoint c = ink.center();
    int start = 0, end = 0;
    switch (angle) {
    case 0: start = inkIn(QRect(ink.left(), ink.top(), c.x() - ink.left(), ink.height()));
            end = inkIn(QRect(c.x(), ink.top(), ink.right() - c.x() + 1, ink.height())); break;
    // Upward text begins at the bottom, where y is larger, so the start is the lower half.
    case 90: start = inkIn(QRect(ink.left(), c.y(), ink.width(), ink.bottom() - c.y() + 1));
             end = inkIn(QRect(ink.left(), ink.top(), ink.width(), c.y() - ink.top())); break;
    case 180: start = inkIn(QRect(c.x(), ink.top(), ink.right() - c.x() + 1, ink.height()));
              end = inkIn(QRect(ink.left(), ink.top(), c.x() - ink.left(), ink.height())); break;
    case 270: start = inkIn(QRect(ink.left(), ink.top(), ink.width(), c.y() - ink.top()));
              end = inkIn(QRect(ink.left(), c.y(), ink.width(), ink.bottom() - c.y() + 1)); break;
    }
    QVERIFY2(start > 4 * end, qPrintable(QStringLiteral("start %1 end %2").arg(start).arg(end)));
}

void TestRotatedText::backColourOnlyWhenOpaque()
{
    RotatedTextObject object = blackText(90);
    object.backColor = rgbValue(255, 0, 0);
    object.backStyle = 0;
    // This pixel is inside the target but far from the "x", which sits at the bottom left at 90
    // degrees, so it shows the background alone.
    QCOMPARE(render(object, QStringLiteral("x")).pixel(150, 50), qRgb(255, 255, 255));
    object.backStyle = 1;
    const QImage opaque = render(object, QStringLiteral("x"));
    QCOMPARE(opaque.pixel(150, 50), qRgb(255, 0, 0));
    // The last pixel inside is 40 + 120 - 1 = 159; column 160, checked below, is already outside.
    QCOMPARE(opaque.pixel(159, 159), qRgb(255, 0, 0));
    QCOMPARE(opaque.pixel(39, 39), qRgb(255, 255, 255)); // never outside the rectangle
    QCOMPARE(opaque.pixel(160, 100), qRgb(255, 255, 255));
}

void TestRotatedText::emptyCaptionDrawsNothing()
{
    RotatedTextObject object = blackText(0);
    // An opaque red background is set so that the test also fails if the fill is painted without a
    // caption.
    object.backStyle = 1;
    object.backColor = rgbValue(255, 0, 0);
    QVERIFY(inkBounds(render(object, QString()), qRgb(255, 255, 255)).isEmpty());
}

void TestRotatedText::fontsResolveAgainstTheDevice()
{
    // The same object on a 300-dpi page is about three times as large as on a 96-dpi one.
    const RotatedTextObject object = blackText(0);
    QImage page(1000, 400, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(300 / 0.0254));
    page.setDotsPerMeterY(qRound(300 / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    drawRotatedText(painter, object, QStringLiteral("Hello"), QRectF(0, 0, 1000, 400));
    painter.end();
    // Kept as double so the ratio has its fraction. The ideal is 300 / 96 = 3.125, and the limits
    // leave room for glyphs rounded to whole pixels.
    const double large = inkBounds(page, qRgb(255, 255, 255)).width();
    const double small = inkBounds(render(object, QStringLiteral("Hello")), qRgb(255, 255, 255)).width();
    QVERIFY2(large / small > 2.6 && large / small < 3.6, qPrintable(QString::number(large / small)));
}

void TestRotatedText::measuresInTwips()
{
    const QFont font = objectFont(QStringLiteral("Arial"), 12, false, false, false);
    const QSizeF one = measureTextTwips(QStringLiteral("Hello"), font);
    // 12 pt is 240 twips; a line is a little taller than the em.
    QVERIFY2(one.height() > 240 && one.height() < 340, qPrintable(QString::number(one.height())));
    // At 20 twips to the point this is a width of 20 to 40 pt.
    QVERIFY(one.width() > 400 && one.width() < 800);
    const QSizeF two = measureTextTwips(QStringLiteral("Hello\r\nHello, world"), font);
    QVERIFY(two.width() > one.width() * 1.8);
    // The upper limit shows that "\r\n" counts as one line break; two breaks would give three
    // lines, about three times the height.
    QVERIFY(two.height() > one.height() * 1.8 && two.height() < one.height() * 2.3);
    QFont bold = font;
    bold.setBold(true);
    QVERIFY(measureTextTwips(QStringLiteral("Hello"), bold).width() > one.width());
    QCOMPARE(measureTextTwips(QString(), font).width(), 0.0);
}

void TestRotatedText::oldDialogFontMatchesArial()
{
    const QFont arial = objectFont(QStringLiteral("Arial"), 10, false, false, false);
    const QFont sans = objectFont(QStringLiteral("MS Sans Serif"), 10, false, false, false);
    // QFontInfo reports the family really matched, while QFont::family() would return the
    // requested name and differ even when the substitution works.
    QCOMPARE(QFontInfo(sans).family(), QFontInfo(arial).family());
    QCOMPARE(measureTextTwips(QStringLiteral("Grid 1 2 3"), sans),
             measureTextTwips(QStringLiteral("Grid 1 2 3"), arial));
}

QTEST_MAIN(TestRotatedText)
#include "tst_rotatedtext.moc"
