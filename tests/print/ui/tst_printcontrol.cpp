#include "print/ui/PrintControlWindow.h"

#include "app/AppState.h"
#include "print/Paper.h"
#include "print/ParallelPrint.h"
#include "print/PdfTools.h"
#include "print/PrintFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace quillet;
using namespace quillet::test;

namespace {

// Forwards to scripted answers and looks at the window while the run lets events run.
class WatchingPrompts final : public Prompts {
public:
    ScriptedPrompts script;
    // Called each time the run lets events run. Tests set it to a lambda that captures their
    // locals by reference and counts calls or presses buttons; left empty, it does nothing.
    std::function<void()> duringRun;

    // The script member is built before this body runs, so this object is registered last and
    // prompts reach the script only through the forwards below.
    WatchingPrompts() { setPrompts(this); }
    PromptAnswer message(const QString &t, const QString &ti, PromptIcon i, PromptButtons b) override
    {
        return script.message(t, ti, i, b);
    }
    std::optional<QString> input(const QString &p, const QString &t, const QString &d) override
    {
        return script.input(p, t, d);
    }
    std::optional<QString> openFile(const FileDialogRequest &r) override { return script.openFile(r); }
    std::optional<QString> saveFile(const FileDialogRequest &r) override { return script.saveFile(r); }
    std::optional<ColorValue> chooseColor(ColorValue c) override { return script.chooseColor(c); }
    std::optional<FontChoice> chooseFont(const FontChoice &f) override { return script.chooseFont(f); }
    std::optional<PrinterChoice> choosePrinter(const PrinterChoice &c) override
    {
        return script.choosePrinter(c);
    }
    void beep() override { script.beep(); }
    // Not forwarded to the script, unlike the other calls. Calling an empty std::function throws,
    // so the hook is tested first.
    void letEventsRun() override
    {
        if (duringRun)
            duringRun();
    }
};

// Searches all descendants of the window for a child with both this object name and this type; a
// right name on a widget of another type gives null too. Callers use the pointer at once, so the
// warning tells which name was at fault.
template <typename T> T *named(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

} // namespace

// Print without the check first (the box untouched in the user's settings).
void uncheckFirst(PrintControlWindow &window)
{
    const QSignalBlocker blocker(window.checkFirstBox());
    window.checkFirstBox()->setChecked(false);
}

class PrintControlTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAndMenus()
    {
        ScriptedPrompts answers;
        AppState state;
        state.cropMarksChoice = 1;
        PrintControlWindow window(state);
        QCOMPARE(window.objectName(), QStringLiteral("Printing"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Print Control"));
        QCOMPARE(named<QLabel>(window, "Label1(12)")->text(), QStringLiteral("Text Import File Name"));
        QCOMPARE(named<QLabel>(window, "Label1(11)")->text(), QStringLiteral("Number of Sheets"));
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->text(), QStringLiteral("1"));
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->maxLength(), 4);
        QVERIFY(named<QCheckBox>(window, "markercheck")->isChecked());
        QCOMPARE(named<QCheckBox>(window, "markercheck")->text(), QStringLiteral("&Crop Marks"));
        const QStringList buttons = {"Browsebutton", "Printbutton", "Previewbutton", "Setupbutton", "Stopbutton", "Closebutton"};
        const QStringList captions = {"&Browse", "&Print", "Pre&view", "Printer Set&up", "&STOP", "Cl&ose"};
        for (int at = 0; at < buttons.size(); ++at)
            QCOMPARE(named<QPushButton>(window, buttons[at])->text(), captions[at]);

        QStringList items;
        for (QMenu *menu : window.menus()) {
            items << menu->title();
            for (QAction *action : menu->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char('|') + action->shortcut().toString());
        }
        QCOMPARE(items, QStringList({"&File", "&Print|Ctrl+P", "Print Pre&view|", "&Stop Print|Ctrl+S",
                                     "Printer Set&up|Ctrl+U", "Cal&ibration...|",
                                     "Print Calibration Shee&t|", "-", "E&xit|", "&Help",
                                     "Online &Help|"}));
    }

    void statusShowsThePaperStock()
    {
        ScriptedPrompts answers;
        AppState state;
        useBusinessCards(state);
        state.privateFormatName = QStringLiteral("MYCARDS");
        PrintControlWindow window(state);
        // Called by hand since the window is never shown here. The one beep counted below covers
        // construction and activation together.
        window.activated();
        QCOMPARE(named<QLabel>(window, "Statusbox")->text(),
                 QStringLiteral("Paper stock:\r\nColumns: 2\r\nRows:      5\r\nMYCARDS"));
        QCOMPARE(answers.beeps, 1);
    }

