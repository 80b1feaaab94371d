/*
 * Drives a real editor window through copy, cut, paste and duplicate, mostly by keystrokes, and
 * checks the resulting design, selection, undo text and saved file. Tests write a design file into
 * a temporary folder, open it, click an object and send keys to the widget that has the focus. The
 * design and its modified flag live in the global appState(), and the clipboard is shared as well,
 * so both are reset before a test starts. Focus decides what a key means: in the text field Ctrl+C
 * may take text, elsewhere it takes objects.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/ObjectClipboard.h"

#include "../../support/EditorWindow.h"
#include "../../support/EveryKindDesign.h"
#include "../../support/TempFolder.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <functional>

using namespace quillet;
using namespace quillet::test;

namespace {

// The bar code of the source design below, which is that design's sole label.
const ObjectRef kFirst{IndexSpace::Label, 1};

// A business card design of the objects given, written into a folder of its own.
QString writeDesign(const QString &path, const std::function<void(FormDesign &)> &fill)
{
    // writeDesignFile returns an empty string on success, so the caller gets the path back, or an
    // empty string if the file could not be written. The card is 5040 x 2880 twips, 3.5 x 2 inches
    // at 1440 twips an inch.
    FormDesign design;
    fill(design);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

// An editor window with its own temporary folder and an empty clipboard, plus shorthands for keys,
// opening files and reading back the design.
struct Window : EditorWindow {
    TempFolder folder;

    // The clipboard outlives a window, so objects copied by an earlier test would otherwise still
    // be there to paste.
    Window() { QGuiApplication::clipboard()->clear(); }

    // Keys as the user types them, into whatever has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Some widget must have the focus by now, which is why open() sets it and tests move it by
        // hand after visiting a field.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void open(const QString &file)
    {
        // A failed QVERIFY returns from this helper only, not from the test that called it.
        QVERIFY(editor->openDesignFile(file));
        focus(editor->utility());
    }
    QString undoText() const
    {
        // The Edit menu brings its items up to date when it is about to show, so the signal is
        // sent by hand before the text is read. One test calls this just for that effect, to have
        // the items enabled.
        for (QMenu *menu : editor->menus())
            if (menu->objectName() == u"mnuEdit")
                emit menu->aboutToShow();
        return editor->action(QStringLiteral("mnuUndo"))->text();
    }
    // The design as its file would hold it, so one string comparison covers the objects along with
    // their numbers and properties.
    QString designText() const { return designFileText(appState().design, appState().sheetFormat); }
    bool objectsOnClipboard() const { return objectsInMimeData(QGuiApplication::clipboard()->mimeData()).has_value(); }
    QPointF corner(const ObjectRef &ref) const
    {
        // A missing object gives (-1, -1), so a wrong number shows up as a failed comparison
        // instead of a null dereference.
        const DesignObject *object = appState().design.object(ref);
        return object ? QPointF(object->left, object->top) : QPointF(-1, -1);
    }
};

} // namespace

// Qt Test runs init() before each test function and each data row, and pairs a test with the _data
// function of the same name.
class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The state is global, so it is rebuilt from scratch. The fixed US system keeps the
        // starting units independent of the machine's locale.
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void imageAndBarcodePasteIntoAnotherDesign();
    void pastingAgainStepsDownAndRight();
    void duplicateGoesOneGridStep_data();
    void duplicateGoesOneGridStep();
    void eachCommandIsOneUndoStep_data();
    void eachCommandIsOneUndoStep();
    void textFieldKeepsItsTextKeys();
    void aFullDesignSaysSoAndAddsNothing();
};

void TestClipboard::imageAndBarcodePasteIntoAnotherDesign()
{
    Window w;
    // The picture lies beside its design, which names it without a folder.
    QDir(w.folder.folder()).mkpath(QStringLiteral("a"));
    QDir(w.folder.folder()).mkpath(QStringLiteral("b"));
    QImage red(40, 40, QImage::Format_RGB32);
    // One plain colour looks the same after a quarter turn, so the pixel check at the end needs no
    // geometry.
    red.fill(Qt::red);
    QVERIFY(red.save(w.folder.path(QStringLiteral("a/logo.png"))));
    const QString source = writeDesign(w.folder.path(QStringLiteral("a/source.frm")), [](FormDesign &design) {
        TextObject &code = addLabel(design, 1, QStringLiteral("barcode:qr;ecc=H"), QStringLiteral("HELLO"),
                                    {300, 300, 1440, 1440});
        code.linkItem = QStringLiteral("1");
        code.foreColor = rgbValue(0, 0, 128);
        design.setObjectCount(1);
        design.createGraphics(1);
        GraphicsObject &image = *design.graphics(1);
        // A bare file name, resolved against the design's folder a. In folder b it would find
        // nothing, so the paste has to widen it to a full path.
        image.picture = QStringLiteral("logo.png");
        image.left = 2400;
        image.top = 600;
        image.width = image.height = 900;
        image.quarterTurns = 1;
        image.dragMode = 1;
        design.setGraphicsCount(1);
    });
    const QString target = writeDesign(w.folder.path(QStringLiteral("b/target.frm")), [](FormDesign &design) {
        addLabel(design, 1, QStringLiteral("text"), QStringLiteral("Kept"), {300, 2000, 1200, 300});
        design.setObjectCount(1);
    });
    // The expected values are read back from the file, so they have been through the same writing
    // and reading as the pasted objects.
    FormDesign sourceDesign;
    SheetFormat sheet;
    readDesignFile(source, sourceDesign, sheet);

    w.open(source);
    w.click(kFirst);
    const QPoint imageAt = w.centreOf(kImage);
    // A Shift+click adds the picture to the selection that the plain click on the bar code began.
    QTest::mousePress(w.surface, Qt::LeftButton, Qt::ShiftModifier, imageAt);
    QTest::mouseRelease(w.surface, Qt::LeftButton, Qt::ShiftModifier, imageAt);
    QCOMPARE(w.selection.selectedObjects().size(), 2);
    w.focus(w.editor->utility());
    w.key(Qt::Key_C);
    QVERIFY(w.objectsOnClipboard());
    w.open(target);
    w.key(Qt::Key_V);
    // What was pasted is the selection, in the order the paste added them.
    QCOMPARE(w.selection.selectedObjects(), (QList<ObjectRef>{{IndexSpace::Label, 2}, kImage}));
    // Saving writes over target.frm, which is then read independently of the editor's memory.
    w.key(Qt::Key_S);
    QCOMPARE(appState().modified, 0);

    FormDesign saved;
    readDesignFile(target, saved, sheet);
    QCOMPARE(saved.text(1)->caption, QStringLiteral("Kept"));
    // Where they were in the source, with every property; the picture by its full path.
    GraphicsObject image = *sourceDesign.graphics(1);
    // Two differences from the source are expected: the picture's full path here, and below the
    // bar code's number, 2 because "Kept" already holds 1. The picture stays number 1, as graphics
    // are numbered apart from labels.
    image.picture = w.folder.path(QStringLiteral("a/logo.png"));
    QCOMPARE(*saved.graphics(1), image);
    TextObject code = *sourceDesign.text(1);
    code.objectIndex = 2;
    QCOMPARE(*saved.text(2), code);
    QCOMPARE(saved.paintedOrder().back(), (ObjectRef{IndexSpace::Label, 2}));
    // The card shows the picture from the other folder.
    w.open(target);
    const QImage card = w.surface->grab().toImage();
    QCOMPARE(QColor(card.pixel(w.centreOf(kImage))), QColor(Qt::red));
}

void TestClipboard::pastingAgainStepsDownAndRight()
{
    Window w;
    w.open(writeEveryKind(w.folder));
    w.click(kLine);
    w.key(Qt::Key_C);
    // The line is still there: the first paste goes one grid step down and right, the
    // second two; each is the new selection, its end marks shown.
    w.key(Qt::Key_V);
    w.key(Qt::Key_V);
    const DrawnLine &line = *appState().design.line(6);
    for (const int index : {9, 10}) {
        // The design comes with labels 1 to 8, so the copies are 9 and 10: 9 - 8 = 1 grid step for
        // the first paste, 10 - 8 = 2 for the second.
        const double d = (index - 8) * appState().gridSize;
        const DrawnLine &copy = *appState().design.line(index);
        QCOMPARE(QLineF(copy.x1, copy.y1, copy.x2, copy.y2), QLineF(line.x1 + d, line.y1 + d, line.x2 + d, line.y2 + d));
        QCOMPARE(w.corner({IndexSpace::Label, index}), w.corner(kLine) + QPointF(d, d));
    }
    QCOMPARE(w.selection.selectedObject(), (ObjectRef{IndexSpace::Label, 10}));
    QVERIFY(!w.selection.lineMark(0)->isHidden());
    QCOMPARE(w.visiblePanels(), QStringList{"Linepanel"});
    // A new object is a twin of its copy too, though the copy went through the clipboard's text.
    w.key(Qt::Key_T);
    // Focus goes back to the editor so that Ctrl+C is not taken as a text command by a field.
    w.focus(w.editor->utility());
    const ObjectRef text{IndexSpace::Label, 11};
    w.key(Qt::Key_C);
    w.key(Qt::Key_V);
    QCOMPARE(w.corner({IndexSpace::Label, 12}), w.corner(text) + QPointF(appState().gridSize, appState().gridSize));
    // Once the line is cut, its place is free again: a paste lands there.
    w.click(kLine);
    w.key(Qt::Key_X);
    QVERIFY(!appState().design.text(6));
    w.key(Qt::Key_V);
    // The place is written out because the original line is gone and corner(kLine) would now give
    // (-1, -1). The paste gets a fresh number, 13, although 6 is no longer in use.
    QCOMPARE(w.corner({IndexSpace::Label, 13}), QPointF(300, 2000));
}

void TestClipboard::duplicateGoesOneGridStep_data()
{
    // The number ends the name of the grid menu's action, mnusnapsize_2 for example. The step is
    // in twips: 1440 / 4 = 360 for a quarter inch, and about 567 / 8 = 71 for an eighth of a
    // centimetre.
    QTest::addColumn<int>("gridItem");
    QTest::addColumn<double>("step");
    QTest::newRow("1/4 inch") << 2 << 360.0;
    QTest::newRow("1/2 inch") << 1 << 720.0;
    QTest::newRow("1/8 cm") << 9 << 71.0;
    QTest::newRow("disabled: the small step") << 14 << 12.0;
}

void TestClipboard::duplicateGoesOneGridStep()
{
    QFETCH(int, gridItem);
    QFETCH(double, step);
    Window w;
    w.open(writeEveryKind(w.folder));
    w.editor->action(QStringLiteral("mnusnapsize_%1").arg(gridItem))->trigger();
    for (const ObjectRef ref : {kSquare, kRotated, kImage}) {
        w.click(ref);
        w.key(Qt::Key_D);
        // Labels run up to 8 in this design, so a label's copy is 9. The rotated text and the
        // picture are each number 1 in a space of their own, so their copies are 2.
        const ObjectRef copy{ref.space, ref.space == IndexSpace::Label ? 9 : 2};
        QCOMPARE(w.corner(copy), w.corner(ref) + QPointF(step, step));
        QCOMPARE(w.selection.selectedObject(), copy);
        QVERIFY(w.selection.handlesVisible());
        // A second Ctrl+D copies the copy, one more step along.
        w.key(Qt::Key_D);
        const ObjectRef second{ref.space, copy.index + 1};
        QCOMPARE(w.corner(second), w.corner(ref) + QPointF(2 * step, 2 * step));
        // Two duplicates take two undos, which leaves the next object to be tried on the design as
        // it was opened.
        w.key(Qt::Key_Z);
        w.key(Qt::Key_Z);
    }
    // The square's drawing went with its label.
    w.click(kSquare);
    w.key(Qt::Key_D);
    // A shape carries its label's number. The copy is 11 rather than 9, since 9 and 10 went to the
    // two copies undone in the loop.
    const DrawnShape &shape = *appState().design.shape(11);
    QCOMPARE(QPointF(shape.left, shape.top), w.corner(kSquare) + QPointF(step, step));
    QCOMPARE(shape.fillStyle, appState().design.shape(4)->fillStyle);
}

void TestClipboard::eachCommandIsOneUndoStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<int>("texts"); // text-space objects after the command
    QTest::addColumn<QString>("item"); // the menu item chosen instead of the key, if any
    // The design opens with 8 text-space objects, so a cut leaves 7, and a paste or duplicate
    // makes 9. Rows that use the menu leave the key at 0.
    QTest::newRow("cut") << int(Qt::Key_X) << "&Undo Cut" << 7 << "";
    QTest::newRow("paste") << int(Qt::Key_V) << "&Undo Paste" << 9 << "";
    QTest::newRow("duplicate") << int(Qt::Key_D) << "&Undo Duplicate" << 9 << "";
    QTest::newRow("cut from the menu") << 0 << "&Undo Cut" << 7 << "mnuCut";
    QTest::newRow("paste from the menu") << 0 << "&Undo Paste" << 9 << "mnuPaste";
    QTest::newRow("duplicate from the menu") << 0 << "&Undo Duplicate" << 9 << "mnuDuplicate";
}

void TestClipboard::eachCommandIsOneUndoStep()
{
    QFETCH(int, key);
    QFETCH(QString, undo);
    QFETCH(int, texts);
    QFETCH(QString, item);
    Window w;
    const QString file = writeEveryKind(w.folder);
    w.open(file);
    w.click(kText);
    w.key(Qt::Key_C);
    // Taken after the copy and before the command, this is the state that a single undo must bring
    // back exactly.
    const QString before = w.designText();
    if (item.isEmpty()) {
        w.key(Qt::Key(key));
    } else {
        // Opened, the menu enables the item.
        w.undoText();
        QAction *action = w.editor->action(item);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    QCOMPARE(int(appState().design.textIndexes().size()), texts);
    QCOMPARE(w.undoText(), undo);
    QCOMPARE(appState().modified, 1);
    const QString after = w.designText();
    // One Ctrl+Z must restore the whole text and one Ctrl+Y must give the command's result again,
    // so a command recorded as two steps would fail here.
    w.key(Qt::Key_Z);
    QCOMPARE(w.designText(), before);
    w.key(Qt::Key_Y);
    QCOMPARE(w.designText(), after);
}

void TestClipboard::textFieldKeepsItsTextKeys()
{
    Window w;
    w.open(writeEveryKind(w.folder));
    w.click(kText);
    QPlainTextEdit *field = w.textField();
    w.focus(field);
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(0);
    // The first call puts anchor and cursor at 0, and KeepAnchor then moves the cursor alone,
    // which selects "He" out of "Hello".
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    w.key(Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("He"));
    QVERIFY(!w.objectsOnClipboard());
    // Text on the clipboard goes into the field.
    cursor.setPosition(5);
    field->setTextCursor(cursor);
    w.key(Qt::Key_V);
    QCOMPARE(appState().design.text(1)->caption, QStringLiteral("HelloHe"));
    // Still 8 objects: the paste went into the caption and added nothing to the card.
    QCOMPARE(appState().design.objectCount(), 8);
    // With nothing selected in the field, Ctrl+C takes the object, and Ctrl+V pastes it.
    w.key(Qt::Key_C);
    QVERIFY(w.objectsOnClipboard());
    w.key(Qt::Key_V);
    QCOMPARE(appState().design.objectCount(), 9);
    QCOMPARE(appState().design.text(9)->caption, QStringLiteral("HelloHe"));
    const double step = appState().gridSize;
    QCOMPARE(w.corner({IndexSpace::Label, 9}), w.corner(kText) + QPointF(step, step));
}

void TestClipboard::aFullDesignSaysSoAndAddsNothing()
{
    Window w;
    w.open(writeEveryKind(w.folder));
    w.click(kBarcode);
    w.key(Qt::Key_C);
    // A design whose last label number is given out.
    const QString full = writeDesign(w.folder.path(QStringLiteral("full.frm")), [](FormDesign &design) {
        addLabel(design, FormDesign::kMaxIndex, QStringLiteral("text"), QStringLiteral("Last"), {300, 300, 1200, 300});
        // A single object exists, yet the count says that numbers up to the last have been given
        // out. The unused lower numbers are not handed out again, so the design counts as full.
        design.setObjectCount(FormDesign::kMaxIndex);
    });
    w.open(full);
    const QString before = w.designText();
    w.key(Qt::Key_V);
    // Ctrl+D works on the selection, so the one label is selected first. The paste before it and
    // this duplicate are each refused, hence two equal messages.
    w.click({IndexSpace::Label, FormDesign::kMaxIndex});
    w.focus(w.editor->utility());
    w.key(Qt::Key_D);
    const QString message = QStringLiteral(
        "Texts, bar codes, lines and shapes are numbered 1 to 32767, and this design has already given out number "
        "32767, so no number is left for a new one. No object was added.");
    QCOMPARE(w.prompts.messageTexts(), (QStringList{message, message}));
    QCOMPARE(w.prompts.shown.first().icon, PromptIcon::Exclamation);
    // A refusal must leave no trace in the design, and the selection stays on the label that was
    // to be duplicated.
    QCOMPARE(w.designText(), before);
    QCOMPARE(w.selection.selectedObject(), (ObjectRef{IndexSpace::Label, FormDesign::kMaxIndex}));
}

// Supplies main() with a QApplication, which the widgets and the clipboard need. The .moc include
// follows because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
