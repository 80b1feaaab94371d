#pragma once

#include "editor/DesignEdits.h"

#include <QObject>
#include <QUndoStack>
#include <memory>

namespace quillet {

struct AppState;
class EditStep;

// The undo history of the design. Every edit that comes through DesignEdits becomes a
// step holding only the slots it touched, as they were before and after (never a copy
// of the design); the edits of one command (beginCommand/endCommand) make one step, a
// layout choice is a step of its own, and a run of nudges of one object, like the typing
// into one object's text, merges into one. The modified mark follows the saved state.
class DesignHistory : public QObject {
    Q_OBJECT
public:
    // The steps kept; the oldest go first. A step holds a few records, so this bounds
    // the history's memory to a few megabytes.
    static constexpr int kStepLimit = 10000;

    DesignHistory(AppState &state, DesignEdits &edits, QObject *parent = nullptr);
    ~DesignHistory() override;

    const QUndoStack &stack() const { return m_stack; }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // "Move", "Fill Style": what the next undo or redo changes back.
    QString undoName() const { return m_stack.undoText(); }
    QString redoName() const { return m_stack.redoText(); }

    // Nothing happens while a command is still open (a line end being dragged).
    void undo();
    void redo();
    // The design was saved: its state now is the unmodified one.
    void markSaved();
    // The design was replaced as a whole (New, Open): nothing to undo. With unsaved
    // changes (a recovered design) no step is the saved state.
    void reset();

    // The name a step gets from its first edit when its command gives none.
    static QString stepName(const DesignEdit &first);
    static QString propertyName(ObjectProperty property);

signals:
    // Undo or redo became possible or impossible, or the names changed.
    void changed();

private:
    void commandStarted(const QString &name);
    void commandEnded();
    void edited(const DesignEdit &edit);
    void layoutEdited(const QString &name, const LayoutChoice &before, const LayoutChoice &after);
    void updateModified();
    // Runs an undo or redo of the stack; what it puts back is not recorded as new edits.
    void restoring(void (QUndoStack::*move)());

    AppState &m_state;
    DesignEdits &m_edits;
    QUndoStack m_stack;
    int m_depth = 0;
    bool m_restoring = false; // an undo or redo puts slots back: no edits to record
    std::unique_ptr<EditStep> m_open;
};

} // namespace quillet
