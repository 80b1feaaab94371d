/*
 * Triggers the Form Editor's menu actions in a real main frame and checks what the user gets: a
 * message for one, a child window for the other. The process-wide application state is rebuilt
 * before each test function, and the frames are built on it. Messages end up in a scripted prompt
 * list instead of on the screen, so a test can read them or show that none came. The support text
 * is also checked alone, with made-up contacts.
 */
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "info/SupportText.h"
#include "info/ui/SupportWindow.h"
#include "support/ScriptedPrompts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

class SupportWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init() before each test function, so nothing a previous test left in the
        // shared state carries over. The fixed locale keeps the start-up values independent of the
        // machine's own.
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void techInfoNamesTheVersionAndBuildDate()
    {
        ScriptedPrompts prompts;
        MainFrame frame(appState());
        frame.formEditor()->action("mnuTechInfo")->trigger();
        // A failed QCOMPARE returns from the test, so the reads of shown[0] below are not reached
        // with an empty list.
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].text, QString("Application: Velmora 4.1  (12-Apr-97)"));
        QCOMPARE(prompts.shown[0].title, QString("Technical Info"));
        QCOMPARE(prompts.shown[0].icon, PromptIcon::Information);
        QCOMPARE(prompts.shown[0].buttons, PromptButtons::Ok);
    }

    // The support text has its five paragraphs, an empty line between each two, and
    // names the contacts it is given.
    void supportTextHasItsParagraphs()
    {
        SupportContacts contacts;
        contacts.telephone = "555-0199";
        contacts.email = "help@maker.example";
        contacts.newsletter = "https://maker.example/news";
        const QStringList paragraphs = supportText(contacts).split("\r\n\r\n");
        QCOMPARE(paragraphs.size(), 5);
        QCOMPARE(paragraphs[0], QString("For technical support....."));
        QVERIFY(paragraphs[1].contains("90 days") && paragraphs[1].contains("555-0199")
                && paragraphs[1].contains("help@maker.example"));
        QVERIFY(paragraphs[2].contains("90 days") && paragraphs[2].contains("help@maker.example"));
        QCOMPARE(paragraphs[3], QString("Requests are normally answered within 24 hours."));
        QVERIFY(paragraphs[4].contains("https://maker.example/news"));
        // Splitting takes out exact pairs of line ends, so three in a row would leave one at the
        // start of the next paragraph and be caught here.
        for (const QString &paragraph : paragraphs)
            QVERIFY(!paragraph.contains('\n'));
    }

    // Technical Support shows one window, centred in the workspace; choosing it again
    // brings the same window back; Close closes it.
    void technicalSupportShowsOneWindow()
    {
        ScriptedPrompts prompts;
        MainFrame frame(appState());
        frame.show();
        QAction *support = frame.formEditor()->action("mnuTechSupp");
        support->trigger();
        auto *window = frame.findChildWindow<SupportWindow>();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString("Support"));
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QCOMPARE(sub->windowTitle(), QString("Technical Support"));
        QCOMPARE(window->size(), twipRect(0, 0, 8580, 4515).size());
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const QSize area = frame.mdiArea()->size();
        QCOMPARE(sub->pos(), QPoint((area.width() - sub->width()) / 2, (area.height() - sub->height()) / 2));
        QCOMPARE(window->findChild<QLabel *>("Label1")->text(), supportText());
        // It has no menus: the bar keeps the Form Editor's.
        QCOMPARE(frame.menuBar()->actions().size(), 6);
        auto *close = window->findChild<QPushButton *>("Command1");
        QCOMPARE(close->text(), QString("Close"));

        // Makes the first window active again; otherwise the support window would still be in
        // front and the check after the second trigger would prove nothing.
        frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().at(0));
        support->trigger();
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(frame.mdiArea()->activeSubWindow(), sub);

        QTest::mouseClick(close, Qt::LeftButton);
        // A deferred delete waits for an event loop this test does not return to, so it is
        // delivered by hand before looking for the window. From here on window, sub and close must
        // not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.findChildWindow<SupportWindow>());
        QCOMPARE(frame.mdiArea()->subWindowList().size(), 1);
        QVERIFY(prompts.shown.isEmpty());
    }
};

QTEST_MAIN(SupportWindowsTest)
#include "tst_supportwindows.moc"
