#include "app/AppState.h"
#include "app/Autosave.h"
#include "app/Startup.h"
#include "app/ui/AutosaveWiring.h"
#include "app/ui/MainFrame.h"
#include "editor/DesignEdits.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/ObjectCommands.h"
#include "model/DesignFile.h"

#include "../../support/CodesAsRead.h"
#include "../../support/FileSizeLimit.h"
#include "../../support/ScriptedPrompts.h"
#include "../../support/TempFolder.h"
#include "panels/ui/PropertyPanels.h"

#include <QLabel>
#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace quillet;

namespace {

// Gives names, not paths, and an empty list if the root does not exist, so it also serves to check
// that nothing is left.
QStringList foldersIn(const QString &root)
{
    return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Saves the current design through the normal writer, so copies can be compared byte for byte with
// what a save would give.
QByteArray savedBytes(const test::TempFolder &temp, const QString &name)
{
    writeDesignFile(temp.path(name), appState().design, appState().sheetFormat);
    return temp.read(name);
}

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each test. The state is global, so without the reset a design or file
    // name from one test would reach the next.
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // A program killed with unsaved changes leaves its copy; the next start offers it
    // and the recovered design is the one that program showed.
    void killedProgramsDesignIsRecoveredAtTheNextStart()
    {
        test::TempFolder temp;
        const QString root = temp.path("recovery");
        QProcess child;
        child.start(QStringLiteral(AUTOSAVE_CHILD), {root, temp.path("shown.frm")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        // Ends when the word has arrived, the child has died, or 30 seconds have passed. Output is
        // collected because the word may come in pieces.
        while (!output.contains("ready") && child.state() == QProcess::Running && waited.elapsed() < 30000) {
            child.waitForReadyRead(200);
            output += child.readAllStandardOutput();
        }
        QVERIFY2(output.contains("ready"), child.readAllStandardError().constData());
        // The child must still be running, or the kill below would prove nothing about a program
        // that ends without cleaning up.
        QCOMPARE(child.state(), QProcess::Running);
        child.kill(); // SIGKILL: no clean exit runs
        QVERIFY(child.waitForFinished());
        QCOMPARE(foldersIn(root).size(), 1);

        test::ScriptedPrompts prompts;
        prompts.answers = {PromptAnswer::Yes};
        MainFrame frame(appState());
        Autosave autosave(appState(), root);
        QVERIFY(recoverAtStart(*frame.formEditor(), autosave));

        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].title, QString("Recover Design"));
        QCOMPARE(prompts.shown[0].buttons, PromptButtons::RecoverDiscard);
        // The time of the copy stands in the middle of the text and differs on each run, so only
        // the two ends are compared.
        QVERIFY2(prompts.shown[0].text.startsWith(
                     "An unsaved design was not saved when Quillet last ended. A copy from "),
                 qPrintable(prompts.shown[0].text));
        QVERIFY(prompts.shown[0].text.endsWith(" was kept.\n\nRecover it, or discard the copy?"));
        // The recovered design has been read from a file once, so the reference goes through
        // codesAsRead before the bytes are compared.
        QCOMPARE(savedBytes(temp, "recovered.frm"), test::codesAsRead(temp.read("shown.frm")));
        // A recovered design still counts as unsaved, and it has no file name because the child
        // never gave it one.
        QCOMPARE(appState().modified, 1);
        QCOMPARE(appState().designFileName, QString());

        // The dead program's folder is gone; this program's copy holds the design now.
        QCOMPARE(foldersIn(root), QStringList{QFileInfo(autosave.folder()).fileName()});
        QVERIFY(QFileInfo::exists(autosave.copyFile()));
        autosave.removeCopy();
        QCOMPARE(foldersIn(root), QStringList());
    }

    // A copy is written after the changes rest, never over the user's file, and
    // goes once the design is saved.
    void copyFollowsUnsavedChangesAndSparesTheUsersFile()
    {
        test::TempFolder temp;
        test::ScriptedPrompts prompts;
        // These bytes are no design, so any write to the user's file would show.
        const QByteArray userBytes = "not a design, and it must stay so";
        appState().designFileName = temp.write("card.frm", userBytes);
        MainFrame frame(appState());
        Autosave autosave(appState(), temp.path("recovery"));
        autosave.setIntervals(60 * 1000, 50);
        connectAutosave(*frame.formEditor(), autosave);

        QVERIFY(frame.formEditor()->objectCommands()->createTextObject(ObjectCommands::TextKind::Text));
        // The copy is written from a timer, so the event loop has to run; this macro keeps it
        // running until the file appears or its time limit is reached.
        QTRY_VERIFY(QFileInfo::exists(autosave.copyFile()));
        QCOMPARE(temp.read("card.frm"), userBytes);
        QCOMPARE(temp.read("recovery/" + QFileInfo(autosave.folder()).fileName() + "/design.frm"),
                 savedBytes(temp, "expected.frm"));

        appState().modified = 0; // saved
        // With nothing unsaved, writeNow removes the copy instead of writing one.
        autosave.writeNow();
        QVERIFY(!QFileInfo::exists(autosave.copyFile()));
    }

    // As a user: Ctrl+T, type, wait for the copy; then New/Clear and OK to discard, Open
    // of another file, or Save. Nothing is left to offer after a crash.
    void copyGoesWhenTheChangesAreDiscardedOrSaved_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("New/Clear, OK to discard") << int(Qt::Key_N);
        QTest::newRow("Open, OK to discard") << int(Qt::Key_O);
        QTest::newRow("Save") << int(Qt::Key_S);
    }
    void copyGoesWhenTheChangesAreDiscardedOrSaved()
    {
        QFETCH(int, key);
        test::TempFolder temp;
        test::ScriptedPrompts prompts;
        const QString other = temp.write("other.frm", "FORMAT2\r\n");
        appState().designFileName = temp.path("card.frm");
        MainFrame frame(appState());
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const QString root = temp.path("recovery");
        Autosave autosave(appState(), root);
        autosave.setIntervals(60 * 1000, 50);
        connectAutosave(*frame.formEditor(), autosave);

        QTest::keyClick(frame.formEditor(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), "Ann");
        QTRY_VERIFY(QFileInfo::exists(autosave.copyFile()));

        prompts.answers = {PromptAnswer::Ok};
        prompts.files = {other};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(appState().modified, 0);
        QVERIFY(!QFileInfo::exists(autosave.copyFile()));

        // Its details go too: a crash now leaves nothing to offer.
        QCOMPARE(QDir(autosave.folder()).entryList(QDir::Files), QStringList{"lock"});
        autosave.removeCopy();
    }

