/*
 * Gathers the inputs of a run (merge file, sheet count, part of the run, printer and paper) and
 * starts a print, a preview or a check from them. The three share one beginning: partOfRun reads
 * the part fields and reports a mistake, and the remaining fields are copied into a run object. A
 * print first makes a dry run, then the optional check, then opens its output and goes either
 * through ParallelPrint or through a single PrintRun. The objects at work stay on the stack or
 * with a local owner, and m_activeRun, m_activeShared and m_activeCheck point to them just while
 * they run, so that stopPrint can reach them. setRunning switches off the commands that would
 * start something else in the meantime.
 */
#include "print/ui/PrintControlWindow.h"

#include "app/DialogFolder.h"

#include "app/AppState.h"
#include "app/RunFromState.h"
#include "formats/RecentStocks.h"
#include "print/CalibrationSheet.h"
#include "print/OutputGuard.h"
#include "print/ParallelPrint.h"
#include "print/Paper.h"
#include "print/PreviewPages.h"
#include "print/PrintRun.h"
#include "print/RecordingDevice.h"
#include "print/ui/CalibrationDialog.h"
#include "print/ui/PreviewWindow.h"
#include "print/ui/RunCheckWindow.h"
#include "print/RunCheck.h"
#include "print/ui/MergeFileControls.h"
#include "print/ui/PrintTarget.h"
#include "print/ui/SystemPrinter.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace quillet {

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

PrintControlWindow::PrintControlWindow(AppState &state, QWidget *parent)
    : ChildWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("Printing"));
    setWindowTitle(QStringLiteral("Print Control"));
    useToolWindowLook(this);

    // Set before the controls are built, because buildControls ends up in showCalibration, which
    // looks up the calibration by this name.
    m_choice.printerName = defaultPrinterName();
    buildControls();
    buildMenus();
    m_cropMarks->setChecked(m_state.cropMarksChoice != 0);
    // Taken after the controls and their layout exist, since the size hint comes from them; the
    // window cannot be resized afterwards.
    setFixedSize(sizeHint().expandedTo(QSize(360, 240)));
}

