/*
 * Carries out the New, Open, Save, Save As and Exit commands on the one design held in the
 * application state, asking the user through prompts and keeping the view in step. Three things
 * travel between the commands: the modified mark, which confirmDiscard tests; the design's file
 * name with its offered flag, which decides whether save writes at once or goes through saveAs;
 * and the unread file, set by a load and tested by mayWriteOver. Both kinds of save end in
 * saveDesign, and loadDesign hands the chosen file to loadDesignFrom.
 */
#include "app/DocumentCommands.h"

#include "app/AppState.h"
#include "app/DialogFolder.h"
#include "app/Prompts.h"
#include "model/DesignFile.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

namespace {

const QString kFormsFilter = QStringLiteral("Forms (*.frm)|*.frm");

QString editorCaptionFor(const QString &fileName)
{
    return QStringLiteral("Form Editor (") + fileName + u')';
}

// Two names for one existing file, such as a symbolic link and its target, compare equal through
// the canonical path. That path is empty for a file that does not exist, so two different missing
// files would look the same; absolute names are compared instead when either is missing.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

QString DocumentCommands::discardPrompt()
{
    return QStringLiteral("The changes have not been saved.  OK to discard?");
}

QString DocumentCommands::unreadRecordsMessage(const QString &fileName, int count)
{
    return (count == 1 ? QStringLiteral("1 record of %2 could not be read: its index is outside 1 to 32767, "
                                        "the numbers a design can hold. The design is shown without it; ")
                       : QStringLiteral("%1 records of %2 could not be read: their index is outside 1 to 32767, "
                                        "the numbers a design can hold. The design is shown without them; "))
               .arg(count)
               .arg(QDir::toNativeSeparators(fileName))
           + QStringLiteral("Save asks before it writes over the file.");
}

QString DocumentCommands::unreadRecordsQuestion(const QString &fileName, int count)
{
    return (count == 1 ? QStringLiteral("%2 holds 1 record that could not be read when it was opened. "
                                        "Saving writes the design without it, and it is lost.  OK to save?")
                       : QStringLiteral("%2 holds %1 records that could not be read when it was opened. "
                                        "Saving writes the design without them, and they are lost.  OK to save?"))
        .arg(count)
        .arg(QDir::toNativeSeparators(fileName));
}

// Puts the question only when modified is exactly 1, and then any answer but OK stops the command.
// Clearing the mark is left to the caller.
bool DocumentCommands::confirmDiscard(const QString &title)
{
    if (m_state.modified != 1)
        return true;
    return prompts().message(discardPrompt(), title, PromptIcon::Question, PromptButtons::OkCancel)
           == PromptAnswer::Ok;
}

void DocumentCommands::newClear()
{
    if (!confirmDiscard(QStringLiteral("New Form")))
        return;
    m_state.modified = 0;
    m_state.design.clear();
    // With this name left in place, saving the new design over the earlier file would ask about
    // records the new design never had.
    m_unreadFile.clear();
    m_view.clearSelection();
    m_state.designFileName.clear();
    m_state.designNameOffered = false;
    m_view.setCaption(QStringLiteral("Form Editor"));
    // The sheet layout, the grid and the horizontal scroll position stay as they were.
    m_view.designCleared();
    m_view.resetVerticalScroll();
    m_view.changesDiscarded();
}

void DocumentCommands::open()
{
    if (!confirmDiscard(QStringLiteral("New Form")))
        return;
    m_view.hideWelcomePanel();
    loadDesign();
    m_view.clearSelection();
    m_view.closeFormatControl();
    m_view.resetVerticalScroll();
}

void DocumentCommands::loadDesign()
{
    FileDialogRequest request;
    request.filter = kFormsFilter;
    request.filterIndex = 1;
    request.initialFolder = dialogStartFolder(m_state);
    request.startName = m_state.designFileName;
    const auto chosen = prompts().openFile(request);
    // A cancelled dialog leaves the design as it was, unsaved changes still marked.
    if (!chosen)
        return;
    rememberDialogChoice(m_state, *chosen);
    m_state.modified = 0;
    loadDesignFrom(*chosen);
    m_view.changesDiscarded();
}

// Puts no question about unsaved changes and leaves the modified mark alone, so both are the
// caller's part. Returns true even when some records were skipped; the unread count alone tells of
// those.
bool DocumentCommands::loadDesignFrom(const QString &fileName)
{
    // A name that leads nowhere (a mistyped command line) is said as such; the design
    // on the card stays.
    if (!QFileInfo::exists(fileName)) {
        showMessage(QStringLiteral("%1 does not exist.").arg(QDir::toNativeSeparators(fileName)), {},
                    PromptIcon::Exclamation);
        return false;
    }
    m_view.setBusy(true);
    m_view.clearSelection();
    m_state.aspectRatio = 0;
    QString readError;
    int unread = 0;
    const DesignLoadStatus status =
        readDesignFile(fileName, m_state.design, m_state.sheetFormat, &readError, &unread);
    m_view.setBusy(false);
    // Set whatever the status, so a name from an earlier load does not linger. With 3 unread
    // records the name is kept and mayWriteOver asks; with 0 it is empty.
    m_unreadFile = unread > 0 ? fileName : QString();
    m_unreadRecords = unread;
    if (status != DesignLoadStatus::Loaded) {
        // The reader was given the live design, so the old name may no longer fit what is held.
        // With the name empty, the next save goes to saveAs instead of writing over the earlier
        // file.
        m_state.designFileName.clear();
        m_state.designNameOffered = false;
        m_view.designReplaced();
        m_view.setCaption(QStringLiteral("Form Editor"));
        // A file that could not be read (a FIFO, a device, one past the reader's bound,
        // one the user may not read) says why; one that was read but is no design is
        // an incompatible file.
        showMessage(!readError.isEmpty()
                        ? QStringLiteral("%1 cannot be opened: %2.")
                              .arg(QDir::toNativeSeparators(fileName), readError)
                        : QStringLiteral("Incompatible format."),
                    {}, PromptIcon::Exclamation);
        return false;
    }
    m_view.designReplaced();
    m_state.designFileName = fileName;
    m_state.designNameOffered = false;
    m_view.setCaption(editorCaptionFor(fileName));
    if (unread > 0)
        showMessage(unreadRecordsMessage(fileName, unread), {}, PromptIcon::Exclamation);
    return true;
}

bool DocumentCommands::recoverDesign(const QString &copyFile, const QString &originalName, QString *why)
{
    // Read aside first: a copy that cannot be read leaves the editor as it was.
    FormDesign design;
    SheetFormat sheet = m_state.sheetFormat;
    QString readError;
    if (readDesignFile(copyFile, design, sheet, &readError) != DesignLoadStatus::Loaded) {
        if (why)
            *why = readError.isEmpty() ? QStringLiteral("it is not a design file") : readError;
        return false;
    }
    m_view.hideWelcomePanel();
    m_view.clearSelection();
    m_state.aspectRatio = 0;
    m_state.design = std::move(design);
    m_state.sheetFormat = sheet;
    m_unreadFile.clear(); // the copy is this program's own writing, not the user's file
    m_state.designFileName = originalName;
    // This flag sends the next save to saveAs, with the name as its proposal; saveDesign drops it
    // after a successful write.
    m_state.designNameOffered = !originalName.isEmpty();
    m_view.designReplaced();
    m_view.setCaption(originalName.isEmpty() ? QStringLiteral("Form Editor") : editorCaptionFor(originalName));
    // Unsaved from the start: no undo step gives back a saved state.
    m_state.modified = 1;
    return true;
}

void DocumentCommands::save()
{
    // An empty name or a pattern such as "*.frm" gives no file to write to, so the dialog is shown
    // to get one.
    const QString name = m_state.designFileName.trimmed();
    // A name a recovered copy brought is proposed, never written to unasked.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'*') || m_state.designNameOffered) {
        saveAs();
        return;
    }
    saveDesign(false, m_state.designFileName);
}

