#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/DesignHistory.h"
#include "editor/ZoomSteps.h"
#include "ui/Twips.h"

#include "../../support/EditorWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

const ObjectRef kText{IndexSpace::Label, 1};

// A business card with one opaque text at (300, 700), 1200 x 300 twips.
struct Editor : EditorWindow {
    TempFolder folder;

    Editor() { QVERIFY(editor->openDesignFile(writeTextDesign(folder, {{"Hello", 300}}))); }

    QPointF corner() const
    {
        const TextObject &label = *appState().design.text(kText.index);
        return {label.left, label.top};
    }
    QSizeF size() const
    {
        const TextObject &label = *appState().design.text(kText.index);
        return {label.width, label.height};
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(&frame, key, modifiers);
    }
    void drag(QPoint from, QPoint to, QWidget *on = nullptr)
    {
        on = on ? on : surface;
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        QTest::mouseMove(on, from + (to - from) / 2);
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, Qt::LeftButton, {}, to);
    }
    // One Ctrl+wheel turn of the given eighths of a degree at a picture pixel.
    void ctrlWheel(QPoint at, int eighths)
    {
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    }
    // Where a picture pixel lies in the window around the picture.
    QPoint inWindow(QPointF picturePixel) const { return surface->mapToParent(picturePixel.toPoint()); }
    QString zoomShown() const { return editor->zoomLabel()->text(); }
};

} // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void stepsRunFromAQuarterToEightTimes()
    {
        const QList<double> steps{0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1, 1.25, 1.5, 2, 3, 4, 6, 8};
        double zoom = kMinZoom;
        for (int i = 1; i < steps.size(); ++i)
            QCOMPARE(zoom = zoomStepAbove(zoom), steps[i]);
        QCOMPARE(zoomStepAbove(8), 8.0);
        for (int i = steps.size() - 2; i >= 0; --i)
            QCOMPARE(zoom = zoomStepBelow(zoom), steps[i]);
        QCOMPARE(zoomStepBelow(0.25), 0.25);
        // A fitted zoom between steps goes to its neighbours.
        QCOMPARE(zoomStepAbove(1.8), 2.0);
        QCOMPARE(zoomStepBelow(1.8), 1.5);
        QCOMPARE(zoomToFit(5040, 2880, 10080, 10080), 2.0);
        QCOMPARE(zoomToFit(100, 100, 100000, 100000), 8.0);
        QCOMPARE(zoomToFit(100000, 100, 100, 100), 0.25);
        QCOMPARE(zoomToFit(0, 2880, 10080, 10080), 1.0);
    }

    // The shortcuts step the zoom, the mapping of twips to pixels follows it, and
    // Ctrl+0 is true size again: the screen's own twips a pixel.
    void shortcutsStepTheZoomAndTheMapping()
    {
        Editor e;
        const double tpp = screenTwipsPerPixelX();
        QCOMPARE(e.zoomShown(), QStringLiteral("Zoom 100 %"));
        e.key(Qt::Key_Equal);
        QCOMPARE(e.surface->zoom(), 1.25);
        e.key(Qt::Key_Plus);
        e.key(Qt::Key_Plus);
        QCOMPARE(e.surface->zoom(), 2.0);
        QCOMPARE(e.zoomShown(), QStringLiteral("Zoom 200 %"));
        QCOMPARE(e.surface->scale().twipsPerPixelX, tpp / 2);
        QCOMPARE(e.surface->cardToPixels(QPointF(1440, 720)), QPointF(2880 / tpp, 1440 / tpp));
        e.key(Qt::Key_Minus);
        QCOMPARE(e.surface->zoom(), 1.5);
        for (int i = 0; i < 12; ++i)
            e.key(Qt::Key_Minus);
        QCOMPARE(e.surface->zoom(), 0.25);
        QCOMPARE(e.zoomShown(), QStringLiteral("Zoom 25 %"));
        e.key(Qt::Key_0);
        QCOMPARE(e.surface->zoom(), 1.0);
        QCOMPARE(e.surface->scale().twipsPerPixelX, tpp);
        QCOMPARE(e.surface->scale().twipsPerPixelY, screenTwipsPerPixelY());
    }

    // A zoom is a view setting: the design is not marked changed and no undo step is added.
    void zoomIsNoDesignChange()
    {
        Editor e;
        appState().modified = 0;
        const bool couldUndo = e.editor->history().canUndo();
        e.key(Qt::Key_Equal);
        e.editor->action(QStringLiteral("mnuZoomToFit"))->trigger();
        e.ctrlWheel(QPoint(20, 20), -120);
        e.key(Qt::Key_0);
        QCOMPARE(appState().modified, 0);
        QCOMPARE(e.editor->history().canUndo(), couldUndo);
        QCOMPARE(e.corner(), QPointF(300, 700));
    }

    // A drag of N pixels moves N pixels' worth of twips at the zoom (7.5 a pixel at 200 %
    // on a 96 dpi screen), the handles come back around the zoomed box at their own size.
    void dragMovesByThePixelsOfTheZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("300 %") << 3.0;
        QTest::newRow("100 %") << 1.0;
    }
    void dragMovesByThePixelsOfTheZoom()
    {
        QFETCH(double, zoom);
        Editor e;
        e.surface->setZoom(zoom);
        const double twipsPerPixel = screenTwipsPerPixelX() / zoom;
        const QPoint from = e.centreOf(kText);
        const QPoint by(40, 20);
        e.drag(from, from + by);
        const QPointF moved = e.corner() - QPointF(300, 700);
        QVERIFY2(qAbs(moved.x() - by.x() * twipsPerPixel) <= 1, qPrintable(QString::number(moved.x())));
        QVERIFY2(qAbs(moved.y() - by.y() * twipsPerPixel) <= 1, qPrintable(QString::number(moved.y())));
        QVERIFY(e.selection.handlesVisible());
        const QRect box = e.surface->scale().toPixels(*e.surface->objectRect(kText)).toAlignedRect();
        const QRect bottomRight = e.selection.handle(3)->geometry();
        QVERIFY2(qAbs(bottomRight.left() - box.right()) <= 1 && qAbs(bottomRight.top() - box.bottom()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4").arg(bottomRight.left()).arg(bottomRight.top())
                                .arg(box.right()).arg(box.bottom())));
        QCOMPARE(bottomRight.width(), twipsToPixelsX(96));
    }

    // The outline of a resize counts pixels of the zoom: the moved edge goes to the
    // pointer's twips at 200 % (7.5 twips a pixel on a 96 dpi screen).
    void resizeCountsThePixelsOfTheZoom()
    {
        Editor e;
        e.editor->action(QStringLiteral("mnuRectangle"))->trigger();
        const std::optional<ObjectRef> box = e.selection.selectedObject();
        QVERIFY(box);
        e.surface->setZoom(2);
        QVERIFY(e.selection.handlesVisible());
        const QRectF before = *e.surface->objectRect(*box);
        MarkBox *right = e.selection.handle(2);
        const QPoint centre = right->rect().center();
        const double pointer = e.surface->pixelsToCard(right->mapTo(e.surface, centre + QPoint(30, 0))).x();
        QTest::mousePress(right, Qt::LeftButton, {}, centre);
        QTest::mouseMove(right, centre + QPoint(30, 0));
        QTest::mouseRelease(right, Qt::LeftButton, {}, centre + QPoint(30, 0));
        const QRectF after = *e.surface->objectRect(*box);
        QVERIFY2(qAbs(after.right() - pointer) <= screenTwipsPerPixelX() / 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(after.right()).arg(pointer)));
        QVERIFY(after.width() > before.width() + 29 * screenTwipsPerPixelX() / 2);
        QCOMPARE(after.left(), before.left());
    }

    // Snapping and nudges keep to the design's twips at a zoom, and the handles follow.
    void snapAndNudgeAtAZoom()
    {
        Editor e;
        appState().gridSize = 360;
        e.surface->setZoom(3);
        const QPoint from = e.centreOf(kText);
        e.drag(from, from + QPoint(25, 17));
        QVERIFY(e.corner() != QPointF(300, 700));
        QTest::mouseClick(e.editor->findChild<QPushButton *>(QStringLiteral("Snapbutton4")), Qt::LeftButton);
        const QPointF snapped = e.corner();
        QCOMPARE(std::fmod(snapped.x(), 360.0), 0.0);
        QCOMPARE(std::fmod(snapped.y(), 360.0), 0.0);
        e.focus(e.editor->utility());
        QTest::keyClick(e.editor->utility(), Qt::Key_Right);
        QCOMPARE(e.corner(), snapped + QPointF(12, 0));
        QTest::keyClick(e.editor->utility(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(e.corner().y(), snapped.y() + 360);
        const QPointF topLeft = e.surface->cardToPixels(e.corner());
        const QRect topLeftHandle = e.selection.handle(7)->geometry();
        QVERIFY(qAbs(topLeftHandle.right() + 1 - topLeft.x()) <= 1);
        QVERIFY(qAbs(topLeftHandle.bottom() + 1 - topLeft.y()) <= 1);
    }

    // The card, its objects and the grid are drawn at the zoom: the opaque text fills its
    // zoomed box, a grid line lies at its twips over the pixels of the zoom.
    void cardAndGridAreDrawnAtTheZoom()
    {
        Editor e;
        appState().gridSize = 360;
        TextObject &label = *appState().design.text(kText.index);
        label.backColor = rgbValue(255, 0, 0);
        label.caption.clear();
        e.surface->setZoom(2);
        const QImage shot = e.surface->grab().toImage();
        auto at = [&](double x, double y) {
            return QColor(shot.pixel(e.surface->cardToPixels(QPointF(x, y)).toPoint()));
        };
        QCOMPARE(at(1400, 900), QColor(255, 0, 0));  // inside the text's box (300..1500, 700..1000)
        QCOMPARE(at(1560, 900), QColor(Qt::white));  // just right of it, off the grid lines
        const QImage grid = e.surface->background().toImage();
        const int y = qRound(1200 * 2 / screenTwipsPerPixelY());
        QCOMPARE(QColor(grid.pixel(qRound(360 * 2 / screenTwipsPerPixelX()), y)), QColor(0, 128, 0));
        QCOMPARE(QColor(grid.pixel(qRound(540 * 2 / screenTwipsPerPixelX()), y)), QColor(Qt::white));
    }

    // Ctrl+wheel zooms around the pointer: once the card is larger than the view, the
    // card point under it stays in place in the window, up and down; the plain wheel
    // still scrolls.
    void ctrlWheelZoomsAroundThePointer_data()
    {
        QTest::addColumn<QPointF>("cardPoint");
        QTest::newRow("near the corner") << QPointF(600, 500);
        QTest::newRow("further in") << QPointF(1500, 1200);
        QTest::newRow("further still") << QPointF(1900, 2100);
    }
    void ctrlWheelZoomsAroundThePointer()
    {
        QFETCH(QPointF, cardPoint);
        Editor e;
        e.surface->setZoom(4);
        QVERIFY(!e.surface->horizontalScrollBar()->isHidden() && !e.surface->verticalScrollBar()->isHidden());
        const QPoint before = e.inWindow(e.surface->cardToPixels(cardPoint));
        QVERIFY(before.x() < twipsToPixelsX(e.surface->viewWidthTwips()));
        QVERIFY(before.y() < twipsToPixelsY(e.surface->viewHeightTwips()));
        for (double expected : {6.0, 8.0}) {
            e.ctrlWheel(e.surface->mapFromParent(before), 120);
            QCOMPARE(e.surface->zoom(), expected);
            const QPoint now = e.inWindow(e.surface->cardToPixels(cardPoint));
            QVERIFY2((now - before).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2 moved to %3,%4 at %5")
                                    .arg(before.x()).arg(before.y()).arg(now.x()).arg(now.y()).arg(expected)));
        }
        // Half notches add up to a step.
        e.ctrlWheel(e.surface->mapFromParent(before), -60);
        QCOMPARE(e.surface->zoom(), 8.0);
        e.ctrlWheel(e.surface->mapFromParent(before), -60);
        QCOMPARE(e.surface->zoom(), 6.0);
        const QPoint now = e.inWindow(e.surface->cardToPixels(cardPoint));
        QVERIFY((now - before).manhattanLength() <= 2);
        // Zoomed in, the plain wheel scrolls the card.
        QVERIFY(!e.surface->verticalScrollBar()->isHidden());
        const int value = e.surface->verticalScrollBar()->value();
        QWheelEvent wheel(QPointF(20, 20), e.surface->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(e.surface, &wheel);
        QVERIFY(e.surface->verticalScrollBar()->value() != value || value == e.surface->verticalScrollBar()->maximum());
    }

    // Zoom to Fit shows the whole card in the view, as large as it goes: no scroll bar,
    // and one of the card's sides reaches across the view.
    void zoomToFitShowsTheWholeCard_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("address label") << 3780.0 << 1440.0;
        QTest::newRow("letter page") << 12240.0 << 15840.0;
        QTest::newRow("tall strip") << 1440.0 << 12000.0;
    }
    void zoomToFitShowsTheWholeCard()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        Editor e;
        appState().sheetFormat.labelWidth = float(width);
        appState().sheetFormat.labelHeight = float(height);
        e.editor->applyCardSize();
        e.editor->action(QStringLiteral("mnuZoomToFit"))->trigger();
        const double zoom = e.surface->zoom();
        const double viewW = e.surface->viewWidthTwips(), viewH = e.surface->viewHeightTwips();
        QVERIFY(width * zoom <= viewW + 1 && height * zoom <= viewH + 1);
        QVERIFY(qAbs(width * zoom - viewW) < 1 || qAbs(height * zoom - viewH) < 1);
        QVERIFY(e.surface->horizontalScrollBar()->isHidden());
        QVERIFY(e.surface->verticalScrollBar()->isHidden());
        QCOMPARE(e.zoomShown(), QStringLiteral("Zoom %1 %").arg(std::lround(zoom * 100)));
        // The card's far corner is inside the picture.
        const QPointF farCorner = e.surface->cardToPixels(QPointF(width, height));
        QVERIFY(farCorner.x() <= e.surface->width() && farCorner.y() <= e.surface->height());
    }

    // Zoomed in past the view, the bars reach the card's far corner at the zoom.
    void scrollBarsReachTheZoomedCard()
    {
        Editor e;
        e.surface->setZoom(8);
        QScrollBar *across = e.surface->horizontalScrollBar();
        QScrollBar *down = e.surface->verticalScrollBar();
        QVERIFY(!across->isHidden() && !down->isHidden());
        QCOMPARE(across->maximum(), int(std::lround(5040 * 8 - e.surface->viewWidthTwips())));
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        const QPoint farCorner = e.inWindow(e.surface->cardToPixels(QPointF(5040, 2880)));
        QVERIFY(qAbs(farCorner.x() - twipsToPixelsX(e.surface->viewWidthTwips())) <= 1);
        // The grid is kept for what the window shows, not for the whole enlarged picture.
        QVERIFY(e.surface->background().width() <= e.editor->width());
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
