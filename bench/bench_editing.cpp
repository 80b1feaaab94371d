// Times selecting and dragging objects on a design of many objects, driven through real
// mouse events on the Form Editor (offscreen platform), each step with its repaint; then
// several objects picked with Shift+press, rubber bands, Duplicate (Ctrl+D), and the zoom
// steps through the Tools menu, each with the repaint of the card.
//   bench_editing [OBJECTS] [SELECTS] [MOVES]      (default 5000 200 400)
// BENCH_PAINT_BANDS=1 paints every repaint on one thread (the card's default shares large
// repaints of many objects among up to four).
#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "model/DesignFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quillet;

namespace {

// Every kind of the label space and rotated text, in a grid over a legal-size card:
// text, bar codes, PostNet codes, rectangles, circles and lines.
FormDesign makeDesign(int objects, double cardWidth, double cardHeight)
{
    FormDesign design;
    const int columns = 50;
    const double pitchX = cardWidth / columns;
    // The row count is rounded up so that a part-filled last row still has its height: 5000
    // objects give 5049 / 50 = 100 rows, and 51 give 100 / 50 = 2.
    const double pitchY = cardHeight / ((objects + columns - 1) / columns);
    for (int i = 0; i < objects; ++i) {
        const double left = (i % columns) * pitchX;
        const double top = (i / columns) * pitchY;
        // Seven kinds over fifty columns put each row one kind further on, because 50 % 7 is 1:
        // object 0 is kind 0, and object 50, below it, is kind 1.
        const int kind = i % 7;
        if (kind == 6) {
            // Rotated text is numbered in an index space of its own, apart from the labels. The
            // branch ends with continue, so the line replacement and bringToFront below do not run
            // for it.
            const int index = *design.allocate(IndexSpace::Rotated);
            design.createRotated(index);
            RotatedTextObject &r = *design.rotated(index);
            r.tag = QStringLiteral("rotate");
            r.caption = QStringLiteral(" R%1 ").arg(i);
            r.angle = 270;
            r.left = left;
            r.top = top;
            r.width = pitchX * 0.3;
            r.height = pitchY * 0.8;
            r.dragMode = 1;
            continue;
        }
        const int index = *design.allocate(IndexSpace::Label);
        design.createText(index);
        TextObject &t = *design.text(index);
        t.left = left;
        t.top = top;
        t.width = pitchX * 0.8;
        t.height = pitchY * 0.6;
        t.dragMode = 1;
        switch (kind) {
        case 0: t.tag = "text"; t.caption = QStringLiteral("Text %1").arg(i); t.autoSize = true; break;
        case 1: t.tag = "text"; t.caption = QStringLiteral("Two\r\nlines %1").arg(i); break;
        case 2: t.tag = "barcode"; t.caption = QStringLiteral("%1").arg(i); t.backStyle = 1; break;
        case 3: t.tag = "postnet"; t.caption = QStringLiteral("%1").arg(i); t.backStyle = 1; break;
        case 4:
        case 5:
            t.tag = kind == 4 ? "square" : "circle";
            // The shape shares the index of the text object made above and takes over its box and
            // tag, so that the two agree.
            design.createShape(index);
            *design.shape(index) = DrawnShape{kind == 4 ? 0 : 2, 1, 0, 1, 0, 1, t.left, t.top, t.width, t.height, t.tag};
            break;
        }
        // The last column of a row becomes a line, unless rotated text has already left the loop:
        // object 49 (kind 0) is replaced, while object 349 (kind 6) stays rotated text.
        if (i % 50 == 49) { // a line now and then
            t.tag = "line";
            t.caption.clear();
            // This takes away the object t refers to, so the line's text object is made anew under
            // the same index and reached through l. Do not use t after this.
            design.remove({IndexSpace::Label, index});
            design.createText(index);
            TextObject &l = *design.text(index);
            l.tag = "line";
            l.left = left;
            l.top = top;
            l.width = pitchX * 0.8;
            l.height = 192;
            l.dragMode = 1;
            design.createLine(index);
            *design.line(index) = DrawnLine{1, 0, 1, left, top + 96, left + pitchX * 0.8, top + 96};
        }
        design.bringToFront({IndexSpace::Label, index});
    }
    design.setObjectCount(design.objectCount());
    return design;
}

// Collects readings given in nanoseconds as milliseconds. print sorts a copy, so ms keeps the
// order of measurement, and it needs at least one reading.
struct Figures {
    std::vector<double> ms;
    void add(qint64 ns) { ms.push_back(ns / 1e6); }
    void print(const char *what) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        // Takes the reading nearest to rank q without interpolating: of 200 readings, 0.5 gives
        // s[100], and 0.95 gives 189.55, cut to s[189].
        const auto at = [&s](double q) { return s[std::min(s.size() - 1, size_t(q * (s.size() - 1) + 0.5))]; };
        double sum = 0;
        for (double v : s)
            sum += v;
        std::printf("%-22s n=%-5zu median %7.3f ms  mean %7.3f ms  p95 %7.3f ms  max %7.3f ms\n", what, s.size(),
                    at(0.5), sum / s.size(), at(0.95), s.back());
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int objects = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int selects = argc > 2 ? std::atoi(argv[2]) : 200;
    const int moves = argc > 3 ? std::atoi(argv[3]) : 400;

    initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    MainFrame frame(appState());
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;
    FormEditor *editor = frame.formEditor();
    DesignSurface *surface = editor->surface();
    if (const char *bands = std::getenv("BENCH_PAINT_BANDS"))
        surface->setPaintBands(std::atoi(bands));

    // The card fills the picture, so that every object can be reached without scrolling.
    const double cardWidth = surface->pictureWidthTwips() - 120;
    const double cardHeight = surface->pictureHeightTwips() - 120;
    SheetFormat sheet = appState().sheetFormat;
    sheet.labelWidth = float(cardWidth);
    sheet.labelHeight = float(cardHeight);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("many.frm"));
    const QString error = writeDesignFile(path, makeDesign(objects, cardWidth, cardHeight), sheet);
    // Opening the design up to its first painted frame, as File > Open does it.
    QElapsedTimer opening;
    opening.start();
    if (!error.isEmpty() || !editor->openDesignFile(path)) {
        std::fprintf(stderr, "could not write or open %s\n", qPrintable(path));
        return 1;
    }
    surface->repaint();
    QCoreApplication::processEvents();
    const double openMs = opening.nsecsElapsed() / 1e6;
    const int gridsBefore = surface->gridDrawCount();

    // Pick objects spread over the design, by where they are drawn.
    std::vector<QPoint> targets;
    const auto &painted = appState().design.paintedOrder();
    for (size_t i = 0; i < painted.size() && int(targets.size()) < selects; i += std::max<size_t>(1, painted.size() / selects)) {
        if (const auto rect = surface->objectRect(painted[i]))
            targets.push_back(surface->cardToPixels(rect->center()).toPoint());
    }

    Figures select;
    Figures release;
    QElapsedTimer timer;
    for (const QPoint &at : targets) {
        timer.start();
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        select.add(timer.nsecsElapsed());
        timer.start();
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        release.add(timer.nsecsElapsed());
    }

