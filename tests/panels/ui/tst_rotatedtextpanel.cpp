/*
 * Tests the panel for rotated text: adding an object, turning it, typing, fonts, colours and
 * saving. The tests work the controls as a user would, then compare the object in the global
 * appState() with sizes that textSize() measures independently. Two rules run through them: a text
 * turned Down or Up has the width and height of the level text swapped, and a typed caption is
 * stored between two spaces that the box does not show. init() renews the global state before each
 * test.
 */
#include "app/Startup.h"
#include "components/RotatedText.h"
#include "editor/DesignEdits.h"
#include "model/DesignFile.h"
#include "panels/ui/PropertyPanels.h"
#include "panels/ui/RotatedTextPanel.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace quillet;
using quillet::test::EditorWindow;

namespace {

// Rotated objects are numbered from 1 in an index space of their own, apart from the labels.
const ObjectRef kFirst{IndexSpace::Rotated, 1};
const ObjectRef kSecond{IndexSpace::Rotated, 2};

const RotatedTextObject &rotated(int index)
{
    // Returns a reference into the live design, so later edits show through it. The object must
    // exist.
    return *appState().design.rotated(index);
}

QSizeF textSize(const QString &caption, bool bold = false, const QString &family = QStringLiteral("Arial"),
                double size = 12)
{
    // Gives the size of the level text; callers transpose it for Down and Up. It is rounded to
    // whole twips because the tests compare it directly with the stored size.
    const QSizeF text = measureTextTwips(caption, objectFont(family, size, bold, false, false));
    return QSizeF(std::round(text.width()), std::round(text.height()));
}

QSizeF sizeOf(const RotatedTextObject &object)
{
    return QSizeF(object.width, object.height);
}

QPlainTextEdit *field(const EditorWindow &e)
{
    return e.find<QPlainTextEdit>(QStringLiteral("Field1"));
}

QComboBox *rotation(const EditorWindow &e)
{
    return e.find<QComboBox>(QStringLiteral("Rotatelist"));
}

// Chooses a rotation entry with the keyboard, as a user does on the closed list.
void chooseRotation(EditorWindow &e, int entry)
{
    QComboBox *list = rotation(e);
    list->setFocus();
    // The entry must be one the list has, as the loops run until it is reached. The keys move one
    // entry at a time, so going from None to Up passes through Down.
    while (list->currentIndex() < entry)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > entry)
        QTest::keyClick(list, Qt::Key_Up);
}

} // namespace

