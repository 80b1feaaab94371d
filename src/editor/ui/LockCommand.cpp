/*
 * Ties the Locked menu item and presses on locked objects to the DragMode property of the design's
 * objects. The lock itself is kept in the object alone; the item's check mark is a copy, refreshed
 * when the Tools menu opens and after a change made here. The menu toggle and a Yes to the
 * question both write through DesignEdits.
 */
#include "editor/ui/LockCommand.h"

#include "app/Prompts.h"
#include "editor/DesignEdits.h"
#include "editor/ui/SelectionController.h"

#include <QAction>
#include <QMenu>

namespace quillet {

namespace {

constexpr int kDragManual = 0;    // locked: a press asks instead of dragging
constexpr int kDragAutomatic = 1; // unlocked: a press starts a drag

} // namespace

LockCommand::LockCommand(DesignEdits &edits, SelectionController &selection, QMenu *toolsMenu, QAction *lockedItem)
    : m_edits(edits), m_selection(selection), m_item(lockedItem)
{
    // This class is no QObject, so the item is the context of all three connections: they end with
    // the item, and this object must live as long as the signals can fire.
    QObject::connect(m_item, &QAction::triggered, m_item, [this] { toggleSelected(); });
    QObject::connect(toolsMenu, &QMenu::aboutToShow, m_item, [this] { toolsMenuOpening(); });
    QObject::connect(&selection, &SelectionController::lockedObjectPressed, m_item,
                     [this](const ObjectRef &ref) { lockedObjectPressed(ref); });
}

void LockCommand::toolsMenuOpening()
{
    const auto ref = m_selection.selectedObject();
    const DesignObject *object = ref ? m_edits.design().object(*ref) : nullptr;
    m_item->setEnabled(object != nullptr);
    // Without an object the disabled item keeps its old check mark.
    if (object)
        m_item->setChecked(object->dragMode == kDragManual);
}

void LockCommand::toggleSelected()
{
    const auto ref = m_selection.selectedObject();
    const DesignObject *object = ref ? m_edits.design().object(*ref) : nullptr;
    if (!object) {
        // Nothing to lock: the check mark the trigger flipped goes back.
        m_item->setChecked(!m_item->isChecked());
        return;
    }
    // The last picked decides: all the selected objects take the opposite of its lock.
    const bool locked = object->dragMode != kDragManual;
    // If the last picked object has DragMode 1, locked is true and the whole selection gets 0,
    // including objects that were locked before.
    const QList<ObjectRef> selected = m_selection.selectedObjects();
    if (selected.size() < 2) {
        setLocked(*ref, locked);
        return;
    }
    const EditCommand step(m_edits, QString());
    for (const ObjectRef &each : selected)
        if (m_edits.design().object(each))
            m_edits.setProperty(each, ObjectProperty::DragMode, locked ? kDragManual : kDragAutomatic);
    m_item->setChecked(locked);
}

void LockCommand::setLocked(const ObjectRef &ref, bool locked)
{
    m_edits.setProperty(ref, ObjectProperty::DragMode, locked ? kDragManual : kDragAutomatic);
    // After a Yes, ref need not be the selected object; toolsMenuOpening sets the mark anew before
    // the menu shows.
    m_item->setChecked(locked);
}

void LockCommand::lockedObjectPressed(const ObjectRef &ref)
{
    const PromptAnswer answer = prompts().message(QStringLiteral("This object is locked.  Press Yes to unlock."),
                                                  QStringLiteral("Locked"), PromptIcon::Question,
                                                  PromptButtons::YesNo);
    if (answer == PromptAnswer::Yes)
        setLocked(ref, false);
}

} // namespace quillet