    // One long drag of a selected object across the card, a pixel or two a move.
    Figures move;
    const QPoint from = targets.front();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QCoreApplication::processEvents();
    for (int step = 1; step <= moves; ++step) {
        const QPoint to = from + QPoint((step * 2) % (surface->width() / 2), (step) % (surface->height() / 2));
        timer.start();
        QTest::mouseMove(surface, to);
        QCoreApplication::processEvents();
        move.add(timer.nsecsElapsed());
    }
    Figures drop;
    timer.start();
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(40, 20));
    QCoreApplication::processEvents();
    drop.add(timer.nsecsElapsed());

    // Several objects picked one by one with Shift+press (each press and its release).
    SelectionController &selection = editor->selection();
    Figures shiftPick;
    Figures shiftRelease;
    const int several = std::min<int>(int(targets.size()), 40);
    QTest::mouseClick(surface, Qt::LeftButton, {}, targets[0]);
    QCoreApplication::processEvents();
    for (int i = 1; i < several; ++i) {
        timer.start();
        QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, targets[size_t(i)]);
        QCoreApplication::processEvents();
        shiftPick.add(timer.nsecsElapsed());
        timer.start();
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, targets[size_t(i)]);
        QCoreApplication::processEvents();
        shiftRelease.add(timer.nsecsElapsed());
    }
    const qsizetype picked = selection.selectedObjects().size();


    // Rubber bands from an empty corner of a cell of the grid of objects (below and right of
    // its object): one over a few cells, one over a quarter of the card. Each pointer move
    // is timed with its repaint, and the release that selects what the band encloses.
    const int rows = (objects + 49) / 50;
    const double pitchX = cardWidth / 50, pitchY = cardHeight / rows;
    auto emptyCorner = [&](int column, int row) {
        return surface->cardToPixels(QPointF((column + 0.93) * pitchX, (row + 0.93) * pitchY)).toPoint();
    };
    Figures bandMove;
    Figures bandRelease;
    std::vector<qsizetype> banded;
    for (const auto &[columns, bandRows] : {std::pair{4, 4}, std::pair{25, rows / 2}}) {
        const QPoint start = emptyCorner(0, 0);
        const QPoint end = emptyCorner(columns, bandRows);
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        QCoreApplication::processEvents();
        const int steps = 40;
        for (int step = 1; step <= steps; ++step) {
            timer.start();
            QTest::mouseMove(surface, start + (end - start) * step / steps);
            QCoreApplication::processEvents();
            bandMove.add(timer.nsecsElapsed());
        }
        timer.start();
        QTest::mouseRelease(surface, Qt::LeftButton, {}, end);
        QCoreApplication::processEvents();
        bandRelease.add(timer.nsecsElapsed());
        banded.push_back(selection.selectedObjects().size());
    }

    // Edit > Duplicate (Ctrl+D) of a band's selection of a few cells, and its undo.
    QTest::mousePress(surface, Qt::LeftButton, {}, emptyCorner(0, 0));
    QTest::mouseMove(surface, emptyCorner(4, 4));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, emptyCorner(4, 4));
    QCoreApplication::processEvents();
    Figures duplicate;
    const qsizetype duplicated = selection.selectedObjects().size();
    // The key goes to the focused field, as the user types it.
    editor->utility()->setFocus();
    QTest::qWait(20);
    const size_t labelsBefore = appState().design.textIndexes().size();
    for (int i = 0; i < 5; ++i) {
        timer.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCoreApplication::processEvents();
        duplicate.add(timer.nsecsElapsed());
    }
    const size_t labelsAdded = appState().design.textIndexes().size() - labelsBefore;

    // Each zoom step with the repaint it brings: out to 25 %, in to 800 %, Actual Size,
    // Zoom to Fit, twice over.
    Figures zoom;
    auto zoomStep = [&](const char *item) {
        timer.start();
        editor->action(QString::fromLatin1(item))->trigger();
        surface->repaint();
        QCoreApplication::processEvents();
        zoom.add(timer.nsecsElapsed());
        if (std::getenv("BENCH_ZOOM_STEPS"))
            std::printf("  %-14s %4.0f %%  %7.3f ms\n", item, surface->zoom() * 100, zoom.ms.back());
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i)
            zoomStep("mnuZoomOut");
        for (int i = 0; i < 12; ++i)
            zoomStep("mnuZoomIn");
        zoomStep("mnuActualSize");
        zoomStep("mnuZoomToFit");
    }

    // The whole card painted afresh at true size with no zoom change, for comparison, and
    // the same repaint copied from the kept picture of the card (nothing changed).
    Figures full;
    Figures copied;
    editor->action(QStringLiteral("mnuActualSize"))->trigger();
    for (int i = 0; i < 10; ++i) {
        timer.start();
        surface->refreshObjects();
        surface->repaint();
        full.add(timer.nsecsElapsed());
    }
    for (int i = 0; i < 10; ++i) {
        timer.start();
        surface->repaint();
        copied.add(timer.nsecsElapsed());
    }

    std::printf("design: %d objects (%zu labels, %zu rotated) on a %.0f x %.0f twip card\n", objects,
                appState().design.textIndexes().size(), appState().design.rotatedIndexes().size(), cardWidth, cardHeight);
    std::printf("%-22s %7.3f ms\n", "open to first paint", openMs);
    select.print("select (press)");
    release.print("drop in place");
    move.print("drag move");
    drop.print("drop after drag");
    zoom.print("zoom step + repaint");
    full.print("repaint at 100 %");
    copied.print("repaint from kept");
    shiftPick.print("Shift+press");
    shiftRelease.print("its release in place");
    std::printf("  (%lld objects picked)\n", (long long)picked);
    bandMove.print("rubber band move");
    bandRelease.print("rubber band release");
    std::printf("  (bands picked %lld and %lld objects)\n", (long long)banded[0], (long long)banded[1]);
    duplicate.print("duplicate (Ctrl+D)");
    std::printf("  (%lld objects selected, %zu labels added in all)\n", (long long)duplicated, labelsAdded);
    std::printf("grid redrawn during the run: %d times\n", surface->gridDrawCount() - gridsBefore);
    return 0;
}
