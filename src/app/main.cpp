#include "app/AppState.h"
#include "app/Prompts.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "app/ui/WidgetPrompts.h"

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
    return QApplication::exec();
}
