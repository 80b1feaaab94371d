/*
 * Turns the signals of DesignEdits into steps on a QUndoStack and plays them back. Edits between
 * the outermost commandStarted and commandEnded gather in one open EditStep, pushed when the
 * command ends; an edit outside a command is pushed at once as its own step. Undo and redo run
 * through restoring(), and the steps put their snapshots back through DesignEdits::restore and
 * restoreLayout. The stack's clean state drives the modified mark in AppState, so saving and
 * replacing the design must be told to the history too.
 */
#include "editor/DesignHistory.h"

#include "app/AppState.h"

#include <QUndoCommand>
#include <unordered_map>

namespace quillet {

namespace {

// Steps of these names that change one object merge with the step before them when it
// changed the same object: the arrow-key nudges, the typing into a text.
const QString kNudge = QStringLiteral("Nudge");
const QString kText = QStringLiteral("Text");
// The stack offers a new step to the one before it only when their ids are equal and not -1, so
// the two ids must differ to keep nudges and typing apart.
constexpr int kNudgeId = 1;
constexpr int kTypingId = 2;

// A step was done when it was recorded: the stack's first redo (on push) does nothing.
class RecordedStep : public QUndoCommand {
protected:
    // True on the first call only. Asking flips the flag, so a redo() must ask exactly once.
    bool firstRedo()
    {
        const bool first = !m_pushed;
        m_pushed = true;
        return first;
    }

private:
    bool m_pushed = false;
};

// Holds the whole layout choice on both sides. It keeps the inherited id of -1, so two layout
// choices in a row stay two steps.
class LayoutStep : public RecordedStep {
public:
    LayoutStep(DesignEdits &edits, const QString &name, LayoutChoice before, LayoutChoice after)
        : m_edits(edits), m_before(std::move(before)), m_after(std::move(after))
    {
        setText(name);
    }
    void redo() override
    {
        if (!firstRedo())
            m_edits.restoreLayout(m_after);
    }
    void undo() override { m_edits.restoreLayout(m_before); }

private:
    DesignEdits &m_edits;
    LayoutChoice m_before;
    LayoutChoice m_after;
};

} // namespace

// The slots one step changed, each as it was before the step and after it.
class EditStep : public RecordedStep {
public:
    EditStep(DesignEdits &edits, QString commandName) : m_edits(edits)
    {
        setText(std::move(commandName));
    }

    void add(const DesignEdit &edit)
    {
        // Only a step whose command gave no name is still unnamed here; its first edit names it
        // and later ones leave the name alone.
        if (text().isEmpty())
            setText(DesignHistory::stepName(edit));
        // Looked up by slot, so that a command over thousands of objects stays linear.
        const auto [found, added] = m_index.emplace(objectKey(edit.before.ref), m_slots.size());
        // A slot changed again keeps its first "before" and takes the newest "after": a move from
        // A to B and then from B to C is held as A to C.
        if (!added) {
            m_slots[found->second].after = edit.after;
            return;
        }
        m_slots.push_back({edit.before, edit.after});
    }
    // Nothing to keep: no edit, or edits that ended where they began (a click that
    // "moved" an object to its own place, a cancelled drag).
    bool changesNothing() const
    {
        for (const auto &slot : m_slots)
            if (!(slot.before == slot.after))
                return false;
        return true;
    }

    void redo() override
    {
        if (firstRedo())
            return;
        for (const auto &slot : m_slots)
            m_edits.restore(slot.after);
    }
    void undo() override
    {
        // Backwards, because a slot's stack position was taken when the slots listed before it had
        // already changed.
        for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
            m_edits.restore(it->before);
    }

