/*
 * Edits the records of a merge file in a grid, with a text box, Entry, that holds the current
 * cell. The grid takes no typing itself: a move of its current cell loads Entry, and each change
 * in Entry goes straight into the model. Opening a file picks a loader by its format and remembers
 * its form, which Save As uses to write it back. m_changed decides whether New, Open and closing
 * ask first. Loading Entry can set it too, so the point at which it is cleared matters.
 */
#include "merge/ui/MergeFileEditor.h"

#include "app/DialogFolder.h"

#include "app/AppState.h"
#include "merge/MergeDetect.h"
#include "merge/MergePrint.h"
#include "merge/ui/MergeGridModel.h"
#include "merge/WorkbookCache.h"
#include "model/RegularFile.h"
#include "model/TextFile.h"
#include "print/ui/PrintTarget.h"
#include "print/ui/SystemPrinter.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

namespace quillet {

namespace {

constexpr int kFreshRows = 11;          // blank records of a new grid
constexpr int kRowsKeptBelow = 4;       // typing keeps this many rows below the current one
constexpr double kColumnTwips = 2880;   // two inches a field
const QString kTextFilesFilter = QStringLiteral("Text Files (*.txt *.csv *.tsv *.tab)|*.txt;*.csv;*.tsv;*.tab");
// Open also reads spreadsheet workbooks; Save As writes text only.
const QString kOpenFilesFilter = QStringLiteral("Text Files and Spreadsheets (*.txt *.csv *.tsv *.tab *.ods *.xlsx)|"
                                                "*.txt;*.csv;*.tsv;*.tab;*.ods;*.xlsx");

// Qt tells the main Return key from the keypad's Enter; both count here.
bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

MergeFileEditor::MergeFileEditor(AppState &state, QWidget *parent)
    : ChildWindow(parent), m_state(state), m_model(new MergeGridModel(this))
{
    setObjectName(QStringLiteral("Editorform"));
    setWindowTitle(QStringLiteral("Merge File Editor"));
    useToolWindowLook(this);
    setMouseTracking(true);

    m_model->setRows(std::vector<MergeRow>(kFreshRows));
    m_printer.printerName = defaultPrinterName();
    // The controls come first, because the menus connect to Entry and read its state.
    buildControls();
    buildMenus();
    // The positions in buildControls are worked out for this width and height, so the window
    // cannot be resized.
    setFixedSize(twipRect(0, 0, 11235, 5640).size());
}

MergeFileEditor::~MergeFileEditor() = default;

void MergeFileEditor::buildControls()
{
    auto *caption = new QLabel(QStringLiteral("Edit Box (Press Enter + CTRL for hard return)"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->move(twipRect(120, 240, 0, 0).topLeft());
    caption->adjustSize();

    m_entry = new QPlainTextEdit(this);
    m_entry->setObjectName(QStringLiteral("Entry"));
    m_entry->setGeometry(twipRect(120, 480, 5052, 792));
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the window's next control, as in every other box (a field has no use
    // for a tab character).
    m_entry->setTabChangesFocus(true);
    // Lets eventFilter see Enter and Ctrl+A before the text box acts on them.
    m_entry->installEventFilter(this);
    // textChanged comes for text set by code as well as for typing, so loadEntry leads to
    // entryEdited too.
    connect(m_entry, &QPlainTextEdit::textChanged, this, &MergeFileEditor::entryEdited);

    const double gridLeft = 120;
    // The window's width from the constructor less 360 twips: 10875, with 120 free on the left and
    // 240 on the right. The two widths must change together.
    const double gridWidth = 11235 - 360;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Thegrid"));
    m_grid->setGeometry(twipRect(gridLeft, 1500, gridWidth, 3852));
    // The model must be set before selectionModel() is used below, since setModel gives the view a
    // new selection model and a connection to the old one would hear nothing.
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers); // Entry edits the cell
    m_grid->setWordWrap(false);
    m_grid->setFocusPolicy(Qt::ClickFocus);
    m_grid->verticalHeader()->hide();
    // Always there, so that its down arrow can add rows as the hint below says.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every row has the one height: the view never measures the rows of a long file.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(twipsToPixelsX(kColumnTwips));
    m_grid->horizontalHeader()->setSectionsClickable(false); // the header row is no cell
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Entry follows the grid through this one connection, whether the move came from a click or
    // from setCurrentCell.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                loadEntry(current);
                m_entry->setFocus();
            });
    // A click on the cell that is already current raises no currentChanged, so the focus is sent
    // back to Entry here as well.
    connect(m_grid, &QTableView::clicked, m_entry, [this] { m_entry->setFocus(); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &MergeFileEditor::growFromScrollBar);

    const double buttonWidth = 795;
    m_closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m_closeButton->setObjectName(QStringLiteral("Closebutton"));
    // Placed from the grid's right edge: 120 + 10875 - 795 - 360 puts its left side at 9840 twips.
    m_closeButton->setGeometry(twipRect(gridLeft + gridWidth - buttonWidth - 360, 480, buttonWidth, 375));
    connect(m_closeButton, &QPushButton::clicked, this, &MergeFileEditor::closeWindow);
    setEscapeButton(m_closeButton);

    m_comment = new QLabel(this);
    m_comment->setObjectName(QStringLiteral("Commentbox"));
    m_comment->setGeometry(twipRect(5400, 960, 5000, 300));

    auto *rowsHint = new QLabel(this);
    rowsHint->setObjectName(QStringLiteral("Label2"));
    QFont hintFont = font();
    hintFont.setPointSizeF(9.75);
    rowsHint->setFont(hintFont);
    rowsHint->setGeometry(twipRect(60, 5400, 10695, 225));
    rowsHint->setText(QStringLiteral("To increase the number of rows, click on the scrollbar down-arrow."));
}

// File items act on this window and Edit items on Entry. Must run after buildControls, which
// creates Entry.
void MergeFileEditor::buildMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuMergeEditorFile"));
    QAction *newItem = addMenuItem(file, QStringLiteral("mnuMergeNew"), QStringLiteral("&New"),
                                QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction *open = addMenuItem(file, QStringLiteral("mnuMergeOpen"), QStringLiteral("&Open"),
                             QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *saveAs = addMenuItem(file, QStringLiteral("mnuMergeSaveAs"), QStringLiteral("Save &As"),
                               QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction *print = addMenuItem(file, QStringLiteral("mnuMergePrint"), QStringLiteral("&Print"),
                              QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    QAction *exit = addMenuItem(file, QStringLiteral("mnuMergeExit"), QStringLiteral("E&xit"));
    connect(newItem, &QAction::triggered, this, &MergeFileEditor::newFile);
    connect(open, &QAction::triggered, this, &MergeFileEditor::openFile);
    connect(saveAs, &QAction::triggered, this, &MergeFileEditor::saveAs);
    connect(print, &QAction::triggered, this, &MergeFileEditor::printRecords);
    connect(exit, &QAction::triggered, this, &MergeFileEditor::closeWindow);

    auto *edit = new QMenu(QStringLiteral("&Edit"), this);
    edit->setObjectName(QStringLiteral("mnuMergeEditorEdit"));
    m_undo = addMenuItem(edit, QStringLiteral("mnuMergeUndo"), QStringLiteral("&Undo"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addSeparator();
    m_cut = addMenuItem(edit, QStringLiteral("mnuMergeCut"), QStringLiteral("Cu&t"),
                     QKeySequence(Qt::CTRL | Qt::Key_X));
    m_copy = addMenuItem(edit, QStringLiteral("mnuMergeCopy"), QStringLiteral("&Copy"),
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = addMenuItem(edit, QStringLiteral("mnuMergePaste"), QStringLiteral("&Paste"),
                       QKeySequence(Qt::CTRL | Qt::Key_V));
    // These work on the text box alone; what they change reaches the grid through textChanged,
    // like typing.
    connect(m_undo, &QAction::triggered, m_entry, &QPlainTextEdit::undo);
    connect(m_cut, &QAction::triggered, m_entry, &QPlainTextEdit::cut);
    connect(m_copy, &QAction::triggered, m_entry, &QPlainTextEdit::copy);
    connect(m_paste, &QAction::triggered, m_entry, &QPlainTextEdit::paste);
    // Opening the menu refreshes all four items, including Paste, which none of the signals below
    // follows. The signals keep the other three right while the menu is closed, when their
    // shortcuts are used.
    connect(edit, &QMenu::aboutToShow, this, &MergeFileEditor::updateEditItems);
    connect(m_entry, &QPlainTextEdit::undoAvailable, m_undo, &QAction::setEnabled);
    connect(m_entry, &QPlainTextEdit::copyAvailable, m_cut, &QAction::setEnabled);
    connect(m_entry, &QPlainTextEdit::copyAvailable, m_copy, &QAction::setEnabled);
    // The signals report changes only, so the first state is set by hand.
    updateEditItems();

    auto *help = new QMenu(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuMergeEditorHelp"));
    QAction *online = addMenuItem(help, QStringLiteral("mnuMergeOnlineHelp"), QStringLiteral("On-line &Help"));
    connect(online, &QAction::triggered, this, &MergeFileEditor::helpRequested);
    m_menus = {file, edit, help};
}

void MergeFileEditor::updateEditItems()
{
    m_undo->setEnabled(m_entry->document()->isUndoAvailable());
    const bool selected = m_entry->textCursor().hasSelection();
    m_cut->setEnabled(selected);
    m_copy->setEnabled(selected);
    m_paste->setEnabled(m_entry->canPaste());
}

// Goes to the first cell, whichever was current before, and loads it into Entry.
void MergeFileEditor::activated()
{
    setCurrentCell(0, 0);
    m_entry->setFocus();
}

// The grid's selection model is the only record of the current cell. With none the index is
// invalid, and callers that use its row or column check for that first.
QModelIndex MergeFileEditor::currentCell() const
{
    return m_grid->selectionModel()->currentIndex();
}

// Brings Entry, grid and focus to one cell; a cell the model does not have is ignored. A real move
// loads Entry through currentChanged. That signal stays silent when the cell is current already,
// hence the direct call.
void MergeFileEditor::setCurrentCell(int row, int column)
{
    const QModelIndex cell = m_model->index(row, column);
    if (!cell.isValid())
        return;
    if (cell == currentCell())
        loadEntry(cell); // no move, but Entry still shows this cell from now on
    else
        m_grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    m_grid->scrollTo(cell);
    m_entry->setFocus();
}

// Entry shows hard returns as line breaks; the cell keeps them as CR LF. Raw text keeps
// non-breaking spaces, which the plain-text form would turn into blanks.
QString MergeFileEditor::entryText() const
{
    QString text = m_entry->document()->toRawText();
    // Raw text marks the end of a block and a line break within a block with two different
    // characters. Both become CR LF, so two letters on two lines give four characters.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

// The cell must already be the grid's current one: setPlainText runs entryEdited, which writes the
// text to the current cell. Called for another cell, it would overwrite the wrong one.
void MergeFileEditor::loadEntry(const QModelIndex &cell)
{
    if (!cell.isValid())
        return;
    const QString text = m_model->cell(cell.row(), cell.column());
    // Loading a cell is a change of Entry like typing, but only when it shows other text.
    if (text != entryText()) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // This also empties the undo history, so Undo does not reach back past the load.
        m_entry->setPlainText(shown);
        m_entry->moveCursor(QTextCursor::End);
    }
}

// Every change is stored at once, so no step is needed to commit a cell before moving, saving or
// printing. The flag is set even when there is no current cell or the text came from loadEntry.
void MergeFileEditor::entryEdited()
{
    const QModelIndex cell = currentCell();
    if (cell.isValid())
        m_model->setCell(cell.row(), cell.column(), entryText());
    m_changed = true;
}

bool MergeFileEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+A is Save As here, not the text box's Select All.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Stopping the event keeps the text box from claiming the key, so Qt goes on to the menu's
        // shortcut. Only Ctrl alone counts; with Shift added the key passes as usual.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter without Ctrl moves on, and the text box never sees it. Ctrl+Enter falls through to
        // the hard return below.
        if (isEnterKey(key) && !(key->modifiers() & Qt::ControlModifier)) {
            moveToNextCell();
            return true;
        }
        // Keys that carry no text, such as the arrows, add no rows.
        if (!key->text().isEmpty() || isEnterKey(key))
            growNearEnd();
        if (isEnterKey(key)) {
            // The break comes back from entryText as CR LF, which is how the cell stores it. The
            // event stops here so that the box does not handle the key a second time.
            m_entry->insertPlainText(QStringLiteral("\n")); // a hard return
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

// Goes left to right, then to the first field of the next record. With no current cell it starts
// at the top left.
void MergeFileEditor::moveToNextCell()
{
    const QModelIndex cell = currentCell();
    if (!cell.isValid()) {
        setCurrentCell(0, 0);
        return;
    }
    // Done before the move, so that row + 1 exists when the last field wraps. In a grid of 11
    // rows, Enter anywhere in row index 10 makes it 12.
    if (cell.row() == m_model->rowCount() - 1)
        m_model->appendBlankRows(1);
    if (cell.column() >= MergeGridModel::kColumns - 1)
        setCurrentCell(cell.row() + 1, 0);
    else
        setCurrentCell(cell.row(), cell.column() + 1);
}

// Adds at most one row a key. With 11 rows, row index 6 needs 6 + 1 + 4 = 11 and adds none, while
// index 7 needs 12 and adds one. On the last row, index 10, it takes four keys to reach 15.
void MergeFileEditor::growNearEnd()
{
    const QModelIndex cell = currentCell();
    if (cell.isValid() && m_model->rowCount() < cell.row() + 1 + kRowsKeptBelow)
        m_model->appendBlankRows(1);
}

void MergeFileEditor::growFromScrollBar(int action)
{
    const QScrollBar *bar = m_grid->verticalScrollBar();
    // Qt sends this signal before the bar's value changes. The click that reaches the bottom
    // therefore only scrolls, and the next one adds a row.
    if (action == QAbstractSlider::SliderSingleStepAdd && bar->value() >= bar->maximum())
        m_model->appendBlankRows(1);
}

// True when nothing has changed or the user answers Yes; any other answer keeps the changes. It
// does not clear m_changed, which is left to the caller once the content is replaced.
bool MergeFileEditor::confirmDiscard()
{
    if (!m_changed)
        return true;
    return prompts().message(QStringLiteral("OK to discard the changes?"), {}, PromptIcon::Question,
                             PromptButtons::YesNo)
           == PromptAnswer::Yes;
}

bool MergeFileEditor::mayClose()
{
    return confirmDiscard();
}

void MergeFileEditor::newFile()
{
    if (!confirmDiscard())
        return;
    m_model->setRows(std::vector<MergeRow>(kFreshRows));
    // Forgets the form of the last opened file, so that it does not carry over to the new grid.
    m_form = {};
    // Comes after the rows are replaced, so that Entry shows the new blank cell and not the old
    // text.
    setCurrentCell(0, 0);
    // A fresh grid has nothing to lose, even though emptying Entry was a change.
    m_changed = false;
}

void MergeFileEditor::openFile()
{
    if (!confirmDiscard())
        return;
    FileDialogRequest request;
    request.filter = kOpenFilesFilter;
    request.initialFolder = dialogStartFolder(m_state);
    const std::optional<QString> chosen = prompts().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    // The choice is remembered before loading, so it holds even when the file turns out to be
    // unreadable.
    rememberDialogChoice(m_state, *chosen);
    loadFile(*chosen);
}

// Each branch replaces the rows only once its file is known to be readable. On a failure it
// returns early, with the grid, m_form and m_changed as they were.
void MergeFileEditor::loadFile(const QString &fileName)
{
    // The editor shows a header line as the first row, to be saved back with the rest.
    MergeOptions options;
    options.header = HeaderChoice::No;
    const ResolvedMerge how = resolveMerge(fileName, options);
    const DetectedEncoding encoding = detectEncoding(fileName);
    QStringList warnings;
    if (how.format == MergeFormat::Delimited) {
        // Opened only to learn whether the file can be read and why not; the rows come from
        // loadDelimitedGrid, which is given the file name.
        QFile probe;
        QString error;
        if (!openRegularFile(probe, fileName, &error)) {
            showUnreadable(fileName, error);
            return;
        }
        GridLoad load = loadDelimitedGrid(fileName, how);
        m_model->setRows(std::move(load.rows));
        warnings = load.warnings;
    } else if (how.format == MergeFormat::Workbook) {
        const WorkbookTable table = cachedWorkbook(fileName, how.sheet);
        if (!table.error.isEmpty()) {
            prompts().message(table.error + QStringLiteral(" The grid is unchanged."), {}, PromptIcon::Exclamation,
                              PromptButtons::Ok);
            return;
        }
        GridLoad load = loadTableGrid(table.rows);
        m_model->setRows(std::move(load.rows));
        warnings = load.warnings;
        // Put before the loader's own warnings, since it says which sheet they are about.
        if (table.sheetNames.size() > 1)
            warnings.prepend(QStringLiteral("The grid shows the first of its %1 sheets, \"%2\".")
                                 .arg(table.sheetNames.size())
                                 .arg(table.sheetNames.first()));
    } else {
        const ReadResult read = readTextFile(fileName);
        if (!read.ok) {
            showUnreadable(fileName, read.error);
            return;
        }
        // Any format other than the two above is read whole, as text.
        m_model->setRows(loadMergeGrid(read.text));
        if (const QString wide = importGridWarning(read.text); !wide.isEmpty())
            warnings.append(wide);
    }
    // Kept for saveAs: the format, delimiter and encoding, and whether the file began with a byte
    // order mark. Set only here, after every early return.
    m_form = {how.format, how.delimiter, encoding.encoding, encoding.bomBytes > 0, true};
    m_changed = false;
    // Showing the first cell in Entry counts as a change when Entry held other text.
    setCurrentCell(0, 0);
    // All warnings go into one message, a line each, shown when the grid already holds the new
    // rows.
    if (!warnings.isEmpty())
        prompts().message(QStringLiteral("%1:\r\n%2").arg(QFileInfo(fileName).fileName(),
                                                           warnings.join(QStringLiteral("\r\n"))),
                          QStringLiteral("Open"), PromptIcon::Exclamation, PromptButtons::Ok);
}

void MergeFileEditor::showUnreadable(const QString &fileName, const QString &error)
{
    // A file that cannot be read leaves the grid as it was, and says why.
    prompts().message(QStringLiteral("%1 cannot be opened: %2. The grid is unchanged.")
                          .arg(QDir::toNativeSeparators(fileName), error),
                      {}, PromptIcon::Exclamation, PromptButtons::Ok);
}

void MergeFileEditor::saveAs()
{
    FileDialogRequest request;
    request.filter = kTextFilesFilter;
    request.initialFolder = dialogStartFolder(m_state);
    const std::optional<QString> chosen = prompts().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    rememberDialogChoice(m_state, *chosen);
    // The extension is settled first, so that the checks below look at the name that is really
    // written and not at the one typed.
    const QString fileName = mergeFileNameWithExtension(*chosen);
    // The grid is written as text; under a workbook's name it would destroy the workbook
    // (its other sheets and formatting) or make a file no spreadsheet opens.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"ods" || suffix == u"xlsx") {
        showMessage(QStringLiteral("%1 was not saved: the grid is saved as text, and a .%2 name is a "
                                   "spreadsheet workbook's. Choose a .csv, .tsv or .txt name.")
                        .arg(QDir::toNativeSeparators(fileName), suffix),
                    QStringLiteral("Save As"), PromptIcon::Exclamation);
        return;
    }
    if (QFileInfo::exists(fileName)
        && prompts().message(QStringLiteral("File already exists.  OK to overwrite?"),
                             QStringLiteral("Save As"), PromptIcon::Question, PromptButtons::YesNo)
               != PromptAnswer::Yes)
        return;
    // The file goes back in the form and encoding it was opened in, or as its name says.
    const GridFileForm form = saveFormFor(fileName, m_form);
    // Only the delimited form uses the delimiter; every other form is written by mergeGridText.
    const QString text = form.format == MergeFormat::Delimited ? delimitedGridText(m_model->rows(), form.delimiter)
                                                               : mergeGridText(m_model->rows());
    // The changes count as saved only once the new file has replaced the old one.
    const QString error = writeFileSafely(fileName, encodeGridText(text, form));
    // m_changed stays set after a failure, so closing the window still asks.
    if (!error.isEmpty()) {
        showMessage(QStringLiteral("%1 was not saved: %2. The file on disk is unchanged.")
                        .arg(QDir::toNativeSeparators(fileName), error),
                    {}, PromptIcon::Critical);
        return;
    }
    m_changed = false;
    // The next save starts from the form just written, not from the one the file was opened in.
    m_form = form;
}

void MergeFileEditor::printRecords()
{
    const std::optional<PrinterChoice> chosen = prompts().choosePrinter(m_printer);
    if (!chosen)
        return;
    // Kept even if nothing gets printed, so the next Print starts from this choice.
    m_printer = *chosen;
    QString targetName;
    std::unique_ptr<PrintOutput> output =
        openPrintTarget(m_printer, dialogStartFolder(m_state), QStringLiteral("records.pdf"), targetName);
    // Leaves before the wait cursor is set. Override cursors stack, so each one set needs its
    // restore, and no return may come between the two calls below.
    if (!output)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printMergeRows(output->device(), m_model->rows(), m_printer.copies);
    QApplication::restoreOverrideCursor();
    // Read while output still exists, as the device is reached through it.
    const bool refused = output->device().beginFailed();
    // A PDF file is put in place only now, when every page is written.
    const QString unwritten = output->finish();
    // The output is released before a message waits for the user's answer.
    output.reset();
    // A refused job is reported as such, and the error from finish only when the job did begin.
    if (refused)
        showMessage(printRefusedMessage(targetName));
    else if (!unwritten.isEmpty())
        showMessage(nothingPrintedMessage(targetName, unwritten));
}

// Inside the workspace it is the MDI frame that has to close. The frame closes the widget within
// it, so closeEvent still gets to ask.
void MergeFileEditor::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// The Close button, Exit and the frame's own close box all end here, so the question about changes
// is asked in one place. An ignored event keeps the window open.
void MergeFileEditor::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

// Clears the comment line when the pointer moves over the window's own surface. The constructor
// turns mouse tracking on, so this works with no button held down.
void MergeFileEditor::mouseMoveEvent(QMouseEvent *event)
{
    m_comment->clear();
    ChildWindow::mouseMoveEvent(event);
}

} // namespace quillet
