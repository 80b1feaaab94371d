/*
 * Drives the commands that open, save, clear and leave a design, without a window. A test sets up
 * the shared state, queues the answers its dialogs will get, runs a command, and then checks the
 * state, the files on disk, the prompts shown and the calls made to the view. Files and message
 * answers wait in separate queues, each taken in order. Most setups write state.design and
 * state.modified directly, so the flag decides whether a discard question comes first.
 */
#include "app/AppState.h"
#include "app/DocumentCommands.h"
#include "model/DesignFile.h"

#include "../support/ScriptedPrompts.h"
#include "../support/TempFolder.h"
#include "../support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace quillet;
using quillet::test::ScriptedPrompts;
using quillet::test::TempFolder;

namespace {

// Stands in for the editor window. It keeps the last caption and a few counters for simple checks,
// and the list of calls for the tests where the order matters.
struct FakeView final : DocumentView {
    QString caption = QStringLiteral("Form Editor");
    bool welcomeShown = true;
    int replaced = 0;
    int formatControlClosed = 0;
    QStringList calls; // what the commands asked of the window, in order
    void setCaption(const QString &text) override { caption = text; calls << "caption " + text; }
    void hideWelcomePanel() override { welcomeShown = false; calls << "hide welcome"; }
    void clearSelection() override { calls << "clear selection"; }
    void designReplaced() override { ++replaced; calls << "replaced"; }
    void designCleared() override { calls << "cleared"; }
    void resetVerticalScroll() override { calls << "vertical 0"; }
    void closeFormatControl() override { ++formatControlClosed; calls << "close formats"; }
    // Not recorded, so the expected call lists need not mention the busy state.
    void setBusy(bool) override {}
};

// Adds a text as an edit would: it takes a free label index, fills the text in and marks the
// design as modified. In an empty design the index is 1, which is why tests read text(1). A test
// that wants no discard question sets modified back to 0 afterwards.
void addText(AppState &state, const QString &caption)
{
    const int index = *state.design.allocate(IndexSpace::Label);
    state.design.createText(index);
    state.design.text(index)->caption = caption;
    state.design.text(index)->tag = QStringLiteral("text");
    state.modified = 1;
}

} // namespace

// All tests share these three members. State and view are renewed before each test, but the folder
// lives as long as the object, so a file written by one test is still there for the next. A test
// that needs a name to be free must pick one that no other test writes.
class DocumentCommandsTest : public QObject {
    Q_OBJECT
private:
    AppState state;
    FakeView view;
    TempFolder folder;

private slots:
    // Qt Test runs this before every test function and before every data row. The design starts
    // empty, unmodified and without a file name, on a label of 5040 by 2880.
    void init()
    {
        state = AppState();
        state.programFolder = folder.folder() + "/";
        state.sheetFormat.labelWidth = 5040;
        state.sheetFormat.labelHeight = 2880;
        view = FakeView();
    }

