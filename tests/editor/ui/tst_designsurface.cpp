#include "app/AppState.h"
#include "components/DecodedImages.h"
#include "editor/ui/DesignSurface.h"
#include "model/DesignFile.h"
#include "support/EditorWindow.h"
#include "support/TempFolder.h"
#include "ui/Twips.h"

#include <QImage>
#include <QWheelEvent>
#include <QtTest>

using namespace quillet;

namespace {

// QUILLET_FIXTURES has to expand to a string literal, because it is joined to the path by literal
// concatenation inside QStringLiteral.
const QString kShowcase = QStringLiteral(QUILLET_FIXTURES "/designs/showcase.frm");

// A Form Editor stand-in: the surface and its scroll bars live in this window.
struct Editor {
    QWidget window;
    AppState state;
    // Owned by window as its Qt parent, which deletes it, so this stays a plain pointer.
    DesignSurface *surface = nullptr;

    // The default window of 12600 by 6480 twips leaves a picture of 9000 by 5040, the view that
    // the expected scroll ranges are worked out from. The window is not shown here; a test that
    // asks isVisible() has to show it first.
    Editor(double windowWidth = 12600, double windowHeight = 6480)
    {
        window.resize(twipsToPixelsX(windowWidth), twipsToPixelsY(windowHeight));
        surface = new DesignSurface(state, &window);
        // The view is sized before the card, because the card is measured against it to decide on
        // the scroll bars.
        surface->layoutForWindow(windowWidth, windowHeight);
        setCard(5040, 2880);
    }

    // The sheet format holds floats, which represent the whole twips used here exactly.
    // applyCardSize() has to follow the two writes, since the surface is not told of them.
    void setCard(double width, double height)
    {
        state.sheetFormat.labelWidth = float(width);
        state.sheetFormat.labelHeight = float(height);
        surface->applyCardSize();
    }

    // Adds a label object in four steps: take an index, raise the count to it, create the record,
    // and put it in the stacking order. Indexes start at 1, so the newest index is also the count.
    // The surface is not refreshed; that is left to the test.
    int addText(double left, double top, double width, double height)
    {
        // Dereferencing assumes that a free index is left, which holds for the handful of objects
        // a test adds.
        const int index = *state.design.allocate(IndexSpace::Label);
        state.design.setObjectCount(index);
        state.design.createText(index);
        TextObject *text = state.design.text(index);
        text->tag = QStringLiteral("text");
        text->left = left;
        text->top = top;
        text->width = width;
        text->height = height;
        state.design.bringToFront({IndexSpace::Label, index});
        return index;
    }

    // Rotated texts have an index space and a count of their own, so their numbering does not go
    // on from the labels'. An index alone therefore does not name an object; an ObjectRef pairs it
    // with its space.
    int addRotated(double left, double top, double width, double height)
    {
        const int index = *state.design.allocate(IndexSpace::Rotated);
        state.design.setRotatedCount(index);
        state.design.createRotated(index);
        RotatedTextObject *object = state.design.rotated(index);
        object->left = left;
        object->top = top;
        object->width = width;
        object->height = height;
        state.design.bringToFront({IndexSpace::Rotated, index});
        return index;
    }

    // grab() renders the surface together with its children and works without the window being
    // shown.
    QImage shot() const { return surface->grab().toImage(); }
    // Rounds to the nearest pixel: 1000 twips are 66.7 pixels and give 67. The result is in the
    // surface's own coordinates, which scrolling leaves alone because the whole widget is moved;
    // mapping it to the window adds the scroll offset.
    QPoint pixel(double xTwips, double yTwips) const
    {
        return surface->cardToPixels(QPointF(xTwips, yTwips)).toPoint();
    }
};

// A QColor made from a QRgb is opaque whatever alpha the pixel has, so it compares equal to a
// plain QColor(r, g, b).
QColor colourAt(const QImage &image, QPoint p)
{
    return QColor(image.pixel(p));
}

// Turns the wheel over a point of a window as the window system would: the event goes to
// the widget under the pointer and on to its parents while they ignore it.
void turnWheel(QWidget *window, QPoint at, QPoint eighths, Qt::KeyboardModifiers modifiers)
{
    // childAt() gives the deepest child under the point, and null where there is only the window
    // itself, hence the fallback.
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, at);
    // The pixel delta is left empty, so the angle in eighths of a degree is all there is to scroll
    // by.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), eighths, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // sendEvent() returns once the event has been handled, so the bars can be read right after the
    // call.
    QApplication::sendEvent(target, &wheel);
}