void PrintControlWindow::buildControls()
{
    auto *fileCaption = new QLabel(QStringLiteral("Text Import File Name"), this);
    fileCaption->setObjectName(QStringLiteral("Label1(12)"));
    m_filePanel = new QLabel(this);
    m_filePanel->setObjectName(QStringLiteral("Filepanel"));
    m_filePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_filePanel->setAutoFillBackground(true);
    m_filePanel->setMinimumWidth(260);
    // A label has no click signal, so eventFilter watches for the mouse press and opens the file
    // dialog.
    m_filePanel->installEventFilter(this);
    auto *browseButton = makeButton(this, QStringLiteral("Browsebutton"), QStringLiteral("&Browse"));

    auto *sheetsCaption = new QLabel(QStringLiteral("Number of Sheets"), this);
    sheetsCaption->setObjectName(QStringLiteral("Label1(11)"));
    m_sheets = new QLineEdit(QStringLiteral("1"), this);
    m_sheets->setObjectName(QStringLiteral("Field(11)"));
    // Four characters hold a count up to 9999 as well as the "...", which stands for printing
    // until the data ends.
    m_sheets->setMaxLength(4);
    // Pasting takes digits only; the program itself also writes "...".
    m_sheets->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*|\\.\\.\\.")), m_sheets));
    m_sheets->installEventFilter(this);
    m_cropMarks = new QCheckBox(QStringLiteral("&Crop Marks"), this);
    m_cropMarks->setObjectName(QStringLiteral("markercheck"));

    // Made in the order they stand on the screen, which Tab follows.
    m_printButton = makeButton(this, QStringLiteral("Printbutton"), QStringLiteral("&Print"));
    m_previewButton = makeButton(this, QStringLiteral("Previewbutton"), QStringLiteral("Pre&view"));
    m_setupButton = makeButton(this, QStringLiteral("Setupbutton"), QStringLiteral("Printer Set&up"));
    m_stopButton = makeButton(this, QStringLiteral("Stopbutton"), QStringLiteral("&STOP"));
    m_closeButton = makeButton(this, QStringLiteral("Closebutton"), QStringLiteral("Cl&ose"));
    m_checkFirst = new QCheckBox(QStringLiteral("Check before printin&g"), this);
    m_checkFirst->setObjectName(QStringLiteral("Checkfirst"));
    m_checkFirst->setChecked(userSettings()->value(QStringLiteral("print/checkBeforePrinting"), true).toBool());
    // Connected after the stored value was put into the box, so that loading the setting does not
    // write it straight back.
    connect(m_checkFirst, &QCheckBox::toggled, this, [](bool on) {
        userSettings()->setValue(QStringLiteral("print/checkBeforePrinting"), on);
    });
    m_checkButton = makeButton(this, QStringLiteral("Checkbutton"), QStringLiteral("Chec&k..."));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Statusbox"));
    QPalette darkRed = m_status->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_status->setPalette(darkRed);
    // Room for five lines, reserved while the box is still empty: the window's size is fixed
    // before text arrives, and activated writes up to four lines.
    m_status->setMinimumHeight(QFontMetrics(font()).height() * 5);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *grid = new QGridLayout(this);
    grid->addWidget(fileCaption, 0, 0, 1, 2);
    grid->addWidget(m_filePanel, 1, 0, 1, 2);
    grid->addWidget(browseButton, 1, 2);
    // Takes the file panel by pointer and works with its text, so the panel has to exist first.
    m_mergeControls = new MergeFileControls(m_state, m_filePanel, this);
    grid->addWidget(m_mergeControls, 2, 0, 1, 3);
    grid->addWidget(sheetsCaption, 3, 0);
    grid->addWidget(m_sheets, 3, 1);
    grid->addWidget(m_cropMarks, 3, 2);
    grid->addWidget(m_status, 4, 0, 5, 2);
    grid->addWidget(m_printButton, 4, 2);
    grid->addWidget(m_previewButton, 5, 2);
    grid->addWidget(m_setupButton, 6, 2);
    grid->addWidget(m_stopButton, 7, 2);
    grid->addWidget(m_closeButton, 8, 2);
    grid->addWidget(m_checkFirst, 9, 0, 1, 2);
    grid->addWidget(m_checkButton, 9, 2);
    // Below the column of buttons, so that Tab goes down the buttons first.
    addPartOfRunControls(grid, 10);
    // The part of run controls above fill rows 10 and 11, and this one fills 12 and 13. Another
    // row in either of them moves the numbers that follow.
    addCalibrationControls(grid, 12);
    // The design's merge file from its last print.
    startFromDesign();

    connect(browseButton, &QPushButton::clicked, this, &PrintControlWindow::browse);
    connect(m_printButton, &QPushButton::clicked, this, &PrintControlWindow::runPrint);
    connect(m_previewButton, &QPushButton::clicked, this, &PrintControlWindow::preview);
    connect(m_checkButton, &QPushButton::clicked, this, &PrintControlWindow::checkRun);
    connect(m_setupButton, &QPushButton::clicked, this, &PrintControlWindow::printerSetup);
    connect(m_stopButton, &QPushButton::clicked, this, &PrintControlWindow::stopPrint);
    connect(m_closeButton, &QPushButton::clicked, this, &PrintControlWindow::closeWindow);
    setEscapeButton(m_closeButton);
}