    int id() const override
    {
        // An empty step has no slot to compare, so it stays out of merging.
        if (m_slots.empty())
            return -1;
        // Nudges of several selected objects merge too; typing is into one object.
        if (text() == kNudge)
            return kNudgeId;
        return text() == kText && m_slots.size() == 1 ? kTypingId : -1;
    }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The cast holds because only an EditStep returns an id other than -1, and the stack
        // compares the ids before it calls this.
        const auto *next = static_cast<const EditStep *>(other);
        if (next->m_slots.size() != m_slots.size())
            return false;
        // The slots are compared place by place, so the same objects nudged in another order make
        // a new step.
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (next->m_slots[i].before.ref != m_slots[i].before.ref)
                return false;
        // The "before" of the run's first step stays, so one undo takes back the whole run.
        for (size_t i = 0; i < m_slots.size(); ++i)
            m_slots[i].after = next->m_slots[i].after;
        // Nudged back to where the run began: the run is no step at all.
        setObsolete(changesNothing());
        return true;
    }

private:
    struct Slot {
        ObjectSnapshot before;
        ObjectSnapshot after;
    };
    DesignEdits &m_edits;
    std::vector<Slot> m_slots;
    std::unordered_map<quint32, size_t> m_index; // slot key to its place in m_slots
};

DesignHistory::DesignHistory(AppState &state, DesignEdits &edits, QObject *parent)
    : QObject(parent), m_state(state), m_edits(edits)
{
    // QUndoStack accepts a limit only while it is empty, so this comes before any step can arrive.
    m_stack.setUndoLimit(kStepLimit);
    connect(&edits, &DesignEdits::commandStarted, this, &DesignHistory::commandStarted);
    connect(&edits, &DesignEdits::commandEnded, this, &DesignHistory::commandEnded);
    connect(&edits, &DesignEdits::edited, this, &DesignHistory::edited);
    connect(&edits, &DesignEdits::layoutEdited, this, &DesignHistory::layoutEdited);
    connect(&m_stack, &QUndoStack::indexChanged, this, &DesignHistory::updateModified);
    // Marking the stack clean leaves its index where it is, so a save reaches updateModified
    // through this signal alone.
    connect(&m_stack, &QUndoStack::cleanChanged, this, &DesignHistory::updateModified);
}

// Defined here because the header only declares EditStep, and destroying m_open needs the complete
// type.
DesignHistory::~DesignHistory() = default;

void DesignHistory::commandStarted(const QString &name)
{
    // Commands may nest; the outermost one gives the name and the step, and inner ones add their
    // edits to it.
    if (m_depth++ == 0)
        m_open = std::make_unique<EditStep>(m_edits, name);
}

void DesignHistory::commandEnded()
{
    // With two commands open the first end only lowers the depth from 2 to 1. An end at depth 0,
    // such as one whose command reset() dropped, is ignored.
    if (m_depth == 0 || --m_depth > 0)
        return;
    std::unique_ptr<EditStep> step = std::move(m_open);
    // The stack owns a step once it is pushed. A step that changes nothing is dropped here,
    // because pushing it would discard the steps waiting for redo.
    if (step && !step->changesNothing())
        m_stack.push(step.release());
}

void DesignHistory::edited(const DesignEdit &edit)
{
    if (m_restoring)
        return;
    if (m_open) {
        m_open->add(edit);
        return;
    }
    auto step = std::make_unique<EditStep>(m_edits, QString());
    step->add(edit);
    if (!step->changesNothing())
        m_stack.push(step.release());
}

void DesignHistory::layoutEdited(const QString &name, const LayoutChoice &before, const LayoutChoice &after)
{
    if (!m_restoring)
        m_stack.push(new LayoutStep(m_edits, name, before, after));
}

void DesignHistory::undo()
{
    restoring(&QUndoStack::undo);
}

void DesignHistory::redo()
{
    restoring(&QUndoStack::redo);
}

void DesignHistory::restoring(void (QUndoStack::*move)())
{
    // Restoring slots in the middle of a command would leave the open step with "before" snapshots
    // that no longer match the design.
    if (m_depth > 0 || m_restoring)
        return;
    m_restoring = true;
    (m_stack.*move)();
    m_restoring = false;
}

void DesignHistory::markSaved()
{
    m_stack.setClean();
}