void DocumentCommands::saveAs()
{
    FileDialogRequest request;
    request.filter = kFormsFilter;
    request.filterIndex = 1;
    request.initialFolder = dialogStartFolder(m_state);
    request.startName = m_state.designFileName.isEmpty() ? QStringLiteral("*.frm")
                                                         : m_state.designFileName;
    const auto chosen = prompts().saveFile(request);
    if (!chosen)
        return;
    rememberDialogChoice(m_state, *chosen);
    // A copy, because designFileName is overwritten next and saveDesign puts this one back when
    // the user refuses or the write fails.
    const QString before = m_state.designFileName;
    m_state.designFileName = *chosen;
    saveDesign(true, before);
}

void DocumentCommands::saveDesign(bool saveAs, const QString &nameBeforeCommand)
{
    // Settled first, so that the test for an existing file, both questions and the write all
    // concern the same final name.
    m_state.designFileName = designFileNameWithExtension(m_state.designFileName);
    const QString fileName = m_state.designFileName;
    // Save As from a.frm to an existing b.frm: Cancel puts a.frm back and returns with the
    // modified mark and the file untouched. A plain save skips this question, as writing over its
    // own file is what was asked for.
    if (saveAs && QFileInfo::exists(fileName)) {
        const PromptAnswer answer =
            prompts().message(QStringLiteral("File already exists.  OK to overwrite?"), {},
                              PromptIcon::Question, PromptButtons::OkCancel);
        if (answer != PromptAnswer::Ok) {
            m_state.designFileName = nameBeforeCommand;
            return;
        }
    }
    if (!mayWriteOver(fileName)) {
        m_state.designFileName = nameBeforeCommand;
        return;
    }
    const QString error = writeDesignFile(fileName, m_state.design, m_state.sheetFormat);
    if (error.isEmpty()) {
        // Once the file with the unread records has been written over, they are gone from it, so
        // later saves need not ask. A save to another file keeps the mark, and going back to the
        // first one still asks.
        if (!m_unreadFile.isEmpty() && sameFile(fileName, m_unreadFile))
            m_unreadFile.clear();
        m_view.setCaption(editorCaptionFor(fileName));
        m_state.modified = 0;
        m_state.designNameOffered = false;
        m_view.designSaved();
        return;
    }
    // A Save As that failed keeps the design under the name it had: nothing is under
    // the new one.
    if (saveAs) {
        m_state.designFileName = nameBeforeCommand;
        m_view.setCaption(nameBeforeCommand.isEmpty() ? QStringLiteral("Form Editor")
                                                      : editorCaptionFor(nameBeforeCommand));
    } else {
        m_view.setCaption(editorCaptionFor(fileName));
    }
    showMessage(QStringLiteral("%1 was not saved: %2. The file on disk is unchanged.")
                    .arg(QDir::toNativeSeparators(fileName), error),
                {}, PromptIcon::Critical);
}

bool DocumentCommands::mayWriteOver(const QString &fileName)
{
    if (m_unreadFile.isEmpty() || !sameFile(fileName, m_unreadFile))
        return true;
    return prompts().message(unreadRecordsQuestion(fileName, m_unreadRecords), QStringLiteral("Save"),
                             PromptIcon::Question, PromptButtons::OkCancel)
           == PromptAnswer::Ok;
}

bool DocumentCommands::exit()
{
    if (!confirmDiscard(QStringLiteral("Exit")))
        return false;
    // With the mark cleared, a mayClose that follows finds nothing to ask, so the user answers
    // once.
    m_state.modified = 0;
    return true;
}

bool DocumentCommands::mayClose()
{
    return confirmDiscard(QStringLiteral("Exit"));
}

} // namespace quillet
