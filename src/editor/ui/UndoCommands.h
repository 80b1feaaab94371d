#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace quillet {

class DesignHistory;
class EditMenuCommands;
class FormEditor;

// Edit > Undo (Ctrl+Z) and Redo (Ctrl+Y, Ctrl+Shift+Z): on the focused text field while one
// has the focus, else on the design's history, the items then naming the step
// ("&Undo Move"). The Edit menu is open to the pointer while a text object's panel shows
// or while there is a step to undo or redo.
class UndoCommands : public QObject {
public:
    UndoCommands(FormEditor &editor, DesignHistory &history, EditMenuCommands *textCommands);

    void undo();
    void redo();
    // Brings the two items and the menu up to date.
    void update();
    // Other work the Edit menu opens for (the clipboard's commands on objects).
    void setOtherWork(std::function<bool()> otherWork) { m_otherWork = std::move(otherWork); update(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *textField() const;

    FormEditor &m_editor;
    DesignHistory &m_history;
    EditMenuCommands *m_textCommands;
    QMenu *m_menu = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    bool m_textEditing = false; // a text object's panel wants the Edit menu
    std::function<bool()> m_otherWork;
};

} // namespace quillet
