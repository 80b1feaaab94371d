#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quillet {

// Undo, Redo, Cut, Copy and Paste of the Edit menu on the focused "input" text field (the
// text boxes of the Text and Rotated Text panels). Opening the menu enables them: nothing
// unless such a field has the focus; then "&ASCII Char", Cut and Copy with a selection,
// Paste with text on the clipboard, Undo and Redo when the field can undo or redo. Undo
// and Redo are the design's own while no such field has the focus (UndoCommands); Cut,
// Copy and Paste reach the field through the clipboard's commands (ClipboardCommands),
// which act on the selected objects when the field has nothing to act on.
class EditMenuCommands : public QObject {
public:
    EditMenuCommands(QWidget *editor, QMenu *editMenu);

    void menuOpening();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    // The text field the commands work on: the focused one, or the one that had the
    // focus when the menu took it.
    QWidget *target() const;
    // The target's selected text; empty with no target.
    QString selectedText() const;

private:
    QAction *item(const char *name) const;

    QWidget *m_editor;
    QMenu *m_menu;
    QPointer<QWidget> m_lastFocus;
};

bool fieldCanUndo(const QWidget *field);
bool fieldCanRedo(const QWidget *field);

// Inserts text into an input field in place of its selection.
void insertIntoField(QWidget *field, const QString &text);

} // namespace quillet
