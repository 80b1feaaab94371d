#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/DesignHistory.h"
#include "editor/ui/SelectionOverlay.h"
#include "ui/Twips.h"

#include "../../support/EditorWindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

using namespace quillet;
using namespace quillet::test;

namespace {

const ObjectRef kA{IndexSpace::Label, 1};
const ObjectRef kB{IndexSpace::Label, 2};
const ObjectRef kC{IndexSpace::Label, 3};

using Refs = QList<ObjectRef>;

// Three texts "A", "B" and "C" in a row on a business card, 1200 x 300 twips at top 700
// and lefts 300, 1800 and 3300.
struct Editor : EditorWindow {
    TempFolder folder;

    Editor() { QVERIFY(editor->openDesignFile(writeTextDesign(folder, {{"A", 300}, {"B", 1800}, {"C", 3300}}))); }

    QPointF corner(const ObjectRef &ref) const
    {
        const DesignObject *object = appState().design.object(ref);
        return {object->left, object->top};
    }
    void pick(const ObjectRef &ref, Qt::KeyboardModifiers modifiers = Qt::ShiftModifier)
    {
        const QPoint at = centreOf(ref);
        QTest::mousePress(surface, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(surface, Qt::LeftButton, modifiers, at);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(surface, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(surface, from + (to - from) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, modifiers, to);
    }
    // A rubber band between two card points (twips).
    void band(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) { drag(pixel(from), pixel(to), modifiers); }
    Refs selected() const { return selection.selectedObjects(); }
    // Where the lighter marks are drawn: one a selected object, the last picked aside.
    int marks() const { return int(selection.marks().markRects().size()); }
    QString fieldText() const { return textField()->toPlainText(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        focus(editor->utility());
        QTest::keyClick(editor->utility(), key, modifiers);
    }
    void undo() { editor->history().undo(); }
    // Showing a text's panel makes its background clear, an undo step of its own: the
    // tests count the steps after the panels have shown.
    int steps() const { return editor->history().stack().count(); }
};

} // namespace

class TestMultiSelect : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // Shift or Ctrl with a press adds an object or takes it out; the last picked has the
    // handles and the panel, the others a lighter mark drawn on the card.
    void shiftAndCtrlPressAddAndTakeOut()
    {
        Editor e;
        QSignalSpy changed(&e.selection, &SelectionController::selectionChanged);
        e.click(kA);
        e.pick(kB);
        e.pick(kC, Qt::ControlModifier);
        QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
        QCOMPARE(e.selection.selectedObject(), kC);
        QCOMPARE(e.fieldText(), QStringLiteral("C"));
        QVERIFY(e.selection.handlesVisible());
        QCOMPARE(e.marks(), 2);
        QVERIFY(changed.count() >= 3);
        // The marks are on the card: the outline just outside A's box is drawn.
        const QRect aBox = e.surface->scale().toPixels(*e.surface->objectRect(kA)).toAlignedRect();
        const QImage card = e.surface->grab().toImage();
        const QColor edge = card.pixelColor(aBox.left() - 2, aBox.center().y());
        QVERIFY2(edge.blue() > 150 && edge.red() < 80, qPrintable(edge.name()));
        // Nothing moved: adding objects is no edit, and brings nothing forward (the
        // plain click brought A to the front).
        QCOMPARE(e.corner(kA), QPointF(300, 700));
        QCOMPARE(appState().design.paintedOrder(), (std::vector<ObjectRef>{kB, kC, kA}));
        QVERIFY(!e.editor->history().undoName().startsWith(QStringLiteral("Move")));

        // Taking out one before the last keeps the panel; taking out the last shows the one
        // picked before it.
        e.pick(kB);
        QCOMPARE(e.selected(), (Refs{kA, kC}));
        QCOMPARE(e.fieldText(), QStringLiteral("C"));
        e.pick(kC);
        QCOMPARE(e.selected(), Refs{kA});
        QCOMPARE(e.fieldText(), QStringLiteral("A"));
        QCOMPARE(e.marks(), 0);
        QVERIFY(e.selection.handlesVisible());
        e.pick(kA);
        QVERIFY(e.selected().isEmpty());
        QCOMPARE(e.visiblePanels(), QStringList());
        QVERIFY(!e.selection.handlesVisible());
    }

    // A plain click on one of several selected objects picks it alone.
    void clickOnOneOfSeveralKeepsOnlyIt()
    {
        Editor e;
        e.click(kA);
        e.pick(kB);
        e.pick(kC);
        e.click(kA);
        QCOMPARE(e.selected(), Refs{kA});
        QCOMPARE(e.fieldText(), QStringLiteral("A"));
        QCOMPARE(e.marks(), 0);
        QCOMPARE(e.corner(kA), QPointF(300, 700));
    }

    // selectObjects replaces the selection, leaves out objects that are gone, and shows
    // the last one's panel.
    void selectObjectsReplacesTheSelection()
    {
        Editor e;
        e.click(kC);
        QSignalSpy changed(&e.selection, &SelectionController::selectionChanged);
        e.selection.selectObjects({kB, ObjectRef{IndexSpace::Label, 9}, kA, kB});
        QCOMPARE(e.selected(), (Refs{kA, kB}));
        QCOMPARE(e.fieldText(), QStringLiteral("B"));
        QCOMPARE(e.marks(), 1);
        QCOMPARE(changed.count(), 1);
        // The marks follow a zoom.
        e.surface->setZoom(2);
        const QRect aBox = e.surface->scale().toPixels(*e.surface->objectRect(kA)).toAlignedRect();
        QVERIFY(e.selection.marks().markRects().front().contains(aBox));
        QVERIFY(e.selection.marks().markRects().front().width() < aBox.width() + 12);
        e.selection.selectObjects({});
        QVERIFY(e.selected().isEmpty());
        QCOMPARE(e.visiblePanels(), QStringList());
        QCOMPARE(e.marks(), 0);
    }

    void rubberBandSelectsWhatItEncloses_data();
    void rubberBandSelectsWhatItEncloses();
    void shiftRubberBandAddsAndEscapeCancels();
    void draggingOneMovesThemAllButTheLocked();
    void arrowsNudgeThemAllAsOneStep();
    void removeAsksOnceNamingHowMany();
    void lockAndSnapActOnEverySelectedObject();
    void selectAllTakesEveryObjectButTextFieldsKeepCtrlA();
};

void TestMultiSelect::rubberBandSelectsWhatItEncloses_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRectF>("band");
    QTest::addColumn<Refs>("expected");
    // A band drawn from either corner; only whole boxes count.
    QTest::newRow("two whole") << 1.0 << QRectF(QPointF(200, 500), QPointF(3100, 1100)) << Refs{kA, kB};
    QTest::newRow("drawn up and left") << 1.0 << QRectF(QPointF(3100, 1100), QPointF(200, 500)) << Refs{kA, kB};
    QTest::newRow("cuts the second") << 1.0 << QRectF(QPointF(200, 500), QPointF(2900, 1100)) << Refs{kA};
    QTest::newRow("all three") << 1.0 << QRectF(QPointF(100, 100), QPointF(4800, 2000)) << Refs{kA, kB, kC};
    QTest::newRow("none") << 1.0 << QRectF(QPointF(100, 100), QPointF(4800, 600)) << Refs{};
    QTest::newRow("200 %, two whole") << 2.0 << QRectF(QPointF(200, 500), QPointF(3100, 1100)) << Refs{kA, kB};
    QTest::newRow("200 %, cuts the second") << 2.0 << QRectF(QPointF(200, 500), QPointF(2900, 1100)) << Refs{kA};
    QTest::newRow("50 %, all three") << 0.5 << QRectF(QPointF(100, 100), QPointF(4800, 2000)) << Refs{kA, kB, kC};
}

void TestMultiSelect::rubberBandSelectsWhatItEncloses()
{
    QFETCH(double, zoom);
    QFETCH(QRectF, band);
    QFETCH(Refs, expected);
    Editor e;
    e.surface->setZoom(zoom);
    e.click(kC);
    const QPoint from = e.pixel(band.topLeft()), to = e.pixel(band.bottomRight());
    QTest::mousePress(e.surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(e.surface, to);
    // The band shows while the button is down, from corner to corner.
    QVERIFY(e.selection.rubberBand().isVisible());
    QCOMPARE(e.selection.rubberBand().rect(), QRect(from, to).normalized());
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, to);
    QVERIFY(!e.selection.rubberBand().isVisible());
    QCOMPARE(e.selected(), expected);
    QCOMPARE(e.marks(), std::max<int>(0, int(expected.size()) - 1));
    QCOMPARE(e.visiblePanels(), expected.isEmpty() ? QStringList() : QStringList{"Textpanel"});
    QCOMPARE(e.corner(kA), QPointF(300, 700));
}

void TestMultiSelect::shiftRubberBandAddsAndEscapeCancels()
{
    Editor e;
    e.click(kC);
    e.band({200, 500}, {1600, 1100}, Qt::ShiftModifier);
    QCOMPARE(e.selected(), (Refs{kC, kA}));
    // A plain press on the empty card leaves nothing selected.
    QTest::mousePress(e.surface, Qt::LeftButton, {}, e.pixel({100, 100}));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, e.pixel({100, 100}));
    QCOMPARE(e.selected(), Refs{});
    // Escape while a band is drawn: the selection stays as it was.
    e.click(kB);
    QTest::mousePress(e.surface, Qt::LeftButton, Qt::ShiftModifier, e.pixel({100, 100}));
    QTest::mouseMove(e.surface, e.pixel({4900, 2000}));
    QTest::keyClick(&e.frame, Qt::Key_Escape);
    QVERIFY(!e.selection.rubberBand().isVisible());
    QTest::mouseRelease(e.surface, Qt::LeftButton, Qt::ShiftModifier, e.pixel({4900, 2000}));
    QCOMPARE(e.selected(), Refs{kB});
}

