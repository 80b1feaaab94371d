#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/ObjectPlacement.h"
#include "editor/ui/PositionSizeDialog.h"

#include "../../support/EditorWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace quillet;

namespace {

// A rectangle, an opaque text and a line on a card 2 by 1 inches.
const ObjectRef kRectangle{IndexSpace::Label, 1};
const ObjectRef kText{IndexSpace::Label, 2};
const ObjectRef kLine{IndexSpace::Label, 3};
const QRectF kRectangleBox(100, 100, 400, 200);
const QRectF kTextBox(900, 500, 600, 200);
const QLineF kLineEnds(1800, 1000, 2400, 1200);

using Boxes = QList<QRectF>;

QString writeThreeObjects(const test::TempFolder &folder, bool inches)
{
    FormDesign design;
    design.createText(1);
    design.createShape(1);
    TextObject &rectangle = *design.text(1);
    rectangle.tag = QStringLiteral("square");
    rectangle.left = kRectangleBox.left();
    rectangle.top = kRectangleBox.top();
    rectangle.width = kRectangleBox.width();
    rectangle.height = kRectangleBox.height();
    rectangle.dragMode = 1;
    *design.shape(1) = DrawnShape{0, 0, rgbValue(255, 0, 0), 1, 0, 1, kRectangleBox.left(), kRectangleBox.top(),
                                  kRectangleBox.width(), kRectangleBox.height(), QStringLiteral("square")};
    design.createText(2);
    TextObject &text = *design.text(2);
    text.tag = QStringLiteral("text");
    text.caption = QStringLiteral("Name");
    text.left = kTextBox.left();
    text.top = kTextBox.top();
    text.width = kTextBox.width();
    text.height = kTextBox.height();
    text.backStyle = 1;
    text.dragMode = 1;
    design.createText(3);
    design.createLine(3);
    TextObject &line = *design.text(3);
    line.tag = QStringLiteral("line");
    line.dragMode = 1;
    DrawnLine &drawn = *design.line(3);
    drawn.x1 = kLineEnds.x1();
    drawn.y1 = kLineEnds.y1();
    drawn.x2 = kLineEnds.x2();
    drawn.y2 = kLineEnds.y2();
    // A fitted label a little wider than its drawing: the drawing is what counts.
    line.left = 1790;
    line.top = 990;
    line.width = 620;
    line.height = 220;
    design.setObjectCount(3);
    SheetFormat sheet;
    sheet.labelWidth = 2880;
    sheet.labelHeight = 1440;
    sheet.rowCount = sheet.columnCount = 1;
    sheet.setUnit(inches);
    const QString path = folder.path(QStringLiteral("three.frm"));
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

struct Editor : test::EditorWindow {
    test::TempFolder folder;
    QString path;

    explicit Editor(bool inches = true)
    {
        appState().pixelWidthTwips = appState().pixelHeightTwips = 15;
        path = writeThreeObjects(folder, inches);
        if (!editor->openDesignFile(path))
            qWarning("the design did not open");
    }

    // Where each object is pressed: inside the boxes, on the line's middle.
    QPoint at(const ObjectRef &ref) const
    {
        if (ref == kLine)
            return pixel(kLineEnds.center());
        return pixel((ref == kRectangle ? kRectangleBox : kTextBox).topLeft() + QPointF(60, 60));
    }
    // The first alone (unless adding), the rest added with Shift held. A locked object
    // is only ever added: pressed alone it would ask to be unlocked.
    void pick(const QList<ObjectRef> &refs, bool adding = false)
    {
        for (qsizetype i = 0; i < refs.size(); ++i) {
            const Qt::KeyboardModifiers held = i == 0 && !adding ? Qt::NoModifier : Qt::ShiftModifier;
            QTest::mousePress(surface, Qt::LeftButton, held, at(refs.at(i)));
            QTest::mouseRelease(surface, Qt::LeftButton, held, at(refs.at(i)));
        }
    }
    QMenu *menu(const char *name) const { return editor->findChild<QMenu *>(QString::fromLatin1(name)); }
    bool available(const char *submenu)
    {
        emit menu("mnuObjects")->aboutToShow();
        return menu(submenu)->menuAction()->isEnabled();
    }
    void command(const char *name)
    {
        emit menu("mnuObjects")->aboutToShow();
        QAction *item = editor->action(QString::fromLatin1(name));
        QVERIFY2(item && item->isEnabled(), name);
        item->trigger();
    }
    void lockSelected()
    {
        emit menu("mnuTools")->aboutToShow();
        editor->action(QStringLiteral("mnuLocked"))->trigger();
    }
    QString undoText()
    {
        emit menu("mnuEdit")->aboutToShow();
        QAction *undo = editor->action(QStringLiteral("mnuUndo"));
        return undo->isEnabled() ? undo->text() : QString();
    }
    // Objects > Position and Size..., shown.
    PositionSizeDialog *openPlacement()
    {
        command("mnuPositionSize");
        auto *dialog = editor->findChild<PositionSizeDialog *>();
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }
    // Types over a field as the user does.
    void typeInto(PositionSizeDialog *dialog, int field, const QString &text)
    {
        QLineEdit *edit = dialog->field(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QStringList shownFields(PositionSizeDialog *dialog) const
    {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << dialog->field(i)->text();
        return texts;
    }
    // Ctrl+S in the frame (back as the active window once a dialog has closed).
    void save()
    {
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(appState().modified, 0);
    }
};

// The three objects' boxes as the saved file has them, the line's by its ends; the
// rectangle's drawing and the line's shape checked on the way.
Boxes savedBoxes(const QString &path)
{
    FormDesign design;
    SheetFormat sheet;
    if (readDesignFile(path, design, sheet) != DesignLoadStatus::Loaded)
        return {};
    const DrawnShape &shape = *design.shape(1);
    const DrawnLine &line = *design.line(3);
    const QRectF rectangle = placementBox(design, kRectangle);
    if (QRectF(shape.left, shape.top, shape.width, shape.height) != rectangle
        || QLineF(line.x1, line.y1, line.x2, line.y2).length() != kLineEnds.length())
        return {};
    return {rectangle, placementBox(design, kText), placementBox(design, kLine)};
}

const Boxes kBefore{kRectangleBox, kTextBox, QRectF(kLineEnds.p1(), kLineEnds.p2())};

} // namespace

Q_DECLARE_METATYPE(quillet::ObjectRef)

class AligningTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // The three picked with Shift+press, one menu item, the saved file's places; one
    // Ctrl+Z puts all three back. The objects together span 100..2400 across and
    // 100..1200 down.
    void commandsMoveThePickedObjects_data()
    {
        QTest::addColumn<bool>("rectangleLocked");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Boxes>("expected"); // rectangle, text, line
        QTest::addColumn<QString>("undoName");
        const QRectF r = kRectangleBox, t = kTextBox, l = kBefore.at(2);
        auto at = [](QRectF box, double left, double top) { return QRectF(QPointF(left, top), box.size()); };
        QTest::newRow("left") << false << "mnuAlignLeft" << Boxes{r, at(t, 100, 500), at(l, 100, 1000)}
                              << "&Undo Align Left";
        QTest::newRow("centres") << false << "mnuAlignCentres"
                                 << Boxes{at(r, 1050, 100), at(t, 950, 500), at(l, 950, 1000)}
                                 << "&Undo Align Centres";
        QTest::newRow("right") << false << "mnuAlignRight" << Boxes{at(r, 2000, 100), at(t, 1800, 500), l}
                               << "&Undo Align Right";
        QTest::newRow("top") << false << "mnuAlignTop" << Boxes{r, at(t, 900, 100), at(l, 1800, 100)}
                             << "&Undo Align Top";
        QTest::newRow("middles") << false << "mnuAlignMiddles"
                                 << Boxes{at(r, 100, 550), at(t, 900, 550), at(l, 1800, 550)}
                                 << "&Undo Align Middles";
        QTest::newRow("bottom") << false << "mnuAlignBottom" << Boxes{at(r, 100, 1000), at(t, 900, 1000), l}
                                << "&Undo Align Bottom";
        // Gaps of (2300 - 1600) / 2 across and (1100 - 600) / 2 down.
        QTest::newRow("distribute across") << false << "mnuDistributeAcross" << Boxes{r, at(t, 850, 500), l}
                                           << "&Undo Distribute Across";
        QTest::newRow("distribute down") << false << "mnuDistributeDown" << Boxes{r, at(t, 900, 550), l}
                                         << "&Undo Distribute Down";
        // The group's box, 2300 by 1100, centred on the 2880 by 1440 card: all move by (190, 70).
        QTest::newRow("centre on label") << false << "mnuCentreBoth"
                                         << Boxes{r.translated(190, 70), t.translated(190, 70), l.translated(190, 70)}
                                         << "&Undo Centre on Label";
        // A locked object stays and counts for nothing: the other two align on their own box.
        QTest::newRow("locked stays") << true << "mnuAlignLeft" << Boxes{r, t, at(l, 900, 1000)}
                                      << "&Undo Align Left";
    }
    void commandsMoveThePickedObjects()
    {
        QFETCH(bool, rectangleLocked);
        QFETCH(QString, item);
        QFETCH(Boxes, expected);
        QFETCH(QString, undoName);
        Editor e;
        e.pick({kRectangle});
        if (rectangleLocked)
            e.lockSelected();
        e.pick({kText, kLine}, true);
        QCOMPARE(e.selection.selectedObjects().size(), 3);
        e.command(qPrintable(item));
        QCOMPARE(e.undoText(), undoName);
        e.save();
        QCOMPARE(savedBoxes(e.path), expected);

        QTest::keyClick(e.editor, Qt::Key_Z, Qt::ControlModifier);
        e.save();
        QCOMPARE(savedBoxes(e.path), kBefore);
    }

    // Align takes two movable objects, Distribute three, Centre on Label one; a locked
    // one does not count.
    void itemsNeedEnoughObjects_data()
    {
        QTest::addColumn<QList<ObjectRef>>("picked");
        QTest::addColumn<bool>("firstLocked");
        QTest::addColumn<QList<bool>>("available"); // centre, align, distribute
        QTest::newRow("none") << QList<ObjectRef>{} << false << QList<bool>{false, false, false};
        QTest::newRow("one") << QList<ObjectRef>{kText} << false << QList<bool>{true, false, false};
        QTest::newRow("one locked") << QList<ObjectRef>{kText} << true << QList<bool>{false, false, false};
        QTest::newRow("two") << QList<ObjectRef>{kText, kLine} << false << QList<bool>{true, true, false};
        QTest::newRow("two and a locked one")
            << QList<ObjectRef>{kRectangle, kText, kLine} << true << QList<bool>{true, true, false};
        QTest::newRow("three") << QList<ObjectRef>{kRectangle, kText, kLine} << false << QList<bool>{true, true, true};
    }
    void itemsNeedEnoughObjects()
    {
        QFETCH(QList<ObjectRef>, picked);
        QFETCH(bool, firstLocked);
        QFETCH(QList<bool>, available);
        Editor e;
        e.pick(picked.mid(0, 1));
        if (firstLocked)
            e.lockSelected();
        e.pick(picked.mid(1), true);
        QCOMPARE(e.selection.selectedObjects(), picked);
        const QList<bool> shown{e.available("mnuCentreOnLabel"), e.available("mnuAlign"), e.available("mnuDistribute")};
        QCOMPARE(shown, available);
    }

    // Several picked: the fields show the box around the unlocked ones and a typed Left
    // or Top moves them all by the same amount, a line's two ends with it, in one undo
    // step; a locked one stays. The saved file has the places; one Ctrl+Z puts all back.
    void positionAndSizeMovesThePickedTogether_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QList<ObjectRef>>("picked");
        QTest::addColumn<bool>("firstLocked");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("typed"); // empty: left as shown
        QTest::addColumn<Boxes>("expected");
        const QRectF r = kRectangleBox, t = kTextBox, l = kBefore.at(2);
        // The rectangle and the text span 100..1500 across and 100..700 down.
        QTest::newRow("top in inches") << true << QList<ObjectRef>{kRectangle, kText} << false
                                       << "2 objects, moved as one."
                                       << QStringList{"0.0694", "0.0694", "0.9722", "0.4167"}
                                       << QStringList{"", "0.5", "", ""}
                                       << Boxes{r.translated(0, 620), t.translated(0, 620), l};
        QTest::newRow("left in millimetres") << false << QList<ObjectRef>{kRectangle, kText} << false
                                             << "2 objects, moved as one."
                                             << QStringList{"1.76", "1.76", "24.69", "10.58"}
                                             << QStringList{"12,7", "", "", ""}
                                             << Boxes{r.translated(620, 0), t.translated(620, 0), l};
        // The text and the line's drawing span 900..2400 across and 500..1200 down.
        QTest::newRow("line, and a locked rectangle")
            << true << QList<ObjectRef>{kRectangle, kText, kLine} << true
            << "2 objects, moved as one (1 locked stays put)."
            << QStringList{"0.625", "0.3472", "1.0417", "0.4861"} << QStringList{"0.25", "0.25", "", ""}
            << Boxes{r, t.translated(-540, -140), l.translated(-540, -140)};
    }
    void positionAndSizeMovesThePickedTogether()
    {
        QFETCH(bool, inches);
        QFETCH(QList<ObjectRef>, picked);
        QFETCH(bool, firstLocked);
        QFETCH(QString, note);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, typed);
        QFETCH(Boxes, expected);
        Editor e(inches);
        e.pick(picked.mid(0, 1));
        if (firstLocked)
            e.lockSelected();
        e.pick(picked.mid(1), true);
        QCOMPARE(e.selection.selectedObjects(), picked);
        PositionSizeDialog *dialog = e.openPlacement();
        QVERIFY(dialog);
        const auto *shownNote = dialog->findChild<QLabel *>(QStringLiteral("PlacementNote"));
        QVERIFY(shownNote);
        QCOMPARE(shownNote->text(), note);
        QCOMPARE(e.shownFields(dialog), shown);
        for (int i = 0; i < 4; ++i)
            if (!typed[i].isEmpty())
                e.typeInto(dialog, i, typed[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!e.editor->findChild<PositionSizeDialog *>());
        QCOMPARE(e.undoText(), QString("&Undo Position and Size"));
        e.save();
        QCOMPARE(savedBoxes(e.path), expected);

        QTest::keyClick(e.editor, Qt::Key_Z, Qt::ControlModifier);
        e.save();
        QCOMPARE(savedBoxes(e.path), kBefore);
    }

    // A group is moved, not scaled: its width and height take no typing. Its far edge
    // must stay within what a record holds, so Left is bounded by the group's width.
    // With every picked object locked there is nothing to place.
    void groupSizeIsShownOnly()
    {
        Editor e;
        e.pick({kRectangle, kText});
        const QString undoBefore = e.undoText();
        PositionSizeDialog *dialog = e.openPlacement();
        QVERIFY(dialog);
        for (int field : {2, 3}) {
            QVERIFY(!dialog->field(field)->isEnabled());
            e.typeInto(dialog, field, QStringLiteral("5"));
        }
        QCOMPARE(e.shownFields(dialog).mid(2), (QStringList{"0.9722", "0.4167"}));
        e.typeInto(dialog, 0, QStringLiteral("22"));
        QTest::keyClick(dialog->field(0), Qt::Key_Return);
        QCOMPARE(e.prompts.messageTexts(),
                 QStringList{"Left must be a number of inches, between -22.7549 and 21.7826."});
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!e.editor->findChild<PositionSizeDialog *>());
        QCOMPARE(e.undoText(), undoBefore);
        e.save();
        QCOMPARE(savedBoxes(e.path), kBefore);

        e.lockSelected();
        emit e.menu("mnuObjects")->aboutToShow();
        QVERIFY(!e.editor->action(QStringLiteral("mnuPositionSize"))->isEnabled());
    }
};

QTEST_MAIN(AligningTest)
#include "tst_aligning.moc"
