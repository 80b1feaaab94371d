/*
 * Runs the Edit menu's text commands on whichever input field target() finds, a QPlainTextEdit or
 * a QLineEdit. Opening the menu can move the focus away from that field, so a focus listener
 * records the last focused widget inside the editor and target() falls back to it. menuOpening()
 * sets the enabled states from the same field the commands then act on.
 */
#include "panels/ui/EditMenuCommands.h"

#include "panels/ui/InputFields.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace quillet {

namespace {

QString fieldSelection(QWidget *field)
{
    // QTextCursor separates paragraphs with U+2029; these become line feeds so that copied text
    // has ordinary line breaks.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->selectedText();
    return {};
}

} // namespace

bool fieldCanUndo(const QWidget *field)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->document()->isUndoAvailable();
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->isUndoAvailable();
    return false;
}

bool fieldCanRedo(const QWidget *field)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->document()->isRedoAvailable();
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->isRedoAvailable();
    return false;
}

void insertIntoField(QWidget *field, const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->insertPlainText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        line->insert(text);
}

EditMenuCommands::EditMenuCommands(QWidget *editor, QMenu *editMenu)
    : QObject(editor), m_editor(editor), m_menu(editMenu)
{
    connect(m_menu, &QMenu::aboutToShow, this, &EditMenuCommands::menuOpening);
    // The menu takes the focus while it is open: remember the field that had it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_editor->isAncestorOf(now))
            m_lastFocus = now;
    });
    // Undo and Redo are connected by UndoCommands, which knows the design's history too;
    // Cut, Copy and Paste by ClipboardCommands, which knows the selected objects.
}

QAction *EditMenuCommands::item(const char *name) const
{
    return m_menu->findChild<QAction *>(QString::fromLatin1(name));
}

// The fallback applies when the focus is null or outside the editor. Focus on another widget
// inside the editor, such as a button, gives no target, even if an input field had the focus
// before it.
QWidget *EditMenuCommands::target() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !m_editor->isAncestorOf(focus))
        focus = m_lastFocus;
    return isInputField(focus) ? focus : nullptr;
}

QString EditMenuCommands::selectedText() const
{
    return fieldSelection(target());
}

void EditMenuCommands::menuOpening()
{
    // Everything is switched off first, so the early return without a field leaves all six items
    // disabled.
    for (const char *name : {"mnuCopy", "mnuCut", "mnuPaste", "mnuUndo", "mnuRedo", "mnuAscii"})
        if (QAction *action = item(name))
            action->setEnabled(false);
    QWidget *field = target();
    if (!field)
        return;
    auto enable = [this](const char *name, bool on) {
        if (QAction *action = item(name))
            action->setEnabled(on);
    };
    enable("mnuAscii", true);
    const bool selection = !fieldSelection(field).isEmpty();
    enable("mnuCopy", selection);
    enable("mnuCut", selection);
    enable("mnuPaste", !QGuiApplication::clipboard()->text().isEmpty());
    enable("mnuUndo", fieldCanUndo(field));
    enable("mnuRedo", fieldCanRedo(field));
}

// qobject_cast of a null pointer gives null, so without a target neither branch runs.
void EditMenuCommands::undo()
{
    QWidget *field = target();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->undo();
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        line->undo();
}

void EditMenuCommands::redo()
{
    QWidget *field = target();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->redo();
    else if (auto *line = qobject_cast<QLineEdit *>(field))
        line->redo();
}

void EditMenuCommands::cut()
{
    QWidget *field = target();
    if (!field)
        return;
    // The copy must come first: inserting the empty string replaces the selection and so deletes
    // it.
    copy();
    insertIntoField(field, QString());
}

void EditMenuCommands::copy()
{
    QWidget *field = target();
    if (!field)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied even when nothing is selected, so a copy without a selection leaves
    // no earlier content behind.
    clipboard->clear();
    const QString text = fieldSelection(field);
    if (!text.isEmpty())
        clipboard->setText(text);
}

void EditMenuCommands::paste()
{
    if (QWidget *field = target())
        insertIntoField(field, QGuiApplication::clipboard()->text());
}

} // namespace quillet
