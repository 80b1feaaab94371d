/*
 * Drives an editor window through its menus, mouse and keyboard to check how objects are
 * restacked, centred on the card and placed by typed numbers. A test writes a small design into a
 * temporary folder, opens it, clicks an object to select it and runs a command. It then reads the
 * outcome from the global appState(), from a recorded or rendered print and, for stacking, from
 * the screen as well. That state is shared by the whole program, so init() rebuilds it before each
 * test or data row, and the Editor helper must be created after that.
 */
#include "app/AppState.h"
#include "app/RunFromState.h"
#include "app/Startup.h"
#include "editor/DesignEdits.h"
#include "editor/ui/PositionSizeDialog.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"

#include "../../support/EditorWindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using namespace quillet;

namespace {

using Kind = DrawnItem::Kind;

// The index is the one given to addRectangle(), so these match the three stacked rectangles. The
// designs with one object reuse kRed for it, even where that object is a line.
const ObjectRef kRed{IndexSpace::Label, 1};
const ObjectRef kGreen{IndexSpace::Label, 2};
const ObjectRef kBlue{IndexSpace::Label, 3};

// A one-label sheet, 1440 twips square, half an inch in from the paper corner.
SheetFormat squareCard(bool inches = true)
{
    SheetFormat sheet;
    // With 720 twips of margin, card point (0, 0) lies at (720, 720) on the paper; pagePixel()
    // adds the same 720 and must change along with this.
    sheet.sheetLeftMargin = sheet.sheetTopMargin = 720;
    sheet.labelWidth = sheet.labelHeight = 1440;
    sheet.rowCount = sheet.columnCount = 1;
    sheet.setUnit(inches);
    return sheet;
}

// Adds one rectangle as a label and a shape that share an index. The caller still has to call
// setObjectCount() once all objects are in.
void addRectangle(FormDesign &design, int index, QRectF box, ColorValue fill)
{
    design.createText(index);
    design.createShape(index);
    TextObject &label = *design.text(index);
    label.tag = QStringLiteral("square");
    label.left = box.left();
    label.top = box.top();
    label.width = box.width();
    label.height = box.height();
    label.dragMode = 1;
    DrawnShape &shape = *design.shape(index);
    // The box is stored a second time here, in the shape itself. The two copies have to agree,
    // which is why the tests compare both the label and the shape after a move.
    shape = DrawnShape{0, 0, fill, 1, 0, 1, box.left(), box.top(), box.width(), box.height(), QStringLiteral("square")};
}

// Three filled rectangles stacked red, green, blue (back to front) that all cover
// (600, 600); each also has a corner of its own.
QString writeRectangles(const test::TempFolder &folder)
{
    FormDesign design;
    addRectangle(design, 1, QRectF(100, 100, 600, 600), rgbValue(255, 0, 0));
    addRectangle(design, 2, QRectF(300, 300, 600, 600), rgbValue(0, 255, 0));
    addRectangle(design, 3, QRectF(500, 500, 600, 600), rgbValue(0, 0, 255));
    design.setObjectCount(3);
    const QString path = folder.path(QStringLiteral("rectangles.frm"));
    // An empty result from writeDesignFile() means success. A failed write gives back an empty
    // path instead of the file name.
    return writeDesignFile(path, design, squareCard()).isEmpty() ? path : QString();
}

// Red spans 100 to 700 both ways, green 300 to 900 and blue 500 to 1100, so (600, 600) lies in all
// three and shows whichever is in front.
const QPointF kCommon(600, 600);
// Points that hit a single rectangle, so a click picks it whatever the stacking. For green, x =
// 850 is past red's right edge at 700 and y = 350 is above blue's top at 500.
const std::map<int, QPointF> kOwnCorner{{1, {200, 200}}, {2, {850, 350}}, {3, {1000, 1000}}};

struct Editor : test::EditorWindow {
    test::TempFolder folder;

    // Fixes the screen scale at 15 twips a pixel, which is 1440 / 96, whatever display the test
    // runs on. init() replaces the whole state, so each new Editor has to set this again.
    Editor() { appState().pixelWidthTwips = appState().pixelHeightTwips = 15; }