void TestMultiSelect::draggingOneMovesThemAllButTheLocked()
{
    Editor e;
    appState().design.text(kC.index)->dragMode = 0;
    e.selection.selectAll();
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
    const int steps = e.steps();
    const double tpp = screenTwipsPerPixelX();
    const QPoint from = e.centreOf(kB);
    // Escape during the drag: nothing moves, all stay selected, the handles come back.
    QTest::mousePress(e.surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(e.surface, from + QPoint(30, 30));
    QVERIFY(!e.selection.handlesVisible());
    QTest::keyClick(&e.frame, Qt::Key_Escape);
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, from + QPoint(30, 30));
    QCOMPARE(e.corner(kA), QPointF(300, 700));
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
    QVERIFY(e.selection.handlesVisible());
    QCOMPARE(e.steps(), steps);
    // Dragged by B, 20 pixels right and 10 down: A and B move, the locked C stays.
    QTest::mousePress(e.surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(e.surface, from + QPoint(10, 5));
    // One outline for the group, over A and B.
    const QRect outline = e.selection.dragOutline().rect();
    QVERIFY(outline.contains(e.centreOf(kA) + QPoint(10, 5)));
    QVERIFY(!outline.contains(e.centreOf(kC) + QPoint(10, 5)));
    QTest::mouseMove(e.surface, from + QPoint(20, 10));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, from + QPoint(20, 10));
    const QPointF moved(20 * tpp, 10 * screenTwipsPerPixelY());
    for (const auto &[ref, start] : {std::pair{kA, QPointF(300, 700)}, std::pair{kB, QPointF(1800, 700)}}) {
        QVERIFY2(std::abs(e.corner(ref).x() - (start + moved).x()) <= 1, qPrintable(QString::number(e.corner(ref).x())));
        QVERIFY(std::abs(e.corner(ref).y() - (start + moved).y()) <= 1);
    }
    QCOMPARE(e.corner(kC), QPointF(3300, 700));
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
    QCOMPARE(e.marks(), 2);
    // The moved objects came to the front, in the order they had among themselves.
    QCOMPARE(appState().design.paintedOrder(), (std::vector<ObjectRef>{kC, kA, kB}));
    // The marks followed their objects.
    const QRect aBox = e.surface->scale().toPixels(*e.surface->objectRect(kA)).toAlignedRect();
    QVERIFY(e.selection.marks().markRects().front().contains(aBox));
    // The move is one step; undone, both are back.
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.editor->history().undoName(), QStringLiteral("Move"));
    e.undo();
    QCOMPARE(e.corner(kA), QPointF(300, 700));
    QCOMPARE(e.corner(kB), QPointF(1800, 700));
}