// The loose limits let blended ink count as green: (0, 128, 0) passes, while white fails on its
// red of 255 and pure red on its green of 0.
bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

class TestDesignSurface : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsTheWindow();
    void scrollBarsFollowTheCard_data();
    void scrollBarsFollowTheCard();
    void scrollingSlidesThePicture();
    void scrolledToTheEndTheCardMeetsTheView();
    void applyCardSizeResetsScrolling();
    void wheelScrollsTheCard_data();
    void wheelScrollsTheCard();
    void gridIsPaintedOnceIntoTheBackground();
    void gridLinesSitAtTheirTwips();
    void objectAtFollowsStackingOrder();
    void autoSizedLabelIsHitWhereItIsDrawn();
    void imageReloadsWhenPictureChanges();
    void manyObjectsShareOneImageDecodedForTheirBox();
    void showcaseDrawsEveryObjectKind();
    void bandsPaintWhatOneThreadPaints();
};

// The window's 12600 by 6480 twips less 3600 across and 1440 down give 9000 by 5040, which is 600
// by 336 pixels. The bars lie directly against that: the vertical one, 255 wide, starts at x =
// 9000, and the horizontal one, 240 high, at y = 5040.
void TestDesignSurface::layoutFollowsTheWindow()
{
    Editor editor(12600, 6480);
    QCOMPARE(editor.surface->objectName(), QStringLiteral("Bizcardimage"));
    QCOMPARE(editor.surface->pictureWidthTwips(), 9000.0);
    QCOMPARE(editor.surface->pictureHeightTwips(), 5040.0);
    QCOMPARE(editor.surface->geometry(), QRect(0, 0, twipsToPixelsX(9000), twipsToPixelsY(5040)));
    auto *v = editor.window.findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    auto *h = editor.window.findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    QVERIFY(v && h);
    QCOMPARE(v->geometry(), QRect(twipsToPixelsX(9000), 0, twipsToPixelsX(255), twipsToPixelsY(5040)));
    QCOMPARE(h->geometry(), QRect(0, twipsToPixelsY(5040), twipsToPixelsX(9000), twipsToPixelsY(240)));
    QCOMPARE(h->orientation(), Qt::Horizontal);
}

void TestDesignSurface::scrollBarsFollowTheCard_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("horizontal");
    // The maximum and step of a bar that is expected to be hidden are not compared, so the zeros
    // in those rows are fillers.
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("hStep");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("vMax");
    QTest::addColumn<int>("vStep");

    // The view is 9000 x 5040 twips: a bar's range is what the card has beyond it, and a
    // click on an arrow moves a tenth of the card.
    QTest::newRow("business card fits") << 5040.0 << 2880.0 << false << 0 << 0 << false << 0 << 0;
    // Across: 11520 - 9000 = 2520 to scroll, in steps of 11520 / 10 = 1152. Down: 19440 - 5040 =
    // 14400, in steps of 1944.
    QTest::newRow("legal page") << 11520.0 << 19440.0 << true << 2520 << 1152 << true << 14400 << 1944;
    // One twip too many is enough for a bar, with a range of just 1; the step is 504.1 rounded to
    // 504.
    QTest::newRow("only taller") << 5040.0 << 5041.0 << false << 0 << 0 << true << 1 << 504;
    // A card as large as the view has nothing beyond it, so the comparison must be a strict one.
    QTest::newRow("exactly the picture") << 9000.0 << 5040.0 << false << 0 << 0 << false << 0 << 0;
    // Halves round to even: 11525 / 10 = 1152.5 -> 1152; 19455 / 10 = 1945.5 -> 1946.
    QTest::newRow("half steps") << 11525.0 << 19455.0 << true << 2525 << 1152 << true << 14415 << 1946;
    // The range, 40000 - 9000 = 31000, still fits below 32767. The step is not 4000 but 3277, a
    // tenth of the width after that was limited to 32767.
    QTest::newRow("past 16 bits, still in reach") << 40000.0 << 2880.0 << true << 31000 << 3277 << false << 0 << 0;
    // Here the range would be 41000 and is itself cut to 32767, so the last part of the card stays
    // out of reach.
    QTest::newRow("beyond the 16-bit range") << 50000.0 << 2880.0 << true << 32767 << 3277 << false << 0 << 0;
}

