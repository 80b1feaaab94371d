#pragma once

#include <QObject>

class QMenu;
#include <memory>

namespace quillet {

class AnsiPicker;
class ClipboardCommands;
class EditMenuCommands;
class FormEditor;
class KeyboardNudge;
class LockCommand;
class SnapCommands;

// Puts the keyboard, snapping and locking commands into a Form Editor: the panels'
// Snap-to-Grid buttons, the arrow and Delete keys, Tools > "&Locked" and the question on
// pressing a locked object; the Edit menu's text commands, Undo and Redo, and the
// character picker; Cut, Copy, Paste and Duplicate of objects. Owned by the editor.
class EditorKeys : public QObject {
public:
    explicit EditorKeys(FormEditor &editor);
    ~EditorKeys() override;

    SnapCommands &snaps() const { return *m_snaps; }
    LockCommand &locks() const { return *m_locks; }
    // Connects the Snap-to-Grid buttons that are in place (panels may come later).
    void connectSnapButtons();

    AnsiPicker *picker() const { return m_picker; }
    EditMenuCommands *textCommands() const { return m_textCommands; }
    ClipboardCommands *clipboard() const { return m_clipboard; }

private:
    void connectTextCommands();
    QMenu *menu(const char *name) const;

    FormEditor &m_editor;
    std::unique_ptr<SnapCommands> m_snaps;
    std::unique_ptr<LockCommand> m_locks;
    KeyboardNudge *m_keys = nullptr;
    EditMenuCommands *m_textCommands = nullptr;
    ClipboardCommands *m_clipboard = nullptr;
    AnsiPicker *m_picker = nullptr;
};

} // namespace quillet