void TestMultiSelect::arrowsNudgeThemAllAsOneStep()
{
    Editor e;
    e.click(kA);
    e.pick(kC);
    appState().gridSize = 360;
    const int steps = e.steps();
    e.key(Qt::Key_Right);
    e.key(Qt::Key_Right);
    e.key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(e.corner(kA), QPointF(324, 720));
    QCOMPARE(e.corner(kC), QPointF(3324, 720));
    QCOMPARE(e.corner(kB), QPointF(1800, 700));
    // A run of nudges of the same objects is one step.
    QCOMPARE(e.steps(), steps + 1);
    e.undo();
    QCOMPARE(e.corner(kA), QPointF(300, 700));
    QCOMPARE(e.corner(kC), QPointF(3300, 700));
}

void TestMultiSelect::removeAsksOnceNamingHowMany()
{
    Editor e;
    e.selection.selectAll();
    // Cancel: everything stays, still selected.
    e.prompts.answers.push_back(PromptAnswer::Cancel);
    e.key(Qt::Key_Delete);
    QCOMPARE(e.prompts.messageTexts(), QStringList{"Are you sure you want to delete these 3 objects?"});
    QCOMPARE(e.prompts.shown.last().buttons, PromptButtons::OkCancel);
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
    // OK from the menu: all three go, in one step.
    e.prompts.answers.push_back(PromptAnswer::Ok);
    QMenu *objects = e.editor->menus().at(3);
    emit objects->aboutToShow();
    e.editor->action("mnuRemove")->trigger();
    QCOMPARE(e.prompts.messageTexts().size(), 2);
    for (const ObjectRef &ref : {kA, kB, kC})
        QVERIFY(!appState().design.object(ref));
    QVERIFY(e.selected().isEmpty());
    QCOMPARE(e.visiblePanels(), QStringList());
    QCOMPARE(e.editor->history().undoName(), QStringLiteral("Remove Objects"));
    e.undo();
    for (const ObjectRef &ref : {kA, kB, kC})
        QVERIFY(appState().design.object(ref));
    // One object left of a selection asks the question of its kind.
    e.click(kA);
    e.pick(kB);
    appState().design.remove(kB);
    e.prompts.answers.push_back(PromptAnswer::Cancel);
    e.key(Qt::Key_Delete);
    QCOMPARE(e.prompts.messageTexts().last(), QStringLiteral("Are you sure you want to delete this text object (A)?"));
}