void TestDesignSurface::scrollBarsFollowTheCard()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, horizontal);
    QFETCH(int, hMax);
    QFETCH(int, hStep);
    QFETCH(bool, vertical);
    QFETCH(int, vMax);
    QFETCH(int, vStep);
    Editor editor;
    // isVisible() is false for a child of a hidden window, so without this a bar that should show
    // would be reported as missing.
    editor.window.show();
    editor.setCard(width, height);
    QScrollBar *h = editor.surface->horizontalScrollBar();
    QScrollBar *v = editor.surface->verticalScrollBar();
    QCOMPARE(h->isVisible(), horizontal);
    QCOMPARE(v->isVisible(), vertical);
    if (horizontal) {
        QCOMPARE(h->maximum(), hMax);
        QCOMPARE(h->singleStep(), hStep);
        QCOMPARE(h->minimum(), 0);
    }
    if (vertical) {
        QCOMPARE(v->maximum(), vMax);
        QCOMPARE(v->singleStep(), vStep);
    }
}

void TestDesignSurface::scrollingSlidesThePicture()
{
    Editor editor(12600, 6480);
    editor.window.show();
    editor.setCard(11520, 19440);
    const int drawsBefore = editor.surface->gridDrawCount();
    editor.surface->horizontalScrollBar()->setValue(1000);
    QCOMPARE(editor.surface->pictureLeftTwips(), -1000.0);
    QCOMPARE(editor.surface->pictureWidthTwips(), 12600.0 - 2600);
    QCOMPARE(editor.surface->x(), -twipsToPixelsX(1000));
    QVERIFY(editor.surface->gridDrawCount() > drawsBefore);
    // The right edge stays put, so the vertical bar is not covered.
    QCOMPARE(editor.surface->geometry().right() + 1 <= editor.surface->verticalScrollBar()->x() + 1, true);

    editor.surface->verticalScrollBar()->setValue(2000);
    QCOMPARE(editor.surface->pictureTopTwips(), -2000.0);
    QCOMPARE(editor.surface->pictureHeightTwips(), 6480.0 - 1200 + 2000);
    // The picture now reaches over the horizontal bar, which must stay on top of it.
    QWidget *atBar = editor.window.childAt(editor.surface->horizontalScrollBar()->geometry().center());
    QVERIFY(atBar == editor.surface->horizontalScrollBar() || editor.surface->horizontalScrollBar()->isAncestorOf(atBar));
    // The background covers what the window shows of the scrolled picture, no more.
    const QRect shown = editor.surface->rect()
                        & QRect(editor.surface->mapFromParent(QPoint(0, 0)), editor.surface->parentWidget()->size());
    QCOMPARE(QRect(editor.surface->backgroundOrigin(), editor.surface->background().deviceIndependentSize().toSize()),
             shown);
}