    // The copy and its details are two files: details that were written for another copy
    // (the program ended between the two writes) do not give the copy their design's name.
    void copyOpensUnderTheNameItWasMadeFor_data()
    {
        QTest::addColumn<bool>("detailsOfThisCopy");
        QTest::newRow("details of this copy") << true;
        QTest::newRow("details of an older copy") << false;
    }
    void copyOpensUnderTheNameItWasMadeFor()
    {
        QFETCH(bool, detailsOfThisCopy);
        test::TempFolder temp;
        const QString root = temp.path("recovery");
        appState().modified = 1;
        appState().designFileName = "/home/ann/ann.frm";
        {
            Autosave first(appState(), root);
            first.writeNow(); // ann.frm's copy and details
            if (!detailsOfThisCopy) {
                // Another design's copy replaces the first, and the program ends before
                // its details are written.
                appState().design.createText(1);
                writeDesignFile(first.copyFile(), appState().design, appState().sheetFormat);
            }
            QVERIFY(QFileInfo::exists(first.copyFile()));
        } // ends without a clean exit

        test::ScriptedPrompts prompts;
        prompts.answers = {PromptAnswer::Yes};
        appState() = AppState();
        Autosave second(appState(), root);
        QString recoveredName = "unset";
        QVERIFY(offerRecovery(second, [&](const RecoveredCopy &copy, QString *) {
            recoveredName = copy.originalName;
            return true;
        }));
        QCOMPARE(recoveredName, detailsOfThisCopy ? QString("/home/ann/ann.frm") : QString());
        QCOMPARE(prompts.messageTexts().first().startsWith("An unsaved design"), !detailsOfThisCopy);
        second.removeCopy();
    }