// The actions kept in members are the ones setRunning has to switch along with their buttons. Exit
// stays enabled during a run; closeEvent refuses the close then.
void PrintControlWindow::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuPrintFile"));
    m_printAction = addMenuItem(file, QStringLiteral("mnuRunPrint"), QStringLiteral("&Print"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    m_previewAction = addMenuItem(file, QStringLiteral("mnuRunPreview"), QStringLiteral("Print Pre&view"));
    m_stopAction = addMenuItem(file, QStringLiteral("mnuStopPrint"), QStringLiteral("&Stop Print"),
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    m_setupAction = addMenuItem(file, QStringLiteral("mnuPrinterSetup"),
                             QStringLiteral("Printer Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U));
    m_calibrateAction = addMenuItem(file, QStringLiteral("mnuCalibration"), QStringLiteral("Cal&ibration..."));
    m_sheetAction = addMenuItem(file, QStringLiteral("mnuCalibrationSheet"),
                                QStringLiteral("Print Calibration Shee&t"));
    file->addSeparator();
    QAction *exit = addMenuItem(file, QStringLiteral("mnuPrintExit"), QStringLiteral("E&xit"));

    auto *help = new QMenu(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuPrintHelp"));
    QAction *online = addMenuItem(help, QStringLiteral("mnuPrintOnlineHelp"),
                               QStringLiteral("Online &Help"));

    connect(m_printAction, &QAction::triggered, this, &PrintControlWindow::runPrint);
    connect(m_previewAction, &QAction::triggered, this, &PrintControlWindow::preview);
    connect(m_stopAction, &QAction::triggered, this, &PrintControlWindow::stopPrint);
    connect(m_setupAction, &QAction::triggered, this, &PrintControlWindow::printerSetup);
    connect(m_calibrateAction, &QAction::triggered, this, &PrintControlWindow::calibrate);
    connect(m_sheetAction, &QAction::triggered, this, &PrintControlWindow::printSheet);
    connect(exit, &QAction::triggered, this, &PrintControlWindow::closeWindow);
    connect(online, &QAction::triggered, this, &PrintControlWindow::helpRequested);
    m_menus = {file, help};
}

// Writes the status box afresh from the design's present state and looks up calibration and merge
// file again, since the design may have changed while this window stood open. A private format's
// name goes before a stock's and is announced with a beep; a stock whose layout has been altered
// since is left unnamed.
void PrintControlWindow::activated()
{
    const SheetFormat &sheet = m_state.sheetFormat;
    QString text = QStringLiteral("Paper stock:\r\nColumns: %1\r\nRows:      %2\r\n")
                       .arg(sheet.columnCount)
                       .arg(sheet.rowCount);
    if (!m_state.privateFormatName.isEmpty()) {
        prompts().beep();
        text += m_state.privateFormatName;
    } else if (!m_state.stockName.isEmpty() && sheet.sameStoredLayout(m_state.stockLayout)) {
        // A catalogue stock is named while its layout is the one in use.
        text += m_state.stockName;
    }
    m_status->setText(text);
    showCalibration();
    startFromDesign();
}

// The running test comes first, so that the file and the count do not change under a print. When
// the design brings a merge file, the count becomes "...", so that the file is printed to its end.
void PrintControlWindow::startFromDesign()
{
    if (!PrintRun::isRunning() && m_mergeControls->startFromDesign())
        m_sheets->setText(QStringLiteral("..."));
}

bool PrintControlWindow::mayClose()
{
    // The run is on the stack of this window; it must end before the window goes.
    return !PrintRun::isRunning();
}

// isRunning is not tied to this window: a print started from a preview keeps Print Control open as
// well.
void PrintControlWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

void PrintControlWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// Gives the file panel its click and limits typing in the sheet count. What is not handled here
// goes on to the base class.
bool PrintControlWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filePanel && event->type() == QEvent::MouseButtonPress) {
        browse();
        return true;
    }
    if (watched == m_sheets && event->type() == QEvent::KeyPress) {
        // Typing takes digits and Backspace; any other character key is dropped.
        const auto *key = static_cast<QKeyEvent *>(event);
        // "7" passes and "a" is dropped, and so is a typed dot, although the validator allows the
        // "..." the program writes itself. Keys without a printable character, such as Tab or
        // Ctrl+V, pass through; what a paste brings in is then left to the validator.
        const QString typed = key->text();
        if (key->key() != Qt::Key_Backspace && !typed.isEmpty() && typed.at(0).isPrint()
            && !(typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9'))
            return true;
    }
    // Put off until the event loop's next turn, because a mouse press that gives the focus goes on
    // to place the cursor and would undo a selection made right now.
    if (watched == m_sheets && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_sheets, &QLineEdit::selectAll);
    return ChildWindow::eventFilter(watched, event);
}

// Choosing a file sets the count to "...". Leaving the dialog without a choice clears the merge
// file and turns a "..." back into 1, as there is no data left to run to the end of; a number the
// user typed stays.
void PrintControlWindow::browse()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Text Import File (*.txt *.csv *.tsv *.tab *.ods *.xlsx)|"
                                    "*.txt;*.csv;*.tsv;*.tab;*.ods;*.xlsx");
    request.filterIndex = 1;
    request.initialFolder = dialogStartFolder(m_state);
    const std::optional<QString> chosen = prompts().openFile(request);
    if (chosen) {
        rememberDialogChoice(m_state, *chosen);
        m_filePanel->setText(*chosen);
        m_sheets->setText(chosen->isEmpty() ? QStringLiteral("1") : QStringLiteral("..."));
    } else {
        m_filePanel->clear();
        if (m_sheets->text() == u"...")
            m_sheets->setText(QStringLiteral("1"));
    }
    // Called in both cases and after the panel's text is set, because it is given no path and has
    // to find the file, or its absence, through the panel.
    m_mergeControls->fileChosen();
}

// For 1 sheet and 30 labels to labels.pdf this reads "Printed 1 sheet, 30 labels to labels.pdf."
QString printedSummary(qint64 sheets, qint64 labels, const QString &target)
{
    const auto counted = [](qint64 count, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1StringView(count == 1 ? one : many));
    };
    // The three texts go in with one call to arg, so a "%1" inside a file name is kept as it is
    // and not taken for a place to fill.
    return QStringLiteral("Printed %1, %2 to %3.")
        .arg(counted(sheets, "sheet", "sheets"), counted(labels, "label", "labels"), target);
}

// Without a paper of the user's own, the answer is worked out from the layout at each call and so
// follows a change of the sheet.
QPageLayout PrintControlWindow::paper() const
{
    return m_choice.paper.value_or(paperForLayout(m_state));
}

// The dialog starts from the paper in effect, even where m_choice holds none. Leaving it without a
// choice keeps the old settings untouched.
void PrintControlWindow::printerSetup()
{
    PrinterChoice shown = m_choice;
    shown.paper = paper();
    std::optional<PrinterChoice> chosen = prompts().choosePrinter(shown);
    if (!chosen)
        return;
    m_choice = *chosen;
    // Paper left as the sheet's keeps following the sheet; another paper is kept.
    if (m_choice.paper && samePaper(*m_choice.paper, paperForLayout(m_state)))
        m_choice.paper.reset();
    // The count belongs to the Number of Sheets field. Choosing 3 copies here keeps the rest of
    // the choice, sets copies back to 1 and says where the number is to be given.
    if (m_choice.copies >= 2) {
        m_choice.copies = 1;
        showMessage(QStringLiteral("Number of copies must be set in Print Control window."));
    }
    // The printer may be another one now, and calibrations are stored by printer name.
    showCalibration();
}

// The three pointers are null except while their run is on the stack, so without a run this does
// nothing. It is a request: the run ends itself and returns to its caller, which does the tidying
// up.
void PrintControlWindow::stopPrint()
{
    if (m_activeRun)
        m_activeRun->requestStop();
    if (m_activeShared)
        m_activeShared->requestStop();
    if (m_activeCheck)
        m_activeCheck->requestStop();
}

// The STOP button and its menu item are left out, as they have to work during a run. A new command
// that starts a run or changes the printer belongs in this list, button and menu item both.
void PrintControlWindow::setRunning(bool running)
{
    m_printButton->setEnabled(!running);
    m_printAction->setEnabled(!running);
    m_setupButton->setEnabled(!running);
    m_setupAction->setEnabled(!running);
    m_previewButton->setEnabled(!running);
    m_previewAction->setEnabled(!running);
    m_checkButton->setEnabled(!running);
    for (QWidget *button : {static_cast<QWidget *>(m_calibrateButton), static_cast<QWidget *>(m_sheetButton)})
        button->setEnabled(!running);
    m_calibrateAction->setEnabled(!running);
    m_sheetAction->setEnabled(!running);
}

// A partly used sheet and a reprint: "Start at label position" and "Records from ... to ...".
void PrintControlWindow::addPartOfRunControls(QGridLayout *grid, int row)
{
    // Digits only and at most nine of them. An empty text is acceptable to the validator, which
    // the record fields need, as empty means no limit was given.
    const auto field = [this](const QString &name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setMaxLength(9);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    };
    m_startPosition = field(QStringLiteral("Startposition"), QStringLiteral("1"));
    m_recordsFrom = field(QStringLiteral("Recordsfrom"), QString());
    m_recordsTo = field(QStringLiteral("Recordsto"), QString());
    auto *startCaption = new QLabel(QStringLiteral("Start at &label position"), this);
    startCaption->setBuddy(m_startPosition);
    auto *recordsCaption = new QLabel(QStringLiteral("&Records from"), this);
    recordsCaption->setBuddy(m_recordsFrom);
    auto *records = new QHBoxLayout;
    records->addWidget(m_recordsFrom);
    records->addWidget(new QLabel(QStringLiteral("to"), this));
    records->addWidget(m_recordsTo);
    grid->addWidget(startCaption, row, 0);
    grid->addWidget(m_startPosition, row, 1);
    grid->addWidget(recordsCaption, row + 1, 0);
    grid->addLayout(records, row + 1, 1, 1, 2);
}

// The part of the run the two fields ask for; empty record fields print the whole file.
std::optional<RunPart> PrintControlWindow::partOfRun()
{
    // An empty problem text means the field was read well, and the records are looked at just when
    // the start position was. The message is shown here, so callers simply return when they get no
    // value.
    RunPart part;
    QString problem = readStartPosition(m_startPosition->text(), part);
    if (problem.isEmpty()) {
        const QString from = m_recordsFrom->text().trimmed();
        const QString to = m_recordsTo->text().trimmed();
        // Both fields empty leave the part's record range as it was constructed. An empty "from"
        // counts as 1: with 30 in the second field, "1-30" is read. With 12 in the first field
        // alone the text is "12-", and readRecordRange decides on the open end.
        if (!from.isEmpty() || !to.isEmpty())
            problem = readRecordRange((from.isEmpty() ? QStringLiteral("1") : from) + u'-' + to, part);
    }
    if (!problem.isEmpty()) {
        showMessage(problem);
        return std::nullopt;
    }
    return part;
}

std::unique_ptr<PrintOutput> PrintControlWindow::openOutput(const QString &startName,
                                                            const QString &importName,
                                                            QString &targetName, QString &printerName)
{
    return openWindowOutput(m_choice, paper(), m_state, startName, importName, targetName, printerName);
}

// Gives back the new window, or null when the part fields, the check of the run or the lack of
// records refused it; the user has been told by then where this function or partOfRun did the
// refusing. previewAt relies on the returned window to turn to a sheet.
PreviewWindow *PrintControlWindow::preview()
{
    const std::optional<RunPart> part = partOfRun();
    if (!part)
        return nullptr;
    auto pages = std::make_unique<PreviewPages>(runStateFor(m_state), paperSizeTwips(paper()));
    pages->importFileName = m_filePanel->text();
    pages->importOptions = m_mergeControls->options();
    pages->sheetCountText = m_sheets->text();
    pages->cropMarks = m_cropMarks->isChecked();
    pages->part = *part;
    // The check may rewrite the sheet count, so the text is copied back into the field before the
    // result is looked at, and a refused preview shows it as well.
    const bool goes = pages->check();
    m_sheets->setText(pages->sheetCountText);
    if (!goes)
        return nullptr;
    // Reads far enough to know that there is a first page, because PreviewWindow shows page 1 from
    // its constructor. Without an import file the message speaks of the "..." count, as there is
    // no file name to give.
    if (!pages->reach(1)) {
        const QString importName = pages->importFileName.trimmed();
        showMessage(importName.isEmpty()
                        ? QStringLiteral("There is nothing to preview: there is no import data for \"...\".")
                        : importName + QStringLiteral(" holds no records: there is nothing to preview."));
        return nullptr;
    }
    auto *window = new PreviewWindow(m_state, std::move(pages), m_choice, paper());
    connect(window, &PreviewWindow::helpRequested, this, &PrintControlWindow::helpRequested);
    // A listener to previewOpened takes over showing the window, as a child window of the
    // workspace. With no listener it opens as a window of its own and has to delete itself when
    // closed.
    if (isSignalConnected(QMetaMethod::fromSignal(&PrintControlWindow::previewOpened))) {
        emit previewOpened(window);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

// Runs in stages, and each can end the print before the next begins: the part fields, a dry run,
// the optional check, the choice of a target, and then the print itself.
void PrintControlWindow::runPrint()
{
    if (PrintRun::isRunning())
        return;
    const std::optional<RunPart> part = partOfRun();
    if (!part)
        return;
    const QString importName = m_filePanel->text();
    // Kept apart from sheetsText, which takes on what the dry run makes of the count. After the
    // print, the typed text decides whether the field goes back to "...".
    const QString typedSheets = m_sheets->text();
    // Whatever can refuse the run (a missing import file, the fit) is checked and asked
    // before a PDF name is.
    QString sheetsText = typedSheets;
    {
        // The recording device takes the place of a printer, so this run can refuse or ask its
        // questions with nothing printed. The block ends the dry run and its device before the
        // real output is opened.
        RecordingDevice dry(paperSizeTwips(paper()));
        PrintRun check = printRunOf(m_state, dry);
        check.importFileName = importName;
        check.importOptions = m_mergeControls->options();
        check.sheetCountText = typedSheets;
        check.cropMarks = m_cropMarks->isChecked();
        check.checkOnly = true;
        check.part = *part;
        const bool goes = check.run() == PrintOutcome::Printed;
        // Read whether or not the run goes: a refused run shows the text in the field, an accepted
        // one passes it on to the check and the print.
        sheetsText = check.sheetCountText;
        if (!goes) {
            m_sheets->setText(sheetsText);
            return;
        }
    }
    if (m_checkFirst->isChecked()) {
        const std::unique_ptr<RunCheck> check = checkOf(*part);
        // checkOf took the count from the field; the dry run's version replaces it, so that the
        // check covers the same sheets as the print will.
        check->sheetCountText = sheetsText;
        // False when the user pressed STOP or the check could not run through. Either way nothing
        // is printed, as the run has not been looked at in full.
        if (!walkCheck(*check))
            return;
        if (check->problemCount() > 0) {
            const QStringList lines = check->reportLines();
            constexpr qsizetype kShown = 8;
            QString text = QStringLiteral("The check found %1 problem(s) in this run:").arg(check->problemCount());
            // With 12 lines the message shows 8 and then "..."; with exactly 8 it shows them
            // without the dots. The list window opened after a No holds them all.
            for (qsizetype at = 0; at < std::min(kShown, lines.size()); ++at)
                text += QStringLiteral("\r\n") + lines.at(at);
            if (lines.size() > kShown)
                text += QStringLiteral("\r\n...");
            text += QStringLiteral("\r\n\r\nPrint anyway?");
            if (prompts().message(text, QStringLiteral("Check"), PromptIcon::Exclamation, PromptButtons::YesNo)
                != PromptAnswer::Yes) {
                showCheck(*check);
                return;
            }
        }
    }

    QString targetName, printerName;
    std::unique_ptr<PrintOutput> output = openOutput(pdfStartName(m_state), importName, targetName, printerName);
    if (!output)
        return;
    output->device().setCalibration(storedCalibration(*userSettings(), printerName));
    // An empty printer name means the target is a PDF file. A printer's output is not shared out
    // and goes on to the single run below.
    if (printerName.isEmpty() && ParallelPrint::defaultJobs() > 1) {
        output.reset();   // the parts are joined into the file instead
        // False means that the run was too short to share, and it carries on below as a single
        // run. True covers a failed or stopped run too, so that such a print is not started a
        // second time.
        if (printOnEveryProcessor(targetName, importName, sheetsText, *part)) {
            m_filePanel->setText(importName);
            m_sheets->setText(!importName.trimmed().isEmpty() && typedSheets == u"..." ? typedSheets
                                                                                      : QStringLiteral("1"));
            return;
        }
        // Opens the same target again without asking for the name, since the first output was
        // given up above. The calibration has to be set again because this is a new device.
        output = openPdfOutput(targetName, paper());
        output->device().setCalibration(storedCalibration(*userSettings(), printerName));
    }

    PrintRun run = printRunOf(m_state, output->device());
    run.importFileName = importName;
    run.importOptions = m_mergeControls->options();
    // The dry run has already gone through the warnings and the fit with the user; this and
    // fitAccepted keep the same questions from coming up again.
    run.warningsAccepted = true;
    run.sheetCountText = sheetsText;
    run.cropMarks = m_cropMarks->isChecked();
    run.part = *part;
    run.fitAccepted = true;
    run.onStatus = [this](const QString &text) { m_status->setText(text); };
    // The calls with true and false have to come in pairs, as Qt stacks override cursors.
    // Switching the commands off here also keeps a second print from starting while the run lets
    // events through.
    run.onBusy = [this](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        setRunning(busy);
    };
    m_activeRun = &run;
    const bool printed = run.run() == PrintOutcome::Printed;
    // The run is a local object, so STOP must lose its pointer as soon as run() returns.
    m_activeRun = nullptr;
    // Only a run that printed puts its file in place; a refused one leaves the old file.
    const bool delivered = printed && deliverOutput(*output, targetName);
    // The import file stays for the next print, and with it "until the data ends".
    m_filePanel->setText(importName);
    // "..." comes back just when it was typed and there is an import file to read to its end.
    // Otherwise the field shows what the run left in its count.
    m_sheets->setText(!importName.trimmed().isEmpty() && typedSheets == u"..." ? typedSheets
                                                                              : run.sheetCountText);
    output.reset();
    // A design saved since the file was chosen remembers it from its first print.
    if (delivered)
        m_mergeControls->remember();
    // A printer is named in full, while a file is given by its name without the folder.
    if (delivered)
        m_status->setText(printedSummary(run.sheetsPrinted(), run.labelsPrinted(),
                                         m_choice.printerName == targetName
                                             ? targetName
                                             : QFileInfo(targetName).fileName()));
}

// Copies the fields as they stand at the call, so later edits in the window do not reach the
// check. The caller owns the result and has to keep it alive through walkCheck.
std::unique_ptr<RunCheck> PrintControlWindow::checkOf(const RunPart &part)
{
    auto check = std::make_unique<RunCheck>(runStateFor(m_state), paperSizeTwips(paper()));
    check->importFileName = m_filePanel->text();
    check->importOptions = m_mergeControls->options();
    check->sheetCountText = m_sheets->text();
    check->cropMarks = m_cropMarks->isChecked();
    check->part = part;
    return check;
}

// True means the check went through to its end, whether or not it found problems; callers ask
// problemCount for those. The commands are switched off during the walk and on again before it
// returns, so a print that follows starts from the ordinary state.
bool PrintControlWindow::walkCheck(RunCheck &check)
{
    check.onLabel = [this](qint64 sheet, int position) {
        // The status changes once a sheet, at its first label position, and not for the labels
        // after it.
        if (position == 1)
            m_status->setText(QStringLiteral("Now checking\r\nSheet %1").arg(sheet));
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setRunning(true);
    m_activeCheck = &check;
    const PrintOutcome outcome = check.run();
    m_activeCheck = nullptr;
    QApplication::restoreOverrideCursor();
    setRunning(false);
    m_status->clear();
    return outcome == PrintOutcome::Printed && !check.stopped();
}

// Makes the check alone, without the dry run that comes before it in runPrint. A check that was
// stopped still shows its list with what it found so far; one that was refused shows none.
void PrintControlWindow::checkRun()
{
    if (PrintRun::isRunning())
        return;
    const std::optional<RunPart> part = partOfRun();
    if (!part)
        return;
    const std::unique_ptr<RunCheck> check = checkOf(*part);
    const QString typedSheets = m_sheets->text();
    const bool walked = walkCheck(*check);
    m_sheets->setText(typedSheets);
    if (walked || check->stopped())
        showCheck(*check);
}

// The window is given the problems, the report lines and the counts, not the RunCheck itself,
// which its caller releases soon after. It deletes itself on closing.
void PrintControlWindow::showCheck(const RunCheck &check)
{
    auto *window = new RunCheckWindow(check.problems(), check.reportLines(), check.labelsChecked(),
                                      check.stopped());
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &RunCheckWindow::sheetChosen, this, &PrintControlWindow::previewAt);
    // The list shows this window's run: it goes when the window does.
    connect(this, &QObject::destroyed, window, &ChildWindow::closeFrame);
    // As with previews, a listener places the list among the workspace's child windows; without
    // one it shows on its own.
    if (isSignalConnected(QMetaMethod::fromSignal(&PrintControlWindow::checkOpened)))
        emit checkOpened(window);
    else
        window->show();
}

// The preview of the run, at the sheet a problem of the check is on.
void PrintControlWindow::previewAt(qint64 sheet)
{
    // The preview is built from the fields as they are now, not as they were when the check ran,
    // so after an edit the same sheet number may hold other labels. No window comes back when the
    // preview is refused.
    if (PreviewWindow *window = preview())
        window->showPage(sheet);
}

// A print to a PDF file shares its sheets out among the processors. False when the run
// is too short to share and prints as one run instead.
bool PrintControlWindow::printOnEveryProcessor(const QString &targetName, const QString &importName,
                                               const QString &sheetsText, const RunPart &part)
{
    // The empty printer name picks the calibration kept for PDF files, the same one runPrint gives
    // its output in that case.
    ParallelPrint print(runStateFor(m_state), targetName, paper(), storedCalibration(*userSettings(), QString()),
                        ParallelPrint::defaultJobs(), layoutChoicesTo(m_state));
    print.importFileName = importName;
    print.importOptions = m_mergeControls->options();
    print.sheetCountText = sheetsText;
    print.cropMarks = m_cropMarks->isChecked();
    print.part = part;
    // Tells the print that runPrint's dry run has already been through the questions.
    print.checked = true;
    print.onProgress = [this](qint64 sheets, qint64 labels) {
        m_status->setText(QStringLiteral("Now printing\r\n%1 sheets\r\n%2 labels").arg(sheets).arg(labels));
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setRunning(true);
    // Set around run() alone, since the object is local to this function; STOP works through it in
    // the meantime.
    m_activeShared = &print;
    const ParallelPrint::Result result = print.run();
    m_activeShared = nullptr;
    QApplication::restoreOverrideCursor();
    setRunning(false);
    // Just SingleJob answers false. A failure answers true after its message, because the caller
    // would otherwise print the whole run again as a single one.
    switch (result) {
    case ParallelPrint::Result::SingleJob:
        m_status->clear();
        return false;
    case ParallelPrint::Result::Failed:
        m_status->clear();
        showMessage(nothingPrintedMessage(targetName, print.failure()));
        break;
    case ParallelPrint::Result::Printed:
        // The design takes on the merge file after a finished print here too, as runPrint does
        // after a delivered single run.
        m_mergeControls->remember();
        m_status->setText(printedSummary(print.sheetsPrinted(), print.labelsPrinted(),
                                         QFileInfo(targetName).fileName()));
        if (!print.skippedLabels().isEmpty() || !print.leftOutPictures().isEmpty())
            showMessage(skippedLabelsMessage(print.skippedLabels(), print.leftOutPictures()));
        break;
    case ParallelPrint::Result::Refused:
    case ParallelPrint::Result::Busy:
        m_status->clear();
        break;
    }
    return true;
}

// The calibration of the printer Print uses, shown beside its two commands.
void PrintControlWindow::addCalibrationControls(QGridLayout *grid, int row)
{
    m_calibration = new QLabel(this);
    m_calibration->setObjectName(QStringLiteral("Calibrationbox"));
    m_calibrateButton = makeButton(this, QStringLiteral("Calibratebutton"), QStringLiteral("Cal&ibration..."));
    m_sheetButton = makeButton(this, QStringLiteral("Sheetbutton"), QStringLiteral("Print Calibration Shee&t"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_calibrateButton);
    buttons->addWidget(m_sheetButton);
    buttons->addStretch();
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->addWidget(m_calibration, row + 1, 0, 1, 3);
    connect(m_calibrateButton, &QPushButton::clicked, this, &PrintControlWindow::calibrate);
    connect(m_sheetButton, &QPushButton::clicked, this, &PrintControlWindow::printSheet);
    // Comes last, as it writes into the label made above.
    showCalibration();
}

// Reads the settings afresh, so it has to be called after a change of printer, of the stored
// values or of the sheet; printerSetup, calibrate and activated do so.
void PrintControlWindow::showCalibration()
{
    const Calibration calibration = storedCalibration(*userSettings(), m_choice.printerName);
    m_calibration->setText(calibrationSummary(calibration, m_state.sheetFormat.inches()));
}

// open() returns at once and the result arrives later through accepted, so the dialog lives on the
// heap and deletes itself on closing. The printer's name is captured by value: the values are
// stored for the printer the dialog was opened for, whatever m_choice holds by then.
void PrintControlWindow::calibrate()
{
    if (PrintRun::isRunning())
        return;
    const QString printer = m_choice.printerName;
    auto *dialog = new CalibrationDialog(printer, storedCalibration(*userSettings(), printer),
                                         m_state.sheetFormat.inches(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, printer] {
        storeCalibration(*userSettings(), printer, dialog->calibration());
        showCalibration();
    });
    dialog->open();
}

// Goes the way of a print as far as the output is concerned, but without a PrintRun, so none of
// the pointers stopPrint looks at is set and the sheet is drawn in one go.
void PrintControlWindow::printSheet()
{
    if (PrintRun::isRunning())
        return;
    QString targetName, printerName;
    std::unique_ptr<PrintOutput> output =
        openOutput(QStringLiteral("calibration.pdf"), m_filePanel->text(), targetName, printerName);
    if (!output)
        return;
    // Set before the drawing, so the sheet comes out with the stored correction applied and shows
    // what is still left to adjust.
    output->device().setCalibration(storedCalibration(*userSettings(), printerName));
    printCalibrationSheet(output->device(), {calibrationTargetName(printerName), paperDescription(paper()),
                                             m_state.sheetFormat.inches()});
    // The file is put in place while the output is still open to deliverOutput, and then the
    // output is released. If the delivery fails, the status box keeps its earlier text.
    const bool delivered = deliverOutput(*output, targetName);
    output.reset();
    if (delivered)
        m_status->setText(QStringLiteral("Printed the calibration sheet to %1.")
                              .arg(printerName.isEmpty() ? QFileInfo(targetName).fileName() : targetName));
}

} // namespace quillet
