/*
 * Drives the form editor with simulated mouse, key and menu events and checks the design records,
 * the selection marks, the panels and the drawn card. The application state is global, so it is
 * reset before a test builds its Editor, which shows a main frame working on that state. Tests
 * that need ready objects write a design file to a temporary folder and open it, then read the
 * results straight from the state. Answers to dialogs have to be queued before the action that
 * asks for them. Object positions are in twips and mouse positions in pixels, 15 twips to the
 * pixel in the drags checked here.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/DesignEdits.h"
#include "editor/DesignHistory.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/ObjectCommands.h"
#include "editor/ui/SelectionController.h"
#include "model/DesignFile.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/TextPanel.h"

#include "../../support/ScriptedPrompts.h"
#include "../../support/EveryKindDesign.h"
#include "../../support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Counts the card picture's repaints and how many of them covered all of it.
struct PaintSpy : QObject {
    // Both counters run from the moment the filter is installed. A test that wants the paints of
    // one step has to reset them itself.
    int paints = 0;
    int fullPaints = 0;
    // Union of the repainted areas since the region was last cleared. The drop test clears it just
    // before the release, so that it holds the drop's repaints alone.
    QRegion painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted |= static_cast<QPaintEvent *>(event)->region();
            // The rect of a paint event is the bounding box of its region, so two small patches in
            // opposite corners count as a full paint too.
            if (static_cast<QPaintEvent *>(event)->rect() == static_cast<QWidget *>(watched)->rect())
                ++fullPaints;
        }
        // Returning false lets the event go on to the watched widget, which still paints itself.
        // The spy only looks on.
        return false;
    }
};

// One running editor for a test, with shortcuts for reaching its widgets. Members are initialised
// in the order written: the frame takes the global state, and editor, surface and selection are
// then fetched from the frame and from each other, so they must stay below it. Destruction runs
// the other way, so the scripted prompts outlive the frame.
struct Editor {
    test::ScriptedPrompts prompts;
    MainFrame frame{appState()};
    FormEditor *editor = frame.formEditor();
    DesignSurface *surface = editor->surface();
    SelectionController &selection = editor->selection();

    // Waits until the window is active, because several tests compare the application's focus
    // widget, and an inactive window holds no focus.
    Editor()
    {
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
    }

    // Searches all descendants of the editor by object name and type. The result is null when
    // either does not match, and the callers use it without a check, so a renamed widget shows up
    // as a crash rather than as a failed comparison.
    template <typename T = QWidget> T *find(const char *name) const
    {
        return editor->findChild<T *>(QString::fromLatin1(name));
    }
    QPlainTextEdit *field() const { return find<QPlainTextEdit>("Field0"); }
    // Turns a card position in twips into the nearest whole pixel of the surface, which is what
    // mouse events and widget geometries use.
    QPoint pixel(QPointF twips) const { return surface->cardToPixels(twips).toPoint(); }
    // The object must exist in the design, since the rectangle is dereferenced without a check. It
    // is read afresh on every call, so the point follows an object that has moved or grown.
    QPoint centreOf(const ObjectRef &ref) const { return pixel(surface->objectRect(ref)->center()); }

    void press(QPoint at) { QTest::mousePress(surface, Qt::LeftButton, {}, at); }
    // Sends a move to the halfway point before the move to the target, so the controller sees a
    // pointer under way and not a single jump. With equal points it becomes a press and release in
    // place.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        QTest::mouseMove(surface, from + (to - from) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }
    // Goes through drag, so a click here also sends two moves to the same spot. That is enough to
    // select an object without shifting it.
    void click(const ObjectRef &ref) { drag(centreOf(ref), centreOf(ref)); }
    // Check boxes and option buttons are clicked on their indicator.
    void clickButton(QAbstractButton *button)
    {
        // Six pixels from the left edge and half way down falls on the indicator. The middle of a
        // wide button could lie beyond the part that reacts to clicks.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    QStringList visiblePanels() const
    {
        QStringList names;
        // The names come back in the order of this list, which matters to a comparison with more
        // than one panel. isHidden asks about the panel itself, whereas isVisible would also be
        // false when a parent is not shown.
        for (const char *name : {"Textpanel", "Rotatepanel", "Graphicspanel", "Linepanel", "Shapepanel", "Basepanel"})
            if (!find<QFrame>(name)->isHidden())
                names << QString::fromLatin1(name);
        return names;
    }
    // "white", "red" or "none" for the eight handles; the end marks apart.
    QString handles() const
    {
        // The answers narrow down step by step: the controller's own flag first, then all eight
        // widgets, then the colour. A mix of shown and hidden handles gives "partly", so it cannot
        // pass for either regular state.
        if (!selection.handlesVisible())
            return QStringLiteral("none");
        for (int i = 0; i < 8; ++i)
            if (selection.handle(i)->isHidden())
                return QStringLiteral("partly");
        // Colour and enabled state are read from handle 0 alone and have to agree: white goes with
        // disabled, red with enabled. Any other pair gives "odd" and fails the comparison with a
        // telling word.
        const QColor colour = selection.handle(0)->color();
        if (colour == QColor(255, 255, 255) && !selection.handle(0)->isEnabled())
            return QStringLiteral("white");
        if (colour == QColor(255, 0, 0) && selection.handle(0)->isEnabled())
            return QStringLiteral("red");
        return QStringLiteral("odd");
    }
    // The card as drawn, without the handles and marks on top of it.
    QImage card() const
    {
        QImage image(surface->size(), QImage::Format_RGB32);
        // DrawChildren is missing from the flags on purpose of the comparison: child widgets stay
        // out of the image, so two pictures differ when the surface's own drawing differs and not
        // because a handle moved.
        surface->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }
    // True when both end marks are shown; one hidden mark is enough to make it false.
    bool marksShown() const { return !selection.lineMark(0)->isHidden() && !selection.lineMark(1)->isHidden(); }
    // Gives a reference to the live record, not a copy, so a caller that keeps it sees later
    // edits. The index counts from 1 in the label space and must be in use.
    const TextObject &label(int index) const { return *appState().design.text(index); }
};

} // namespace

// The private slots are the tests. QtTest runs them in the order declared, and a slot ending in
// _data fills the table of rows for the slot of the same name without the ending.
class TestEditing : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again before every data row. Without it the
    // objects, the modified mark and the card size of one run would leak into the next. It has to
    // come before the Editor, whose frame is built on this state.
    void init()
    {
        appState() = AppState();
        // The measurement system is fixed to US units, so the starting state does not follow the
        // regional settings of the machine.
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void newObjectsTakeTheirDefaults_data();
    void newObjectsTakeTheirDefaults();
    void ctrlTAddsATextObjectAndTheToolBarTheOthers();
    void pressingAnObjectSelectsItAndShowsItsPanel_data();
    void pressingAnObjectSelectsItAndShowsItsPanel();
    void pressingTheEmptyCardDeselects();
    void dropPlacesTheObjectByItsGrabOffset();
    void linesAndShapesMoveWithTheirDrawing();
    void dragFeedbackRepaintsOnlyTheOutline();
    void releaseOutsideThePictureCancelsTheDrag();
    void textPanelControlsChangeTheObject();
    void fontAndColourDialogs();
    void everyTextPanelChangeMarksTheDesignModified();
    void editedDesignSurvivesSaveAndOpen();
    void fullIndexSpaceStopsTheCreation();
    void listPositionsOutsideTheListLeaveItAsItWas();
    void pressingAHandleOrMarkChangesNothing();
    void whiteHandlesNeverResize_data();
    void whiteHandlesNeverResize();
    void lockedObjectIsNotSelected();
    void handlesScrollWithTheCard();
    void objectsMenuEnablesRemoveForAShownSelection();
    void pointerOverTheCardEmptiesTheHintLine();
    void textOverAFilledBoxStaysOnTop();
};

// One row for each kind of text object the commands create. An invalid size stands for an object
// that sizes itself to its text; the two code kinds have a fixed size instead.
void TestEditing::newObjectsTakeTheirDefaults_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<int>("backStyle");
    QTest::addColumn<int>("backColor");
    QTest::addColumn<QString>("linkItem");
    // The back colour in this row is a filler: the test compares that column only when the size is
    // valid, and QSizeF() is not.
    QTest::newRow("text") << "mnuTextObject" << "text" << "Text Placeholder" << QSizeF() << 12.0 << 0 << 0 << "";
    QTest::newRow("bar code") << "mnuBarcode" << "barcode" << "Barcode" << QSizeF(2880, 480) << 9.0 << 1
                              << int(rgbValue(255, 255, 0)) << "1";
    QTest::newRow("PostNet") << "mnuPostnet" << "postnet" << "Postnet" << QSizeF(2880, 240) << 9.0 << 1
                             << int(rgbValue(0, 128, 0)) << "2";
}

void TestEditing::newObjectsTakeTheirDefaults()
{
    QFETCH(QString, command);
    QFETCH(QString, tag);
    QFETCH(QString, caption);
    QFETCH(QSizeF, size);
    QFETCH(double, fontSize);
    QFETCH(int, backStyle);
    QFETCH(int, backColor);
    QFETCH(QString, linkItem);
    Editor e;
    // Triggering the action runs the same command as the menu entry, without opening a menu.
    e.editor->action(command)->trigger();

    // The design starts out empty, so the new object gets index 1.
    const TextObject &object = e.label(1);
    QCOMPARE(object.tag, tag);
    QCOMPARE(object.caption, caption);
    QCOMPARE(QPointF(object.left, object.top), QPointF(300, 100));
    QCOMPARE(object.fontName, QString("Arial"));
    QCOMPARE(object.fontSize, fontSize);
    QVERIFY(!object.fontBold && !object.fontUnderline && !object.fontItalic);
    QCOMPARE(object.backStyle, backStyle);
    QCOMPARE(object.alignment, 0);
    QCOMPARE(object.linkItem, linkItem);
    QCOMPARE(object.dragMode, 1);
    QCOMPARE(object.foreColor, kWindowTextColor);
    // QSizeF() has negative sides and is therefore invalid, which picks the branch for self-sizing
    // text. There the exact size depends on the font as rendered, so it is checked against a range
    // and not a number.
    if (size.isValid()) {
        QVERIFY(!object.autoSize);
        QCOMPARE(QSizeF(object.width, object.height), size);
        QCOMPARE(object.backColor, ColorValue(backColor));
    } else {
        QVERIFY(object.autoSize);
        // Sized to "Text Placeholder" in Arial 12: a line of text, about 1.4 inch wide.
        QVERIFY2(object.width > 1200 && object.width < 1800, qPrintable(QString::number(object.width)));
        QVERIFY(object.height > 200 && object.height < 400);
    }
    // The proportion is height over width of the selected object: 480 / 2880, or one sixth, for
    // the bar code and 240 / 2880, or one twelfth, for PostNet.
    QCOMPARE(appState().aspectRatio, object.height / object.width);
    QCOMPARE(appState().design.paintedOrder().back(), kText);

    // Selected, white handles, the Text Panel with an empty text box holding the focus.
    QCOMPARE(e.selection.selectedObject(), kText);
    QCOMPARE(e.handles(), QString("white"));
    // Handle 7 sits outside the top left corner, 96 twips up and left of it. For an object at
    // (300, 100) that puts it at (204, 4) twips.
    QCOMPARE(e.selection.handle(7)->geometry().topLeft(), e.pixel(QPointF(300 - 96, 100 - 96)));
    QCOMPARE(e.visiblePanels(), QStringList{"Textpanel"});
    // The caption holds the placeholder while the box stays empty, so the user types into an empty
    // field and has nothing to delete first.
    QCOMPARE(e.field()->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), e.field());
    QVERIFY(e.find<QListWidget>("Importlist")->selectedItems().isEmpty());
    QVERIFY(e.find<QRadioButton>("Aligncheck0")->isChecked());
    // Font, colour and alignment controls belong to plain text alone; the two code kinds have them
    // greyed out.
    const bool styles = tag == "text";
    QCOMPARE(e.find<QPushButton>("Fontbutton")->isEnabled(), styles);
    QCOMPARE(e.find<QPushButton>("Colorbutton")->isEnabled(), styles);
    QCOMPARE(e.find<QGroupBox>("Alignmentpanel")->isEnabled(), styles);
    QCOMPARE(e.find<QCheckBox>("Fontprop0")->isEnabled(), styles);
    QVERIFY(e.editor->menus().at(1)->menuAction()->isEnabled());
    QCOMPARE(appState().modified, 1);

    // The command buttons whose commands are not in this build stay greyed out; once a
    // command is put in, the kind decides (no numbering for PostNet, no characters for codes).
    TextPanel *panel = e.editor->panels()->textPanel();
    QCOMPARE(e.find<QPushButton>("Ansibutton")->isEnabled(), styles);
    QVERIFY(e.find<QPushButton>("Snapbutton4")->isEnabled());
    // Import and Numbering have their commands already.
    QVERIFY(e.find<QPushButton>("Importbutton")->isEnabled());
    QCOMPARE(e.find<QPushButton>("Numberingbutton")->isEnabled(), tag != "postnet");
    QVERIFY(e.find<QListWidget>("Importlist")->isHidden());
    int runs = 0;
    // Puts a counting command on four buttons at once. The enabled states are then compared again,
    // because having a command must not enable a button that the object's kind rules out.
    for (const char *name : {"Importbutton", "Numberingbutton", "Ansibutton", "Snapbutton4"})
        panel->setButtonCommand(QString::fromLatin1(name), [&runs] { ++runs; });
    QCOMPARE(e.find<QPushButton>("Numberingbutton")->isEnabled(), tag != "postnet");
    QCOMPARE(e.find<QPushButton>("Ansibutton")->isEnabled(), styles);
    QVERIFY(e.find<QPushButton>("Importbutton")->isEnabled() && e.find<QPushButton>("Snapbutton4")->isEnabled());
    QTest::mouseClick(e.find<QPushButton>("Snapbutton4"), Qt::LeftButton);
    // One click gives one run: the counter shows that the command put in is called, and called
    // once.
    QCOMPARE(runs, 1);
}

void TestEditing::ctrlTAddsATextObjectAndTheToolBarTheOthers()
{
    Editor e;
    // The key goes to the frame and not to the editor or the text box, so it has to arrive as a
    // window shortcut.
    QTest::keyClick(&e.frame, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(e.label(1).tag, QString("text"));
    QTest::mouseClick(e.find<QToolButton>("Barcode_button"), Qt::LeftButton);
    QTest::mouseClick(e.find<QToolButton>("Postnet_Button"), Qt::LeftButton);
    QTest::mouseClick(e.find<QToolButton>("Txt_button"), Qt::LeftButton);
    // Indexes are handed out in the order of creation, so labels 2, 3 and 4 follow the order of
    // the clicks above.
    QCOMPARE(e.label(2).tag, QString("barcode"));
    QCOMPARE(e.label(3).tag, QString("postnet"));
    QCOMPARE(e.label(4).tag, QString("text"));
    QCOMPARE(appState().design.objectCount(), 4);
    QCOMPARE(e.selection.selectedObject(), (ObjectRef{IndexSpace::Label, 4}));
    // The new object is in front of the others.
    QCOMPARE(appState().design.paintedOrder().back(), (ObjectRef{IndexSpace::Label, 4}));
}

// The space column is the number of the index space: 0 for labels, 1 for rotated text, 2 for
// graphics. Squares, circles and lines count as labels here, since their drawing hangs on a label
// of the same index.
void TestEditing::pressingAnObjectSelectsItAndShowsItsPanel_data()
{
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("handles");
    QTest::addColumn<bool>("marks");
    QTest::newRow("text") << 0 << 1 << "Textpanel" << "white" << false;
    QTest::newRow("bar code") << 0 << 2 << "Textpanel" << "white" << false;
    QTest::newRow("PostNet") << 0 << 3 << "Textpanel" << "white" << false;
    QTest::newRow("square") << 0 << 4 << "Shapepanel" << "red" << false;
    QTest::newRow("circle") << 0 << 5 << "Shapepanel" << "red" << false;
    // A line is marked at its two ends instead of by handles. The old straight line in the next
    // row is treated differently: it gets the red handles and the Text Panel.
    QTest::newRow("line") << 0 << 6 << "Linepanel" << "none" << true;
    QTest::newRow("old straight line") << 0 << 7 << "Textpanel" << "red" << false;
    QTest::newRow("text of blanks") << 0 << 8 << "Textpanel" << "white" << false;
    QTest::newRow("rotated text") << 1 << 1 << "Rotatepanel" << "white" << false;
    QTest::newRow("image") << 2 << 1 << "Graphicspanel" << "red" << false;
}

void TestEditing::pressingAnObjectSelectsItAndShowsItsPanel()
{
    QFETCH(int, space);
    QFETCH(int, index);
    QFETCH(QString, panel);
    QFETCH(QString, handles);
    QFETCH(bool, marks);
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    const ObjectRef ref{IndexSpace(space), index};
    // Taken before the press, because selecting changes records by itself: plain text turns
    // transparent. The checks below need the values as they were loaded.
    const FormDesign before = appState().design;

    // While the button is down the object is selected, its panel shown, no handles.
    e.press(e.centreOf(ref));
    QCOMPARE(e.selection.selectedObject(), ref);
    QCOMPARE(e.visiblePanels(), QStringList{panel});
    QCOMPARE(e.handles(), QString("none"));
    // Whatever is selected can be cut, copied and duplicated, and Select All Objects is at hand.
    QVERIFY(e.editor->menus().at(1)->menuAction()->isEnabled());
    // The release completes the selection: handles or end marks appear now, after being held back
    // while the button was down.
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, e.centreOf(ref));
    QCOMPARE(e.handles(), handles);
    QCOMPARE(e.marksShown(), marks);
    QCOMPARE(appState().modified, 1); // showing the handles marks the design modified

    auto *field = e.field();
    auto list = [&e](const char *name) { return e.find<QListWidget>(name)->currentItem()->text(); };
    // Folds space and index into one number: label 4 gives 4, rotated text 1 gives 101, graphic 1
    // gives 201. This stays unambiguous as long as the indexes are below 100.
    switch (index + 100 * space) {
    case 1:
        QCOMPARE(field->toPlainText(), QString("Hello"));
        QCOMPARE(e.label(index).backStyle, 0); // text is shown transparent once selected
        QVERIFY(e.find<QCheckBox>("Fontprop0")->isChecked());
        QVERIFY(e.find<QPushButton>("Fontbutton")->isEnabled());
        break;
    case 2:
    case 3:
        QCOMPARE(field->toPlainText(), QString("12345"));
        QVERIFY(!e.find<QPushButton>("Fontbutton")->isEnabled());
        QVERIFY(!e.find<QGroupBox>("Alignmentpanel")->isEnabled());
        // Codes keep their filled background when selected, unlike the plain text above.
        QCOMPARE(e.label(index).backStyle, 1);
        break;
    case 4:
        QCOMPARE(list("Thicknesslist"), QString("5"));
        QCOMPARE(list("Borderstylelist"), QString("None"));
        QCOMPARE(list("Fillstylelist"), QString("Cross"));
        break;
    case 5:
        QCOMPARE(list("Thicknesslist"), QString("20"));
        QCOMPARE(list("Borderstylelist"), QString("Inside"));
        QCOMPARE(list("Fillstylelist"), QString("Solid"));
        break;
    case 6:
        QCOMPARE(list("Linewidthlist"), QString("3"));
        QCOMPARE(list("Linestylelist"), QString("Dash"));
        // The marks are centred on the ends of the line, 48 twips being half their width. With
        // ends at (300, 2100) and (1380, 2100) their corners fall at (252, 2052) and (1332, 2052).
        QCOMPARE(e.selection.lineMark(0)->geometry().topLeft(), e.pixel(QPointF(300 - 48, 2100 - 48)));
        QCOMPARE(e.selection.lineMark(1)->geometry().topLeft(), e.pixel(QPointF(1380 - 48, 2100 - 48)));
        break;
    case 7:
    case 8:
        // Loading the panel does not type into the object: no placeholder is written.
        QCOMPARE(e.label(index).caption, before.text(index)->caption);
        QCOMPARE(field->toPlainText(), before.text(index)->caption);
        break;
    case 101:
        QCOMPARE(e.find<QComboBox>("Rotatelist")->currentText(), QString("Up"));
        break;
    case 201:
        QCOMPARE(e.find<QLabel>("Picturefile")->text(), QString("missing.png"));
        break;
    }
    if (ref.space != IndexSpace::Rotated)
        QCOMPARE(appState().aspectRatio, e.surface->objectRect(ref)->height() / e.surface->objectRect(ref)->width());
    // A press and release in place moves nothing.
    const QRectF now = *e.surface->objectRect(ref);
    // The record type depends on the index space, so the expected corner is picked by a lambda
    // that runs on the spot. Comparing with the copy taken before the press catches a shift caused
    // by rounding pixels back to twips.
    QCOMPARE(now.topLeft(), [&] {
        switch (ref.space) {
        case IndexSpace::Label: return QPointF(before.text(index)->left, before.text(index)->top);
        case IndexSpace::Rotated: return QPointF(before.rotated(index)->left, before.rotated(index)->top);
        default: return QPointF(before.graphics(index)->left, before.graphics(index)->top);
        }
    }());
}

void TestEditing::pressingTheEmptyCardDeselects()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    // The square comes first so that its red handles are up when the line is selected. The line
    // must take them down and show its end marks instead.
    e.click(kSquare);
    QCOMPARE(e.handles(), QString("red"));
    e.click(kLine);
    QCOMPARE(e.handles(), QString("none"));
    QVERIFY(e.marksShown());
    // This spot, in twips, lies clear of the objects in the file. Press and release together act
    // as a click on the bare card.
    e.press(e.pixel(QPointF(2500, 200)));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, e.pixel(QPointF(2500, 200)));
    QCOMPARE(e.selection.selectedObject(), std::nullopt);
    QCOMPARE(e.visiblePanels(), QStringList());
    QVERIFY(!e.marksShown());
    // Nothing selected means no proportion, and 0 is the value that stands for it.
    QCOMPARE(appState().aspectRatio, 0.0);

    // Dragging the object that is already selected does not load its panel again.
    e.click(kText);
    e.field()->setPlainText("typed, not yet loaded");
    e.click(kText);
    QCOMPARE(e.field()->toPlainText(), QString("typed, not yet loaded"));
}

void TestEditing::dropPlacesTheObjectByItsGrabOffset()
{
    Editor e;
    e.editor->action("mnuTextObject")->trigger();
    const QRectF start = *e.surface->objectRect(kText);
    // Grabbed near its right end, dropped one inch (96 pixels) to the right and half an inch down.
    const QPoint grab = e.pixel(start.topLeft() + QPointF(start.width() - 30, 60));
    e.drag(grab, grab + QPoint(96, 48));
    // The drop keeps the distance between pointer and object corner, so the object travels as far
    // as the pointer: 96 pixels are 1440 twips, 48 pixels are 720.
    QCOMPARE(QPointF(e.label(1).left, e.label(1).top), QPointF(300 + 1440, 100 + 720));
    QCOMPARE(e.handles(), QString("white"));
    // The offset is cleared after the drop, and the state returns to idle. A leftover offset would
    // shift the next object dragged.
    QCOMPARE(e.selection.grabOffset(), QPointF());
    QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);

    // A grab at the very corner (offset 0, 0) still drags.
    const QPoint corner = e.pixel(QPointF(e.label(1).left, e.label(1).top));
    e.drag(corner, corner - QPoint(48, 0));
    // The object was at 1740 after the first drag and moves back by 48 pixels, or 720 twips, to
    // 1020. An offset of zero must therefore not be read as "no drag under way".
    QCOMPARE(e.label(1).left, 300.0 + 1440 - 720);
    // Drops are not bounded to the card.
    e.drag(corner - QPoint(48, 0), QPoint(2, 2));
    QVERIFY(e.label(1).top < 0 || e.label(1).left < 300);
}

void TestEditing::linesAndShapesMoveWithTheirDrawing()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    const QPoint lineGrab = e.centreOf(kLine);
    e.drag(lineGrab, lineGrab + QPoint(20, 10)); // 300 twips right, 150 down
    const DrawnLine &line = *appState().design.line(6);
    // Both ends move by the same 300 and 150 twips, from (300, 2100) and (1380, 2100) to (600,
    // 2250) and (1680, 2250), so length and direction stay.
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(600, 2250, 1680, 2250));
    // The label and the drawing are two records under one index. If only one of them moved, the
    // place that reacts to the mouse would part from the picture.
    QCOMPARE(e.label(6).left, 600.0);
    QVERIFY(e.marksShown());
    QCOMPARE(e.selection.lineMark(1)->geometry().topLeft(), e.pixel(QPointF(1680 - 48, 2250 - 48)));

    const QPoint shapeGrab = e.centreOf(kCircle);
    e.drag(shapeGrab, shapeGrab - QPoint(40, 20));
    const DrawnShape &shape = *appState().design.shape(5);
    // Moving 40 pixels left and 20 up takes 600 and 300 twips off a circle that began at (3600,
    // 1200). Its size stays 720 by 720, hence the proportion of 1 below.
    QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), QRectF(3000, 900, 720, 720));
    QCOMPARE(appState().aspectRatio, 1.0);
    QCOMPARE(appState().design.paintedOrder().back(), kCircle);

    // An old straight line keeps its drawing with its label too.
    const QPoint oldGrab = e.centreOf(kOldLine);
    e.drag(oldGrab, oldGrab + QPoint(0, 30));
    const DrawnLine &old = *appState().design.line(7);
    // 30 pixels down are 450 twips, which takes the line from 2048 to 2498; its x values stay as
    // they were.
    QCOMPARE(QLineF(old.x1, old.y1, old.x2, old.y2), QLineF(1800, 2498, 2800, 2498));
}

void TestEditing::dragFeedbackRepaintsOnlyTheOutline()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    // Lets the paints left over from opening the file run first. Otherwise they would be counted
    // against the drag.
    QCoreApplication::processEvents();
    const int grids = e.surface->gridDrawCount();
    PaintSpy spy;
    e.surface->installEventFilter(&spy);
    const QPoint from = e.centreOf(kBarcode);
    e.press(from);
    QCoreApplication::processEvents();
    const QRect startOutline = e.selection.dragOutline().rect();
    // The outline starts on the object's own rectangle, widened outwards to whole pixels. The same
    // rounding has to be used here, or the two could differ by a pixel.
    QCOMPARE(startOutline, e.surface->scale().toPixels(*e.surface->objectRect(kBarcode)).toAlignedRect());
    // The count starts after the press, so paints that belong to selecting the object are not held
    // against the moves.
    spy.fullPaints = 0;
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(e.surface, from + QPoint(step * 5, step * 2));
        // Qt gathers updates and delivers them from the event loop. Running it in every step makes
        // each move paint by itself, as it would under a real pointer.
        QCoreApplication::processEvents();
        QVERIFY(e.selection.dragOutline().isVisible());
        QCOMPARE(e.selection.dragOutline().rect().topLeft(), startOutline.topLeft() + QPoint(step * 5, step * 2));
    }
    QCOMPARE(spy.fullPaints, 0);
    // The grid counter stands still: neither the moving outline nor, as checked again at the end,
    // the drop makes the surface draw its grid anew.
    QCOMPARE(e.surface->gridDrawCount(), grids);
    QCOMPARE(e.label(2).left, 300.0); // nothing moves before the drop
    // Has to be read before the release, because the object's rectangle changes with the drop.
    const QRect oldPlace = e.surface->scale().toPixels(*e.surface->objectRect(kBarcode)).toAlignedRect();
    spy.painted = QRegion();
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, from + QPoint(50, 20));
    QCoreApplication::processEvents();
    QVERIFY(!e.selection.dragOutline().isVisible());
    // The last step ended at 50 pixels to the right, and the release is sent there too: 50 times
    // 15 gives 750 twips.
    QCOMPARE(e.label(2).left, 300.0 + 750);
    // The drop repaints where the object was and where it is now, not the whole card.
    const QRect newPlace = e.surface->scale().toPixels(*e.surface->objectRect(kBarcode)).toAlignedRect();
    QRegion covered = spy.painted; // the handles paint themselves over the card
    for (int i = 0; i < 8; ++i)
        covered |= e.selection.handle(i)->geometry();
    // Subtracting the covered area leaves nothing if every pixel of the old place was repainted. A
    // remainder here would be a ghost of the object left behind on the card.
    QVERIFY((QRegion(oldPlace) - covered).isEmpty());
    QVERIFY((QRegion(newPlace) - covered).isEmpty());
    // Some part of the surface must remain unpainted, which shows that the drop did not fall back
    // on repainting the whole card.
    QVERIFY(!(QRegion(e.surface->rect()) - spy.painted).isEmpty());
    QCOMPARE(e.surface->gridDrawCount(), grids);
}

void TestEditing::releaseOutsideThePictureCancelsTheDrag()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    const QPoint from = e.centreOf(kText);
    e.press(from);
    appState().modified = 0; // selecting made the text transparent; the cancel itself changes nothing
    // 40 pixels beyond the right edge of the surface, at the height of the press.
    QTest::mouseMove(e.surface, QPoint(e.surface->width() + 40, from.y()));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, QPoint(e.surface->width() + 40, from.y()));
    QCOMPARE(QPointF(e.label(1).left, e.label(1).top), QPointF(300, 300));
    QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);
    QCOMPARE(e.handles(), QString("white"));
    // A cancelled drag leaves the position alone and also the modified mark, so the user is not
    // asked to save a change that did not happen.
    QCOMPARE(appState().modified, 0);
    // The next drag starts afresh with its own grab offset.
    e.drag(from, from + QPoint(10, 0));
    // The object was still at 300, and 10 pixels add 150. Anything else would mean that the
    // cancelled drag had left something behind.
    QCOMPARE(e.label(1).left, 450.0);

    // Escape cancels a drag, wherever the focus is; the release then drops nothing.
    e.press(from);
    QTest::mouseMove(e.surface, from + QPoint(60, 0));
    // The key is sent to the text box and not to the surface, so the drag has to notice it from
    // outside its own widget.
    QTest::keyClick(e.field(), Qt::Key_Escape);
    QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);
    QVERIFY(!e.selection.dragOutline().isVisible());
    // The button is still down when Escape is pressed, so its release arrives later. By then the
    // state is idle, and it must not count as a drop.
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, from + QPoint(60, 0));
    QCOMPARE(e.label(1).left, 450.0);
    QCOMPARE(e.handles(), QString("white"));

    // A drag whose release never arrives is ended by the next press.
    const QPoint square = e.centreOf(kSquare);
    e.press(e.centreOf(kText));
    QTest::mouseMove(e.surface, e.centreOf(kText) + QPoint(30, 0));
    e.drag(square, square + QPoint(10, 0));
    // The abandoned drag is given up, not finished: the text stays at 450 although the pointer had
    // moved on by 30 pixels. The square then moves by its own 10 pixels, or 150 twips.
    QCOMPARE(e.label(1).left, 450.0);
    QCOMPARE(e.label(4).left, 3600.0 + 150);
    QCOMPARE(e.selection.selectedObject(), kSquare);
    QVERIFY(!e.selection.dragOutline().isVisible());
}

void TestEditing::textPanelControlsChangeTheObject()
{
    Editor e;
    QTest::keyClick(&e.frame, Qt::Key_T, Qt::ControlModifier);
    const QImage blank = e.card();
    QTest::keyClicks(e.field(), "First line");
    QTest::keyClick(e.field(), Qt::Key_Return);
    QTest::keyClicks(e.field(), "Second");
    // The record stores a line break as carriage return and line feed, while the text box uses a
    // single line feed.
    QCOMPARE(e.label(1).caption, QString("First line\r\nSecond"));
    const double twoLines = e.label(1).height;
    // One line of this font is below 400 twips, as the test of the defaults checks, so a greater
    // height shows that the object grew for the second line.
    QVERIFY(twoLines > 400);
    QVERIFY(e.card() != blank);
    // The handles follow the grown text.
    QCOMPARE(e.selection.handle(3)->geometry().topLeft(),
             e.pixel(QPointF(300 + e.label(1).width, 100 + e.label(1).height)));

    // Each control changes the record and, at once, the card's picture.
    struct Step {
        const char *control;
        std::function<bool(const TextObject &)> applied;
    };
    // The steps build on each other and their order counts. Every click has to change something:
    // the two alignments follow one another because they exclude each other, and the second click
    // on Fontprop1 takes the underline away again.
    const Step steps[] = {
        {"Fontprop0", [](const TextObject &t) { return t.fontBold; }},
        {"Fontprop1", [](const TextObject &t) { return t.fontUnderline; }},
        {"Fontprop2", [](const TextObject &t) { return t.fontItalic; }},
        {"Aligncheck2", [](const TextObject &t) { return t.alignment == 2; }},
        {"Aligncheck1", [](const TextObject &t) { return t.alignment == 1; }},
        {"Fontprop1", [](const TextObject &t) { return !t.fontUnderline; }},
    };
    const double plainWidth = e.label(1).width;
    for (const Step &step : steps) {
        // Taken anew in every step, so the picture is compared with the one just before this click
        // and not with the plain text.
        const QImage before = e.card();
        e.clickButton(e.find<QAbstractButton>(step.control));
        QVERIFY2(step.applied(e.label(1)), step.control);
        QVERIFY2(e.card() != before, step.control);
        // After a click the focus moves to a hidden sink, so that keys pressed next neither toggle
        // the control again nor end up in the text.
        QCOMPARE(QApplication::focusWidget(), e.editor->utility());
    }
    QVERIFY(e.label(1).width > plainWidth); // bold and italic text is wider
    QCOMPARE(e.selection.handle(3)->geometry().topLeft(),
             e.pixel(QPointF(300 + e.label(1).width, 100 + e.label(1).height)));
    const QImage styled = e.card();
    // The answer has to be queued before the click, since the dialog is asked for while the click
    // is being handled.
    e.prompts.colors.push_back(rgbValue(255, 0, 0));
    QTest::mouseClick(e.find<QPushButton>("Colorbutton"), Qt::LeftButton);
    QCOMPARE(e.label(1).foreColor, rgbValue(255, 0, 0));
    QVERIFY(e.card() != styled);

    // Characters typed into the focus sink are dropped.
    QTest::keyClicks(e.editor->utility(), "xyz");
    QCOMPARE(e.editor->utility()->text(), QString());

    // Emptying the text leaves the placeholder caption, shown as an empty box.
    e.field()->selectAll();
    QTest::keyClick(e.field(), Qt::Key_Delete);
    // An empty caption would leave nothing to see or grab on the card, so the record falls back to
    // the placeholder while the box shows the true, empty text.
    QCOMPARE(e.label(1).caption, QString("Text Placeholder"));
    QCOMPARE(e.field()->toPlainText(), QString());

    // A bar code emptied gets its own placeholder.
    e.editor->action("mnuBarcode")->trigger();
    QTest::keyClicks(e.field(), "987");
    // The new bar code is selected now, so the same text box writes to label 2. The text object
    // before it is no longer touched.
    QCOMPARE(e.label(2).caption, QString("987"));
    QCOMPARE(e.label(2).width, 2880.0); // bar codes keep their size
    e.field()->clear();
    QCOMPARE(e.label(2).caption, QString("Barcode"));
}

void TestEditing::fontAndColourDialogs()
{
    Editor e;
    e.editor->action("mnuTextObject")->trigger();
    e.prompts.colors.push_back(rgbValue(200, 10, 20));
    QTest::mouseClick(e.find<QPushButton>("Colorbutton"), Qt::LeftButton);
    QCOMPARE(e.label(1).foreColor, rgbValue(200, 10, 20));

    // The font dialog starts from the object's font and colour; OK keeps the colour.
    FontChoice chosen;
    chosen.name = "Times New Roman";
    chosen.size = 20;
    chosen.bold = true;
    chosen.italic = true;
    chosen.color = rgbValue(200, 10, 20);
    // The whole choice replaces the font. Underline was left at its default, so it must come out
    // as off below.
    e.prompts.fonts.push_back(chosen);
    QTest::mouseClick(e.find<QPushButton>("Fontbutton"), Qt::LeftButton);
    // The prompts record what each dialog was opened with, which lets the test check the starting
    // values and not just the result.
    QCOMPARE(e.prompts.fontsAsked.size(), 1);
    const FontChoice &asked = e.prompts.fontsAsked.first();
    QCOMPARE(asked.name, QString("Arial"));
    QCOMPARE(asked.size, 12.0);
    QVERIFY(!asked.bold && !asked.italic && !asked.underline);
    QCOMPARE(asked.color, rgbValue(200, 10, 20));
    // A live reference: the checks after the cancelled dialogs further down read the record as it
    // is then.
    const TextObject &object = e.label(1);
    QCOMPARE(object.fontName, QString("Times New Roman"));
    QCOMPARE(object.fontSize, 20.0);
    QVERIFY(object.fontBold && object.fontItalic && !object.fontUnderline);
    QCOMPARE(object.foreColor, rgbValue(200, 10, 20));
    // The check boxes have to follow the font dialog, or the panel and the record would disagree
    // about bold and italic.
    QVERIFY(e.find<QCheckBox>("Fontprop0")->isChecked() && e.find<QCheckBox>("Fontprop2")->isChecked());
    QCOMPARE(e.selection.handle(3)->geometry().topLeft(), e.pixel(QPointF(300 + object.width, 100 + object.height)));

    // The colour dialog starts with the colour last chosen; cancelling changes nothing.
    e.prompts.colors.push_back(std::nullopt);
    QTest::mouseClick(e.find<QPushButton>("Colorbutton"), Qt::LeftButton);
    // The first dialog was opened with 0, the second with the colour accepted in the first.
    QCOMPARE(e.prompts.colorsAsked, (QList<ColorValue>{0, rgbValue(200, 10, 20)}));
    QCOMPARE(object.foreColor, rgbValue(200, 10, 20));
    e.prompts.fonts.push_back(std::nullopt);
    QTest::mouseClick(e.find<QPushButton>("Fontbutton"), Qt::LeftButton);
    QCOMPARE(object.fontName, QString("Times New Roman"));
    QVERIFY(e.prompts.messageTexts().isEmpty());
}

void TestEditing::everyTextPanelChangeMarksTheDesignModified()
{
    Editor e;
    e.editor->action("mnuTextObject")->trigger();
    // Builds the list of named changes. The actions run later, in the loop, and the name tells a
    // failure apart. On a fresh object every one of them is a real change, since the styles start
    // switched off and the alignment at 0.
    auto changes = [&e]() -> QList<std::pair<const char *, std::function<void()>>> {
        return {
            {"bold", [&e] { e.clickButton(e.find<QCheckBox>("Fontprop0")); }},
            {"underline", [&e] { e.clickButton(e.find<QCheckBox>("Fontprop1")); }},
            {"italic", [&e] { e.clickButton(e.find<QCheckBox>("Fontprop2")); }},
            {"centre", [&e] { e.clickButton(e.find<QRadioButton>("Aligncheck2")); }},
            {"colour", [&e] {
                 // Queued inside the action, so the answer is there exactly when this change runs.
                 e.prompts.colors.push_back(rgbValue(0, 0, 255));
                 QTest::mouseClick(e.find<QPushButton>("Colorbutton"), Qt::LeftButton);
             }},
            {"text", [&e] { QTest::keyClicks(e.field(), "a"); }},
        };
    };
    for (const auto &[name, change] : changes()) {
        // Cleared before every change; otherwise the mark set by the one before would make the
        // check pass.
        appState().modified = 0;
        change();
        QVERIFY2(appState().modified == 1, name);
    }
    // So Exit asks before such a change is lost.
    appState().modified = 0;
    // The alignment was left on Aligncheck2 by the loop, so this click is a real change and sets
    // the mark again.
    e.clickButton(e.find<QRadioButton>("Aligncheck0"));
    // Cancel keeps the application open. The message text is what proves that the question was
    // asked.
    e.prompts.answers.push_back(PromptAnswer::Cancel);
    e.editor->action("exitsubmenu2")->trigger();
    QCOMPARE(e.prompts.messageTexts(), QStringList{"The changes have not been saved.  OK to discard?"});
}

void TestEditing::editedDesignSurvivesSaveAndOpen()
{
    test::TempFolder folder;
    Editor e;
    QTest::keyClick(&e.frame, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClicks(e.field(), "Two");
    QTest::keyClick(e.field(), Qt::Key_Return);
    QTest::keyClicks(e.field(), "lines");
    e.clickButton(e.find<QCheckBox>("Fontprop0"));
    e.clickButton(e.find<QRadioButton>("Aligncheck2"));
    // Worked out after typing and styling, because both change the size of the object and with it
    // the centre.
    const QPoint grab = e.centreOf(kText);
    e.drag(grab, grab + QPoint(96, 0));
    e.editor->action("mnuPostnet")->trigger();
    QTest::keyClicks(e.field(), "12345");
    // Kept for the comparison after reopening, because the new, empty design replaces the one in
    // the state.
    const FormDesign edited = appState().design;

    const QString path = folder.path("edited.frm");
    // The design has no file yet, so saving asks for a name and takes this one. The same path is
    // queued again below for the open dialog.
    e.prompts.files.push_back(path);
    e.editor->action("savemenu")->trigger();
    QCOMPARE(appState().modified, 0);
    // Saving has cleared the modified mark, so no question about unsaved changes comes up and no
    // answer is queued for one.
    e.editor->action("filenew")->trigger();
    QVERIFY(appState().design.isEmpty());
    e.prompts.files.push_back(path);
    e.editor->action("fileopen")->trigger();

    const TextObject &text = e.label(1);
    QCOMPARE(text.caption, QString("Two\r\nlines"));
    QCOMPARE(QPointF(text.left, text.top), QPointF(300 + 1440, 100));
    QVERIFY(text.fontBold && text.autoSize);
    QCOMPARE(text.alignment, 2);
    // The size is compared with the design before saving and not with a number, since it depends
    // on the rendered font.
    QCOMPARE(text.width, edited.text(1)->width);
    const TextObject &postnet = e.label(2);
    QCOMPARE(postnet.caption, QString("12345"));
    QCOMPARE(postnet.backColor, rgbValue(0, 128, 0));
    QCOMPARE(postnet.linkItem, QString("2"));
    QCOMPARE(QSizeF(postnet.width, postnet.height), QSizeF(2880, 240));

    // Selecting the reopened text shows what was saved.
    e.click(kText);
    // The stored line break is turned back into a single line feed for the text box.
    QCOMPARE(e.field()->toPlainText(), QString("Two\nlines"));
    QVERIFY(e.find<QCheckBox>("Fontprop0")->isChecked());
    QVERIFY(e.find<QRadioButton>("Aligncheck2")->isChecked());
}

void TestEditing::fullIndexSpaceStopsTheCreation()
{
    Editor e;
    e.editor->action("mnuTextObject")->trigger();
    QTest::keyClicks(e.field(), "keep me");
    // Raises the count to the highest index without creating records, so the next object finds no
    // index left. Filling the space for real would take far longer.
    appState().design.setObjectCount(FormDesign::kMaxIndex);
    e.editor->action("mnuBarcode")->trigger();
    QCOMPARE(e.prompts.messageTexts(), QStringList{ObjectCommands::fullSpaceMessage()});
    // The refusal must come before anything is written. Label 1 keeps its caption, kind,
    // background and place, and it stays selected.
    QCOMPARE(e.label(1).caption, QString("keep me"));
    QCOMPARE(e.label(1).tag, QString("text"));
    QCOMPARE(e.label(1).backStyle, 0);
    QCOMPARE(QPointF(e.label(1).left, e.label(1).top), QPointF(300, 100));
    QCOMPARE(e.selection.selectedObject(), kText);
    // Index 1 is still the only one in use, so no half made record remains.
    QCOMPARE(appState().design.textIndexes(), std::vector<int>{1});
}

void TestEditing::listPositionsOutsideTheListLeaveItAsItWas()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    // Selecting the circle and the line first puts their lists on known positions: Solid, 20 and
    // Inside for the shape, 3 and Dash for the line. These are the entries expected to stay.
    e.click(kCircle);
    e.click(kLine);
    FormDesign &design = appState().design;
    // Written straight into the records, past the panels, with values that the lists have no entry
    // for.
    design.shape(4)->fillStyle = 12;
    design.shape(4)->borderWidth = 4;
    design.shape(4)->borderStyle = 9;
    design.line(6)->borderWidth = 9;
    design.line(6)->borderStyle = 0;
    design.text(1)->alignment = 7;
    e.click(kSquare);
    const auto current = [&e](const char *name) { return e.find<QListWidget>(name)->currentItem()->text(); };
    // These are still the circle's entries, not those the square had in the file. A value without
    // an entry leaves the list where it was instead of clearing it.
    QCOMPARE(current("Fillstylelist"), QString("Solid"));
    QCOMPARE(current("Thicknesslist"), QString("20"));
    QCOMPARE(current("Borderstylelist"), QString("Inside"));
    e.click(kText);
    // Alignment 7 matches none of the option buttons, so the one checked before stays checked.
    QVERIFY(e.find<QRadioButton>("Aligncheck0")->isChecked());
    QCOMPARE(design.text(1)->alignment, 7); // loading never writes back
    e.click(kLine);
    // The square and the text were selected in between, so this click loads the Line Panel again,
    // now from the altered record.
    QCOMPARE(current("Linewidthlist"), QString("3"));
    QCOMPARE(current("Linestylelist"), QString("Dash"));
}

void TestEditing::pressingAHandleOrMarkChangesNothing()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    // One object with white handles and one with red ones, since the two sorts differ in being
    // enabled.
    for (const ObjectRef &ref : {kText, kSquare}) {
        e.click(ref);
        for (int i : {0, 3, 6}) {
            QWidget *handle = e.selection.handle(i);
            // Sent to the handle itself and not to the surface. It must not be taken for a press
            // on the card beneath, which could deselect the object.
            QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(e.selection.selectedObject(), ref);
            QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);
            QVERIFY(!e.visiblePanels().isEmpty());
        }
    }
    e.click(kLine);
    QTest::mouseClick(e.selection.lineMark(1), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(e.selection.selectedObject(), kLine);
    QVERIFY(e.marksShown());
}

void TestEditing::lockedObjectIsNotSelected()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    // New objects get 1 here; 0 makes the object refuse to be picked up.
    appState().design.text(1)->dragMode = 0;
    QSignalSpy locked(&e.selection, &SelectionController::lockedObjectPressed);
    e.click(kText);
    // The press is reported once through the signal instead of selecting, and the object stays in
    // place.
    QCOMPARE(locked.count(), 1);
    QCOMPARE(e.selection.selectedObject(), std::nullopt);
    QCOMPARE(e.label(1).left, 300.0);
}

void TestEditing::handlesScrollWithTheCard()
{
    Editor e;
    // 40000 twips are almost 28 inches, enough to make the card taller than the view and bring up
    // the scroll bar. The new size takes effect with applyCardSize.
    appState().sheetFormat.labelHeight = 40000;
    e.editor->applyCardSize();
    e.editor->action("mnuTextObject")->trigger();
    QVERIFY(!e.surface->verticalScrollBar()->isHidden());
    // Measured in the editor's coordinates, which stay put while the card scrolls beneath them.
    const QPoint before = e.selection.handle(4)->mapTo(e.editor, QPoint());
    e.surface->verticalScrollBar()->setValue(720);
    const QPoint after = e.selection.handle(4)->mapTo(e.editor, QPoint());
    // Scroll positions are in twips, so 720 of them lift the handle by 48 pixels at 15 twips to
    // the pixel.
    QCOMPARE(after, before - QPoint(0, e.pixel(QPointF(0, 720)).y()));
}

void TestEditing::objectsMenuEnablesRemoveForAShownSelection()
{
    test::TempFolder folder;
    Editor e;
    QVERIFY(e.editor->openDesignFile(writeEveryKind(folder)));
    QMenu *objects = e.editor->menus().at(3);
    QAction *remove = e.editor->action("mnuRemove");
    e.click(kSquare);
    // The entries are brought up to date when the menu is about to open. Sending the signal by
    // hand does that without a popup, which would wait for input.
    emit objects->aboutToShow();
    QVERIFY(remove->isEnabled()); // the editor installs its removal command

    int removed = 0;
    // Swaps the removal for a counter. The objects stay in the design, so the rest of the test can
    // go on clicking them.
    e.editor->setRemoveCommand([&removed] { ++removed; });
    // Starts and ends with no selection. The last row follows a selected object, so it shows that
    // coming back to the editor really drops a selection.
    const std::pair<std::optional<ObjectRef>, bool> cases[] = {
        {std::nullopt, false}, {kSquare, true}, {kLine, true}, {kRotated, true}, {std::nullopt, false}};
    for (const auto &[select, enabled] : cases) {
        if (select)
            e.click(*select);
        else
            e.editor->activated(); // coming back to the editor selects nothing
        emit objects->aboutToShow();
        QCOMPARE(remove->isEnabled(), enabled);
    }
    e.click(kText);
    emit objects->aboutToShow();
    // A disabled action ignores trigger, so the count of 1 also confirms that the entry was
    // enabled.
    remove->trigger();
    QCOMPARE(removed, 1);
}

void TestEditing::pointerOverTheCardEmptiesTheHintLine()
{
    Editor e;
    QLabel *hints = e.find<QLabel>("Commentbox");
    hints->setText("a hint");
    QTest::mouseMove(e.surface, e.pixel(QPointF(3000, 2000)));
    QCOMPARE(hints->text(), QString("a hint")); // the welcome panel is still up
    e.editor->action("mnuTextObject")->trigger();
    hints->setText("a hint");
    // A different point from the one above, so that the pointer really moves. The hint is set
    // again first, because creating the object may have changed it.
    QTest::mouseMove(e.surface, e.pixel(QPointF(3000, 2100)));
    QCOMPARE(hints->text(), QString());
}


// A badge: a blue filled band with a red caption over it. Pressing the band, then the
// empty card, leaves the caption drawn over the band, as the page prints it, and a press
// on the caption still selects the caption.
void TestEditing::textOverAFilledBoxStaysOnTop()
{
    test::TempFolder folder;
    FormDesign design;
    // The label carries the place and kind, and the shape created next carries the look. Both use
    // index 1 and the same rectangle.
    addLabel(design, 1, "square", "", {300, 300, 3000, 900});
    design.createShape(1);
    *design.shape(1) = DrawnShape{0, 0, rgbValue(0, 0, 255), 1, 0, 1, 300, 300, 3000, 900, "square"};
    TextObject &caption = addLabel(design, 2, "text", "WWWWWW", {600, 450, 2000, 600});
    caption.fontSize = 24;
    caption.fontBold = true;
    caption.foreColor = rgbValue(255, 0, 0);
    // Set by hand to the highest index in use, because the records were added without the editor's
    // commands.
    design.setObjectCount(2);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path("badge.frm");
    // An empty result means that the file was written.
    QVERIFY(writeDesignFile(path, design, sheet).isEmpty());

    Editor e;
    QVERIFY(e.editor->openDesignFile(path));
    const ObjectRef band{IndexSpace::Label, 1};
    const ObjectRef text{IndexSpace::Label, 2};
    // The caption's rectangle in surface pixels: it starts at (600, 450) and measures 2000 by 600
    // twips, which puts its far corner at (2600, 1050).
    const QRect captionPixels = QRectF(e.pixel({600, 450}), e.pixel({2600, 1050})).toRect();
    // Counts the pixels that are clearly red. The blue band and a white card both have a high blue
    // part and drop out, as do edge pixels blended too far towards blue.
    auto redInCaption = [&] {
        const QImage card = e.card();
        int red = 0;
        for (int y = captionPixels.top(); y < captionPixels.bottom(); ++y)
            for (int x = captionPixels.left(); x < captionPixels.right(); ++x)
                red += qRed(card.pixel(x, y)) > 200 && qBlue(card.pixel(x, y)) < 80;
        return red;
    };
    const int shownAtOpening = redInCaption();
    // Makes sure there is a caption to lose: if nothing red were drawn at all, the comparisons
    // below would pass with 0 on both sides.
    QVERIFY(shownAtOpening > 50);

    // Inside the band, which reaches from (300, 300) to (3300, 1200), but above and to the right
    // of the caption, so the press can only mean the band.
    const QPoint onTheBand = e.pixel({3100, 400});
    e.drag(onTheBand, onTheBand);
    QCOMPARE(e.selection.selectedObject(), std::optional<ObjectRef>(band));
    // On the card of 5040 by 2880 twips, but below and to the right of the band.
    e.press(e.pixel({4500, 2500}));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, e.pixel({4500, 2500}));
    QCOMPARE(redInCaption(), shownAtOpening);
    // Moved a little, the band still lies under the caption.
    e.drag(onTheBand, onTheBand + QPoint(2, 2));
    // Two pixels are 30 twips, so the band now starts at (330, 330) and still lies behind the
    // whole caption. The count of red pixels must be the same to the pixel.
    QCOMPARE(redInCaption(), shownAtOpening);
    e.click(text);
    QCOMPARE(e.selection.selectedObject(), std::optional<ObjectRef>(text));
    QCOMPARE(e.visiblePanels(), QStringList{"Textpanel"});
}

// The four kinds that show white handles. Space and index are passed as plain integers and joined
// to a reference again in the test.
void TestEditing::whiteHandlesNeverResize_data()
{
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("index");
    QTest::newRow("text") << int(kText.space) << kText.index;
    QTest::newRow("bar code") << int(kBarcode.space) << kBarcode.index;
    QTest::newRow("PostNet") << int(kPostnet.space) << kPostnet.index;
    QTest::newRow("rotated text") << int(kRotated.space) << kRotated.index;
}

// The white handles of the text kinds mark the selection only: dragging a corner, an
// edge or the bottom changes neither the object nor the saved file, also after a press
// on the empty card has left the proportion at 0.
void TestEditing::whiteHandlesNeverResize()
{
    QFETCH(int, space);
    QFETCH(int, index);
    const ObjectRef ref{IndexSpace(space), index};
    test::TempFolder folder;
    Editor e;
    const QString path = writeEveryKind(folder);
    QVERIFY(e.editor->openDesignFile(path));
    // The design as loaded, kept for the comparison with the saved file at the end.
    const FormDesign opened = appState().design;
    e.press(e.pixel(QPointF(2500, 2700)));
    QTest::mouseRelease(e.surface, Qt::LeftButton, {}, e.pixel(QPointF(2500, 2700)));
    QCOMPARE(appState().aspectRatio, 0.0);
    e.click(ref);
    QCOMPARE(e.handles(), QString("white"));
    // A copy, because the record in the design is the very thing the drags below might change.
    const DesignObject before = *appState().design.object(ref);
    // Handle 3 is at the bottom right and handle 7 at the top left; the other two cover further
    // sides.
    for (int i : {3, 2, 4, 7}) {
        QWidget *handle = e.selection.handle(i);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 1));
        // The moves go well past the handle, in two steps, as a real resize would. The state must
        // stay idle and no outline may appear on the way.
        QTest::mouseMove(handle, QPoint(20, 15));
        QTest::mouseMove(handle, QPoint(45, 30));
        QCOMPARE(e.selection.pointerState(), SelectionController::PointerState::Idle);
        QVERIFY(!e.selection.dragOutline().isVisible());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(45, 30));
        const DesignObject &after = *appState().design.object(ref);
        QCOMPARE(QRectF(after.left, after.top, after.width, after.height),
                 QRectF(before.left, before.top, before.width, before.height));
        QCOMPARE(e.handles(), QString("white"));
    }
    // The undo history is checked too: a resize that changed nothing visible would still leave a
    // step of that name behind.
    QVERIFY(e.editor->history().undoName() != QStringLiteral("Resize"));
    const QString saved = folder.path("saved.frm");
    // Saves and reads back without the editor, so the comparison covers what lands in the file and
    // not just the record in memory.
    QVERIFY(writeDesignFile(saved, appState().design, appState().sheetFormat).isEmpty());
    FormDesign reread;
    SheetFormat sheet;
    QCOMPARE(readDesignFile(saved, reread, sheet), DesignLoadStatus::Loaded);
    const DesignObject &kept = *reread.object(ref);
    const DesignObject &original = *opened.object(ref);
    QCOMPARE(QRectF(kept.left, kept.top, kept.width, kept.height),
             QRectF(original.left, original.top, original.width, original.height));
}

// Supplies the main function with its application object and runs the slots. The moc file is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