    void saveOnANewDesignAsksForANameAndAddsTheExtension()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Hello");
        // The scripted answer has no extension; the checks below expect the file, the design's
        // name and the caption all to carry "card.frm".
        prompts.files.push_back(folder.path("card"));
        commands.save();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].kind, QString("save"));
        QCOMPARE(prompts.shown[0].file.startName, QString("*.frm"));
        QCOMPARE(prompts.shown[0].file.filter, QString("Forms (*.frm)|*.frm"));
        QCOMPARE(prompts.shown[0].file.initialFolder, folder.folder());
        QVERIFY(QFile::exists(folder.path("card.frm")));
        QCOMPARE(state.designFileName, folder.path("card.frm"));
        QCOMPARE(view.caption, "Form Editor (" + folder.path("card.frm") + ")");
        QCOMPARE(state.modified, 0);

        // Save right after writes back to the same file without asking.
        addText(state, "Again");
        commands.save();
        // Still one prompt in all: the second save used the name the first one had set.
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(state.modified, 0);
    }

    // An installed program's folder is a hidden data folder, so its dialogs start in the
    // user's documents folder (the home folder when there is none); a program run from
    // its build folder starts them in the program folder. After a file was chosen, the
    // next dialog starts where it was.
    void fileDialogsStartInTheDocumentsFolderThenWhereAFileWasChosen_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("documentsFolder");
        QTest::addColumn<QString>("firstFolder");
        QTest::newRow("build folder") << false << true << "program";
        QTest::newRow("installed") << true << true << "home/Documents";
        QTest::newRow("installed, no Documents") << true << false << "home";
    }
    void fileDialogsStartInTheDocumentsFolderThenWhereAFileWasChosen()
    {
        QFETCH(bool, installed);
        QFETCH(bool, documentsFolder);
        QFETCH(QString, firstFolder);
        TempFolder temp;
        // The environment belongs to the whole process, so the old values are kept and the home
        // folder points into the temporary folder only while the commands run.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", temp.path("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", temp.path("config").toLocal8Bit());
        QVERIFY(QDir().mkpath(temp.path("program")));
        QVERIFY(QDir().mkpath(temp.path(documentsFolder ? "home/Documents" : "home")));
        QVERIFY(QDir().mkpath(temp.path("cards")));
        state.programFolder = temp.path("program") + "/";
        // A shared folder that is not empty is what makes the program count as installed here.
        if (installed)
            state.sharedFolder = temp.path("share") + "/";

        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        // Two dialogs are scripted. Open gets a real file in "cards", so its starting folder is
        // the first one and its answer sets the next. Save As is cancelled, as only the folder it
        // starts in matters.
        prompts.files.push_back(temp.write("cards/card.frm", "FORMAT2\r\n"));
        commands.open();
        addText(state, "Hello");
        prompts.files.push_back(std::nullopt);
        commands.saveAs();
        // Restored before the comparisons, because a failing QCOMPARE leaves the function at once
        // and later tests would then run with the temporary home folder.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);

        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown[0].file.initialFolder, temp.path(firstFolder));
        QCOMPARE(prompts.shown[1].file.initialFolder, temp.path("cards"));
    }

    // Records whose index has no slot are named when the file opens, and Save asks
    // before it writes over that file without them; once agreed (or saved elsewhere,
    // which leaves the file whole) it asks no more.
    void recordsThatCouldNotBeReadAreNamedAndSaveAsksFirst()
    {
        // Three records follow the header. Index 1 fits; 32768 is one past the highest index, and
        // 40000 lies well past it. So two records are lost, one text and one rotated text, and the
        // message counts them together.
        const QByteArray original =
            "FORMAT2\r\nTrue\r\nFalse\r\n720\r\n720\r\n5040\r\n2880\r\n1\r\n1\r\n0\r\n0\r\n\r\n\r\n"
            "*TEXT*\r\n1\r\nkept\r\n*PROPERTIES*\r\n"
            "*TEXT*\r\n32768\r\nlost\r\n*PROPERTIES*\r\n"
            "*ROTATE*\r\n40000\r\nlost too\r\n*PROPERTIES*\r\n";
        const QString file = folder.write("big.frm", original);
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        prompts.files.push_back(file);
        commands.open();
        const QString name = QDir::toNativeSeparators(file);
        QCOMPARE(prompts.messageTexts(),
                 QStringList{"2 records of " + name + " could not be read: their index is outside 1 to 32767, "
                             "the numbers a design can hold. The design is shown without them; Save asks "
                             "before it writes over the file."});
        QCOMPARE(prompts.shown.last().icon, PromptIcon::Exclamation);
        QCOMPARE(state.design.textIndexes(), std::vector<int>{1});
        QCOMPARE(state.designFileName, file);

        const QString question = name + " holds 2 records that could not be read when it was opened. "
                                        "Saving writes the design without them, and they are lost.  OK to save?";
        // The first answer refuses the loss, so the file must keep every byte, the unreadable
        // records included.
        prompts.answers.push_back(PromptAnswer::Cancel);
        commands.save();
        QCOMPARE(prompts.messageTexts().last(), question);
        QCOMPARE(prompts.shown.last().buttons, PromptButtons::OkCancel);
        QCOMPARE(folder.read("big.frm"), original);
        QCOMPARE(state.designFileName, file);

        // Save As to another file keeps the original whole and asks nothing.
        prompts.files.push_back(folder.path("copy.frm"));
        commands.saveAs();
        // Two messages so far, the notice on opening and the question on saving; writing the copy
        // added none.
        QCOMPARE(prompts.messageTexts().size(), 2);
        QVERIFY(QFile::exists(folder.path("copy.frm")));

        // Back to the original: asked again; OK writes it, and later saves ask no more.
        prompts.files.push_back(file);
        // Going back to the original asks two things in this order: first whether to replace an
        // existing file, then whether to lose the records. That brings the count to four, and the
        // plain save afterwards leaves it there.
        prompts.answers.push_back(PromptAnswer::Ok); // File already exists
        prompts.answers.push_back(PromptAnswer::Ok);
        commands.saveAs();
        QCOMPARE(prompts.messageTexts().last(), question);
        QVERIFY(!folder.read("big.frm").contains("lost"));
        commands.save();
        QCOMPARE(prompts.messageTexts().size(), 4);

        // A file without such records opens without a word.
        prompts.files.push_back(folder.path("copy.frm"));
        // Saving has cleared the modified flag, so Open asks no discard question and the count
        // stays at four.
        commands.open();
        QCOMPARE(prompts.messageTexts().size(), 4);
    }

    void saveAsOntoAnExistingFileAsksAndCancelKeepsEverything()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        const QString existing = folder.write("kept.frm", "old bytes");
        // The name is set directly and no such file is written. It is there to show that a
        // cancelled Save As does not take over the new name.
        state.designFileName = folder.path("mine.frm");
        addText(state, "Hello");
        prompts.files.push_back(existing);
        prompts.answers.push_back(PromptAnswer::Cancel);
        commands.saveAs();
        QCOMPARE(prompts.messageTexts(), QStringList{"File already exists.  OK to overwrite?"});
        QCOMPARE(prompts.shown.last().icon, PromptIcon::Question);
        QCOMPARE(prompts.shown.last().buttons, PromptButtons::OkCancel);
        QCOMPARE(folder.read("kept.frm"), QByteArray("old bytes"));
        QCOMPARE(state.designFileName, folder.path("mine.frm"));
        QCOMPARE(state.modified, 1);
        // The test never gave the view a caption for "mine.frm", so the initial text shows that
        // the command did not touch it.
        QCOMPARE(view.caption, QString("Form Editor"));
    }

    void aFailedSaveKeepsTheOldFileAndTheModifiedFlag()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        // The parent folders do not exist, so the write fails for every user, root included, and
        // no file mode has to be changed.
        const QString missingFolder = folder.path("no/such/folder/card.frm");
        state.designFileName = missingFolder;
        addText(state, "Hello");
        commands.save();
        QCOMPARE(state.modified, 1);
        QCOMPARE(prompts.messageTexts().size(), 1);
        QVERIFY(prompts.messageTexts()[0].startsWith(missingFolder + " was not saved: "));
        QVERIFY(prompts.messageTexts()[0].endsWith("The file on disk is unchanged."));
    }

    // Save (Ctrl+S) on a design file of mode 0444 is refused as an editor refuses it, though
    // the folder would let the file be replaced.
    void aReadOnlyDesignFileIsNotReplaced()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        // This test uses a folder of its own, because it is handed over to another user and the
        // shared folder must stay usable for the other tests.
        TempFolder own;
        const QString path = own.write("card.frm", "FORMAT2\r\nthe old design\r\n");
        ::chmod(QFile::encodeName(path).constData(), 0444);
        test::AsUnprivilegedUser::hand(own.folder());
        state.designFileName = path;
        addText(state, "Hello");
        {
            // Root may write a file whatever its mode, so the save has to run as an ordinary user.
            // The object lives only for this block, and the checks come after it. When no such
            // user can be taken, the mode would prove nothing and the test is skipped.
            test::AsUnprivilegedUser user;
            if (!user.ok())
                QSKIP("running as root and no unprivileged user could be taken");
            commands.save();
        }
        QCOMPARE(prompts.messageTexts(),
                 QStringList{path + " was not saved: Permission denied. The file on disk is unchanged."});
        QCOMPARE(own.read("card.frm"), QByteArray("FORMAT2\r\nthe old design\r\n"));
        // The design is the only file left, hidden ones included, so the refused save left no
        // temporary file beside it.
        QCOMPARE(QDir(own.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"card.frm"});
        QCOMPARE(state.modified, 1);
    }

    void openAsksBeforeDiscardingAndCancelChangesNothing()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Unsaved");
        // Cancel at the discard question ends the command before it touches the window, so the
        // welcome panel is still shown.
        prompts.answers.push_back(PromptAnswer::Cancel);
        commands.open();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].text, QString("The changes have not been saved.  OK to discard?"));
        QCOMPARE(prompts.shown[0].title, QString("New Form"));
        QCOMPARE(state.modified, 1);
        QVERIFY(view.welcomeShown);

        // OK to discard, then cancel the dialog: the old design stays, still unsaved, so
        // Exit asks again instead of losing it.
        prompts.answers.push_back(PromptAnswer::Ok);
        prompts.files.push_back(std::nullopt);
        commands.open();
        QCOMPARE(state.modified, 1);
        // Once the discard is agreed the window changes, even though the file dialog is then
        // cancelled: the panel is hidden and the format control closed, while the design and its
        // modified flag stay.
        QVERIFY(!view.welcomeShown);
        QCOMPARE(state.design.textIndexes().size(), size_t(1));
        QCOMPARE(view.formatControlClosed, 1);
        prompts.answers.push_back(PromptAnswer::Cancel);
        QVERIFY(!commands.exit());
        // The four prompts are the refused discard question, the agreed one, the cancelled file
        // dialog and the question on leaving, which is therefore number 3 counted from 0.
        QCOMPARE(prompts.shown.size(), 4);
        QCOMPARE(prompts.shown[3].title, QString("Exit"));
    }

    // A Save As that cannot write keeps the design's name and caption: nothing is under
    // the new name.
    void aFailedSaveAsKeepsTheOldName()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        const QString kept = folder.path("kept.frm");
        state.designFileName = kept;
        // The caption is set by hand to match the name, as no command has opened that file. The
        // old text must still be there after the failed save.
        view.caption = "Form Editor (kept.frm)";
        addText(state, "Hello");
        // The chosen name lies in a folder that does not exist, so the dialog succeeds and the
        // write fails. Name and caption may change only after the file has been written.
        prompts.files.push_back(folder.path("no/such/folder/other.frm"));
        commands.saveAs();
        QCOMPARE(state.modified, 1);
        QCOMPARE(state.designFileName, kept);
        QVERIFY(view.caption.contains("kept.frm"));
        QCOMPARE(prompts.messageTexts().size(), 1);
        QVERIFY(prompts.messageTexts()[0].contains("other.frm was not saved: "));
    }

    void openReadsTheFileAndNamesTheDesign()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Saved");
        QVERIFY(writeDesignFile(folder.path("saved.frm"), state.design, state.sheetFormat).isEmpty());
        // The design is emptied after the file is written, so the caption checked below can only
        // come from the file. With the flag at 0, Open goes straight to its dialog and needs no
        // scripted answer.
        state.design.clear();
        state.modified = 0;
        prompts.files.push_back(folder.path("saved.frm"));
        commands.open();
        QCOMPARE(state.design.text(1)->caption, QString("Saved"));
        QCOMPARE(state.designFileName, folder.path("saved.frm"));
        QCOMPARE(view.caption, "Form Editor (" + folder.path("saved.frm") + ")");
        QVERIFY(view.replaced > 0);
    }

    void anIncompatibleFileLeavesAnEmptyUnnamedDesign()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Gone");
        // Clearing the flag skips the discard question. Unlike a cancelled dialog or a missing
        // file, a file refused for its format does cost the old design: both the design and its
        // name are empty afterwards.
        state.modified = 0;
        state.designFileName = "old.frm";
        prompts.files.push_back(folder.write("bad.frm", "FORMAT1\r\n"));
        commands.open();
        QCOMPARE(prompts.messageTexts(), QStringList{"Incompatible format."});
        QCOMPARE(prompts.shown.last().icon, PromptIcon::Exclamation);
        QVERIFY(state.design.isEmpty());
        QVERIFY(state.designFileName.isEmpty());
        QCOMPARE(view.caption, QString("Form Editor"));
    }

    // A name that does not exist (the command line's) says so and keeps the design.
    void aMissingFileIsSaidToBeMissing()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Kept");
        state.designFileName = "old.frm";
        const QString missing = folder.path("missing.frm");
        // Called directly, without a dialog. The design is modified here, yet the only message is
        // the one about the missing file, and the design and its name are kept.
        QVERIFY(!commands.loadDesignFrom(missing));
        QCOMPARE(prompts.messageTexts(), QStringList{QDir::toNativeSeparators(missing) + " does not exist."});
        QCOMPARE(prompts.shown.last().icon, PromptIcon::Exclamation);
        QVERIFY(!state.design.isEmpty());
        QCOMPARE(state.designFileName, QString("old.frm"));
    }

    void newClearAndExitPromptOnlyWhenModified()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        // A fresh design is unmodified, so leaving is allowed at once and nothing is asked.
        QVERIFY(commands.exit());
        QVERIFY(prompts.shown.isEmpty());

        addText(state, "Edited");
        state.designFileName = "opened.frm";
        prompts.answers.push_back(PromptAnswer::Cancel);
        // mayClose asks the same question as exit, under the title "Exit". Its false result keeps
        // the program open, with the flag still set.
        QVERIFY(!commands.mayClose());
        QCOMPARE(prompts.shown.last().title, QString("Exit"));
        QCOMPARE(state.modified, 1);

        prompts.answers.push_back(PromptAnswer::Ok);
        // The same edit is now given up: the agreed question lets New/Clear empty the design, drop
        // its file name and reset caption and flag.
        commands.newClear();
        QCOMPARE(prompts.shown.last().title, QString("New Form"));
        QVERIFY(state.design.isEmpty());
        QVERIFY(state.designFileName.isEmpty());
        QCOMPARE(view.caption, QString("Form Editor"));
        QCOMPARE(state.modified, 0);
        QVERIFY(view.welcomeShown); // New/Clear leaves the welcome panel alone
    }

    // New/Clear empties the design in place: the card is not moved back to the origin
    // (the horizontal scroll position stays), only the vertical bar returns to 0.
    void newClearKeepsTheCardAndResetsTheVerticalBar()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Edited");
        // With the flag at 0 no question comes first, so the list holds just the steps of
        // New/Clear itself.
        state.modified = 0;
        commands.newClear();
        // The whole list is compared, so an added, missing or reordered call fails the test. There
        // is no "replaced" in it, because that call belongs to opening a file.
        QCOMPARE(view.calls, (QStringList{"clear selection", "caption Form Editor", "cleared",
                                          "vertical 0"}));
        QCOMPARE(state.sheetFormat.labelWidth, 5040.0f);
    }

    // Open runs its last steps whether the dialog was cancelled, the file refused or read;
    // the vertical bar goes back to 0 last of all.
    void openRunsItsStepsInOrder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("middle");
        // The empty text stands for a cancelled dialog. Only the two other rows have steps in the
        // middle, since only they go on to a file.
        QTest::newRow("dialog cancelled") << QString() << QStringList{};
        QTest::newRow("refused") << "FORMAT1\r\n"
                                 << QStringList{"clear selection", "replaced", "caption Form Editor"};
        QTest::newRow("read") << "FORMAT2\r\n"
                              << QStringList{"clear selection", "replaced", "caption Form Editor (%1)"};
    }
    void openRunsItsStepsInOrder()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, middle);
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        if (file.isEmpty()) {
            prompts.files.push_back(std::nullopt);
        } else {
            const QString path = folder.write("open.frm", file.toLatin1());
            prompts.files.push_back(path);
            // The path is known only once the test runs, so the row holds "%1" in its place. The
            // row for a refused file has no placeholder and stays as it is.
            middle.replaceInStrings("%1", path);
        }
        commands.open();
        // The welcome panel goes first and three closing steps come last in every row. In the two
        // rows with a file the selection is therefore cleared twice, before the design is replaced
        // and again at the end.
        const QStringList expected = QStringList{"hide welcome"} + middle
                                     + QStringList{"clear selection", "close formats", "vertical 0"};
        QCOMPARE(view.calls, expected);
    }

    // Names that Save must not write to: a pattern, a bare extension and blanks. Each one has to
    // bring up the Save As dialog instead.
    void saveWithAnOddNameRunsSaveAs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pattern") << "*.frm";
        QTest::newRow("leading period") << ".frm";
        QTest::newRow("blank") << "   ";
    }
    void saveWithAnOddNameRunsSaveAs()
    {
        QFETCH(QString, name);
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        state.designFileName = name;
        // The dialog is cancelled, so the odd name must still be there afterwards and nothing is
        // written under it.
        prompts.files.push_back(std::nullopt);
        commands.save();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].kind, QString("save"));
        QCOMPARE(state.designFileName, name);
    }

    // The name a recovered copy brings may have been planted: Save asks for a name and
    // proposes it, overwriting it only when the user agrees; after that Save saves.
    void aRecoveredDesignsNameIsOfferedNotTaken()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        const QByteArray precious = "some other file of the user's";
        const QString planted = folder.write("precious.txt", precious);
        addText(state, "Recovered");
        const QString copy = folder.path("design.frm");
        QVERIFY(writeDesignFile(copy, state.design, state.sheetFormat).isEmpty());
        // The state is renewed once the copy is written, so the recovered design can only come
        // from the copy on disk.
        state = AppState();
        QVERIFY(commands.recoverDesign(copy, planted));
        QCOMPARE(view.caption, "Form Editor (" + planted + ")");
        // A recovered design counts as unsaved, although it was just read from a file.
        QCOMPARE(state.modified, 1);

        // First round: the dialog proposes the brought name and is cancelled. The other file keeps
        // its bytes and the design stays modified.
        prompts.files.push_back(std::nullopt);
        commands.save();
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].kind, QString("save"));
        QCOMPARE(prompts.shown[0].file.startName, planted);
        QCOMPARE(folder.read("precious.txt"), precious);
        QCOMPARE(state.modified, 1);

        // Taking the proposed name still asks before replacing what is there.
        prompts.files.push_back(planted);
        // Second round: the user takes the proposed name but refuses to overwrite. The name still
        // does not count as chosen, so the next save opens the dialog again.
        prompts.answers = {PromptAnswer::Cancel};
        commands.save();
        QCOMPARE(prompts.messageTexts(), QStringList{"File already exists.  OK to overwrite?"});
        QCOMPARE(folder.read("precious.txt"), precious);

        // Third round: a name no file has, so no overwrite question follows and the save goes
        // through. From here on the design has a name the user chose.
        prompts.files.push_back(folder.path("mine.frm"));
        commands.save();
        QCOMPARE(state.modified, 0);
        // The count is taken before the last save and compared after it, so the test does not
        // depend on how many prompts came before.
        const qsizetype asked = prompts.shown.size();
        addText(state, "More");
        commands.save();   // the name is the user's own now
        QCOMPARE(prompts.shown.size(), asked);
        QCOMPARE(state.modified, 0);
    }

    // A copy that cannot be read changes nothing and says why.
    void anUnreadableCopyChangesNothing()
    {
        ScriptedPrompts prompts;
        DocumentCommands commands(state, view);
        addText(state, "Kept");
        state.designFileName = "kept.frm";
        QString why;
        // The copy is no design file, and "card.frm" is the name it would have brought. The design
        // keeps its text and its own name. The reason comes back through the pointer, not in a
        // message box, so the caller decides how to show it.
        QVERIFY(!commands.recoverDesign(folder.write("design.frm", "not a design"), "card.frm", &why));
        QCOMPARE(why, QString("it is not a design file"));
        QCOMPARE(state.design.text(1)->caption, QString("Kept"));
        QCOMPARE(state.designFileName, QString("kept.frm"));
        QVERIFY(prompts.shown.isEmpty());
    }
};

// No GUI application is needed, since the fake view and the scripted prompts take the place of
// every window.
QTEST_GUILESS_MAIN(DocumentCommandsTest)
#include "tst_documentcommands.moc"
