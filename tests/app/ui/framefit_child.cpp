// A program the frame test starts on an offscreen screen of a given size: it opens the
// frame maximised and prints "fits" when the Form Editor, its panels and the last tool-bar
// button's tip are whole inside the workspace with no scroll bar, or what does not fit.
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/ToolBar.h"

#include "../../support/ScriptedPrompts.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdio>

using namespace quillet;

namespace {

QRect inWorkspace(const QWidget *widget, const QMdiArea *area)
{
    return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    // The screen is the offscreen platform's, of the size asked for.
    QFile config(QString::fromLocal8Bit(argv[3]));
    if (!config.open(QIODevice::WriteOnly))
        return 3;
    config.write(QStringLiteral(R"({"screens": [{"name": "fit", "x": 0, "y": 0, "width": %1, "height": %2,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(argv[3]));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    test::ScriptedPrompts prompts;
    AppState &state = appState();
    initialiseAppState(state, QApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    MainFrame frame(state);
    frame.showMaximized();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 4;
    QApplication::processEvents();

    QStringList faults;
    QMdiArea *area = frame.mdiArea();
    const QRect workspace = area->viewport()->rect();
    if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
        faults << QStringLiteral("the workspace scrolls");
    FormEditor *editor = frame.formEditor();
    const QMdiSubWindow *editorWindow = area->subWindowList().at(0);
    if (!workspace.contains(editorWindow->geometry()))
        faults << QStringLiteral("the editor's window reaches past the workspace");
    for (const char *name : {"Basepanel", "Textpanel", "Commentbox"}) {
        const QWidget *widget = editor->findChild<QWidget *>(QString::fromLatin1(name));
        if (!widget || !workspace.contains(inWorkspace(widget, area)))
            faults << QString::fromLatin1(name) + QStringLiteral(" is cut off");
    }
    // The last tool-bar button's tip, shown by the pointer resting on the button.
    QToolButton *last = editor->toolBar()->buttons().last();
    if (!workspace.contains(inWorkspace(last, area)))
        faults << QStringLiteral("the last tool-bar button is cut off");
    QTest::mouseMove(last, last->rect().center());
    const QLabel *tip = editor->findChild<QLabel *>(QStringLiteral("Yellowbox"));
    if (!tip || !QTest::qWaitFor([tip] { return tip->isVisible(); }, 3000))
        faults << QStringLiteral("no tip shows");
    else if (!workspace.contains(inWorkspace(tip, area)))
        faults << QStringLiteral("the tip \"") + tip->text() + QStringLiteral("\" is cut off");

    std::fputs(faults.isEmpty() ? "fits\n" : qPrintable(faults.join(QStringLiteral("; ")) + u'\n'), stdout);
    return 0;
}