// At the end of both ranges the card's right edge is at the vertical bar and its bottom
// edge on the horizontal bar, not scrolled out of sight; a Refresh there keeps both bars.
void TestDesignSurface::scrolledToTheEndTheCardMeetsTheView()
{
    Editor editor(12600, 6480);
    editor.window.show();
    editor.setCard(11520, 19440);
    QScrollBar *h = editor.surface->horizontalScrollBar();
    QScrollBar *v = editor.surface->verticalScrollBar();
    // The ends are 2520 and 14400, which put the card's corner at 11520 - 2520 = 9000 and 19440 -
    // 14400 = 5040, where the bars start.
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    const QPoint corner = editor.surface->mapTo(&editor.window, editor.pixel(11520, 19440));
    // One pixel of slack covers the separate rounding of the card's corner and the bar's place.
    QVERIFY2(qAbs(corner.x() - v->x()) <= 1, qPrintable(QStringLiteral("%1 for %2").arg(corner.x()).arg(v->x())));
    QVERIFY2(qAbs(corner.y() - h->y()) <= 1, qPrintable(QStringLiteral("%1 for %2").arg(corner.y()).arg(h->y())));

    // The card must be measured against the view, not against the enlarged picture. At this scroll
    // position the picture is 11520 by 19680 twips, so the whole card would seem to fit and both
    // bars would go.
    editor.surface->setupScrollBars();
    QVERIFY(!h->isHidden() && !v->isHidden());
    QCOMPARE(v->value(), 14400);
    QCOMPARE(editor.surface->pictureTopTwips(), -14400.0);
}

void TestDesignSurface::applyCardSizeResetsScrolling()
{
    Editor editor;
    editor.window.show();
    editor.setCard(11520, 19440);
    // The range ends at 2520, so QScrollBar holds the value there; it only has to differ from 0
    // for the reset to show.
    editor.surface->horizontalScrollBar()->setValue(3000);
    editor.surface->verticalScrollBar()->setValue(4000);
    editor.setCard(5040, 2880);
    QCOMPARE(editor.surface->horizontalScrollBar()->value(), 0);
    QCOMPARE(editor.surface->verticalScrollBar()->value(), 0);
    QCOMPARE(editor.surface->pos(), QPoint(0, 0));
    QCOMPARE(editor.surface->pictureWidthTwips(), 9000.0);
    QVERIFY(!editor.surface->horizontalScrollBar()->isVisible());
}