void DesignHistory::reset()
{
    // An open command is given up with the old design, since its snapshots belong to slots that
    // have been replaced.
    m_depth = 0;
    m_open.reset();
    // Clearing the stack can run updateModified, which overwrites the mark, so the value is read
    // first and written back at the end.
    const int modified = m_state.modified;
    m_stack.clear();
    // After resetClean() no position counts as clean, so undoing every later step does not clear
    // the mark; only the next markSaved() does.
    if (modified == 1)
        m_stack.resetClean();
    m_state.modified = modified;
    emit changed();
}

void DesignHistory::updateModified()
{
    // Undoing back to the saved position clears the mark again, and redoing past it sets the mark.
    m_state.modified = m_stack.isClean() ? 0 : 1;
    emit changed();
}

QString DesignHistory::stepName(const DesignEdit &first)
{
    switch (first.kind) {
    case DesignEdit::Kind::Create: return QStringLiteral("New Object");
    case DesignEdit::Kind::Remove: return QStringLiteral("Remove Object");
    case DesignEdit::Kind::Move: return QStringLiteral("Move");
    case DesignEdit::Kind::Resize: return QStringLiteral("Resize");
    case DesignEdit::Kind::Restack: return QStringLiteral("Order");
    case DesignEdit::Kind::SetProperty:
        // The property is optional in a DesignEdit, so an edit without one gets the general name.
        return first.property ? propertyName(*first.property) : QStringLiteral("Change");
    }
    return QStringLiteral("Change");
}

QString DesignHistory::propertyName(ObjectProperty property)
{
    switch (property) {
    // EditStep::id() recognises typing by this very text, so a different name here would stop
    // caption edits from merging.
    case ObjectProperty::Caption: return kText;
    case ObjectProperty::FontName: return QStringLiteral("Font");
    case ObjectProperty::FontSize: return QStringLiteral("Font Size");
    case ObjectProperty::FontBold: return QStringLiteral("Bold");
    case ObjectProperty::FontUnderline: return QStringLiteral("Underline");
    case ObjectProperty::FontItalic: return QStringLiteral("Italic");
    case ObjectProperty::ForeColor: return QStringLiteral("Color");
    case ObjectProperty::BackColor: return QStringLiteral("Back Color");
    case ObjectProperty::BackStyle: return QStringLiteral("Background");
    case ObjectProperty::Alignment: return QStringLiteral("Alignment");
    case ObjectProperty::AutoSize: return QStringLiteral("Auto Size");
    case ObjectProperty::LinkItem: return QStringLiteral("Code Kind");
    case ObjectProperty::Tag: return QStringLiteral("Kind");
    case ObjectProperty::DragMode: return QStringLiteral("Lock");
    case ObjectProperty::Angle: return QStringLiteral("Rotation");
    case ObjectProperty::LineWidth: return QStringLiteral("Line Width");
    case ObjectProperty::LineStyle: return QStringLiteral("Line Style");
    case ObjectProperty::LineColor: return QStringLiteral("Line Color");
    case ObjectProperty::ShapeType: return QStringLiteral("Shape");
    case ObjectProperty::BorderWidth: return QStringLiteral("Border Width");
    case ObjectProperty::BorderStyle: return QStringLiteral("Border Style");
    case ObjectProperty::BorderColor: return QStringLiteral("Border Color");
    case ObjectProperty::FillStyle: return QStringLiteral("Fill Style");
    case ObjectProperty::FillColor: return QStringLiteral("Fill Color");
    case ObjectProperty::Picture: return QStringLiteral("Image File");
    case ObjectProperty::QuarterTurns: return QStringLiteral("Rotate Image");
    case ObjectProperty::ShrinkToFit: return QStringLiteral("Shrink to Fit");
    case ObjectProperty::ShrinkFloor: return QStringLiteral("Smallest Size");
    case ObjectProperty::FixedWidth: return QStringLiteral("Fixed Width");
    }
    return QStringLiteral("Change");
}

} // namespace quillet
