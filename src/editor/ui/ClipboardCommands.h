#pragma once

#include "model/FormDesign.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;

namespace quillet {

class EditMenuCommands;
class FormEditor;
struct ObjectSnapshot;

// Edit > Cut, Copy, Paste and Duplicate (Ctrl+D). Cut, Copy and Paste act on the focused
// text field while it has text to act on (a selection; text, and no objects, on the
// clipboard), otherwise on the selected objects, which go to the clipboard as design
// records. A paste lands where the objects were copied, one grid step further down and
// right for every copy already there; Duplicate puts copies one grid step down and right.
// Each is one undo step, and what it added becomes the selection.
class ClipboardCommands : public QObject {
public:
    ClipboardCommands(FormEditor &editor, EditMenuCommands *textCommands);
    ~ClipboardCommands() override;

    void cut();
    void copy();
    void paste();
    void duplicate();

    // Something for the commands to do outside a text field: a selection, or objects on
    // the clipboard. The Edit menu opens for it.
    bool hasObjectWork() const;
    // Brings the four items up to date (the menu opening, a shortcut about to run).
    void update();
    // Called whenever hasObjectWork() may have changed.
    std::function<void()> onWorkChanged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Command { Cut, Copy, Paste, Duplicate };
    bool fieldTakes(Command command) const;
    QList<ObjectRef> selectedObjects() const;
    void copyObjects(const QList<ObjectRef> &refs);
    void addCopies(const QString &name, const std::vector<ObjectSnapshot> &copies);
    void selectAdded(const std::vector<ObjectRef> &added);
    QAction *item(Command command) const;

    FormEditor &m_editor;
    EditMenuCommands *m_textCommands;
};

} // namespace quillet
