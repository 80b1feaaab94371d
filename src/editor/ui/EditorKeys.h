#pragma once

#include <QObject>
#include <memory>

namespace quillet {

class FormEditor;
class KeyboardNudge;
class LockCommand;
class SnapCommands;

// Puts the keyboard, snapping and locking commands into a Form Editor: the panels'
// Snap-to-Grid buttons, the arrow and Delete keys, Tools > "&Locked" and the question on
// pressing a locked object. Owned by the editor.
class EditorKeys : public QObject {
public:
    explicit EditorKeys(FormEditor &editor);
    ~EditorKeys() override;

    SnapCommands &snaps() const { return *m_snaps; }
    LockCommand &locks() const { return *m_locks; }
    // Connects the Snap-to-Grid buttons that are in place (panels may come later).
    void connectSnapButtons();

private:
    FormEditor &m_editor;
    std::unique_ptr<SnapCommands> m_snaps;
    std::unique_ptr<LockCommand> m_locks;
    KeyboardNudge *m_keys = nullptr;
};

} // namespace quillet
