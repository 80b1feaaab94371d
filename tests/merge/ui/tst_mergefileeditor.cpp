#include "app/AppState.h"
#include "app/RunFromState.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "merge/ui/MergeCommands.h"
#include "merge/ui/MergeFileEditor.h"
#include "merge/ui/MergeGridModel.h"
#include "print/PrintFixtures.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "support/FileSizeLimit.h"
#include "support/MenuTexts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray fixtureBytes(const char *name)
{
    QFile file(QStringLiteral(QUILLET_FIXTURES "/merge/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types one record as a user does: each field, then Enter, through all nine columns. A
// "\n" in a field is typed as Ctrl+Enter.
void typeRecord(QWidget *entry, const QStringList &fields)
{
    for (int column = 0; column < MergeGridModel::kColumns; ++column) {
        const QString field = column < fields.size() ? fields[column] : QString();
        const QStringList lines = field.split(u'\n');
        for (int at = 0; at < lines.size(); ++at) {
            if (at > 0)
                QTest::keyClick(entry, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(entry, lines[at]);
        }
        QTest::keyClick(entry, Qt::Key_Return);
    }
}

QStringList itemTexts(const QMenu *menu)
{
    return QStringList{menu->title()} + menuItemTexts(menu);
}

// The frame with the Merge File Editor opened from the Form Editor's File menu.
struct EditorFixture {
    ScriptedPrompts prompts;
    TempFolder folder;
    MainFrame frame{appState()};
    MergeFileEditor *editor = nullptr;

    EditorFixture()
    {
        frame.show();
        frame.activateWindow();
        QTest::qWaitForWindowActive(&frame);
        frame.formEditor()->action("mnuMergefile")->trigger();
        editor = frame.findChildWindow<MergeFileEditor>();
    }
    QMdiSubWindow *subWindow() const { return qobject_cast<QMdiSubWindow *>(editor->parentWidget()); }
    QAction *item(const char *name) const { return editor->findChild<QAction *>(name); }
    QString cell(int row, int column) const { return editor->model().cell(row, column); }
    // A closed window is deleted once the pending deletions run.
    bool isOpen() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame.findChildWindow<MergeFileEditor>() != nullptr;
    }
};

QPoint cellCentre(QTableView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

} // namespace

class MergeFileEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    void windowControlsAndMenus()
    {
        EditorFixture f;
        QVERIFY(f.editor);
        QCOMPARE(f.editor->objectName(), QString("Editorform"));
        QCOMPARE(f.subWindow()->windowTitle(), QString("Merge File Editor"));
        QCOMPARE(f.subWindow()->pos(), QPoint(0, 0));
        QCOMPARE(f.editor->minimumSize(), f.editor->maximumSize());
        QCOMPARE(f.editor->size(), twipRect(0, 0, 11235, 5640).size());
        QCOMPARE(f.editor->findChild<QLabel *>("Label1")->text(),
                 QString("Edit Box (Press Enter + CTRL for hard return)"));
        QCOMPARE(f.editor->findChild<QLabel *>("Label2")->text(),
                 QString("To increase the number of rows, click on the scrollbar down-arrow."));
        QCOMPARE(f.editor->findChild<QPushButton *>("Closebutton")->text(), QString("&Close"));
        QCOMPARE(f.editor->entry()->objectName(), QString("Entry"));

        QTableView *grid = f.editor->grid();
        QCOMPARE(grid->objectName(), QString("Thegrid"));
        QCOMPARE(grid->model()->columnCount(), 9);
        QCOMPARE(grid->model()->rowCount(), 11);
        for (int column = 0; column < 9; ++column) {
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(),
                     QString("Field %1").arg(column + 1));
            QCOMPARE(grid->columnWidth(column), twipsToPixelsX(2880));
        }
        QCOMPARE(f.editor->currentCell(), grid->model()->index(0, 0));

        QStringList titles;
        for (const QAction *action : f.frame.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Help"}));
        const QList<QMenu *> menus = f.editor->menus();
        QCOMPARE(itemTexts(menus[0]), (QStringList{"&File", "&New\tCtrl+N", "&Open\tCtrl+O", "Save &As\tCtrl+A",
                                                   "&Print\tCtrl+P", "-", "E&xit"}));
        QCOMPARE(itemTexts(menus[1]), (QStringList{"&Edit", "&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X",
                                                   "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
        QCOMPARE(itemTexts(menus[2]), (QStringList{"&Help", "On-line &Help"}));

        // Opening it again brings the same window to the front.
        f.frame.mdiArea()->setActiveSubWindow(f.frame.mdiArea()->subWindowList().at(0));
        f.frame.formEditor()->action("mnuMergefile")->trigger();
        QCOMPARE(f.frame.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(f.frame.mdiArea()->activeSubWindow(), f.subWindow());
    }

    // Three records typed with Enter and Ctrl+Enter, saved with Ctrl+A under a name
    // without extension, give exactly the fixture's bytes.
    void typedRecordsSaveAsTheFixture()
    {
        EditorFixture f;
        QWidget *entry = f.editor->entry();
        typeRecord(entry, {"Ann Lee", "12 Oak Road\nFlat 3", "Springfield"});
        typeRecord(entry, {"Bob Cole", "5 High Street", "Shelbyville"});
        typeRecord(entry, {"Cy Young", "PO Box 7", "Ogdenville"});
        QCOMPARE(f.cell(0, 1), QString("12 Oak Road\r\nFlat 3"));
        QCOMPARE(f.cell(2, 2), QString("Ogdenville"));
        QCOMPARE(f.editor->currentCell(), f.editor->model().index(3, 0));
        QVERIFY(f.editor->changed());

        f.prompts.files.push_back(f.folder.path("people"));
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QString("save"));
        QCOMPARE(f.prompts.shown[0].text, QString("Text Files (*.txt *.csv *.tsv *.tab)|*.txt;*.csv;*.tsv;*.tab"));
        // A program run from its build folder starts its dialogs in the program folder.
        QCOMPARE(f.prompts.shown[0].file.initialFolder + u'/', appState().programFolder);
        QCOMPARE(f.folder.read("people.txt"), fixtureBytes("typed_people.txt"));
        QVERIFY(!f.editor->changed());

        // Closing now asks nothing.
        f.editor->findChild<QPushButton *>("Closebutton")->click();
        QVERIFY(!f.isOpen());
        QCOMPARE(f.prompts.shown.size(), 1);
    }

    // The saved file, opened again and printed through the print run with a design that
    // merges its fields, fills one label per record.
    void savedFileOpensAndPrintsThroughTheDesign()
    {
        EditorFixture f;
        const QString path = f.folder.write("people.txt", fixtureBytes("typed_people.txt"));
        f.prompts.files.push_back(path);
        f.item("mnuMergeOpen")->trigger();
        QCOMPARE(f.prompts.shown.size(), 1); // nothing to discard: no question
        QCOMPARE(f.prompts.shown[0].kind, QString("open"));
        QCOMPARE(f.prompts.shown[0].text, QString("Text Files and Spreadsheets (*.txt *.csv *.tsv *.tab *.ods *.xlsx)|"
                                                  "*.txt;*.csv;*.tsv;*.tab;*.ods;*.xlsx"));
        // The file's final empty line is one more blank row before the five of every load.
        QCOMPARE(f.editor->model().rowCount(), 3 + 1 + 5);
        QCOMPARE(f.cell(1, 2), QString("Shelbyville"));
        QCOMPARE(f.editor->entry()->toPlainText(), QString("Ann Lee"));

        AppState state;
        useBusinessCards(state);
        addText(state, "*Import*[1] of [3]");
        RecordingDevice device;
        device.setRecording(true);
        PrintRun run = printRunOf(state, device);
        run.importFileName = path;
        run.sheetCountText = "...";
        QCOMPARE(run.run(), PrintOutcome::Printed);
        QStringList texts;
        for (const DrawnItem &item : device.itemsOf(DrawnItem::Kind::Text))
            texts << item.text;
        // The file's final empty line ends the data: three labels, none of them empty.
        QCOMPARE(texts, (QStringList{"Ann Lee of Springfield", "Bob Cole of Shelbyville",
                                     "Cy Young of Ogdenville"}));
    }

    // New, Open, Exit, the Close button, the close box and closing the program all ask
    // before unsaved changes go; No keeps the grid and the window as they were.
    void discardQuestions_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        for (const char *command : {"new", "open", "exit", "button", "closebox", "program"}) {
            QTest::addRow("%s, No", command) << QString(command) << false;
            QTest::addRow("%s, Yes", command) << QString(command) << true;
        }
    }
    void discardQuestions()
    {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        EditorFixture f;
        QTest::keyClicks(f.editor->entry(), "kept");
        const QString other = f.folder.write("other.txt", "\"other\"\r\n");
        f.prompts.answers.push_back(yes ? PromptAnswer::Yes : PromptAnswer::No);
        f.prompts.answers.push_back(PromptAnswer::Ok); // the Form Editor has nothing to ask
        f.prompts.files.push_back(other);
        if (command == "new")
            QTest::keyClick(f.editor->entry(), Qt::Key_N, Qt::ControlModifier);
        else if (command == "open")
            QTest::keyClick(f.editor->entry(), Qt::Key_O, Qt::ControlModifier);
        else if (command == "exit")
            f.item("mnuMergeExit")->trigger();
        else if (command == "button")
            QTest::mouseClick(f.editor->findChild<QPushButton *>("Closebutton"), Qt::LeftButton);
        else if (command == "closebox")
            f.subWindow()->close();
        else
            f.frame.close();

        QCOMPARE(f.prompts.shown.at(0).text, QString("OK to discard the changes?"));
        QCOMPARE(f.prompts.shown.at(0).icon, PromptIcon::Question);
        QCOMPARE(f.prompts.shown.at(0).buttons, PromptButtons::YesNo);
        const bool closes = command != "new" && command != "open";
        if (!yes) {
            QCOMPARE(f.prompts.shown.size(), 1);
            QVERIFY(f.isOpen());
            QVERIFY(f.frame.isVisible());
            QCOMPARE(f.cell(0, 0), QString("kept"));
            QVERIFY(f.editor->changed());
            return;
        }
        if (closes) {
            QCOMPARE(f.isOpen(), command == "program"); // the program ends with its windows
            QCOMPARE(f.frame.isVisible(), command != "program");
        } else {
            QCOMPARE(f.cell(0, 0), command == "open" ? QString("other") : QString());
            QCOMPARE(f.editor->entry()->toPlainText(), f.cell(0, 0));
            // After Open, showing the first cell in Entry counts as a change.
            QCOMPARE(f.editor->changed(), command == "open");
        }
    }

    void cancelledOpenLeavesTheGridAsItWas()
    {
        EditorFixture f;
        QTest::keyClicks(f.editor->entry(), "mine");
        f.prompts.files.push_back(std::nullopt);
        f.item("mnuMergeOpen")->trigger();
        QCOMPARE(f.prompts.shown.size(), 2); // the question, then the dialog
        QCOMPARE(f.cell(0, 0), QString("mine"));
        QCOMPARE(f.editor->model().rowCount(), 11);

        // A file that cannot be read says so and leaves the grid as it was.
        const QString missing = f.folder.path("missing.txt");
        f.prompts.files.push_back(missing);
        f.item("mnuMergeOpen")->trigger();
        const QStringList texts = f.prompts.messageTexts(); // two questions, then the refusal
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[2].startsWith(QDir::toNativeSeparators(missing) + " cannot be opened: "));
        QVERIFY(texts[2].endsWith(". The grid is unchanged."));
        QCOMPARE(f.editor->model().rowCount(), 11);
        QCOMPARE(f.cell(0, 0), QString("mine"));
    }

    // Enter walks the fields and wraps to the next record, adding a row at the end;
    // typing near the end grows the grid; a picked cell is loaded into Entry, so the next
    // key edits that cell and no other.
    void enterPickingAndGrowth()
    {
        EditorFixture f;
        MergeGridModel &model = f.editor->model();
        QWidget *entry = f.editor->entry();
        QTableView *grid = f.editor->grid();
        f.editor->setCurrentCell(0, 8);
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(f.editor->currentCell(), model.index(1, 0));

        f.editor->setCurrentCell(7, 0); // the 8th record of the 11
        QTest::keyClick(entry, Qt::Key_X);
        QCOMPARE(model.rowCount(), 12);
        QTest::keyClick(entry, Qt::Key_Backspace);
        QCOMPARE(model.rowCount(), 12);

        f.editor->setCurrentCell(model.rowCount() - 1, 3);
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(model.rowCount(), 13);
        QCOMPARE(f.editor->currentCell(), model.index(11, 4));

        f.editor->setCurrentCell(2, 1);
        QTest::keyClicks(entry, "first");
        grid->scrollToTop();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 2));
        QCOMPARE(f.editor->currentCell(), model.index(0, 2));
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(f.editor->entry()->toPlainText(), QString());
        QTest::keyClicks(entry, "second");
        QCOMPARE(f.cell(0, 2), QString("second"));
        QCOMPARE(f.cell(2, 1), QString("first"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
        QCOMPARE(f.editor->entry()->toPlainText(), QString("first"));

        // The header row is no cell: clicking it changes nothing.
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
        QCOMPARE(f.editor->currentCell(), model.index(2, 1));
        QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{model.index(2, 1)});

        // Activation goes back to the first cell and shows it.
        f.frame.mdiArea()->setActiveSubWindow(f.frame.mdiArea()->subWindowList().at(0));
        f.frame.mdiArea()->setActiveSubWindow(f.subWindow());
        QCOMPARE(f.editor->currentCell(), model.index(0, 0));
        QCOMPARE(f.editor->entry()->toPlainText(), QString());

        // The scroll bar's down arrow at the bottom adds a row.
        grid->scrollToBottom();
        const int rows = model.rowCount();
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(model.rowCount(), rows + 1);
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no dot") << "list" << "list.txt";
        QTest::newRow("own extension") << "list.dat" << "list.dat";
        QTest::newRow("dot in a folder name") << "old.data/list" << "old.data/list";
    }
    void saveAsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        EditorFixture f;
        QDir(f.folder.folder()).mkpath("old.data");
        QTest::keyClicks(f.editor->entry(), "a");
        f.prompts.files.push_back(f.folder.path(typed));
        f.item("mnuMergeSaveAs")->trigger();
        QCOMPARE(f.folder.read(written), QByteArray("\"a\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n"));
    }

    // The file format has no escape: a field holding a double quote followed by a comma
    // is saved as typed and splits there when the file is read back.
    void quoteAndCommaSplitTheFieldOnReopening()
    {
        EditorFixture f;
        QTest::keyClicks(f.editor->entry(), "Say \"hi\", then");
        f.prompts.files.push_back(f.folder.path("said.txt"));
        f.item("mnuMergeSaveAs")->trigger();
        QVERIFY(f.folder.read("said.txt").startsWith("\"Say \"hi\", then\",\"\","));
        f.prompts.files.push_back(f.folder.path("said.txt"));
        f.item("mnuMergeOpen")->trigger();
        QCOMPARE(f.cell(0, 0), QString("Say \"hi"));
        QCOMPARE(f.cell(0, 1), QString("then"));
    }

    // Overwriting asks first; No writes nothing and keeps the changes unsaved.
    void overwriteQuestion()
    {
        EditorFixture f;
        f.folder.write("list.txt", "old");
        QTest::keyClicks(f.editor->entry(), "new");
        f.prompts.files.push_back(f.folder.path("list.txt"));
        f.prompts.answers.push_back(PromptAnswer::No);
        f.item("mnuMergeSaveAs")->trigger();
        QCOMPARE(f.prompts.shown.last().text, QString("File already exists.  OK to overwrite?"));
        QCOMPARE(f.prompts.shown.last().title, QString("Save As"));
        QCOMPARE(f.prompts.shown.last().icon, PromptIcon::Question);
        QCOMPARE(f.prompts.shown.last().buttons, PromptButtons::YesNo);
        QCOMPARE(f.folder.read("list.txt"), QByteArray("old"));
        QVERIFY(f.editor->changed());

        f.prompts.files.push_back(f.folder.path("list.txt"));
        f.prompts.answers.push_back(PromptAnswer::Yes);
        f.item("mnuMergeSaveAs")->trigger();
        QVERIFY(f.folder.read("list.txt").startsWith("\"new\""));
        QVERIFY(!f.editor->changed());
    }

    // A save that fails says why, leaves the old file and keeps the changes unsaved, so
    // closing still asks.
    void failedSaveKeepsTheOldFileAndTheChanges()
    {
        EditorFixture f;
        const QByteArray old = QByteArray(64, 'o');
        f.folder.write("list.txt", old);
        QTest::keyClicks(f.editor->entry(), QString(200, u'x'));
        f.prompts.files.push_back(f.folder.path("list.txt"));
        {
            FileSizeLimit limit(16);
            f.item("mnuMergeSaveAs")->trigger();
        }
        const QString message = f.prompts.messageTexts().last();
        QVERIFY2(message.startsWith(QDir::toNativeSeparators(f.folder.path("list.txt")) + " was not saved: "),
                 qPrintable(message));
        QVERIFY(message.endsWith(". The file on disk is unchanged."));
        QCOMPARE(f.prompts.shown.last().icon, PromptIcon::Critical);
        QCOMPARE(f.folder.read("list.txt"), old);
        QVERIFY(f.editor->changed());

        f.prompts.answers.push_back(PromptAnswer::No);
        f.item("mnuMergeExit")->trigger();
        QCOMPARE(f.prompts.shown.last().text, QString("OK to discard the changes?"));
        QVERIFY(f.isOpen());
    }

    // Edit commands act on Entry and are offered only when they can do something.
    void editMenuWorksOnEntry()
    {
        EditorFixture f;
        QPlainTextEdit *entry = f.editor->entry();
        QMenu *edit = f.editor->menus().at(1);
        QApplication::clipboard()->clear();
        QMetaObject::invokeMethod(edit, "aboutToShow");
        QVERIFY(!f.item("mnuMergeUndo")->isEnabled());
        QVERIFY(!f.item("mnuMergeCut")->isEnabled());
        QVERIFY(!f.item("mnuMergePaste")->isEnabled());

        QTest::keyClicks(entry, "Ann Lee");
        QTest::keyClick(entry, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(entry, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(entry, Qt::Key_Left, Qt::ShiftModifier);
        QMetaObject::invokeMethod(edit, "aboutToShow");
        QVERIFY(f.item("mnuMergeUndo")->isEnabled());
        QVERIFY(f.item("mnuMergeCut")->isEnabled());
        f.item("mnuMergeCut")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Lee"));
        QCOMPARE(f.cell(0, 0), QString("Ann "));
        QMetaObject::invokeMethod(edit, "aboutToShow");
        QVERIFY(f.item("mnuMergePaste")->isEnabled());
        f.item("mnuMergePaste")->trigger();
        f.item("mnuMergePaste")->trigger();
        QCOMPARE(f.cell(0, 0), QString("Ann LeeLee"));
        f.item("mnuMergeUndo")->trigger();
        QCOMPARE(f.cell(0, 0), QString("Ann Lee"));

        // Pasted line breaks, of any kind, become hard returns of the cell; a non-breaking
        // space stays one.
        QApplication::clipboard()->setText(u"\r\nFlat\u00a03\nBack"_qs);
        f.item("mnuMergePaste")->trigger();
        QCOMPARE(f.cell(0, 0), u"Ann Lee\r\nFlat\u00a03\r\nBack"_qs);
    }

    void onlineHelpAsksTheFrameForHelp()
    {
        EditorFixture f;
        QSignalSpy help(f.editor, &MergeFileEditor::helpRequested);
        f.item("mnuMergeOnlineHelp")->trigger();
        QCOMPARE(help.size(), 1);
    }

    // Print lists the records on the chosen output: here a PDF file, as when no printer
    // is installed; cancelling the printer dialog prints nothing.
    void printWritesThePdf()
    {
        EditorFixture f;
        typeRecord(f.editor->entry(), {"Ann Lee", "Springfield"});
        f.prompts.printers.push_back(std::nullopt);
        f.item("mnuMergePrint")->trigger();
        QCOMPARE(f.prompts.shown.last().kind, QString("printer"));

        PrinterChoice pdf;
        pdf.copies = 2;
        f.prompts.printers.push_back(pdf);
        f.prompts.files.push_back(f.folder.path("records.pdf"));
        f.item("mnuMergePrint")->trigger();
        QCOMPARE(f.prompts.shown.last().kind, QString("save"));
        QCOMPARE(f.prompts.shown.last().text, QString("PDF File (*.pdf)|*.pdf"));
        QVERIFY(f.folder.read("records.pdf").startsWith("%PDF"));
        QVERIFY(f.prompts.messageTexts().isEmpty());

        // A PDF that cannot be written says so and why.
        pdf.pdfFileName = f.folder.path("no such folder/records.pdf");
        f.prompts.printers.push_back(pdf);
        f.item("mnuMergePrint")->trigger();
        QCOMPARE(f.prompts.messageTexts().size(), 1);
        QVERIFY2(f.prompts.messageTexts()[0].startsWith(
                     "Nothing was printed: " + QDir::toNativeSeparators(pdf.pdfFileName) + " could not be written ("),
                 qPrintable(f.prompts.messageTexts()[0]));
    }
};

QTEST_MAIN(MergeFileEditorTest)
#include "tst_mergefileeditor.moc"
