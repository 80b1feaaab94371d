#include "editor/ui/SelectionOverlay.h"

#include <QImage>
#include <QtTest>

#include <map>

using namespace quillet;

namespace {

// A white card with marks over boxes of 30 x 20 pixels, 50 pixels apart.
struct Card {
    QWidget card;
    std::map<int, QRect> boxes;
    SelectionOverlay *overlay = nullptr;

    explicit Card(int count)
    {
        card.resize(600, 600);
        card.setAutoFillBackground(true);
        QPalette palette = card.palette();
        palette.setColor(QPalette::Window, Qt::white);
        card.setPalette(palette);
        QList<ObjectRef> refs;
        for (int i = 0; i < count; ++i) {
            boxes[i + 1] = QRect(20 + (i % 11) * 50, 20 + (i / 11) * 50, 30, 20);
            refs.append(ObjectRef{IndexSpace::Label, i + 1});
        }
        overlay = new SelectionOverlay(&card, [this](const ObjectRef &ref) -> std::optional<QRect> {
            const auto found = boxes.find(ref.index);
            return found == boxes.end() ? std::nullopt : std::optional<QRect>(found->second);
        });
        overlay->mark(refs);
    }
};

} // namespace

class TestSelectionOverlay : public QObject {
    Q_OBJECT
private slots:
    // A few marks are drawn by the painter, many are set pixel by pixel: a mark looks the
    // same either way, an outline two pixels outside its box with a square at each corner,
    // white inside, and the card shows through the rest.
    void manyMarksLookAsAFewDo()
    {
        Card few(1);
        Card many(100);
        const QImage fewShot = few.card.grab().toImage();
        const QImage manyShot = many.card.grab().toImage();
        const QRect box = few.boxes.at(1);
        const QRect around = box.adjusted(-8, -8, 8, 8);
        QCOMPARE(manyShot.copy(around), fewShot.copy(around));

        const QColor mark(0, 90, 200);
        struct Probe {
            QPoint at;
            QColor colour;
        };
        const QPoint corner = box.topLeft() - QPoint(2, 2);
        const QList<Probe> probes{
            {QPoint(box.left() - 2, box.center().y()), mark},
            {QPoint(box.right() + 2, box.center().y()), mark},
            {QPoint(box.center().x(), box.top() - 2), mark},
            {QPoint(box.center().x(), box.bottom() + 2), mark},
            {corner, Qt::white},
            {corner + QPoint(-1, 1), Qt::white},
            {corner + QPoint(-2, 0), mark},
            {corner + QPoint(2, 2), mark},
            {corner + QPoint(-3, -3), Qt::white},
            {box.center(), Qt::white},
            {QPoint(box.left() - 1, box.center().y()), Qt::white},
        };
        for (const Card *card : {&few, &many}) {
            const QImage shot = card == &few ? fewShot : manyShot;
            for (const Probe &probe : probes)
                QVERIFY2(shot.pixelColor(probe.at) == probe.colour,
                         qPrintable(QStringLiteral("%1 marks at %2,%3: %4")
                                        .arg(card->boxes.size())
                                        .arg(probe.at.x())
                                        .arg(probe.at.y())
                                        .arg(shot.pixelColor(probe.at).name())));
        }
        // Every one of the many is drawn, the last as the first.
        const QRect last = many.boxes.at(100);
        QCOMPARE(manyShot.pixelColor(last.left() - 2, last.center().y()), mark);
    }
};

QTEST_MAIN(TestSelectionOverlay)
#include "tst_selectionoverlay.moc"
