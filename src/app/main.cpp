#include "app/AppState.h"
#include "app/Autosave.h"
#include "app/BatchPrint.h"
#include "app/CommandLine.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "app/ui/AutosaveWiring.h"
#include "app/ui/MainFrame.h"
#include "print/ui/SystemPrinter.h"
#include "ui/WidgetPrompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QTextStream>

using namespace quillet;

int main(int argc, char *argv[])
{
    // The command line is read before any window exists, so a wrong option is refused
    // (and the version shown) even with no screen.
    QStringList rawArguments;
    for (int at = 1; at < argc; ++at)
        rawArguments.append(QString::fromLocal8Bit(argv[at]));
    const CommandLine line = readCommandLine(rawArguments);
    if (line.mode == CommandLineMode::Version) {
        QTextStream(stdout) << programNameAndVersion() << Qt::endl;
        return 0;
    }
    if (line.mode == CommandLineMode::Refused) {
        QTextStream(stderr) << "quillet: " << line.refusal << '\n' << shortUsage()
                            << "Try 'quillet --help' for the options." << Qt::endl;
        return 2;
    }

    // Batch printing needs no screen: it runs before any window exists.
    if (line.mode == CommandLineMode::Batch) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication batch(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("quillet"));
        return runBatchPrint(QGuiApplication::arguments().mid(1),
                             QGuiApplication::applicationFilePath(), openSystemPrinter);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    // The desktop matches the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillet.Quillet"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quillet.Quillet")));

    AppState &state = appState();
    initialiseAppState(state, QApplication::applicationFilePath(),
                       QLocale::system().measurementSystem());

    WidgetPrompts widgetPrompts;
    setPrompts(&widgetPrompts);

    MainFrame frame(state);
    frame.showMaximized();

    // Copies of unsaved designs go to the user's data folder; what a program that did not
    // end cleanly left there is offered first.
    Autosave autosave(state);
    connectAutosave(*frame.formEditor(), autosave);
    const bool recovered = recoverAtStart(*frame.formEditor(), autosave);

    // A design named on the command line opens as File > Open would open it; a format
    // template becomes the layout. A recovered design is not replaced by it.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        if (!argument.startsWith(u'-')) {
            if (!recovered)
                frame.openFile(argument);
            break;
        }
    }
    const int status = QApplication::exec();
    autosave.removeCopy();
    return status;
}