    // Two programs at once: neither is offered the other's copy. Discard removes a copy,
    // closing the question keeps it for the next start, and the user's name and the
    // copy's time are shown.
    void otherRunningProgramsCopyIsLeftAlone()
    {
        test::TempFolder temp;
        const QString root = temp.path("recovery");
        appState().modified = 1;
        appState().designFileName = "/home/ann/card.frm";
        Autosave running(appState(), root);
        running.writeNow();
        QVERIFY(QFileInfo::exists(running.copyFile()));

        Autosave second(appState(), root);
        QCOMPARE(second.orphanedCopies().size(), 0);

        // A folder whose program is gone: nobody holds its lock.
        const QString dead = root + "/dead";
        QVERIFY(QDir().mkpath(dead));
        QVERIFY(QFile::copy(running.copyFile(), dead + "/design.frm"));
        QFile about(dead + "/about.txt");
        QVERIFY(about.open(QIODevice::WriteOnly));
        about.write("/home/ann/card.frm\n2026-03-04T05:06:07Z\n");
        about.close();

        test::ScriptedPrompts prompts;
        prompts.answers = {PromptAnswer::Cancel};
        QVERIFY(!offerRecovery(second, [](const RecoveredCopy &, QString *) { return true; }));
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QString("The design /home/ann/card.frm was not saved when Quillet last ended. "
                             "A copy from ")
                             + QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC)
                                   .toLocalTime().toString("yyyy-MM-dd HH:mm:ss")
                             + " was kept.\n\nRecover it, or discard the copy?"});
        QVERIFY(QFileInfo::exists(dead + "/design.frm"));

        prompts.answers = {PromptAnswer::No};
        QVERIFY(!offerRecovery(second, [](const RecoveredCopy &, QString *) { return true; }));
        QVERIFY(!QFileInfo::exists(dead));
        QVERIFY(QFileInfo::exists(running.copyFile()));
        QCOMPARE(prompts.messageTexts().size(), 2);
    }

    // The old copy goes only when this program's copy of the recovered design holds as
    // much: one whose reading dropped something (here lines the reader skips) stays.
    void anOldCopyIsNotReplacedByLess()
    {
        test::TempFolder temp;
        const QString root = temp.path("recovery");
        QVERIFY(QDir().mkpath(root + "/dead"));
        appState().modified = 1;
        {
            Autosave writer(appState(), temp.path("scratch"));
            writer.writeNow();
            QVERIFY(QFile::copy(writer.copyFile(), root + "/dead/design.frm"));
        }
        QFile grown(root + "/dead/design.frm");
        QVERIFY(grown.open(QIODevice::Append));
        grown.write(QByteArray(4000, '\n'));
        grown.close();
        appState() = AppState();

        test::ScriptedPrompts prompts;
        prompts.answers = {PromptAnswer::Yes};
        MainFrame frame(appState());
        Autosave autosave(appState(), root);
        QVERIFY(recoverAtStart(*frame.formEditor(), autosave));
        QVERIFY(QFileInfo::exists(autosave.copyFile()));
        QVERIFY(QFileInfo::exists(root + "/dead/design.frm"));
    }

    // A copy that cannot be written (here a full disk) is said on the hint line once; a
    // copy that works ends it, and the next failure is said again.
    void changesWithoutACopyAreSaidOnceUntilACopyWorks()
    {
        test::TempFolder temp;
        test::ScriptedPrompts prompts;
        MainFrame frame(appState());
        Autosave autosave(appState(), temp.path("recovery"));
        connectAutosave(*frame.formEditor(), autosave);
        QSignalSpy said(&autosave, &Autosave::unprotected);
        QLabel *hintLine = frame.formEditor()->panels()->commentBox();
        appState().modified = 1;
        {
            test::FileSizeLimit full(10);
            autosave.writeNow();
            autosave.writeNow();
        }
        QCOMPARE(said.size(), 1);
        QCOMPARE(hintLine->text(), Autosave::unprotectedText(QString::fromLocal8Bit(std::strerror(EFBIG))));
        QVERIFY(hintLine->text().startsWith("Unsaved changes are not being protected: "));
        autosave.writeNow();
        QVERIFY(QFileInfo::exists(autosave.copyFile()));
        {
            test::FileSizeLimit full(10);
            autosave.writeNow();
        }
        QCOMPARE(said.size(), 2);
    }

    // A recovery folder other users can change holds no copy and offers none; the hint
    // line says why once changes are made.
    void aFolderOthersCanChangeGetsNoCopy()
    {
        test::TempFolder temp;
        test::ScriptedPrompts prompts;
        const QString root = temp.path("recovery");
        QVERIFY(QDir().mkpath(root + "/dead"));
        QFile(root + "/dead/design.frm").open(QIODevice::WriteOnly);
        ::chmod(QFile::encodeName(root).constData(), 0777);
        MainFrame frame(appState());
        Autosave autosave(appState(), root);
        connectAutosave(*frame.formEditor(), autosave);
        QVERIFY(autosave.orphanedCopies().isEmpty());
        QSignalSpy said(&autosave, &Autosave::unprotected);
        appState().modified = 1;
        autosave.writeNow();
        autosave.writeNow();
        QCOMPARE(said.size(), 1);
        QCOMPARE(frame.formEditor()->panels()->commentBox()->text(),
                 Autosave::unprotectedText(QDir::toNativeSeparators(root) + " can be changed by other users"));
        QCOMPARE(foldersIn(root), QStringList{"dead"});
    }

    // A copy that cannot be read is named as the recovered copy: Yes discards it, No keeps
    // it for the next start, byte for byte; the editor keeps its design either way.
    void anUnreadableCopyIsNamedAndMayBeDiscarded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("discard");
        QTest::newRow("damaged, discarded") << "damaged" << "it is not a design file" << true;
        QTest::newRow("damaged, kept") << "damaged" << "it is not a design file" << false;
        QTest::newRow("past the reader's bound, kept")
            << "huge" << "it is larger than 256 MB, the most this program reads" << false;
    }

    void anUnreadableCopyIsNamedAndMayBeDiscarded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, discard);
        test::TempFolder temp;
        const QString root = temp.path("recovery");
        const QString dead = root + "/dead";
        QVERIFY(QDir().mkpath(dead));
        const QString copy = temp.write("recovery/dead/design.frm", "FORMAT1\r\n");
        if (kind == u"huge")
            QCOMPARE(::truncate(QFile::encodeName(copy).constData(), off_t(256ll << 20) + 1), 0);
        temp.write("recovery/dead/about.txt", "/home/ann/card.frm\n2026-03-04T05:06:07Z\n");
        const QByteArray before = kind == u"huge" ? QByteArray() : temp.read("recovery/dead/design.frm");

        test::ScriptedPrompts prompts;
        prompts.answers = {PromptAnswer::Yes, discard ? PromptAnswer::Yes : PromptAnswer::No};
        MainFrame frame(appState());
        Autosave autosave(appState(), root);
        QVERIFY(!recoverAtStart(*frame.formEditor(), autosave));
        QCOMPARE(prompts.messageTexts().size(), 2);
        QCOMPARE(prompts.messageTexts()[1],
                 "The recovered copy of /home/ann/card.frm cannot be read.\n\n(" + reason
                     + ")\n\nDiscard the copy? No keeps it for the next start.");
        QCOMPARE(prompts.shown[1].buttons, PromptButtons::YesNo);
        QCOMPARE(QFileInfo::exists(dead), !discard);
        if (!discard && kind != u"huge")
            QCOMPARE(temp.read("recovery/dead/design.frm"), before);
        if (kind == u"huge")
            QCOMPARE(QFileInfo(copy).size(), (256ll << 20) + 1);
        QCOMPARE(appState().modified, 0);
        // Kept, it is offered again at the next start.
        if (!discard) {
            Autosave next(appState(), root);
            QCOMPARE(next.orphanedCopies().size(), 1);
        }
    }
};

QTEST_MAIN(AutosaveTest)
#include "tst_autosave.moc"
