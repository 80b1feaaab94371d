// A program the autosave test starts and kills: it edits a design as the windows would,
// writes what it shows to the reference file, waits for its copy and then runs until killed.
#include "app/AppState.h"
#include "app/Autosave.h"
#include "app/Startup.h"
#include "app/ui/AutosaveWiring.h"
#include "app/ui/MainFrame.h"
#include "editor/DesignEdits.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/ObjectCommands.h"
#include "model/DesignFile.h"

#include "../../support/ScriptedPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

using namespace quillet;

// Takes the recovery root and the reference file as arguments. Each early exit has its own code: 2
// for missing arguments, 3 if no object was made, 4 if the reference could not be written.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString root = arguments.at(1);
    const QString reference = arguments.at(2);

    test::ScriptedPrompts prompts;
    AppState &state = appState();
    initialiseAppState(state, QApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    MainFrame frame(state);
    Autosave autosave(state, root);
    autosave.setIntervals(60 * 1000, 100);
    // Connected before the first edit, so that the edits below are what sets off the copy.
    connectAutosave(*frame.formEditor(), autosave);

    FormEditor &editor = *frame.formEditor();
    const auto ref = editor.objectCommands()->createTextObject(ObjectCommands::TextKind::Text);
    if (!ref)
        return 3;
    editor.edits().setProperty(*ref, ObjectProperty::Caption, QStringLiteral("Kept after a kill"));
    editor.edits().moveObject(*ref, QPointF(720, 480));
    // An empty result means success. The reference is written after the last edit, so it holds the
    // same design as the copy.
    if (!writeDesignFile(reference, state.design, state.sheetFormat).isEmpty())
        return 4;

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFileInfo::exists(autosave.copyFile())) {
            poll.stop();
            std::fputs("ready\n", stdout);
            // Output to a pipe is buffered, and a kill drops the buffer; without the flush the
            // waiting test would not see the word.
            std::fflush(stdout);
        }
    });
    poll.start(20);
    return QApplication::exec();
}