class TestRotatedTextPanel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void ctrlRAddsATextReadingDownwards()
    {
        EditorWindow e;
        QTest::keyClick(&e.frame, Qt::Key_R, Qt::ControlModifier);
        const RotatedTextObject &object = rotated(1);
        QCOMPARE(object.tag, QString("rotate"));
        QCOMPARE(object.caption, QString("Text Placeholder"));
        QCOMPARE(object.fontName, QString("Arial"));
        QCOMPARE(object.fontSize, 12.0);
        QVERIFY(!object.fontBold && !object.fontUnderline && !object.fontItalic);
        // 270 degrees is the rotation the list calls Down, the one a new object starts with.
        QCOMPARE(object.angle, 270);
        QCOMPARE(QPointF(object.left, object.top), QPointF(300, 100));
        // As wide as the text is high, as high as it is wide.
        QCOMPARE(sizeOf(object), textSize("Text Placeholder").transposed());
        QCOMPARE(object.backStyle, 0);
        QCOMPARE(object.dragMode, 1);
        QCOMPARE(appState().design.rotatedCount(), 1);
        QCOMPARE(appState().design.overlayOrder().back(), kFirst);

        QCOMPARE(e.selection.selectedObject(), kFirst);
        QVERIFY(e.selection.handlesVisible());
        QCOMPARE(e.visiblePanels(), QStringList{"Rotatepanel"});
        QCOMPARE(rotation(e)->currentText(), QString("Down"));
        // The box is empty although the caption holds the placeholder.
        QCOMPARE(field(e)->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), field(e));
        QVERIFY(e.editor->menus().at(1)->menuAction()->isEnabled());
        QCOMPARE(appState().modified, 1);
        // Rotated text leaves the proportion of the last selection as it was.
        QCOMPARE(appState().aspectRatio, 0.0);

        // The tool bar button adds the next one, a slot of the same index space.
        QTest::mouseClick(e.find<QToolButton>("Rotate_Button"), Qt::LeftButton);
        QVERIFY(appState().design.rotated(2));
        QCOMPARE(e.selection.selectedObject(), kSecond);
        // Rotated texts are not part of objectCount(); they have rotatedCount().
        QCOMPARE(appState().design.objectCount(), 0);
    }

    void eachRotationTurnsAndSizesTheObject_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angle");
        // True where the text runs up or down the card and its two sides are swapped.
        QTest::addColumn<bool>("upright");
        QTest::newRow("None") << 0 << "None" << 0 << false;
        QTest::newRow("Down") << 1 << "Down" << 270 << true;
        QTest::newRow("Up") << 2 << "Up" << 90 << true;
        QTest::newRow("Upside") << 3 << "Upside" << 180 << false;
    }

    void eachRotationTurnsAndSizesTheObject()
    {
        QFETCH(int, entry);
        QFETCH(QString, text);
        QFETCH(int, angle);
        QFETCH(bool, upright);
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        QTest::keyClicks(field(e), "Serial");
        // From the opposite orientation, so that every choice has to swap the sides.
        chooseRotation(e, upright ? 0 : 1);
        // Adding, typing and the first turn have marked the design as modified, so the flag is
        // cleared to watch this choice alone.
        appState().modified = 0;
        chooseRotation(e, entry);
        QCOMPARE(rotation(e)->currentText(), text);
        QCOMPARE(rotated(1).angle, angle);
        // The added spaces belong to the caption and so count in the measured size.
        const QSizeF size = textSize(" Serial ");
        QCOMPARE(sizeOf(rotated(1)), upright ? size.transposed() : size);
        QCOMPARE(appState().modified, 1);
        // The handles stand around the new size (the arrow keys that chose the rotation
        // also nudged the object, as they do whichever control has the focus).
        QCOMPARE(e.selection.handle(3)->geometry().topLeft(),
                 e.pixel(QPointF(rotated(1).left + rotated(1).width, rotated(1).top + rotated(1).height)));
    }

    void typingWritesTheCaptionBetweenTwoSpaces()
    {
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        // Facing Down, the object's width is the line height of the text, which typing does not
        // change.
        const double width = rotated(1).width;
        QTest::keyClicks(field(e), "abc");
        QCOMPARE(rotated(1).caption, QString(" abc "));
        // Reading downwards, only the height follows the text.
        QCOMPARE(rotated(1).width, width);
        QCOMPARE(rotated(1).height, textSize(" abc ").width());
        // The box holds one line: Enter adds none.
        QTest::keyClick(field(e), Qt::Key_Return);
        QCOMPARE(rotated(1).caption, QString(" abc "));

        chooseRotation(e, 0);
        // Read after the turn to None, where the roles swap: now the width follows the text and
        // the height has to stay.
        const double height = rotated(1).height;
        // The keys go straight to the box, whose caret still stands after "abc".
        QTest::keyClicks(field(e), "de");
        QCOMPARE(rotated(1).caption, QString(" abcde "));
        QCOMPARE(rotated(1).width, textSize(" abcde ").width());
        QCOMPARE(rotated(1).height, height);

        // An emptied box leaves the placeholder caption, without added spaces.
        field(e)->selectAll();
        QTest::keyClick(field(e), Qt::Key_Delete);
        QCOMPARE(rotated(1).caption, QString("Text Placeholder"));
    }

    void theBoxAlwaysShowsTheSelectedObjectsText()
    {
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        QTest::keyClicks(field(e), "Alpha");
        e.editor->action("mnuRotatedText")->trigger();
        // New objects start at the same place, so each is moved away; otherwise a click meant for
        // one could land on another.
        e.editor->edits().moveObject(kSecond, QPointF(2000, 100));
        QTest::keyClicks(field(e), "Beta");
        e.editor->action("mnuRotatedText")->trigger();
        e.editor->edits().moveObject({IndexSpace::Rotated, 3}, QPointF(3500, 100));

        e.click(kFirst);
        QCOMPARE(field(e)->toPlainText(), QString("Alpha"));
        e.click(kSecond);
        QCOMPARE(field(e)->toPlainText(), QString("Beta"));
        // The next key edits this object's text, not the one shown before.
        field(e)->moveCursor(QTextCursor::End);
        QTest::keyClicks(field(e), "x");
        QCOMPARE(rotated(2).caption, QString(" Betax "));
        QCOMPARE(rotated(1).caption, QString(" Alpha "));
        // The placeholder shows as an empty box.
        e.click({IndexSpace::Rotated, 3});
        QCOMPARE(field(e)->toPlainText(), QString());
        // Loading reads the object's rotation and leaves the object as it was.
        appState().design.rotated(1)->angle = 90;
        const QSizeF before = sizeOf(rotated(1));
        e.click(kFirst);
        QCOMPARE(rotation(e)->currentText(), QString("Up"));
        QCOMPARE(sizeOf(rotated(1)), before);
    }

    void styleBoxesResizeInTheMeasuringFont()
    {
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        QTest::keyClicks(field(e), "Bold type");
        // The cast relies on the panel of this kind being a RotatedTextPanel; it gives access to
        // the measuring font.
        auto *panel = static_cast<RotatedTextPanel *>(e.editor->panels()->panel(PanelKind::Rotated));
        appState().modified = 0;
        // Fontprop20 is the bold box; 21 and 22 set underline and italic between them.
        e.clickBox("Fontprop20");
        QVERIFY(rotated(1).fontBold);
        QVERIFY(panel->measuringFont().bold());
        QCOMPARE(sizeOf(rotated(1)), textSize(" Bold type ", true).transposed());
        QCOMPARE(appState().modified, 1);
        e.clickBox("Fontprop21");
        e.clickBox("Fontprop22");
        QVERIFY(rotated(1).fontUnderline && rotated(1).fontItalic);
        // A second click on the same box takes bold off again and leaves the other two styles
        // alone.
        e.clickBox("Fontprop20");
        QVERIFY(!rotated(1).fontBold);

        // A second object starts with the measuring font of a new object, whatever the last was.
        e.editor->action("mnuRotatedText")->trigger();
        // The first object was left italic and underlined, so a measuring font carried over would
        // give the new object a wrong size.
        QVERIFY(!panel->measuringFont().bold() && !panel->measuringFont().italic());
        QCOMPARE(sizeOf(rotated(2)), textSize("Text Placeholder").transposed());
        e.editor->edits().moveObject(kSecond, QPointF(3000, 100));
        // Selecting the first again gives the measuring font its styles.
        e.click(kFirst);
        QVERIFY(panel->measuringFont().italic() && panel->measuringFont().underline());
        QVERIFY(e.find<QCheckBox>("Fontprop22")->isChecked());
    }

    void fontAndColourDialogs()
    {
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        QTest::keyClicks(field(e), "Large");
        FontChoice chosen;
        chosen.name = "Courier New";
        chosen.size = 20;
        chosen.bold = true;
        chosen.color = rgbValue(0, 0, 255);
        // Queues the answer for one font dialog. The next click on the same button finds no answer
        // left and counts as cancelled.
        e.prompts.fonts.push_back(chosen);
        appState().modified = 0;
        e.clickButton("Fontbutton2");
        const RotatedTextObject &object = rotated(1);
        QCOMPARE(object.fontName, QString("Courier New"));
        QCOMPARE(object.fontSize, 20.0);
        QVERIFY(object.fontBold);
        QCOMPARE(object.foreColor, rgbValue(0, 0, 255));
        QVERIFY(e.find<QCheckBox>("Fontprop20")->isChecked());
        // Font, size and weight all change the measured text, so the object must be resized after
        // the dialog closes.
        QCOMPARE(sizeOf(object), textSize(" Large ", true, "Courier New", 20).transposed());
        QCOMPARE(appState().modified, 1);
        QVERIFY(e.selection.handlesVisible());

        // Cancelled dialogs change nothing and say nothing.
        const RotatedTextObject before = object;
        e.clickButton("Fontbutton2");
        e.clickButton("Command2");
        QCOMPARE(rotated(1).fontName, before.fontName);
        QCOMPARE(rotated(1).foreColor, before.foreColor);
        QVERIFY(e.prompts.messageTexts().isEmpty());

        e.prompts.colors.push_back(rgbValue(255, 0, 0));
        e.clickButton("Command2");
        QCOMPARE(rotated(1).foreColor, rgbValue(255, 0, 0));
        // The colour dialog starts with the colour chosen last.
        QCOMPARE(e.prompts.shown.last().kind, QString("color"));
    }

    void savedRotatedTextReadsBack()
    {
        test::TempFolder folder;
        EditorWindow e;
        e.editor->action("mnuRotatedText")->trigger();
        QTest::keyClicks(field(e), "Kept");
        // Turned to Up, so that the saved angle differs from the 270 of a new object.
        chooseRotation(e, 2);
        e.prompts.files.push_back(folder.path("turned.frm"));
        e.editor->action("savemenu")->trigger();
        // The file is read into a separate design, so the checks see what was written and not what
        // the editor still holds.
        FormDesign read;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(folder.path("turned.frm"), read, sheet), DesignLoadStatus::Loaded);
        QVERIFY(read.rotated(1));
        QCOMPARE(read.rotated(1)->caption, QString(" Kept "));
        QCOMPARE(read.rotated(1)->angle, 90);
        // The size must come back as it was saved, equal to that of the object still open in the
        // editor.
        QCOMPARE(sizeOf(*read.rotated(1)), sizeOf(rotated(1)));
    }
};

QTEST_MAIN(TestRotatedTextPanel)
#include "tst_rotatedtextpanel.moc"