void TestDesignSurface::wheelScrollsTheCard_data()
{
    // The expected positions follow from one rule: a full notch of 120 moves a bar by one arrow
    // step, and the bar's range limits the result.
    QTest::addColumn<QSizeF>("card");
    QTest::addColumn<bool>("overHandle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("eighths");  // of a degree, in each event; a notch is 120
    QTest::addColumn<int>("events");
    QTest::addColumn<QPoint>("values");   // of the horizontal and vertical bars; -1: the end

    // A Legal card's arrows step 1152 across and 1944 down.
    const QSizeF legal(11520, 19440);
    QTest::newRow("a notch down") << legal << false << false << QPoint(0, -120) << 1 << QPoint(0, 1944);
    QTest::newRow("up at the top") << legal << false << false << QPoint(0, 120) << 1 << QPoint(0, 0);
    QTest::newRow("over a handle") << legal << true << false << QPoint(0, -120) << 1 << QPoint(0, 1944);
    // Each event is half a notch, so the two together have to give one step of 1944, not none and
    // not two.
    QTest::newRow("half notches add up") << legal << false << false << QPoint(0, -60) << 2 << QPoint(0, 1944);
    QTest::newRow("Shift goes across") << legal << false << true << QPoint(0, -120) << 1 << QPoint(1152, 0);
    QTest::newRow("sideways wheel") << legal << false << false << QPoint(-120, 0) << 1 << QPoint(1152, 0);
    // Thirty notches would come to 58320 twips, far past the end of the range at 14400.
    QTest::newRow("far down stops at the card") << legal << false << false << QPoint(0, -120) << 30 << QPoint(0, -1);
    // At 1440 twips the strip is lower than the view, so there is no vertical bar and the ordinary
    // wheel falls to the horizontal one.
    QTest::newRow("wide strip goes across") << QSizeF(40000, 1440) << false << false << QPoint(0, -120) << 1
                                            << QPoint(3277, 0);
    QTest::newRow("card that fits stays") << QSizeF(5040, 2880) << false << false << QPoint(0, -120) << 1
                                          << QPoint(0, 0);
}

// In the Form Editor, with a text object selected (its handles lie on the card).
void TestDesignSurface::wheelScrollsTheCard()
{
    QFETCH(QSizeF, card);
    QFETCH(bool, overHandle);
    QFETCH(bool, shift);
    QFETCH(QPoint, eighths);
    QFETCH(int, events);
    QFETCH(QPoint, values);
    test::EditorWindow e;
    // This fixture's editor works on the application-wide state, so the card size is written there
    // and taken over by applyCardSize().
    appState().sheetFormat.labelWidth = float(card.width());
    appState().sheetFormat.labelHeight = float(card.height());
    e.editor->applyCardSize();
    e.editor->action(QStringLiteral("mnuTextObject"))->trigger();
    QVERIFY(e.selection.handlesVisible());
    QWidget *handle = e.selection.handle(4);
    // The other spot, (4500, 1300), is on the card but well to the right of the new text object
    // and its handles.
    const QPoint at = overHandle ? handle->mapTo(&e.frame, handle->rect().center())
                                 : e.surface->mapTo(&e.frame, e.pixel(QPointF(4500, 1300)));
    // Makes sure that the handle really is the topmost widget there; otherwise the row would only
    // repeat the one for the bare card.
    if (overHandle)
        QCOMPARE(e.frame.childAt(at), handle);
    for (int i = 0; i < events; ++i)
        turnWheel(&e.frame, at, eighths, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QScrollBar *h = e.surface->horizontalScrollBar();
    QScrollBar *v = e.surface->verticalScrollBar();
    // A negative expectation stands for the end of the bar's range, whatever that is for the card.
    QCOMPARE(h->value(), values.x() < 0 ? h->maximum() : values.x());
    QCOMPARE(v->value(), values.y() < 0 ? v->maximum() : values.y());
    // The picture has to follow the bars, not just the bars the wheel.
    QCOMPARE(e.surface->pictureTopTwips(), -double(v->value()));
    QCOMPARE(e.surface->pictureLeftTwips(), -double(h->value()));
}

void TestDesignSurface::gridIsPaintedOnceIntoTheBackground()
{
    Editor editor;
    editor.window.show();
    // Waits until the window has been exposed, so that drawing done on first showing is not
    // counted against the repaints below.
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
    const int draws = editor.surface->gridDrawCount();
    editor.surface->repaint();
    editor.surface->refreshObjects();
    editor.surface->grab();
    QCOMPARE(editor.surface->gridDrawCount(), draws);
    // Objects are drawn over the background, never into it.
    const int index = editor.addText(0, 0, 5040, 2880);
    // An opaque red label over the whole card: the background keeps its green line at x = 360,
    // while the finished picture is red at the same pixel.
    editor.state.design.text(index)->backStyle = 1;
    editor.state.design.text(index)->backColor = rgbValue(255, 0, 0);
    editor.surface->refreshObjects();
    const QImage background = editor.surface->background().toImage();
    QVERIFY(isGreen(background.pixel(editor.pixel(360, 1000))));
    QCOMPARE(colourAt(editor.shot(), editor.pixel(360, 1000)), QColor(255, 0, 0));
    editor.state.gridSize = 720;
    // The grid size is a plain field, so the new value takes effect through this call, which
    // counts as exactly one draw.
    editor.surface->drawGrid();
    QCOMPARE(editor.surface->gridDrawCount(), draws + 1);
}

void TestDesignSurface::gridLinesSitAtTheirTwips()
{
    Editor editor;
    editor.state.gridSize = 360;
    editor.surface->drawGrid();
    const QImage grid = editor.surface->background().toImage();
    const double tpp = screenTwipsPerPixelX();
    // A height of 1000 twips is no multiple of 360, so this row runs between two horizontal lines
    // (720 and 1080) and meets only the vertical ones.
    const int y = editor.pixel(0, 1000).y();
    QVERIFY(isGreen(grid.pixel(qRound(360 / tpp), y)));
    // 5040 is 14 times 360, pixel 336. The next multiple, 5400, would be pixel 360 but lies beyond
    // the card and stays white.
    QVERIFY(isGreen(grid.pixel(qRound(5040 / tpp), y)));     // the card's right edge is a grid line
    QCOMPARE(grid.pixel(qRound(540 / tpp), y), qRgb(255, 255, 255)); // between lines
    QCOMPARE(grid.pixel(qRound(5400 / tpp), y), qRgb(255, 255, 255)); // beyond the card
    QCOMPARE(grid.pixel(0, y), qRgb(255, 255, 255));         // no line at x = 0
    // The ruler number " 1" is ink just left of the 1440 line, at the top.
    bool numberInk = false;
    // Searches pixels 84 to 94 and stops short of the line at 96, so that the line cannot pass for
    // the number. The twelve rows end above the first horizontal line at 24.
    for (int x = qRound(1260 / tpp); x < qRound(1440 / tpp) - 1; ++x)
        for (int yy = 0; yy < 12; ++yy)
            numberInk = numberInk || isGreen(grid.pixel(x, yy));
    QVERIFY(numberInk);

    editor.state.gridSize = 12; // disabled: only the bottom and right edges
    editor.surface->drawGrid();
    const QImage edges = editor.surface->background().toImage();
    QCOMPARE(edges.pixel(qRound(360 / tpp), y), qRgb(255, 255, 255));
    QVERIFY(isGreen(edges.pixel(qRound(5040 / tpp), y)));
    QVERIFY(isGreen(edges.pixel(qRound(1000 / tpp), editor.pixel(0, 2880).y())));
}

void TestDesignSurface::objectAtFollowsStackingOrder()
{
    Editor editor;
    const int back = editor.addText(0, 0, 2000, 1000);
    const int front = editor.addText(500, 500, 2000, 1000);
    const int rotated = editor.addRotated(1800, 800, 400, 1500);
    const int later = editor.addText(1700, 700, 1000, 1000); // later, but below the rotated layer
    // The expected value is wrapped in an optional because QCOMPARE needs the same type on both
    // sides. Only the first label covers this point.
    QCOMPARE(editor.surface->objectAt({100, 100}), std::optional<ObjectRef>({IndexSpace::Label, back}));
    QCOMPARE(editor.surface->objectAt({600, 600}), std::optional<ObjectRef>({IndexSpace::Label, front}));
    // All four objects cover (1900, 900). The rotated text wins although a label was added after
    // it, since labels lie below the rotated layer.
    QCOMPARE(editor.surface->objectAt({1900, 900}), std::optional<ObjectRef>({IndexSpace::Rotated, rotated}));
    QCOMPARE(editor.surface->objectAt({2500, 750}), std::optional<ObjectRef>({IndexSpace::Label, later}));
    QVERIFY(!editor.surface->objectAt({4000, 2500}));
    // No refresh follows this or the removal below, so objectAt() has to go by the design's order
    // as it is at the time of the call.
    editor.state.design.bringToFront({IndexSpace::Label, back});
    QCOMPARE(editor.surface->objectAt({600, 600}), std::optional<ObjectRef>({IndexSpace::Label, back}));
    editor.state.design.remove({IndexSpace::Label, back});
    QCOMPARE(editor.surface->objectAt({600, 600}), std::optional<ObjectRef>({IndexSpace::Label, front}));
}

void TestDesignSurface::autoSizedLabelIsHitWhereItIsDrawn()
{
    Editor editor;
    // The stored box is only 100 by 50 twips, so the point hit below, (1500, 200), lies far
    // outside it. Only the box measured from the caption reaches that far.
    const int index = editor.addText(300, 100, 100, 50);
    TextObject *text = editor.state.design.text(index);
    text->caption = QStringLiteral("A fairly long caption");
    text->fontSize = 12;
    text->autoSize = true;
    const QRectF rect = *editor.surface->objectRect({IndexSpace::Label, index});
    QVERIFY(rect.width() > 1500);
    QCOMPARE(editor.surface->objectAt({1500, 200}), std::optional<ObjectRef>({IndexSpace::Label, index}));
}

void TestDesignSurface::imageReloadsWhenPictureChanges()
{
    test::TempFolder folder;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    red.save(folder.path("red.png"));
    blue.save(folder.path("blue.bmp"));

    Editor editor;
    const int index = *editor.state.design.allocate(IndexSpace::Graphics);
    editor.state.design.setGraphicsCount(index);
    editor.state.design.createGraphics(index);
    GraphicsObject *object = editor.state.design.graphics(index);
    object->left = 1440;
    object->top = 720;
    object->width = 720;
    object->height = 720;
    object->picture = folder.path("red.png");
    editor.state.design.bringToFront({IndexSpace::Graphics, index});
    const QPoint inside = editor.pixel(1700, 1000); // between grid lines
    // No refreshObjects() comes before this first shot, so the picture has to be loaded by the
    // time it is painted.
    QCOMPARE(colourAt(editor.shot(), inside), QColor(Qt::red));
    object->picture = folder.path("blue.bmp");
    editor.surface->refreshObjects();
    QCOMPARE(colourAt(editor.shot(), inside), QColor(Qt::blue));
    object->picture = folder.path("missing.png");
    editor.surface->refreshObjects();
    // After a failed load the earlier blue must be gone as well, not just the error be reported.
    QCOMPARE(editor.surface->image(index)->errCode(), int(ImageComponent::FileMissing));
    QCOMPARE(colourAt(editor.shot(), inside), QColor(Qt::white)); // only an outline remains
}

// Twenty objects naming one large picture hold it once, decoded for their box (an inch
// at 300 dpi), not twenty times at its own 4000 by 3000 pixels; growing a box decodes it
// again for the new size.
void TestDesignSurface::manyObjectsShareOneImageDecodedForTheirBox()
{
    // The store is shared by the whole process, so pictures left by earlier tests would be added
    // to the count.
    DecodedImages::shared().clear();
    test::TempFolder folder;
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(Qt::red);
    big.save(folder.path("big.png"));

    Editor editor;
    std::vector<int> indexes;
    for (int i = 0; i < 20; ++i) {
        const int index = *editor.state.design.allocate(IndexSpace::Graphics);
        editor.state.design.setGraphicsCount(index);
        editor.state.design.createGraphics(index);
        GraphicsObject *object = editor.state.design.graphics(index);
        object->left = 100 + 100 * i;
        object->top = 100;
        object->width = 1440;
        object->height = 1440;
        object->picture = folder.path("big.png");
        editor.state.design.bringToFront({IndexSpace::Graphics, index});
        indexes.push_back(index);
    }
    QCOMPARE(colourAt(editor.shot(), editor.pixel(1200, 800)), QColor(Qt::red));
    // The box is 1440 twips, one inch, each way, so one copy of 300 by 300 = 90000 pixels serves
    // all twenty objects. pixelSize() still gives the size of the file's picture.
    QCOMPARE(DecodedImages::shared().pixelsHeld(), qint64(300 * 300));
    QCOMPARE(editor.surface->image(indexes.front())->pixelSize(), QSize(4000, 3000));

    editor.state.design.graphics(indexes.front())->width = 2880;
    editor.surface->refreshObjects();
    editor.shot();
    // The widened box is two inches across and adds a copy of 600 by 300; the first copy stays for
    // the nineteen others, 270000 pixels together.
    QCOMPARE(DecodedImages::shared().pixelsHeld(), qint64(300 * 300 + 600 * 300));
    DecodedImages::shared().clear();
}

// A large repaint shared among threads, each painting a band of the picture, must show
// exactly what one thread painting it all shows: every kind but images (which stay on one
// thread), dotted borders and hatches across the bands' seams, at zooms in and out.
void TestDesignSurface::bandsPaintWhatOneThreadPaints()
{
    Editor editor;
    QCOMPARE(readDesignFile(kShowcase, editor.state.design, editor.state.sheetFormat), DesignLoadStatus::Loaded);
    for (int index : editor.state.design.graphicsIndexes())
        editor.state.design.remove({IndexSpace::Graphics, index});
    // A rotated text and a self-sizing two-line text across where the seams fall.
    const int rotated = editor.addRotated(600, 300, 500, 2200);
    editor.state.design.rotated(rotated)->caption = QStringLiteral("Across the seams");
    editor.state.design.rotated(rotated)->angle = 90;
    const int text = editor.addText(1400, 1300, 10, 10);
    editor.state.design.text(text)->autoSize = true;
    editor.state.design.text(text)->caption = QStringLiteral("Self-sizing\r\nin two lines");
    editor.surface->applyCardSize();
    editor.window.show();
    for (double zoom : {1.0, 0.5, 2.0, 3.0}) {
        editor.surface->setZoom(zoom);
        editor.surface->setPaintBands(1);
        const QImage alone = editor.shot();
        editor.surface->setPaintBands(3);
        const QImage shared = editor.shot();
        QVERIFY2(shared == alone, qPrintable(QStringLiteral("zoom %1").arg(zoom)));
    }
    // The band painting ran: a blank card would compare equal too.
    QVERIFY(editor.shot() != QImage(editor.shot().size(), editor.shot().format()));
}

void TestDesignSurface::showcaseDrawsEveryObjectKind()
{
    Editor editor;
    QCOMPARE(readDesignFile(kShowcase, editor.state.design, editor.state.sheetFormat), DesignLoadStatus::Loaded);
    editor.state.designFileName = kShowcase; // the picture's name is relative to the design
    // Has to come after reading, because the card size has just been taken from the file.
    editor.surface->applyCardSize();
    editor.surface->refreshObjects();
    editor.window.show();
    const QImage shot = editor.shot();
    // Keeps a copy of the picture to look at when the variable is set; the checks do not depend on
    // it.
    if (const QByteArray folder = qgetenv("QUILLET_BUILD_DIR"); !folder.isEmpty())
        shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/showcase-surface.png"));

    // The image's top-left quarter is red, at its place on the card.
    QVERIFY(editor.surface->image(1) && editor.surface->image(1)->errCode() == 0);
    // The limits are wide because a scaled picture need not give an exact colour; the flat fills
    // further down are compared exactly.
    const QColor picture = colourAt(shot, editor.pixel(3900, 250));
    QVERIFY2(picture.red() > 180 && picture.green() < 90, qPrintable(picture.name()));
    // Opaque bar code and PostNet bands.
    QCOMPARE(colourAt(shot, editor.pixel(3000, 1700)), QColor(255, 255, 0));
    QCOMPARE(colourAt(shot, editor.pixel(3000, 2000)), QColor(0, 128, 0));
    // The opaque label's back colour; the grid shows through the transparent frame.
    QCOMPARE(colourAt(shot, editor.pixel(2200, 1000)), QColor(200, 225, 255));
    QVERIFY(isGreen(shot.pixel(editor.pixel(1800, 2700))));
    // The thick red line.
    QCOMPARE(colourAt(shot, editor.pixel(2000, 1150)), QColor(200, 0, 0));
    // The solid oval's centre and the opaque rotated-text background.
    QCOMPARE(colourAt(shot, editor.pixel(2900, 2430)), QColor(255, 160, 0));
    QCOMPARE(colourAt(shot, editor.pixel(4730, 1150)), QColor(230, 255, 230));
    // Beyond the card the picture is white.
    QCOMPARE(colourAt(shot, editor.pixel(7000, 4000)), QColor(Qt::white));
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestDesignSurface)
#include "tst_designsurface.moc"