    void browseSetsTheSheetCount()
    {
        ScriptedPrompts answers;
        AppState state;
        PrintControlWindow window(state);
        answers.files.push_back(QStringLiteral("/data/names.txt"));
        window.browse();
        QCOMPARE(answers.shown.last().file.filter, QStringLiteral("Text Import File (*.txt *.csv *.tsv *.tab *.ods *.xlsx)|*.txt;*.csv;*.tsv;*.tab;*.ods;*.xlsx"));
        QCOMPARE(named<QLabel>(window, "Filepanel")->text(), QStringLiteral("/data/names.txt"));
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->text(), QStringLiteral("..."));
        window.browse();   // cancelled
        QCOMPARE(named<QLabel>(window, "Filepanel")->text(), QString());
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->text(), QStringLiteral("1"));
    }

    void copiesAreSetHere()
    {
        ScriptedPrompts answers;
        AppState state;
        PrintControlWindow window(state);
        // The answer carries three copies and a PDF name. The copies are turned down with a
        // message and stay at 1, while the PDF name from the same answer is kept.
        answers.printers.push_back(PrinterChoice{QString(), QStringLiteral("/tmp/x.pdf"), 3});
        window.printerSetup();
        QCOMPARE(answers.messageTexts(),
                 QStringList{"Number of copies must be set in Print Control window."});
        QCOMPARE(window.printerChoice().copies, 1);
        QCOMPARE(window.printerChoice().pdfFileName, QStringLiteral("/tmp/x.pdf"));
    }

    // The paper follows the sheet until Printer Setup picks another; that one is kept for
    // the runs of this window, and the fit test measures against it.
    void printerSetupPaperIsKept()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        applyStandardFormat(standardFormats()[9], state.sheetFormat);   // Legal
        PrintControlWindow window(state);
        // An empty choice holds no paper, so the window has to work it out from the sheet format.
        window.setPrinterChoice({});
        QCOMPARE(window.paper().pageSize().id(), QPageSize::Legal);

        // Setup left on the sheet's paper: it keeps following the sheet.
        watching.script.printers.push_back(
            PrinterChoice{QString(), folder.path("legal.pdf"), 1, uprightPaper(QPageSize(QPageSize::Legal))});
        window.printerSetup();
        // An answer that equals the sheet's own paper is stored as no choice at all; storing Legal
        // here would stop later format changes from moving the paper.
        QVERIFY(!window.printerChoice().paper);
        window.runPrint();
        QCOMPARE(watching.script.messageTexts(), QStringList());
        QVERIFY(QFile::exists(folder.path("legal.pdf")));

        // Letter chosen: kept, and the Legal page no longer fits it.
        watching.script.printers.push_back(
            PrinterChoice{QString(), folder.path("letter.pdf"), 1, uprightPaper(QPageSize(QPageSize::Letter))});
        window.printerSetup();
        QCOMPARE(window.paper().pageSize().id(), QPageSize::Letter);
        // Legal is 14 inches high and Letter 11, both 8.5 wide, so only the vertical warning is
        // due. Cancel ends the run before letter.pdf is made.
        watching.script.answers.push_back(PromptAnswer::Cancel);
        window.runPrint();
        QCOMPARE(watching.script.messageTexts(),
                 QStringList{"Warning! Labels may not fit on page (vertical).  OK to proceed?"});
        QVERIFY(!QFile::exists(folder.path("letter.pdf")));
        // No answer is queued for this run: the cards must fit the Letter paper without a
        // question. The chosen paper has by then outlived a cancelled run, a change of format and
        // a finished run.
        applyStandardFormat(standardFormats()[0], state.sheetFormat);   // business cards
        window.runPrint();
        QVERIFY(QFile::exists(folder.path("letter.pdf")));
        QCOMPARE(window.paper().pageSize().id(), QPageSize::Letter);
    }

    // With no printer, Print asks for a PDF name; Print is disabled while the run goes.
    void printsToAPdfAndRefusesASecondPrint()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow window(state);
        // The print's own labels: the check before a print walks the records too.
        uncheckFirst(window);
        window.setPrinterChoice({});
        watching.script.files.push_back(folder.path(QStringLiteral("names.txt")));
        writeRecords(folder, 12, false, QStringLiteral("names.txt"));
        window.browse();
        watching.script.files.push_back(folder.path(QStringLiteral("out.pdf")));
        bool disabled = true;
        int runs = 0;
        watching.duringRun = [&] {
            disabled = disabled && !named<QPushButton>(window, "Printbutton")->isEnabled()
                       && !window.menus().first()->actions().first()->isEnabled();
            if (++runs == 1)
                window.runPrint();   // pressed again: ignored
        };
        window.runPrint();
        QVERIFY(disabled);
        QCOMPARE(runs, 13);   // 12 records, then the end of the data is noticed
        QVERIFY(QFileInfo(folder.path(QStringLiteral("out.pdf"))).size() > 0);
        QVERIFY(named<QPushButton>(window, "Printbutton")->isEnabled());
        // The import file stays for the next print; the window says what was printed.
        QCOMPARE(named<QLabel>(window, "Filepanel")->text(), folder.path(QStringLiteral("names.txt")));
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->text(), QStringLiteral("..."));
        QCOMPARE(named<QLabel>(window, "Statusbox")->text(), QStringLiteral("Printed 2 sheets, 12 labels to out.pdf."));
        QCOMPARE(watching.script.shown.last().file.filter, QStringLiteral("PDF File (*.pdf)|*.pdf"));
        QCOMPARE(watching.script.shown.last().file.startName, QStringLiteral("labels.pdf"));
    }

    // A run that would be refused is refused before a PDF name is asked; the PDF name
    // then starts beside the design, named after it.
    void refusalsComeBeforeThePdfName()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        state.designFileName = folder.path(QStringLiteral("cards.frm"));
        PrintControlWindow window(state);
        PrinterChoice letter;
        // No printer is named, so a PDF name will be needed, but the paper is fixed: it must not
        // grow with the sheet when the rows are raised below.
        letter.paper = uprightPaper(QPageSize(QPageSize::Letter));
        window.setPrinterChoice(letter);
        window.runPrint();   // no import file named
        QCOMPARE(watching.script.messageTexts(), QStringList{"Please specify file name for imported text."});
        // One prompt in all, the message: the PDF dialog was not reached.
        QCOMPARE(watching.script.shown.size(), 1);

        const QString records = writeRecords(folder, 3, false, QStringLiteral("names.txt"));
        watching.script.files.push_back(records);
        window.browse();
        state.sheetFormat.rowCount = 30;   // taller than the Letter paper: Cancel the warning
        watching.script.answers.push_back(PromptAnswer::Cancel);
        // Counts the prompts shown so far, so that the later checks see only what the runs add: 1
        // for the cancelled warning, then 2 more for the repeated warning and the PDF dialog. A
        // warning asked twice in the second run would make it 4.
        const qsizetype before = watching.script.shown.size();
        window.runPrint();
        QCOMPARE(watching.script.shown.size(), before + 1);
        QCOMPARE(watching.script.shown.last().text,
                 QStringLiteral("Warning! Labels may not fit on page (vertical).  OK to proceed?"));

        // OK to the warning: it is not asked again; the PDF dialog starts at cards.pdf.
        watching.script.answers.push_back(PromptAnswer::Ok);
        watching.script.files.push_back(folder.path(QStringLiteral("cards.pdf")));
        window.runPrint();
        QCOMPARE(watching.script.shown.size(), before + 3);
        QCOMPARE(watching.script.shown.last().file.startName, QStringLiteral("cards.pdf"));
        // The dialog may be given native separators, so they are turned into slashes before
        // comparing.
        QCOMPARE(QDir::fromNativeSeparators(watching.script.shown.last().file.initialFolder),
                 folder.folder() + u'/');
        QVERIFY(QFile::exists(folder.path(QStringLiteral("cards.pdf"))));
    }

    // Records 12 to 20 from label position 4, typed into the window: nine labels print,
    // and a range whose end comes before its start is refused before anything is asked.
    void printsPartOfARun()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow window(state);
        // The print's own labels: the check before a print walks the records too.
        uncheckFirst(window);
        window.setPrinterChoice({});
        watching.script.files.push_back(folder.path(QStringLiteral("names.txt")));
        writeRecords(folder, 30, false, QStringLiteral("names.txt"));
        window.browse();
        QLineEdit *start = named<QLineEdit>(window, "Startposition");
        QLineEdit *from = named<QLineEdit>(window, "Recordsfrom");
        QLineEdit *to = named<QLineEdit>(window, "Recordsto");
        start->selectAll();
        QTest::keyClicks(start, QStringLiteral("4"));
        QTest::keyClicks(from, QStringLiteral("20"));
        QTest::keyClicks(to, QStringLiteral("12"));
        QTest::mouseClick(named<QPushButton>(window, "Printbutton"), Qt::LeftButton);
        QCOMPARE(watching.script.messageTexts(),
                 QStringList{"Records from 20 to 12: the last record comes before the first."});

        from->clear();
        to->clear();
        QTest::keyClicks(from, QStringLiteral("12"));
        QTest::keyClicks(to, QStringLiteral("20"));
        int labels = 0;
        watching.duringRun = [&] { ++labels; };
        watching.script.files.push_back(folder.path(QStringLiteral("out.pdf")));
        QTest::mouseClick(named<QPushButton>(window, "Printbutton"), Qt::LeftButton);
        QCOMPARE(watching.script.messageTexts().size(), 1);
        QCOMPARE(labels, 10);   // nine records, then the range's end is noticed
        QVERIFY(QFileInfo(folder.path(QStringLiteral("out.pdf"))).size() > 0);
    }

    // Print names the import file as the PDF: refused with a message, the records intact.
    // A disk that fills up: the reason is shown and the old PDF stays.
    void pdfThatCannotBeWrittenWhole()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow window(state);
        window.setPrinterChoice({});
        const QString records = folder.path(QStringLiteral("names.txt"));
        // With 300 records at ten cards a sheet the printout has 30 sheets, enough to run into the
        // file size limit set further down.
        writeRecords(folder, 300, false, QStringLiteral("names.txt"));
        const QByteArray recordBytes = folder.read(QStringLiteral("names.txt"));
        watching.script.files.push_back(records);
        window.browse();
        // The same path is queued a second time, now as the answer to the PDF dialog.
        watching.script.files.push_back(records);
        QTest::mouseClick(named<QPushButton>(window, "Printbutton"), Qt::LeftButton);
        QCOMPARE(watching.script.shown.last().text,
                 QStringLiteral("Nothing was printed: %1 is the import file; choose another name "
                                "for the printout.").arg(records));
        QCOMPARE(folder.read(QStringLiteral("names.txt")), recordBytes);

        // Known contents are put in place first, so that a printout that truncated or partly
        // overwrote the old file would show in the last comparison.
        const QString pdf = folder.write(QStringLiteral("out.pdf"), "old printout");
        watching.script.files.push_back(pdf);
        {
            // The block keeps the limit to this one print; reading the files back and cleaning up
            // happen after it has ended.
            FileSizeLimit limit(20000);
            QTest::mouseClick(named<QPushButton>(window, "Printbutton"), Qt::LeftButton);
        }
        QCOMPARE(watching.script.shown.last().text,
                 QStringLiteral("Nothing was printed: %1 could not be written (%2).")
                     .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(folder.read(QStringLiteral("out.pdf")), QByteArray("old printout"));
    }

    // Only digits and Backspace are typed into the sheet count.
    void sheetCountTakesDigitsOnly()
    {
        ScriptedPrompts answers;
        AppState state;
        PrintControlWindow window(state);
        auto *sheets = named<QLineEdit>(window, "Field(11)");
        sheets->clear();
        // The dots, the letter, the minus and the space are dropped one key at a time, leaving 1,
        // 2 and 3. Only typing is filtered: the window itself writes "..." into this field.
        QTest::keyClicks(sheets, QStringLiteral("...1a-2 .3"));
        QCOMPARE(sheets->text(), QStringLiteral("123"));
        QTest::keyClick(sheets, Qt::Key_Backspace);
        QCOMPARE(sheets->text(), QStringLiteral("12"));
        // The field holds "12", so 3 and 4 fill it up and 5 and 6 are lost.
        QTest::keyClicks(sheets, QStringLiteral("3456"));
        QCOMPARE(sheets->text(), QStringLiteral("1234"));   // at most four characters
    }

    // STOP pressed while the run lets events run ends the text pass at the next label
    // position; the sheet is finished and the window says what was printed.
    void stopButtonEndsARunningPrint()
    {
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow window(state);
        // The print's own labels: the check before a print walks the records too.
        uncheckFirst(window);
        window.setPrinterChoice({QString(), folder.path(QStringLiteral("out.pdf")), 1});
        watching.script.files.push_back(folder.path(QStringLiteral("names.txt")));
        writeRecords(folder, 40, false, QStringLiteral("names.txt"));
        window.browse();
        int positions = 0;
        QString statusSeen;
        watching.duringRun = [&] {
            if (++positions == 14)
                named<QPushButton>(window, "Stopbutton")->click();
            if (positions == 13)
                statusSeen = named<QLabel>(window, "Statusbox")->text();
        };
        window.runPrint();
        QCOMPARE(positions, 14);
        QCOMPARE(statusSeen, QStringLiteral("Now printing\r\nSheet 2\r\nLabel 2"));
        QCOMPARE(named<QLabel>(window, "Filepanel")->text(), folder.path(QStringLiteral("names.txt")));
        QCOMPARE(named<QLabel>(window, "Statusbox")->text(), QStringLiteral("Printed 2 sheets, 13 labels to out.pdf."));
        QCOMPARE(named<QLineEdit>(window, "Field(11)")->text(), QStringLiteral("..."));
        QVERIFY(QFileInfo(folder.path(QStringLiteral("out.pdf"))).size() > 0);
    }

    // STOP belongs to the print under way: pressed with none running, it does not cut
    // the next print short.
    void stopWithoutARunLeavesTheNextPrintWhole()
    {
        ScriptedPrompts answers;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("Card"));
        PrintControlWindow window(state);
        window.setPrinterChoice({QString(), folder.path(QStringLiteral("out.pdf")), 1});
        QTest::mouseClick(named<QPushButton>(window, "Stopbutton"), Qt::LeftButton);
        // The design has no import text, so this count rules: 2 sheets of 10 cards give the 20
        // labels below. A STOP remembered from the click above would give fewer.
        named<QLineEdit>(window, "Field(11)")->setText(QStringLiteral("2"));
        QTest::mouseClick(named<QPushButton>(window, "Printbutton"), Qt::LeftButton);
        QCOMPARE(named<QLabel>(window, "Statusbox")->text(), QStringLiteral("Printed 2 sheets, 20 labels to out.pdf."));
    }

    // A long print into a PDF file is shared out among the processors: the window says
    // what was printed, and STOP pressed while the stretches run ends them all with the
    // file holding the labels reported, from the first on.
    void longPrintSharedOutAndStopped()
    {
        if (ParallelPrint::defaultJobs() < 2)
            QSKIP("one processor: a print is one run");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        WatchingPrompts watching;
        TempFolder folder;
        AppState state;
        useBusinessCards(state);
        addText(state, QStringLiteral("*Import*[1]"));
        PrintControlWindow window(state);
        // The print's own labels: the check before a print walks the records too.
        uncheckFirst(window);
        window.setPrinterChoice({QString(), folder.path(QStringLiteral("out.pdf")), 1});
        watching.script.files.push_back(folder.path(QStringLiteral("names.txt")));
        writeRecords(folder, 300, false, QStringLiteral("names.txt"));
        window.browse();
        window.runPrint();
        QCOMPARE(named<QLabel>(window, "Statusbox")->text(), QStringLiteral("Printed 30 sheets, 300 labels to out.pdf."));
        const QString text = pdfText(folder.path(QStringLiteral("out.pdf")));
        for (int record = 1; record <= 300; ++record)
            QVERIFY2(text.count(QStringLiteral("R%1\n").arg(record)) == 1, qPrintable(QString::number(record)));

        writeRecords(folder, 20000, false, QStringLiteral("names.txt"));
        // STOP once the shared print shows its progress: the window's own checks before it
        // let events run too, and a STOP then belongs to no print.
        bool stopped = false;
        watching.duringRun = [&] {
            if (!stopped && named<QLabel>(window, "Statusbox")->text().endsWith(QStringLiteral(" labels"))) {
                named<QPushButton>(window, "Stopbutton")->click();
                stopped = true;
            }
        };
        window.runPrint();
        static const QRegularExpression summary(QStringLiteral("Printed (\\d+) sheets?, (\\d+) labels? to out.pdf."));
        const QRegularExpressionMatch match = summary.match(named<QLabel>(window, "Statusbox")->text());
        QVERIFY2(match.hasMatch(), qPrintable(named<QLabel>(window, "Statusbox")->text()));
        const int labels = match.captured(2).toInt();
        // A print may end before it first shows its progress, or draw every label before
        // STOP comes (its parts still being written): then nothing is cut, and the file
        // still holds what the window reports.
        QVERIFY(labels > 0 && labels <= 20000);
        const QString partial = pdfText(folder.path(QStringLiteral("out.pdf")));
        QVERIFY(partial.contains(QStringLiteral("R%1\n").arg(labels)));
        QVERIFY(!partial.contains(QStringLiteral("R%1\n").arg(labels + 1)));
    }
};

// Creates the application object that widgets need, then runs the private slots in the order they
// are declared. The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(PrintControlTest)
#include "tst_printcontrol.moc"