void TestMultiSelect::lockAndSnapActOnEverySelectedObject()
{
    Editor e;
    e.click(kA);
    e.pick(kB);
    const int steps = e.steps();
    // The last picked decides: B is unlocked, so both lock, in one step.
    QMenu *tools = e.editor->menus().at(4);
    emit tools->aboutToShow();
    e.editor->action("mnuLocked")->trigger();
    QCOMPARE(appState().design.text(kA.index)->dragMode, 0);
    QCOMPARE(appState().design.text(kB.index)->dragMode, 0);
    QCOMPARE(appState().design.text(kC.index)->dragMode, 1);
    QCOMPARE(e.steps(), steps + 1);
    emit tools->aboutToShow();
    QVERIFY(e.editor->action("mnuLocked")->isChecked());
    // Locked objects still snap, as they still nudge; each to its own grid line.
    appState().gridSize = 360;
    e.clickButton(QStringLiteral("Snapbutton4"));
    QCOMPARE(e.corner(kA), QPointF(300, 360));
    QCOMPARE(e.corner(kB), QPointF(1800, 360));
    QCOMPARE(e.corner(kC), QPointF(3300, 700));
    QCOMPARE(e.steps(), steps + 2);
    e.undo();
    QCOMPARE(e.corner(kA), QPointF(300, 700));
    QCOMPARE(e.corner(kB), QPointF(1800, 700));
    e.undo();
    QCOMPARE(appState().design.text(kA.index)->dragMode, 1);
    QCOMPARE(appState().design.text(kB.index)->dragMode, 1);
}

void TestMultiSelect::selectAllTakesEveryObjectButTextFieldsKeepCtrlA()
{
    Editor e;
    QVERIFY(e.editor->menus().at(1)->menuAction()->isEnabled());
    QTest::keyClick(&e.frame, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
    QCOMPARE(e.fieldText(), QStringLiteral("C"));
    // In the text field Ctrl+A selects its text: no objects, no Save As.
    e.focus(e.textField());
    QTest::keyClick(e.textField(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e.textField()->textCursor().selectedText(), QStringLiteral("C"));
    QVERIFY(e.prompts.shown.isEmpty());
    QCOMPARE(e.selected(), (Refs{kA, kB, kC}));
}

QTEST_MAIN(TestMultiSelect)
#include "tst_multiselect.moc"
