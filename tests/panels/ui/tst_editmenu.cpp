#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Twips.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "model/DesignFile.h"

#include "../../support/ScriptedPrompts.h"
#include "../../support/TempFolder.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace quillet;

namespace {

const ObjectRef kText{IndexSpace::Label, 1};

QString writeOneText(const test::TempFolder &folder)
{
    FormDesign design;
    design.createText(1);
    TextObject &label = *design.text(1);
    label.tag = QStringLiteral("text");
    label.caption = QStringLiteral("Hello");
    label.left = 300;
    label.top = 700;
    label.width = 1200;
    label.height = 300;
    label.dragMode = 1;
    label.backStyle = 1;
    design.setObjectCount(1);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path("one.frm");
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

struct Editor {
    test::ScriptedPrompts prompts;
    test::TempFolder folder;
    MainFrame frame{appState()};
    FormEditor *editor = frame.formEditor();

    Editor()
    {
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QVERIFY(editor->openDesignFile(writeOneText(folder)));
        const QPoint at = editor->surface()->cardToPixels(editor->surface()->objectRect(kText)->center()).toPoint();
        QTest::mousePress(editor->surface(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(editor->surface(), Qt::LeftButton, {}, at);
        QGuiApplication::clipboard()->clear();
    }
    QPlainTextEdit *field() const { return editor->findChild<QPlainTextEdit *>(QStringLiteral("Field0")); }
    QWidget *picker() const { return editor->findChild<QWidget *>(QStringLiteral("Ansibox")); }
    QString caption() const { return appState().design.text(1)->caption; }
    void focus(QWidget *widget)
    {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }
    void select(int from, int to)
    {
        QTextCursor cursor = field()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        field()->setTextCursor(cursor);
    }
    QMenu *editMenu() const { return editor->menus().at(1); }
    // Which of Undo, Cut, Copy, Paste and ASCII Char the opened menu enables.
    QString enabledItems() const
    {
        emit editMenu()->aboutToShow();
        QString items;
        for (const char *name : {"mnuUndo", "mnuCut", "mnuCopy", "mnuPaste", "mnuAscii"})
            items += editor->action(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return items;
    }
    void run(const char *name) { editor->action(QString::fromLatin1(name))->trigger(); }
    // A press on the picker at a place given in twips.
    void pick(QPointF twips)
    {
        QTest::mouseClick(picker(), Qt::LeftButton, {},
                          QPoint(int(twips.x() / screenTwipsPerPixelX()), int(twips.y() / screenTwipsPerPixelY())));
    }
};

} // namespace

class TestEditMenu : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void menuEnablesByFocusSelectionAndClipboard();
    void cutCopyPasteAndUndoChangeTheObject();
    void pickerInsertsTheCharacterUnderThePress_data();
    void pickerInsertsTheCharacterUnderThePress();
    void pickerToggles();
};

void TestEditMenu::menuEnablesByFocusSelectionAndClipboard()
{
    Editor e;
    // Undo, Cut, Copy, Paste, ASCII Char.
    e.focus(e.editor->findChild<QPushButton *>(QStringLiteral("Fontbutton")));
    QCOMPARE(e.enabledItems(), QStringLiteral("00000"));
    e.focus(e.editor->utility());
    QCOMPARE(e.enabledItems(), QStringLiteral("00000"));
    e.focus(e.field());
    QCOMPARE(e.enabledItems(), QStringLiteral("00001"));
    e.select(0, 2);
    QCOMPARE(e.enabledItems(), QStringLiteral("01101"));
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    QCOMPARE(e.enabledItems(), QStringLiteral("01111"));
    e.select(5, 5);
    QTest::keyClicks(e.field(), "!");
    QCOMPARE(e.enabledItems(), QStringLiteral("10011"));
    // Empty clipboard text does not enable Paste.
    QGuiApplication::clipboard()->setText(QString());
    QCOMPARE(e.enabledItems(), QStringLiteral("10001"));
}

void TestEditMenu::cutCopyPasteAndUndoChangeTheObject()
{
    Editor e;
    e.focus(e.field());
    e.select(0, 2);
    e.enabledItems();
    e.run("mnuCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("He"));
    QCOMPARE(e.caption(), QStringLiteral("Hello"));
    e.select(1, 3);
    e.enabledItems();
    e.run("mnuCut");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("el"));
    QCOMPARE(e.caption(), QStringLiteral("Hlo"));
    e.select(3, 3);
    e.enabledItems();
    e.run("mnuPaste");
    QCOMPARE(e.caption(), QStringLiteral("Hloel"));
    QCOMPARE(appState().modified, 1);
    e.enabledItems();
    e.run("mnuUndo");
    QCOMPARE(e.caption(), QStringLiteral("Hlo"));
}

void TestEditMenu::pickerInsertsTheCharacterUnderThePress_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("caption");
    QTest::newRow("left margin, first row: 161") << QPointF(50, 10) << QStringLiteral("Hello\u00a1");
    QTest::newRow("second column: 162") << QPointF(450, 10) << QStringLiteral("Hello\u00a2");
    QTest::newRow("e acute: 233") << QPointF(120 + 300 * 2 + 150, 300 * 7 + 150) << QStringLiteral("Hello\u00e9");
    QTest::newRow("fifth column, tenth row: 255") << QPointF(120 + 300 * 4 + 150, 2850) << QStringLiteral("Hello\u00ff");
    QTest::newRow("(none)") << QPointF(120 + 300 * 6, 2850) << QStringLiteral("Hello");
    QTest::newRow("right margin") << QPointF(3150, 150) << QStringLiteral("Hello");
}

void TestEditMenu::pickerInsertsTheCharacterUnderThePress()
{
    QFETCH(QPointF, at);
    QFETCH(QString, caption);
    Editor e;
    e.focus(e.field());
    e.select(5, 5);
    e.enabledItems();
    e.run("mnuAscii");
    QVERIFY(e.picker()->isVisible());
    e.pick(at);
    QVERIFY(e.picker()->isHidden());
    QCOMPARE(e.caption(), caption);
}

void TestEditMenu::pickerToggles()
{
    Editor e;
    auto *button = e.editor->findChild<QPushButton *>(QStringLiteral("Ansibutton"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(e.picker()->isVisible());
    QCOMPARE(e.picker()->pos(), QPoint(twipsToPixelsX(720), 0));
    e.focus(e.field());
    e.enabledItems();
    e.run("mnuAscii");
    QVERIFY(e.picker()->isHidden());
    // Picking puts the focus back in the text field, the character in place of its selection.
    QTest::mouseClick(button, Qt::LeftButton);
    e.select(0, 5);
    e.pick(QPointF(450, 10));
    QCOMPARE(e.caption(), QStringLiteral("\u00a2"));
    QTRY_COMPARE(QApplication::focusWidget(), e.field());
}

QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
