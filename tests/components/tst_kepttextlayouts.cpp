#include "components/KeptTextLayouts.h"
#include "components/RotatedText.h"

#include <QImage>
#include <QtTest>

using namespace quillet;

namespace {

// One text drawn at a zoom into a white picture, by the painter or from the kept lines.
QImage drawn(bool kept, const QString &text, const QFont &font, int flags, const QRectF &box, double zoom,
             bool clipFirst)
{
    QImage image(500, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(zoom, zoom);
    if (clipFirst)
        painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (kept)
        drawKeptText(painter, box, flags, text);
    else
        painter.drawText(box, flags, text);
    return image;
}

} // namespace

class KeptTextLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { forgetKeptTextLayouts(); }

    // The kept lines must draw exactly what the painter draws, at every zoom, for each
    // way the card draws its labels: self-sizing (no clip), wrapped at the box, and lines
    // kept as they are; drawn once to lay them out and again from what was kept.
    void drawsWhatThePainterDraws_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("clipFirst");
        const QFont plain = objectFont(QStringLiteral("Arial"), 10, false, false, false);
        const QFont styled = objectFont(QStringLiteral("Arial"), 13.5, true, true, true);
        const int top = Qt::AlignTop;
        auto row = [](const char *name, const char *text, int flags, const QFont &font, QRectF box, double zoom,
                      bool clipFirst) {
            QTest::newRow(name) << QString::fromUtf8(text) << flags << font << box << zoom << clipFirst;
        };
        row("one line", "Text 1234", Qt::AlignLeft | top, plain, QRectF(10, 10, 120, 30), 1, true);
        row("self-sizing, two lines", "Two\nlines 77", Qt::AlignLeft | top | Qt::TextDontClip, plain,
            QRectF(10.5, 7.25, 40, 20), 1, false);
        row("wrapped, centred, zoom 2", "A caption that wraps at the width of its box",
            Qt::AlignHCenter | top | Qt::TextWordWrap, plain, QRectF(12, 9, 90, 80), 2, true);
        row("right, styled, zoom 0.25", "Right\nside", Qt::AlignRight | top, styled, QRectF(20, 30, 300, 200), 0.25,
            true);
        row("taller than the box, zoom 3", "one\ntwo\nthree\nfour", Qt::AlignLeft | top, styled,
            QRectF(5, 5, 60, 30), 3, false);
        row("a word wider than the box", "Unbreakableword and more", Qt::AlignLeft | top | Qt::TextWordWrap, plain,
            QRectF(3, 3, 30, 60), 1.5, true);
        row("tabs and returns", "a\tb\rc\nd", Qt::AlignHCenter | top, plain, QRectF(0, 0, 80, 60), 8, false);
        row("left to right with a right-to-left word", "Name \u05E9\u05DC\u05D5\u05DD 12", Qt::AlignRight | top,
            plain, QRectF(4, 4, 200, 40), 1, true);
    }
    void drawsWhatThePainterDraws()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QFont, font);
        QFETCH(QRectF, box);
        QFETCH(double, zoom);
        QFETCH(bool, clipFirst);
        const QImage expected = drawn(false, text, font, flags, box, zoom, clipFirst);
        QVERIFY(expected != drawn(false, QString(), font, flags, box, zoom, clipFirst));
        QCOMPARE(drawn(true, text, font, flags, box, zoom, clipFirst), expected);
        QCOMPARE(keptTextLayoutCount(), 1);
        QCOMPARE(drawn(true, text, font, flags, box, zoom, clipFirst), expected);
        QCOMPARE(keptTextLayoutCount(), 1);
    }

    // A text read right to left is left to the painter, which lays it out its own way.
    void rightToLeftTextIsDrawnByThePainter()
    {
        const QFont font = objectFont(QStringLiteral("Arial"), 10, false, false, false);
        const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 12");
        const QRectF box(4, 4, 200, 40);
        const int flags = Qt::AlignRight | Qt::AlignTop;
        QCOMPARE(drawn(true, hebrew, font, flags, box, 1, true), drawn(false, hebrew, font, flags, box, 1, true));
        QCOMPARE(keptTextLayoutCount(), 0);
    }

    // One layout serves every zoom; another text, font or wrapping width is another layout.
    void oneLayoutForEveryZoom()
    {
        const QFont font = objectFont(QStringLiteral("Arial"), 10, false, false, false);
        const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        for (double zoom : {0.25, 1.0, 4.0})
            drawn(true, QStringLiteral("same words"), font, wrap, QRectF(0, 0, 50, 40), zoom, true);
        QCOMPARE(keptTextLayoutCount(), 1);
        drawn(true, QStringLiteral("same words"), font, wrap, QRectF(0, 0, 51, 40), 1, true);
        QFont bold = font;
        bold.setBold(true);
        drawn(true, QStringLiteral("same words"), bold, wrap, QRectF(0, 0, 50, 40), 1, true);
        drawn(true, QStringLiteral("other words"), font, wrap, QRectF(0, 0, 50, 40), 1, true);
        QCOMPARE(keptTextLayoutCount(), 4);
    }
};

QTEST_MAIN(KeptTextLayoutsTest)
#include "tst_kepttextlayouts.moc"
