// A Qt plugin the install test loads into the installed program (QT_QPA_GENERIC_PLUGINS=
// quilletreport): once the program shows what QUILLET_REPORT_WHEN names, or a message, it
// presses F1, waits for the help window, prints every window it sees on standard output and
// ends the process. Nothing of it is in the program: it sees the program as a user would.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

QStringList windowReport()
{
    QStringList lines;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            lines << QStringLiteral("message: ") + box->text();
        else if (auto *help = qobject_cast<QTextBrowser *>(widget))
            lines << QStringLiteral("help: ") + help->toPlainText().simplified().left(120);
        else
            lines << QStringLiteral("window: ") + widget->windowTitle();
        for (QMdiSubWindow *child : widget->findChildren<QMdiSubWindow *>())
            lines << QStringLiteral("child: ") + child->windowTitle();
    }
    return lines;
}

void pressF1()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        for (QAction *action : widget->findChildren<QAction *>())
            if (action->shortcut() == QKeySequence(Qt::Key_F1)) {
                action->trigger();
                return;
            }
}

class Reporter : public QObject {
public:
    Reporter()
    {
        m_when = qEnvironmentVariable("QUILLET_REPORT_WHEN", QStringLiteral("window: "));
        m_clock.start();
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Reporter::poll);
        timer->start(100);
    }

private:
    void poll()
    {
        const QString report = windowReport().join(u'\n');
        const bool timedOut = m_clock.elapsed() > 30000;
        const bool shown = report.contains(m_when) || report.contains(QStringLiteral("message: "));
        if (!m_helpAsked && (shown || timedOut)) {
            m_helpAsked = true;
            pressF1();
            return;
        }
        if (m_helpAsked && (report.contains(QStringLiteral("help: ")) || timedOut)) {
            std::printf("%s\n%s", report.toLocal8Bit().constData(), timedOut ? "timed out\n" : "");
            std::fflush(stdout);
            _exit(timedOut ? 3 : 0); // no tear-down: the program may be inside a dialog
        }
    }

    QString m_when;
    QElapsedTimer m_clock;
    bool m_helpAsked = false;
};

} // namespace

class WindowReportPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window-report.json")
public:
    QObject *create(const QString &, const QString &) override { return new Reporter; }
};

#include "WindowReport.moc"
