/*
 * Shows the help file in a single browser window and reads it afresh on every call, so a repeated
 * call reloads the text and raises the window already open.
 */
#include "app/ui/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

namespace quillet {

void showHelp(const QString &helpFile)
{
    // Closing deletes the window, which sets this pointer to null, so the next call builds a new
    // one.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("Velmora Help"));
        window->setOpenExternalLinks(false);
        window->resize(760, 640);
        // Escape closes the help, as it closes the program's other windows.
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
    QFile file(helpFile);
    if (file.open(QIODevice::ReadOnly)) {
        // setHtml gives the browser no source location, so relative images and links are looked up
        // in the help file's folder.
        window->setSearchPaths({QFileInfo(helpFile).absolutePath()});
        window->setHtml(QString::fromUtf8(file.readAll()));
    } else {
        window->setPlainText(QStringLiteral("The help file %1 could not be opened: %2")
                                 .arg(helpFile, file.errorString()));
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quillet