    void clickAt(QPointF twips) { clickCard(twips); }
    void command(const char *name)
    {
        QAction *item = editor->action(QString::fromLatin1(name));
        QVERIFY2(item, name);
        // The menu is never really opened here, so the signal is sent by hand to let the items
        // take their enabled state from the current selection.
        emit editor->findChild<QMenu *>(QStringLiteral("mnuObjects"))->aboutToShow();
        // Triggering a disabled action does nothing in Qt, so without this check a greyed item
        // would look like a command that had no effect.
        QVERIFY2(item->isEnabled(), name);
        item->trigger();
    }
    // Gives the Edit menu's undo caption, including its ampersand, or an empty string when there
    // is nothing to undo. The menu's signal is sent first so that the caption is current.
    QString undoText()
    {
        emit editor->findChild<QMenu *>(QStringLiteral("mnuEdit"))->aboutToShow();
        QAction *undo = editor->action(QStringLiteral("mnuUndo"));
        return undo->isEnabled() ? undo->text() : QString();
    }
    // Ctrl+Z in the frame (back as the active window once a dialog has closed).
    void undo()
    {
        frame.activateWindow();
        // Qt matches a window's shortcuts while that window is active, so Ctrl+Z sent before
        // activation has finished could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    }
    // The fill colours of the boxes the page printed, in the order it printed them.
    QList<QRgb> printedFills()
    {
        // The recording device keeps the drawn items as a list, so the order can be read directly.
        // Later items cover earlier ones, which makes the last colour the front one. A run that
        // does not print gives an empty list.
        RecordingDevice device;
        PrintRun run = printRunOf(appState(), device);
        if (run.run() != PrintOutcome::Printed)
            return {};
        QList<QRgb> fills;
        for (const DrawnItem &item : device.itemsOf(Kind::Box))
            if (item.fillStyle == 0)
                fills << item.fillColor.rgb();
        return fills;
    }
    // The colour at a card point on the screen and on a printed page at 300 dpi.
    QRgb cardPixel(QPointF twips) { return surface->grab().toImage().pixel(pixel(twips)); }
    QRgb pagePixel(QPointF twips)
    {
        // 600 pixels at 300 dpi make two inches, the same as the 2880 twips given to the device
        // below. The two sizes and the resolution have to change together.
        QImage paper(600, 600, QImage::Format_RGB32);
        paper.fill(Qt::white);
        paper.setDotsPerMeterX(qRound(300 / 0.0254));
        paper.setDotsPerMeterY(qRound(300 / 0.0254));
        PrinterDevice device(&paper, QSizeF(2880, 2880));
        PrintRun run = printRunOf(appState(), device);
        if (run.run() != PrintOutcome::Printed)
            return 0;
        // One pixel is 1440 / 300 = 4.8 twips. The common point (600, 600) becomes (720 + 600) /
        // 4.8 = 275 both ways.
        return paper.pixel(qRound((720 + twips.x()) / 4.8), qRound((720 + twips.y()) / 4.8));
    }
    // Objects > Position and Size..., shown.
    PositionSizeDialog *openPlacement()
    {
        // The command has to return while the dialog is still open, since the caller goes on to
        // type into it. The result is null when no dialog was found or it did not appear in time.
        command("mnuPositionSize");
        auto *dialog = editor->findChild<PositionSizeDialog *>();
        if (dialog && !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }
    // Types over a field as the user does and presses Enter there.
    void typeInto(PositionSizeDialog *dialog, int field, const QString &text)
    {
        QLineEdit *edit = dialog->field(field);
        edit->setFocus();
        // Clearing comes before typing, so an empty text leaves the field blank; the "empty" row
        // of the refusal test depends on that. Enter is left to pressEnter(), so several fields
        // can be filled first.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Enter goes to the widget with the focus, normally the field typed in last, and to the dialog
    // itself when nothing has the focus.
    void pressEnter(PositionSizeDialog *dialog) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return); }
    // Reads the label's box from the live design. The object must exist, as the pointer is used
    // without a check.
    QRectF box(const ObjectRef &ref) const
    {
        const DesignObject *object = appState().design.object(ref);
        return QRectF(object->left, object->top, object->width, object->height);
    }
};

const QRgb kRgbRed = qRgb(255, 0, 0);
const QRgb kRgbGreen = qRgb(0, 255, 0);
const QRgb kRgbBlue = qRgb(0, 0, 255);

// Turns a stacking such as "grb" into the list printedFills() should return, back to front: green,
// red, blue. Any letter other than r or g counts as blue.
QList<QRgb> colours(const QString &letters)
{
    QList<QRgb> list;
    for (QChar c : letters)
        list << (c == u'r' ? kRgbRed : c == u'g' ? kRgbGreen : kRgbBlue);
    return list;
}

} // namespace

class ArrangingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no selection, undo step
    // or unit carries over from the last one.
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // Clicking an object lifts it to the front of its kind (as a drag does); the order
    // commands then restack it, one undo step each. The card and the page agree on
    // which rectangle covers the common corner, and the page prints back to front.
    void orderCommandsRestackWhatPrints_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("after"); // back to front, by fill colour
        QTest::addColumn<QString>("undoName");
        // Clicking green turns r g b into r b g, and sending it to the back then gives g r b.
        QTest::newRow("send to back") << 2 << QStringList{"mnuSendToBack"} << "grb" << "&Undo Send to Back";
        // Clicking red gives g b r; one step back swaps it with blue, leaving g r b.
        QTest::newRow("send backward") << 1 << QStringList{"mnuSendBackward"} << "grb" << "&Undo Send Backward";
        // Blue is already in front, so the click keeps r g b. Two steps back give r b g and then b
        // r g, and one step forward returns to r b g.
        QTest::newRow("backward twice then forward")
            << 3 << QStringList{"mnuSendBackward", "mnuSendBackward", "mnuBringForward"} << "rbg"
            << "&Undo Bring Forward";
        QTest::newRow("back, then to front")
            << 3 << QStringList{"mnuSendToBack", "mnuBringToFront"} << "rgb" << "&Undo Bring to Front";
    }
    void orderCommandsRestackWhatPrints()
    {
        QFETCH(int, clicked);
        QFETCH(QStringList, commands);
        QFETCH(QString, after);
        QFETCH(QString, undoName);
        Editor e;
        QVERIFY(e.editor->openDesignFile(writeRectangles(e.folder)));
        e.clickAt(kOwnCorner.at(clicked));
        QCOMPARE(e.selection.selectedObject(), (ObjectRef{IndexSpace::Label, clicked}));
        // Taken after the click, because the click itself restacks. This, and not the order in the
        // file, is what the undo steps have to bring back.
        const QList<QRgb> clickedOrder = e.printedFills();
        for (const QString &name : commands)
            e.command(qPrintable(name));
        QCOMPARE(e.printedFills(), colours(after));
        const QRgb front = colours(after).back();
        QCOMPARE(e.pagePixel(kCommon), front);
        QCOMPARE(e.cardPixel(kCommon), front);
        QCOMPARE(e.undoText(), undoName);
        // A flag and not a count: the rows with two or three commands expect 1 as well.
        QCOMPARE(appState().modified, 1);

        // One undo for each command; a command that left two steps, or none, would miss the order
        // recorded after the click.
        for (qsizetype i = 0; i < commands.size(); ++i)
            e.undo();
        QCOMPARE(e.printedFills(), clickedOrder);
        QCOMPARE(e.cardPixel(kCommon), clickedOrder.back());
    }

    // At its end of its kind an order command changes nothing and leaves no undo step;
    // the menu item is there only with something selected.
    void orderAtTheEndChangesNothing()
    {
        Editor e;
        QVERIFY(e.editor->openDesignFile(writeRectangles(e.folder)));
        auto *objects = e.editor->findChild<QMenu *>(QStringLiteral("mnuObjects"));
        // Nothing has been clicked yet, so this refresh of the menu should leave the order command
        // disabled.
        emit objects->aboutToShow();
        QVERIFY(!e.editor->action(QStringLiteral("mnuBringToFront"))->isEnabled());
        // Blue is already at the front, so neither the click nor the two commands below have
        // anything to move. The items are still enabled there, as command() insists on it.
        e.clickAt(kOwnCorner.at(3));
        const QString before = e.undoText();
        e.command("mnuBringToFront");
        e.command("mnuBringForward");
        QCOMPARE(e.undoText(), before);
        QCOMPARE(e.printedFills(), colours("rgb"));
    }

    // A shape sent to the back stays behind after Save and Open: the file keeps the order.
    void orderSurvivesSaveAndOpen()
    {
        Editor e;
        const QString path = writeRectangles(e.folder);
        QVERIFY(e.editor->openDesignFile(path));
        e.clickAt(kOwnCorner.at(3));
        e.command("mnuSendToBack");
        QTest::keyClick(e.editor, Qt::Key_S, Qt::ControlModifier);
        // Waits until the save has cleared the flag; opening the file before that could read the
        // old order back.
        QTRY_COMPARE(appState().modified, 0);
        QVERIFY(e.editor->openDesignFile(path));
        // Blue went behind the other two, so the order is blue, red, green, and green now covers
        // the common point.
        QCOMPARE(e.printedFills(), colours("brg"));
        QCOMPARE(e.cardPixel(kCommon), kRgbGreen);
    }

    // Alt+O opens the Objects menu and K takes Send to Back.
    void sendToBackByItsLetters()
    {
        Editor e;
        QVERIFY(e.editor->openDesignFile(writeRectangles(e.folder)));
        e.clickAt(kOwnCorner.at(3));
        QTest::keyClick(&e.frame, Qt::Key_O, Qt::AltModifier);
        QMenu *objects = e.editor->findChild<QMenu *>(QStringLiteral("mnuObjects"));
        // The letter is sent to the menu itself, so the menu has to be on screen first.
        QTRY_VERIFY(objects->isVisible());
        QTest::keyClick(objects, Qt::Key_K);
        QTRY_COMPARE(e.printedFills(), colours("brg"));
    }

    // Each kind of object centres its box (a line its drawing) on the card, across, down
    // or both, in one undo step; a line's two ends move together.
    void centreOnLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QRectF>("expected"); // the box after, on the 1440-twip card
        // The free space is split evenly: (1440 - 600) / 2 = 420 across and (1440 - 300) / 2 = 570
        // down. The direction that was not asked for keeps its 100.
        QTest::newRow("rectangle across") << "rectangle" << "mnuCentreAcross" << QRectF(420, 100, 600, 300);
        QTest::newRow("rectangle down") << "rectangle" << "mnuCentreDown" << QRectF(100, 570, 600, 300);
        QTest::newRow("rectangle both") << "rectangle" << "mnuCentreBoth" << QRectF(420, 570, 600, 300);
        // The line's drawing is 400 by 200, so its corner goes to (1440 - 400) / 2 = 520 and (1440
        // - 200) / 2 = 620.
        QTest::newRow("line both") << "line" << "mnuCentreBoth" << QRectF(520, 620, 400, 200);
    }
    void centreOnLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, item);
        QFETCH(QRectF, expected);
        Editor e;
        FormDesign design;
        if (kind == u"rectangle") {
            addRectangle(design, 1, QRectF(100, 100, 600, 300), rgbValue(255, 0, 0));
        } else {
            design.createText(1);
            design.createLine(1);
            TextObject &label = *design.text(1);
            label.tag = QStringLiteral("line");
            label.dragMode = 1;
            DrawnLine &line = *design.line(1);
            // The line rises from bottom left to top right, so its first end is not the top left
            // corner of its box. Code that mixed up the two would show here.
            line.x1 = 100;
            line.y1 = 300;
            line.x2 = 500;
            line.y2 = 100;
            label.left = 100;
            label.top = 100;
            label.width = 400;
            label.height = 200;
        }
        design.setObjectCount(1);
        const QString path = e.folder.path(QStringLiteral("one.frm"));
        QVERIFY(writeDesignFile(path, design, squareCard()).isEmpty());
        QVERIFY(e.editor->openDesignFile(path));
        // For the line this is its midpoint, halfway between (100, 300) and (500, 100), so the
        // click lands on the stroke.
        e.clickAt(kind == u"rectangle" ? QPointF(200, 200) : QPointF(300, 200));
        QCOMPARE(e.selection.selectedObject(), kRed);
        e.command(qPrintable(item));
        if (kind == u"line") {
            const DrawnLine &line = *appState().design.line(1);
            // The ends move to (520, 820) and (920, 620), which as a rectangle has a negative
            // height; normalized() turns it the right way up before the comparison.
            QCOMPARE(QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized(), expected);
            QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2).dx(), 400.0); // its shape kept
        } else {
            QCOMPARE(e.box(kRed), expected);
            const DrawnShape &shape = *appState().design.shape(1);
            QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), expected);
        }
        QCOMPARE(e.undoText(), QString("&Undo Centre on Label"));
        e.undo();
        // The rectangle design has no line, so its label's left edge is checked instead; both
        // start at 100.
        QCOMPARE(appState().design.line(1) ? appState().design.line(1)->x1 : e.box(kRed).left(), 100.0);
        QCOMPARE(e.box(kRed), (QRectF(100, 100, kind == u"line" ? 400 : 600, kind == u"line" ? 200 : 300)));
    }

    // Typed in the layout's units; a field left as shown keeps its exact value. One
    // undo step puts everything back.
    void positionAndSizeTakesTheLayoutsUnits_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("typed"); // empty: left as shown
        QTest::addColumn<QRectF>("expected");
        // The fields are left, top, width and height. 0.25, 0.5 and 0.75 inches are 360, 720 and
        // 1080 twips. The untouched width must stay 600, although reading its shown 0.4167 back
        // would give 600.048.
        QTest::newRow("inches") << true << QStringList{"0.0694", "0.0694", "0.4167", "0.4167"}
                                << QStringList{"0.25", "0.5", "", "0.75"} << QRectF(360, 720, 600, 1080);
        // 12.7 mm is 720 twips and 25.4 mm is 1440, and a decimal comma is accepted. The untouched
        // left stays 100, where reading 1.76 back would give about 99.8. The file's unit decides,
        // as init() sets up an imperial system.
        QTest::newRow("millimetres") << false << QStringList{"1.76", "1.76", "10.58", "10.58"}
                                     << QStringList{"", "12,7", "25.4", ""} << QRectF(100, 720, 1440, 600);
    }
    void positionAndSizeTakesTheLayoutsUnits()
    {
        QFETCH(bool, inches);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, typed);
        QFETCH(QRectF, expected);
        Editor e;
        FormDesign design;
        addRectangle(design, 1, QRectF(100, 100, 600, 600), rgbValue(255, 0, 0));
        design.setObjectCount(1);
        const QString path = e.folder.path(QStringLiteral("one.frm"));
        QVERIFY(writeDesignFile(path, design, squareCard(inches)).isEmpty());
        QVERIFY(e.editor->openDesignFile(path));
        e.clickAt(QPointF(200, 200));
        PositionSizeDialog *dialog = e.openPlacement();
        QVERIFY(dialog);
        for (int i = 0; i < 4; ++i) {
            // Each field is checked after the ones before it were typed in, so typing in one must
            // not change what the later ones show.
            QCOMPARE(dialog->field(i)->text(), shown[i]);
            if (!typed[i].isEmpty())
                e.typeInto(dialog, i, typed[i]);
        }
        e.pressEnter(dialog);
        // The dialog goes away some time after Enter, so the test waits until it can no longer be
        // found before reading the result.
        QTRY_VERIFY(!e.editor->findChild<PositionSizeDialog *>());
        QCOMPARE(e.box(kRed), expected);
        const DrawnShape &shape = *appState().design.shape(1);
        QCOMPARE(QRectF(shape.left, shape.top, shape.width, shape.height), expected);
        // A point 20 twips inside the far corner proves that the new size reached the page. In the
        // inches row it lies at y = 1780, below the 1440-twip card but still on the paper.
        QCOMPARE(e.pagePixel(expected.bottomRight() - QPointF(20, 20)), kRgbRed);
        QCOMPARE(e.undoText(), QString("&Undo Position and Size"));
        e.undo();
        QCOMPARE(e.box(kRed), QRectF(100, 100, 600, 600));
    }

    // A line gives its two ends; its label is fitted around them.
    void positionAndSizeOfALineIsItsEnds()
    {
        Editor e;
        FormDesign design;
        design.createText(1);
        design.createLine(1);
        design.text(1)->tag = QStringLiteral("line");
        design.text(1)->dragMode = 1;
        *design.line(1) = DrawnLine{};
        design.line(1)->x1 = 100;
        design.line(1)->y1 = 100;
        design.line(1)->x2 = 700;
        design.line(1)->y2 = 700;
        design.text(1)->left = design.text(1)->top = 100;
        design.text(1)->width = design.text(1)->height = 600;
        design.setObjectCount(1);
        const QString path = e.folder.path(QStringLiteral("line.frm"));
        QVERIFY(writeDesignFile(path, design, squareCard(false)).isEmpty());
        QVERIFY(e.editor->openDesignFile(path));
        e.clickAt(QPointF(400, 400));
        QCOMPARE(e.selection.selectedObject(), kRed);
        PositionSizeDialog *dialog = e.openPlacement();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>()->text().contains(QStringLiteral("end")));
        // For a line the four fields are x1, y1, x2 and y2. 5 mm is 283.46 twips and is stored as
        // 283.
        e.typeInto(dialog, 0, QStringLiteral("5"));
        // 20 mm is 1133.86 twips, stored as 1134. The label then spans the two ends: 700 - 283 =
        // 417 wide and 1134 - 100 = 1034 high.
        e.typeInto(dialog, 3, QStringLiteral("20"));
        e.pressEnter(dialog);
        QTRY_VERIFY(!e.editor->findChild<PositionSizeDialog *>());
        const DrawnLine &line = *appState().design.line(1);
        QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(283, 100, 700, 1134));
        QCOMPARE(e.box(kRed), QRectF(283, 100, 417, 1034));
        QCOMPARE(e.undoText(), QString("&Undo Position and Size"));
    }

    // Each bad field is refused with a message naming it; the dialog stays open and the
    // object as it was, with no undo step.
    void badPlacementIsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << 0 << "one" << "Left must be a number of inches, between -22.7549 and 22.7549.";
        QTest::newRow("empty") << 1 << "" << "Top must be a number of inches, between -22.7549 and 22.7549.";
        // Zero is refused for a width, although a left or top of 0 lies within the range their
        // messages give.
        QTest::newRow("no width") << 2 << "0" << "Width must be a number of inches, more than 0 and at most 22.7549.";
        QTest::newRow("negative height") << 3 << "-1" << "Height must be a number of inches, more than 0 and at most 22.7549.";
        QTest::newRow("too far") << 0 << "23" << "Left must be a number of inches, between -22.7549 and 22.7549.";
    }
    void badPlacementIsRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Editor e;
        QVERIFY(e.editor->openDesignFile(writeRectangles(e.folder)));
        e.clickAt(kOwnCorner.at(3));
        const QString undoBefore = e.undoText();
        PositionSizeDialog *dialog = e.openPlacement();
        QVERIFY(dialog);
        e.typeInto(dialog, field, typed);
        e.pressEnter(dialog);
        // The whole list is compared, so a second message about the same entry would fail the test
        // too.
        QCOMPARE(e.prompts.messageTexts(), QStringList{message});
        QVERIFY(dialog->isVisible());
        // The focus has to be on the refused field, so that the user can correct it at once.
        QCOMPARE(QApplication::focusWidget(), dialog->field(field));
        QCOMPARE(e.box(kBlue), QRectF(500, 500, 600, 600));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!e.editor->findChild<PositionSizeDialog *>());
        // Checked again after Escape, since closing the dialog must not apply the refused entry
        // either.
        QCOMPARE(e.box(kBlue), QRectF(500, 500, 600, 600));
        QCOMPARE(e.undoText(), undoBefore);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ArrangingTest)
#include "tst_arranging.moc"
