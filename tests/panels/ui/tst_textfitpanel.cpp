/*
 * One test slot drives a single editor window from start to finish, so each step builds on the
 * state left by the one before. Edits go in through the widgets, but their results are read from
 * the design held by appState(). That design is then saved and read back before the edits are
 * undone.
 */
#include "editor/DesignEdits.h"
#include "model/DesignFile.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QtTest>

using namespace quillet;

namespace {

const ObjectRef kText{IndexSpace::Label, 1};

// Looks the text up afresh on each call and dereferences it unchecked, so text 1 must already
// exist.
const TextObject &label()
{
    return *appState().design.text(1);
}

} // namespace

// The Text Panel's fitting controls, through the real widgets: they change the selected
// text, each change is an undo step, and the saved file keeps them.
class TextFitPanelTest : public QObject {
    Q_OBJECT

private slots:
    void fittingControlsEditTheText()
    {
        test::TempFolder folder;
        test::EditorWindow e;
        QVERIFY(e.editor->openDesignFile(test::writeTextDesign(folder, {{"*Import*[1]", 300}})));
        e.click(kText);
        QVERIFY(e.shown("Shrinkcheck") && e.shown("Fixedwidthcheck"));
        QVERIFY(!e.find<QSpinBox>("Shrinkfloor")->isEnabled());

        e.clickBox("Shrinkcheck");
        QVERIFY(label().shrinkToFit);
        QVERIFY(e.find<QSpinBox>("Shrinkfloor")->isEnabled());
        QSpinBox *floor = e.find<QSpinBox>("Shrinkfloor");
        e.focus(floor);
        // With the old value selected, the typed 8 replaces it instead of joining its digits.
        floor->selectAll();
        QTest::keyClicks(floor, "8");
        QCOMPARE(label().shrinkFloor, 8.0);
        e.clickBox("Fixedwidthcheck");
        QVERIFY(label().fixedWidth);
        QVERIFY(!label().autoSize);

        const QString saved = folder.path(QStringLiteral("saved.frm"));
        // An empty result means the file was written.
        QCOMPARE(writeDesignFile(saved, appState().design, appState().sheetFormat), QString());
        // Separate objects, so the values checked below come from the file.
        FormDesign back;
        SheetFormat sheet;
        QCOMPARE(readDesignFile(saved, back, sheet), DesignLoadStatus::Loaded);
        QVERIFY(back.text(1)->shrinkToFit && back.text(1)->fixedWidth);
        QCOMPARE(back.text(1)->shrinkFloor, 8.0);

        // Undo takes the fixed width back, then the floor, then the shrinking.
        QAction *undo = e.editor->action("mnuUndo");
        e.focus(e.surface);
        undo->trigger();
        QVERIFY(!label().fixedWidth);
        undo->trigger();
        // Back from 8 to 6 in one step.
        QCOMPARE(label().shrinkFloor, 6.0);
        undo->trigger();
        QVERIFY(!label().shrinkToFit);
    }
};

QTEST_MAIN(TextFitPanelTest)
#include "tst_textfitpanel.moc"
