#include "app/AppState.h"
#include "app/Startup.h"
#include "formats/StandardFormats.h"

#include "../../support/EveryKindWindow.h"
#include "../../support/TempFolder.h"

#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

using namespace quillet;
using namespace quillet::test;

// The card keeps a picture of itself for the repaints that only the selection marks, the
// drag outline or the rubber band ask for. These are the changes besides the design's own
// edits (each of which, with its undo and redo, the undo tests check the same way) that
// alter what the card shows: after each, the card must show what a fresh paint shows.

namespace {

struct Window : EveryKindWindow {
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void ctrlWheel(QPoint at, int eighths)
    {
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    }
    // A red picture file in the folder.
    QString redPicture(const char *name) const
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = folder.path(name);
        picture.save(path);
        return path;
    }
};

struct Change {
    const char *name;
    std::function<void(Window &)> make;
    std::function<void(Window &)> prepare = {};
};

const std::vector<Change> &changes()
{
    static const std::vector<Change> table = {
        {"zoom in by key", [](Window &w) { QTest::keyClick(&w.frame, Qt::Key_Equal, Qt::ControlModifier); }},
        {"zoom out by the wheel", [](Window &w) { w.ctrlWheel(w.pixel({2000, 1000}), -120); }},
        {"zoom to fit", [](Window &w) { w.item("mnuZoomToFit")->trigger(); }},
        {"scrolled while zoomed in",
         [](Window &w) { w.surface->horizontalScrollBar()->setValue(w.surface->horizontalScrollBar()->maximum()); },
         [](Window &w) { w.surface->setZoom(3); }},
        {"grid size", [](Window &w) { w.item("mnusnapsize_1")->trigger(); }},
        {"grid off", [](Window &w) { w.item("mnusnapsize_14")->trigger(); }},
        {"window resized", [](Window &w) { w.frame.resize(w.frame.size() - QSize(120, 80)); }},
        {"picture chosen",
         [](Window &w) {
             w.prompts.files.push_back(w.redPicture("red.png"));
             QTest::mouseClick(w.find<QLabel>("Picturefile"), Qt::LeftButton);
         },
         [](Window &w) { w.click(kImage); }},
        {"new image", [](Window &w) {
             w.prompts.files.push_back(w.redPicture("new.png"));
             w.clickButton("Pict_button");
         }},
        {"standard format of another size",
         [](Window &w) {
             for (const StandardFormat &format : standardFormats())
                 if (format.labelWidth != appState().sheetFormat.labelWidth) {
                     w.item(format.menuName)->trigger();
                     return;
                 }
         }},
        {"New/Clear", [](Window &w) { w.item("filenew")->trigger(); }},
        {"another design opened",
         [](Window &w) {
             w.prompts.files.push_back(writeTextDesign(w.folder, {{"Other", 900}}));
             w.item("fileopen")->trigger();
         }},
    };
    return table;
}

} // namespace

class TestKeptPicture : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void everyChangeIsRepaintedAfresh_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(changes().size()); ++row)
            QTest::newRow(changes()[row].name) << row;
    }

    void everyChangeIsRepaintedAfresh()
    {
        QFETCH(int, row);
        const Change &change = changes()[row];
        Window w;
        if (change.prepare)
            change.prepare(w);
        QVERIFY(w.keptPictureIsCurrent());
        const QImage before = w.surface->grab().toImage();
        change.make(w);
        QVERIFY(w.keptPictureIsCurrent());
        // The change showed: an unchanged card would compare equal however it was kept.
        QVERIFY(w.surface->grab().toImage() != before);
    }

    // A rubber band over the card and the marks of what it picked repaint the card under
    // them from the kept picture; what shows there is what a fresh paint shows.
    void marksAndBandOverTheCardShowTheCardUnderThem()
    {
        Window w;
        w.surface->setZoom(2);
        QVERIFY(w.keptPictureIsCurrent());
        const QPoint from = w.pixel({100, 100});
        const QPoint to = w.pixel({4900, 2800});
        QTest::mousePress(w.surface, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(w.surface, from + (to - from) * step / 4);
            QVERIFY(w.keptPictureIsCurrent());
        }
        QTest::mouseRelease(w.surface, Qt::LeftButton, {}, to);
        QVERIFY(w.selection.selectedObjects().size() > 5);
        QVERIFY(w.keptPictureIsCurrent());
        // A drag of the picked objects, dropped and undone.
        const QPoint grab = w.centreOf(kText);
        QTest::mousePress(w.surface, Qt::LeftButton, {}, grab);
        QTest::mouseMove(w.surface, grab + QPoint(30, 10));
        QTest::mouseMove(w.surface, grab + QPoint(60, 20));
        QVERIFY(w.keptPictureIsCurrent());
        QTest::mouseRelease(w.surface, Qt::LeftButton, {}, grab + QPoint(60, 20));
        QVERIFY(w.keptPictureIsCurrent());
        w.focus(w.editor->utility());
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.keptPictureIsCurrent());
    }
};

QTEST_MAIN(TestKeptPicture)
#include "tst_keptpicture.moc"

