/*
 * Drives the main window and the form editor inside it as a user would: triggering menu actions by
 * name, clicking buttons found by object name, and then reading back widgets and the shared
 * application state. Most tests build their own frame on the one global state object, which is
 * reset before each test, so none relies on what an earlier one left there. Questions, input boxes
 * and file dialogs are answered from queues filled in advance, and the record of what was shown is
 * checked afterwards. The fit of the maximised editor is measured in a separate process, since it
 * depends on the size of the screen.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "formats/StandardFormats.h"
#include "model/Colors.h"

#include "../../support/MenuTexts.h"
#include "../../support/ScriptedPrompts.h"
#include "../../support/TempFolder.h"
#include "editor/ui/DesignSurface.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTextBrowser>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace quillet;

namespace {

// In the lists this returns, a separator appears as "-" and a shortcut follows its caption after a
// tab, so the expected lists below fix the grouping and the key bindings as well as the wording.
QStringList itemTexts(const QMenu *menu)
{
    return test::menuItemTexts(menu);
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data is no test: it fills the table for the slot of the same name, which then runs once per
// row. A failing QVERIFY or QCOMPARE returns from the slot at once, so cleanup that must happen
// has to come before the checks or sit in a destructor.
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The global state is first replaced by a fresh one,
    // then set up again, so a file name, grid size or unsaved flag left by the last test does not
    // carry over. The measurement system is passed in as a fixed value, which keeps the regional
    // settings of the machine out of the results.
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

        // The editor's menus come in the same order as the titles on the bar: 0 File, 1 Edit, 2
        // Formats, 3 Objects, 4 Tools, 5 Help. The indexes below rely on that order, so a menu
        // inserted in the middle shifts the ones after it.
        const QList<QMenu *> menus = frame.formEditor()->menus();
        QCOMPARE(itemTexts(menus[0]), (QStringList{"&New/Clear\tCtrl+N", "&Open\tCtrl+O", "&Save\tCtrl+S",
                                                   "Save &As\tCtrl+A", "-", "&Print\tCtrl+P", "Print Pre&view", "-",
                                                   "&Merge File Editor", "-", "E&xit"}));
        QCOMPARE(itemTexts(menus[1]), (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                                   "&Paste\tCtrl+V", "&Duplicate\tCtrl+D", "-",
                                                   "&Select All Objects\tCtrl+Shift+A", "-", "&ASCII Char"}));
        QCOMPARE(itemTexts(menus[3]), (QStringList{"&Text Object\tCtrl+T", "&Rotated Text\tCtrl+R", "-",
                                                   "&Graphics / Image\tCtrl+G", "-", "&Line\tCtrl+L",
                                                   "S&quare or Rectangle\tCtrl+Q", "C&ircle or Oval\tCtrl+I",
                                                   "-", "&PostNet Code", "&Bar Code", "Other Bar &Code...", "-",
                                                   "Bring to &Front", "Send to Bac&k", "Bring For&ward", "Send Backwar&d", "-",
                                                   "C&entre on Label", "&Align", "Distrib&ute", "Position and Si&ze...", "-", "Re&move  Object"}));
        QCOMPARE(itemTexts(menus[5]), (QStringList{"&Online Help", "&Technical Support", "Tech&Info"}));

        const QMenu *grid = menus[4]->actions().at(0)->menu();
        QVERIFY(grid);
        QCOMPARE(itemTexts(grid), (QStringList{"1/2 inch &L", "1/4 inch &M", "1/8 inch &S", "1/16 inch &VS", "-",
                                               "&1 cm ", "1/&2 cm", "1/&4 cm", "1/&8 cm", "-",
                                               "Customize (inches)", "Customize (cm)", "-", "&Disabled",
                                               "&Refresh\tF9"}));
        // The number in the name is the item's place in the grid menu, counted from 1 with
        // separators included, so 2 is "1/4 inch" and that is the grid a fresh state starts with.
        QVERIFY(frame.formEditor()->action("mnusnapsize_2")->isChecked());

        QCOMPARE(itemTexts(menus[2]),
                 (QStringList{"&Standard Formats", "&Private Formats", "&Customize", "&Find Stock..."}));
        QStringList standard;
        for (const StandardFormat &format : standardFormats())
            standard << format.menuCaption;
        // The table of formats holds no separators, so the one in the menu is added by hand. From
        // index 7 on, a format's place in the menu is one more than its index in the table: format
        // 8 is menu entry 9.
        standard.insert(7, "-"); // between the diskette labels and A4
        QCOMPARE(itemTexts(menus[2]->actions().at(0)->menu()), standard);
        QCOMPARE(itemTexts(menus[4]), (QStringList{"&Grid", "&Locked", "-", "Zoom &In\tCtrl+=", "Zoom &Out\tCtrl+-",
                                                   "&Actual Size\tCtrl+0", "Zoom to &Fit"}));
        QVERIFY(frame.formEditor()->action("mnuLocked")->isCheckable());
        QVERIFY(!frame.formEditor()->action("mnuLocked")->isChecked());
    }

    // Commands that this version does not have yet are shown, greyed out; the others work.
    void missingCommandsAreVisibleButDisabled()
    {
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        // The name is passed as the message of each check because the loop would otherwise not
        // tell which command failed. The test for null comes first, as the two after it use the
        // pointer.
        for (const char *name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste", "mnuDuplicate", "mnuAscii",
                                 "mnuRemove", "mnuLocked"}) {
            const QAction *item = editor->action(name);
            QVERIFY2(item, name);
            QVERIFY2(item->isVisible(), name);
            QVERIFY2(!item->isEnabled(), name);
        }
        for (const char *name : {"filenew", "fileopen", "mnuSave", "savemenu", "mnuPrint", "exitsubmenu2",
                                 "mnubuscards", "mnuExecutive", "mnuPrivateFormats", "mnuCustomize",
                                 "mnusnapsize_1", "mnuRefresh", "mnuOnlineHelp", "mnuMergefile",
                                 "mnuTechSupp", "mnuTechInfo", "mnuTextObject", "mnuRotatedText", "mnuGraphics",
                                 "mnuLine", "mnuRectangle", "mnuOval", "mnuPostnet", "mnuBarcode"}) {
            const QAction *item = editor->action(name);
            QVERIFY2(item, name);
            QVERIFY2(item->isEnabled(), name);
        }
    }

    // Coming back to the editor from another child window leaves no object panel open;
    // the welcome panel keeps its state. The editor's own window has a fixed size.
    void comingBackToTheEditorClosesTheObjectPanels()
    {
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FormEditor *editor = frame.formEditor();
        QMdiSubWindow *editorWindow = frame.mdiArea()->subWindowList().at(0);
        QCOMPARE(editorWindow->widget(), editor);
        // A minimum size equal to the maximum leaves no room to resize, which is how the fixed
        // size shows from outside.
        QCOMPARE(editorWindow->minimumSize(), editorWindow->maximumSize());

        auto *textPanel = editor->findChild<QFrame *>("Textpanel");
        auto *basePanel = editor->findChild<QFrame *>("Basepanel");
        // The open panel and the nonzero ratio are markers. Both are set before the second window
        // opens, so finding the panel hidden and the ratio at 0.0 after the switch shows that
        // coming back to the editor did the clearing.
        textPanel->show();
        appState().aspectRatio = 1.5;
        editor->action("mnuPrint")->trigger();
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 2);
        QVERIFY(frame.mdiArea()->activeSubWindow() != editorWindow);
        QStringList titles;
        for (const QAction *action : frame.menuBar()->actions())
            titles << action->text();
        QVERIFY(!titles.contains("For&mats")); // the frame shows the active child's menus

        // Activating the editor's window in the workspace is the change of child that runs the
        // clean-up. The six menus counted at the end are the editor's own set, back on the bar in
        // place of the other child's.
        frame.mdiArea()->setActiveSubWindow(editorWindow);
        QCOMPARE(frame.mdiArea()->activeSubWindow(), editorWindow);
        QVERIFY(textPanel->isHidden());
        QVERIFY(!basePanel->isHidden());
        QCOMPARE(appState().aspectRatio, 0.0);
        QCOMPARE(frame.menuBar()->actions().size(), 6);
    }

    // Maximised on screens from 1280 × 800 up, the Form Editor fills the workspace and no
    // more: panels, tool bar and its last tip whole, no scroll bar (each size a program of
    // its own, on an offscreen screen of that size).
    void maximisedEditorFitsTheFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1280 x 800") << 1280 << 800;
        QTest::newRow("1366 x 768 (wide, short)") << 1366 << 768;
        QTest::newRow("1600 x 1000") << 1600 << 1000;
        QTest::newRow("1920 x 1080") << 1920 << 1080;
        QTest::newRow("2560 x 1440") << 2560 << 1440;
    }
    void maximisedEditorFitsTheFrame()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        test::TempFolder temp;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child gets a copy of this environment, changed in two places. Without the platform
        // variable it does not inherit the display plugin this test runs under, and a home folder
        // inside the temporary one keeps it away from the user's own settings.
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("HOME", temp.path("home"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(FRAMEFIT_CHILD),
                    {QString::number(width), QString::number(height), temp.path("screen.json")});
        // The wait gives up after 60000 ms and also fails if the program could not be started.
        // After that both the exit code and the printed answer must agree; trimming lets the
        // answer end in a line break.
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QString("fits"));
    }

    // The preview opened from Print Control gives the front back to Print Control when it
    // closes, with its menus; a window the Form Editor opened gives it back to the editor.
    void closingAChildBringsBackTheWindowThatOpenedIt()
    {
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QMdiArea *area = frame.mdiArea();
        QMdiSubWindow *editorWindow = area->subWindowList().at(0);
        // Reads the bar afresh at each call, since its menus change with the active child. The
        // pointer of the first menu serves as identity: the same pointer after closing the preview
        // means that Print Control's own menus are back, not merely menus with equal captions.
        auto firstMenu = [&frame] { return frame.menuBar()->actions().first()->menu(); };

        frame.formEditor()->action("mnuPrint")->trigger();
        QMdiSubWindow *printControl = area->activeSubWindow();
        QVERIFY(printControl != editorWindow);
        QMenu *printMenu = firstMenu();
        QTest::mouseClick(printControl->findChild<QPushButton *>("Previewbutton"), Qt::LeftButton);
        // The guarded pointer turns null when the preview is destroyed, which may happen only once
        // the event loop runs. That is why the check after the click retries instead of looking
        // once; a plain pointer would dangle there.
        QPointer<QMdiSubWindow> preview = area->activeSubWindow();
        QVERIFY(preview && preview != printControl && preview != editorWindow);
        QVERIFY(firstMenu() != printMenu);

        QTest::mouseClick(preview->findChild<QPushButton *>("Closebutton"), Qt::LeftButton);
        QTRY_VERIFY(!preview);
        QCOMPARE(area->activeSubWindow(), printControl);
        // Being active and being on top are separate things in the workspace. In stacking order
        // the last entry is the topmost window, so this catches a Print Control that has the focus
        // but lies behind the editor.
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), printControl);
        QCOMPARE(firstMenu(), printMenu);

        QTest::mouseClick(printControl->findChild<QPushButton *>("Closebutton"), Qt::LeftButton);
        QTRY_COMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->activeSubWindow(), editorWindow);
    }

    // Only a change of child window runs the editor's activation: the frame losing the
    // focus to a window of its own (the help, a message box, a dialog) and getting it back
    // leaves the selection and the open panel as they were.
    void returningFromAnotherTopLevelWindowKeepsTheSelection()
    {
        MainFrame frame(appState());
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto *textPanel = frame.formEditor()->findChild<QFrame *>("Textpanel");
        textPanel->show();
        appState().aspectRatio = 1.5;

        // Without a parent this is a window of its own and not a child in the workspace, so the
        // frame loses the focus while its active child stays the same.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The checks that follow expect nothing to have happened, and such checks pass too early
        // if an activation event is still queued. Handling the pending events first gives a wrong
        // reset the chance to show. Here the ratio of 1.5 must survive, where a change of child
        // window sets it to 0.0.
        QCoreApplication::processEvents();
        QVERIFY(!textPanel->isHidden());
        QCOMPARE(appState().aspectRatio, 1.5);
    }

    // System colours come from the desktop's palette once the application has one.
    void systemColorsFollowThePalette()
    {
        // The expected colours are read from the live palette and not written as fixed values, so
        // the test holds under whatever theme the desktop uses. The casts below are needed because
        // the literals have the top bit set and are too large for a signed 32-bit constant; as
        // qint32 they are negative.
        QCOMPARE(toQColor(kWindowTextColor), QApplication::palette().color(QPalette::Text));
        QCOMPARE(toQColor(qint32(0x8000000F)), QApplication::palette().color(QPalette::Button));
        QCOMPARE(toQColor(qint32(0x8000000C)), QApplication::palette().color(QPalette::Dark));
    }

    void onlineHelpOpensTheHelpFile()
    {
        // The help file is looked for in the folder named by the environment variable, which must
        // be set for this test: unset, it reads as empty and the path becomes "/quillet.hlp". The
        // window is then searched among the top-level widgets, which also shows that help does not
        // open as a child in the workspace.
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

    void panelListsStartWithTheirEntries_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        // The blank first entry makes row and number agree: row 3 holds "3". The thickness list
        // has no such match, as its row 3 holds "5", so code that needs the value there has to
        // read the text. In the last column -1 stands for nothing selected.
        const QStringList imports{"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
        QTest::newRow("Importlist") << "Importlist" << imports << -1;
        QTest::newRow("Importlist2") << "Importlist2" << imports << -1;
        QTest::newRow("Importlist3") << "Importlist3" << imports << -1;
        QTest::newRow("Thicknesslist") << "Thicknesslist" << QStringList{"1", "2", "3", "5", "7", "10", "15", "20"} << -1;
        QTest::newRow("Linewidthlist") << "Linewidthlist" << QStringList{"1", "2", "3", "4", "5", "6"} << -1;
        QTest::newRow("Fillstylelist") << "Fillstylelist"
                                       << QStringList{"Solid", "Transparent", "Horizontal Lines", "Vertical Lines",
                                                      "Upward Diagonal", "Downward Diagonal", "Cross", "Diagonal Cross"}
                                       << -1;
        QTest::newRow("Borderstylelist") << "Borderstylelist"
                                         << QStringList{"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "None", "Inside"} << 0;
        QTest::newRow("Linestylelist") << "Linestylelist" << QStringList{"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"} << 0;
    }
    void panelListsStartWithTheirEntries()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        MainFrame frame(appState());
        const auto *widget = frame.formEditor()->findChild<QListWidget *>(list);
        QVERIFY(widget);
        QStringList texts;
        for (int i = 0; i < widget->count(); ++i)
            texts << widget->item(i)->text();
        QCOMPARE(texts, entries);
        // A list widget keeps its current row apart from its selection and can have a current row
        // with nothing selected. The selection is therefore asked first, and an empty one counts
        // as -1 whatever the current row says.
        QCOMPARE(widget->selectedItems().isEmpty() ? -1 : widget->currentRow(), selected);
    }

    void panelsAndToolBarAreLaidOutAtTheRight()
    {
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        const auto *rotation = editor->findChild<QComboBox *>("Rotatelist");
        QVERIFY(rotation);
        QCOMPARE(rotation->currentText(), QString("None"));
        const auto *base = editor->findChild<QFrame *>("Basepanel");
        // The frame is never shown in this test, so isVisible() would be false for all its panels.
        // isHidden() tells whether the panel itself is hidden, which works without a window on
        // screen.
        QVERIFY(base && !base->isHidden());
        for (const char *name : {"Textpanel", "Rotatepanel", "Graphicspanel", "Linepanel", "Shapepanel"}) {
            const auto *panel = editor->findChild<QFrame *>(name);
            QVERIFY2(panel, name);
            QVERIFY2(panel->isHidden(), name);
            // The object panels share the exact place of the welcome panel, so two open at once
            // would cover each other; showing one goes with hiding the rest.
            QCOMPARE(panel->geometry(), base->geometry());
        }
        const auto *comment = editor->findChild<QLabel *>("Commentbox");
        // The bottom of a QRect is its last row inside: a panel at y 10 with height 100 has bottom
        // 109. Greater than bottom thus means the comment box starts at 110 or lower and does not
        // overlap.
        QVERIFY(comment->y() > base->geometry().bottom());
        QCOMPARE(comment->x(), base->x());

        // The buttons must stand edge to edge in this order, starting at the panel's left edge.
        // With widths of 30 and a panel at x 600 they would be expected at 600, 630, 660 and so
        // on, so a gap or a swapped pair with unequal widths fails at the first button out of
        // place.
        int expectedLeft = base->x();
        for (const char *name : {"Txt_button", "Rotate_Button", "Pict_button", "Line_button", "Rect_button",
                                 "Oval_Button", "Barcode_button", "Postnet_Button"}) {
            const auto *button = editor->findChild<QToolButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->x(), expectedLeft);
            expectedLeft += button->width();
        }
    }

    void welcomeTextIsShown()
    {
        MainFrame frame(appState());
        const auto *label = frame.formEditor()->findChild<QLabel *>("Instructionslabel");
        QVERIFY(label);
        QCOMPARE(label->text(),
                 QString("Welcome to Velmora.\r\n\r\n"
                         "To create a form, first select the format from the Formats menu, then simply pick the 'objects' "
                         "from the Objects menu or tool bar, one at the time.  Objects can be text boxes, images, "
                         "frames, circles, lines, bar codes, etc.  When the object has been picked, you can drag it to its "
                         "position, re-size it, and give it special effects, such as fonts, alignment, color, etc.  "));
        QVERIFY(!label->parentWidget()->isHidden()); // the welcome panel is shown at start
    }

    void standardFormatMenuSetsCaptionAndLayout()
    {
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        // Two formats are chosen in turn so that the values checked are those of the last one,
        // with nothing left over from the first. The casts give both sides of each comparison the
        // same type.
        editor->action("mnuSmallLabels")->trigger();
        editor->action("mnuLetter")->trigger();
        QCOMPARE(editor->windowTitle(), standardFormats()[8].editorCaption);
        QCOMPARE(double(appState().sheetFormat.labelHeight), 15120.0);
        QCOMPARE(double(appState().sheetFormat.columnGap), 240.0);
        // The design file stores the layout: a new one is an unsaved change.
        QCOMPARE(appState().modified, 1);
        appState().modified = 0;
    }

    // Closing the frame and File > Exit ask before unsaved changes are lost; Cancel keeps
    // the program and the design, OK closes without a second question.
    void closingAsksAboutUnsavedChanges()
    {
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        frame.show();
        appState().modified = 1;
        // Answers are queued before the action that asks, because the question is put and answered
        // within that call. A refused close makes close() return false and leaves the unsaved flag
        // at 1.
        prompts.answers.push_back(PromptAnswer::Cancel);
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].text, QString("The changes have not been saved.  OK to discard?"));
        QCOMPARE(prompts.shown[0].title, QString("Exit"));
        QCOMPARE(prompts.shown[0].icon, PromptIcon::Question);
        QCOMPARE(appState().modified, 1);

        prompts.answers.push_back(PromptAnswer::Cancel);
        frame.formEditor()->action("exitsubmenu2")->trigger();
        QVERIFY(frame.isVisible());
        QCOMPARE(prompts.shown.size(), 2);

        // The count of questions goes from 2 to 3. If the frame asked again while closing, after
        // the menu command had already asked, it would be 4.
        prompts.answers.push_back(PromptAnswer::Ok);
        frame.formEditor()->action("exitsubmenu2")->trigger();
        QVERIFY(!frame.isVisible());
        QCOMPARE(prompts.shown.size(), 3);
        QCOMPARE(appState().modified, 0);
    }

    // New/Clear keeps the horizontal scroll position and resets the vertical one; Open
    // puts the card back at the origin.
    void fileCommandsResetTheScrollBars()
    {
        test::ScriptedPrompts prompts;
        test::TempFolder folder;
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        DesignSurface *surface = editor->surface();
        // The size is written straight into the state, so the surface learns of it only through
        // applyCardSize(). The card must be larger than the view both ways: a scroll bar without
        // range would not hold the values 1000 and 2000 set below.
        appState().sheetFormat.labelWidth = 30000;
        appState().sheetFormat.labelHeight = 30000;
        editor->applyCardSize();
        QVERIFY(!surface->horizontalScrollBar()->isHidden());
        QVERIFY(!surface->verticalScrollBar()->isHidden());
        surface->horizontalScrollBar()->setValue(1000);
        surface->verticalScrollBar()->setValue(2000);

        editor->action("filenew")->trigger();
        QCOMPARE(surface->horizontalScrollBar()->value(), 1000);
        // The card moves against the scroll bar, one twip for each step: a value of 1000 puts its
        // left edge at -1000.
        QCOMPARE(surface->pictureLeftTwips(), -1000.0);
        QCOMPARE(surface->verticalScrollBar()->value(), 0);
        QCOMPARE(surface->pictureTopTwips(), 0.0);

        // New has just set the vertical bar to 0, so it is moved again to give Open something to
        // reset. Even a cancelled Open returns it to 0, while the horizontal position goes back
        // only when a file is really loaded.
        surface->verticalScrollBar()->setValue(2000);
        prompts.files.push_back(std::nullopt); // Open, then Cancel in the dialog
        editor->action("fileopen")->trigger();
        QCOMPARE(surface->verticalScrollBar()->value(), 0);
        QCOMPARE(surface->horizontalScrollBar()->value(), 1000);

        const QString path = folder.write("wide.frm", "FORMAT2\r\nTrue\r\nFalse\r\n720\r\n720\r\n30000\r\n30000\r\n");
        prompts.files.push_back(path);
        editor->action("fileopen")->trigger();
        QCOMPARE(surface->horizontalScrollBar()->value(), 0);
        QCOMPARE(surface->pictureLeftTwips(), 0.0);
        QCOMPARE(editor->windowTitle(), "Form Editor (" + path + ")");
    }

    // A design named on the command line by a relative name is named in full, as the
    // Open dialog would name it, and the welcome panel goes.
    void commandLineDesignIsNamedInFull()
    {
        test::ScriptedPrompts prompts;
        test::TempFolder folder;
        folder.write("card.frm", "FORMAT2\r\n");
        MainFrame frame(appState());
        frame.show();
        const QString before = QDir::currentPath();
        // The working folder belongs to the whole process. It is switched just around the call and
        // restored before the result is checked, since a failing check returns at once and would
        // leave the later tests in a temporary folder that is gone.
        QDir::setCurrent(folder.folder());
        const bool loaded = frame.formEditor()->openDesignFile("card.frm");
        QDir::setCurrent(before);
        QVERIFY(loaded);
        const QString full = QDir::toNativeSeparators(QFileInfo(folder.path("card.frm")).absoluteFilePath());
        QCOMPARE(appState().designFileName, full);
        QCOMPARE(frame.formEditor()->windowTitle(), "Form Editor (" + full + ")");
        // This check needs the frame to be shown: in a frame that is not, isVisible() is false for
        // the panel in any case.
        QVERIFY(!frame.formEditor()->findChild<QWidget *>("Basepanel")->isVisible());
        QCOMPARE(appState().modified, 0);
    }

    void gridMenuMovesTheCheckAndAsksForCustomSizes()
    {
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        FormEditor *editor = frame.formEditor();
        // Item 6 is "1 cm". At 1440 twips to the inch that is 1440 / 2.54 = 566.9, stored as 567.
        editor->action("mnusnapsize_6")->trigger();
        QCOMPARE(int(appState().gridSize), 567);
        QVERIFY(!editor->action("mnusnapsize_2")->isChecked());
        QVERIFY(editor->action("mnusnapsize_6")->isChecked());

        // 0.3 inch times 1440 gives 432. This size then serves as the marker for the refused
        // answers below, each of which must leave it as it is.
        prompts.inputs.push_back(QString("0.3"));
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432);
        QCOMPARE(prompts.shown.last().text, QString("Enter grid size in inches."));
        QCOMPARE(prompts.shown.last().title, QString("Grid Size"));

        prompts.inputs.push_back(QString("many"));
        editor->action("mnusnapsize_12")->trigger();
        QCOMPARE(int(appState().gridSize), 432); // unreadable answers keep the size
        // The check mark moves to the chosen item even though its answer was not usable and the
        // old size stays in force.
        QVERIFY(editor->action("mnusnapsize_12")->isChecked());
        prompts.inputs.push_back(std::nullopt);
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432);
        prompts.inputs.push_back(QString("100"));
        editor->action("mnusnapsize_11")->trigger();
        QCOMPARE(int(appState().gridSize), 432); // 144000 twips do not fit

        // Item 14 is "Disabled". It stores a grid of 12 and not 0, so code reading the grid size
        // cannot take zero as the sign that the grid is off.
        editor->action("mnusnapsize_14")->trigger();
        QCOMPARE(int(appState().gridSize), 12);
    }
};

// Creates the application object and runs the tests in one process. The generated file included
// after it is needed because the class with Q_OBJECT is defined in this source file and not in a
// header; without it the meta-object code would be missing at link time.
QTEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
