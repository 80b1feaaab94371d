#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "app/ui/WidgetPrompts.h"
#include "editor/ui/FormEditor.h"

#include <QApplication>
#include <QLocale>

using namespace quillet;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));

    AppState &state = appState();
    initialiseAppState(state, QApplication::applicationFilePath(),
                       QLocale::system().measurementSystem());

    WidgetPrompts widgetPrompts;
    setPrompts(&widgetPrompts);

    MainFrame frame(state);
    frame.showMaximized();

    // A design named on the command line opens as File > Open would open it.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        if (!argument.startsWith(u'-')) {
            frame.formEditor()->openDesignFile(argument);
            break;
        }
    }
    return QApplication::exec();
}
