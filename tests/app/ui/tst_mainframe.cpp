#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "formats/StandardFormats.h"

#include "../../support/ScriptedPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QTextBrowser>
#include <QMenuBar>
#include <QtTest>

using namespace quillet;

namespace {

QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->shortcut().isEmpty())
            text += u'\t' + action->shortcut().toString();
        texts << text;
    }
    return texts;
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void frameShowsTheFormEditorAndItsMenus()
    {
        MainFrame frame(appState());
        QCOMPARE(frame.windowTitle(), QString("Velmora 4.1"));
        QCOMPARE(frame.formEditor()->windowTitle(), QString("Form Editor"));

        QStringList titles;
        for (const QAction *action : frame.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "For&mats", "&Objects", "&Tools", "&Help"}));

        const QList<QMenu *> menus = frame.formEditor()->menus();
        QCOMPARE(itemTexts(menus[0]), (QStringList{"&New/Clear\tCtrl+N", "&Open\tCtrl+O", "&Save\tCtrl+S",
                                                   "Save &As\tCtrl+A", "-", "&Print\tCtrl+P", "-",
                                                   "&Merge File Editor", "-", "E&xit"}));
        QCOMPARE(itemTexts(menus[1]), (QStringList{"&Undo", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                                   "&Paste\tCtrl+V", "-", "&ASCII Char"}));
        QCOMPARE(itemTexts(menus[3]), (QStringList{"&Text Object\tCtrl+T", "&Rotated Text\tCtrl+R", "-",
                                                   "&Graphics / Image\tCtrl+G", "-", "&Line\tCtrl+L",
                                                   "S&quare or Rectangle\tCtrl+Q", "C&ircle or Oval\tCtrl+I",
                                                   "-", "&PostNet Code", "&Bar Code", "-", "&Remove  Object"}));
        QCOMPARE(itemTexts(menus[5]), (QStringList{"&Online Help", "&Technical Support", "Tech&Info"}));

        const QMenu *grid = menus[4]->actions().at(0)->menu();
        QVERIFY(grid);
        QCOMPARE(itemTexts(grid), (QStringList{"1/2 inch &L", "1/4 inch &M", "1/8 inch &S", "1/16 inch &VS", "-",
                                               "&1 cm ", "1/&2 cm", "1/&4 cm", "1/&8 cm", "-",
                                               "Customize (inches)", "Customize (cm)", "-", "&Disabled",
                                               "&Refresh\tF9"}));
        QVERIFY(frame.formEditor()->action("mnusnapsize_2")->isChecked());
    }

    void onlineHelpOpensTheHelpFile()
    {
        appState().helpFile = qEnvironmentVariable("QUILLET_BUILD_DIR") + "/quillet.hlp";
        MainFrame frame(appState());
        frame.formEditor()->action("mnuOnlineHelp")->trigger();
        QTextBrowser *help = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "HelpWindow")
                help = qobject_cast<QTextBrowser *>(widget);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->toPlainText().contains("Velmora 4.1"));
        QVERIFY(help->toPlainText().contains("Standard Formats"));
        help->close();
    }

    void welcomeTextIsShown()
    {
        MainFrame frame(appState());
        const auto *label = frame.formEditor()->findChild<QLabel *>("Instructionslabel");
        QVERIFY(label);
        QVERIFY(label->text().startsWith("Welcome to Velmora.\r\n\r\nTo create a form, first select the format"));
        QVERIFY(label->text().endsWith("such as fonts, alignment, color, etc.  "));
    }

    void standardFormatMenuSetsCaptionAndLayout()
    {
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        editor->action("mnuSmallLabels")->trigger();
        editor->action("mnuLetter")->trigger();
        QCOMPARE(editor->windowTitle(), standardFormats()[8].editorCaption);
        QCOMPARE(double(appState().sheetFormat.labelHeight), 15120.0);
        QCOMPARE(double(appState().sheetFormat.columnGap), 240.0);
        QCOMPARE(appState().modified, 0);
    }

    void gridMenuMovesTheCheckAndAsksForCustomSizes()
    {
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        editor->action("mnusnapsize_6")->trigger();
        QCOMPARE(int(appState().gridSize), 576);
        QVERIFY(!editor->action("mnusnapsize_2")->isChecked());
        QVERIFY(editor->action("mnusnapsize_6")->isChecked());

        prompts.inputs.push_back(QString("0.3"));
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432);
        QCOMPARE(prompts.shown.last().text, QString("Enter grid size in inches."));
        QCOMPARE(prompts.shown.last().title, QString("Grid Size"));

        prompts.inputs.push_back(QString("many"));
        editor->action("mnusnapsize_12")->trigger();
        QCOMPARE(int(appState().gridSize), 432); // unreadable answers keep the size
        QVERIFY(editor->action("mnusnapsize_12")->isChecked());
        prompts.inputs.push_back(std::nullopt);
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432);
        prompts.inputs.push_back(QString("100"));
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432); // 144000 twips do not fit

        editor->action("mnusnapsize_14")->trigger();
        QCOMPARE(int(appState().gridSize), 12);
    }
};

QTEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
