/*
 * Adds the stacking commands, the alignment submenus and the placement dialog to a menu, and
 * carries them out on the selection. addTo fills m_items, and each opening of the menu then sets
 * their enabled state from the current selection. Restacking is done at once, while a placement is
 * applied later, by a callback that the dialog keeps. Edits are wrapped in an EditCommand, and the
 * selection marks are redrawn after a successful placement or alignment.
 */
#include "editor/ui/ArrangeCommands.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectAlignment.h"
#include "editor/ui/PositionSizeDialog.h"
#include "editor/ui/SelectionController.h"

#include <QAction>
#include <QMenu>

namespace quillet {

namespace {

struct OrderItem {
    const char *name;
    const char *caption;
    StackMove move;
};
constexpr OrderItem kOrderItems[] = {
    {"mnuBringToFront", "Bring to &Front", StackMove::ToFront},
    {"mnuSendToBack", "Send to Bac&k", StackMove::ToBack},
    {"mnuBringForward", "Bring For&ward", StackMove::Forward},
    {"mnuSendBackward", "Send Backwar&d", StackMove::Backward},
};

// Drops the mnemonic marks so that the caption can name the undo step: "Send Bac&k"-style text
// such as "Bring For&ward" becomes "Bring Forward".
QString plainCaption(const char *caption)
{
    return QString::fromLatin1(caption).remove(u'&');
}

} // namespace

// The callback given to m_align captures this object; AlignCommands only stores it during
// construction and calls it after a move.
ArrangeCommands::ArrangeCommands(AppState &state, DesignEdits &edits, SelectionController &selection,
                                 QWidget *window)
    : m_state(state), m_edits(edits), m_selection(selection), m_window(window),
      m_align(state, edits, selection, window, [this](const ObjectRef &ref) { refreshSelection(ref); })
{
}

void ArrangeCommands::addTo(QMenu *objects)
{
    // Read before anything is inserted, so that the last two entries are still the original ones.
    // With 5 actions the new items go before index 3; with fewer than two, before is null and Qt
    // appends them.
    const QList<QAction *> existing = objects->actions();
    // Before the separator that leads to Remove Object.
    QAction *before = existing.size() >= 2 ? existing.at(existing.size() - 2) : nullptr;
    // Every item made here also joins m_items, which is how menuOpening finds it. The menu is the
    // parent and deletes it.
    auto add = [&](QMenu *menu, const char *name, const QString &caption, QAction *at) {
        auto *item = new QAction(caption, menu);
        item->setObjectName(QString::fromLatin1(name));
        menu->insertAction(at, item);
        m_items << item;
        return item;
    };
    objects->insertSeparator(before);
    for (const OrderItem &entry : kOrderItems) {
        const StackMove move = entry.move;
        QObject::connect(add(objects, entry.name, QString::fromLatin1(entry.caption), before), &QAction::triggered,
                         m_window, [this, move] { order(move); });
    }
    objects->insertSeparator(before);
    m_placementItem = add(objects, "mnuPositionSize", QStringLiteral("Position and Si&ze..."), before);
    QObject::connect(m_placementItem, &QAction::triggered, m_window, [this] { editPlacement(); });
    // The last entry of m_items is the Position and Size item just added, so the submenus land
    // between the second separator and that item.
    m_align.addTo(objects, m_items.back());
    QObject::connect(objects, &QMenu::aboutToShow, m_window, [this] { menuOpening(); });
}

void ArrangeCommands::menuOpening()
{
    const bool enabled = selected().has_value();
    for (QAction *item : m_items)
        item->setEnabled(enabled);
    // Several objects, all locked: nothing that Position and Size could move.
    const QList<ObjectRef> picked = m_selection.selectedObjects();
    // This must follow the loop above, which has already set the placement item from the single
    // selected object and would otherwise enable it again.
    if (picked.size() >= 2 && movableObjects(m_edits.design(), picked).isEmpty())
        m_placementItem->setEnabled(false);
    m_align.menuOpening();
}

// A selection that refers to an object no longer in the design counts as no selection.
std::optional<ObjectRef> ArrangeCommands::selected() const
{
    const auto ref = m_selection.selectedObject();
    if (!ref || !m_edits.design().object(*ref))
        return std::nullopt;
    return ref;
}

void ArrangeCommands::order(StackMove move)
{
    const auto ref = selected();
    if (!ref)
        return;
    // The table is searched for the caption that names the undo step. Each move stands in it once,
    // so there is at most one restack.
    for (const OrderItem &entry : kOrderItems) {
        if (entry.move == move) {
            const EditCommand step(m_edits, plainCaption(entry.caption));
            m_edits.restack(*ref, move);
        }
    }
}

void ArrangeCommands::editPlacement()
{
    const auto ref = selected();
    if (!ref)
        return;
    if (m_selection.selectedObjects().size() >= 2) {
        editGroupPlacement();
        return;
    }
    // Copied for the callback, which runs after this function and its optional have gone.
    const ObjectRef target = *ref;
    const PlacementFields fields = isDrawnLine(m_edits.design(), target) ? PlacementFields::Line : PlacementFields::Box;
    auto *dialog = new PositionSizeDialog(m_window, placementValues(m_edits.design(), target), fields,
                                          m_state.sheetFormat.inches());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->accepted = [this, target](const PlacementValues &values) {
        {
            // The block closes the undo step before the marks are redrawn; a placement that
            // changes nothing returns early and skips them.
            const EditCommand step(m_edits, QStringLiteral("Position and Size"));
            if (!applyPlacement(m_edits, target, values))
                return;
        }
        refreshSelection(target);
    };
    // open() returns at once, so the edit happens in the callback and not here.
    dialog->open();
}

void ArrangeCommands::editGroupPlacement()
{
    // As Align does: a locked object stays where it is and is not in the box.
    const QList<ObjectRef> picked = m_selection.selectedObjects();
    const QList<ObjectRef> refs = movableObjects(m_edits.design(), picked);
    if (refs.isEmpty())
        return;
    const QList<QRectF> boxes = placementBoxes(m_edits.design(), refs);
    const QRectF box = boundingBox(boxes);
    QString note = QStringLiteral("%1 objects, moved as one").arg(refs.size());
    // With 5 picked and 2 of them locked the note reads "3 objects, moved as one (2 locked stay
    // put)."
    if (const qsizetype locked = picked.size() - refs.size())
        note += QStringLiteral(" (%1 locked %2 put)").arg(locked).arg(locked == 1 ? "stays" : "stay");
    auto *dialog = new PositionSizeDialog(m_window, {box.left(), box.top(), box.width(), box.height()},
                                          PlacementFields::Group, m_state.sheetFormat.inches(), note + u'.');
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->accepted = [this, refs, boxes](const PlacementValues &values) {
        {
            const EditCommand step(m_edits, QStringLiteral("Position and Size"));
            // Only the first two values, left and top, are used, so the group moves without being
            // resized. The moves start from the boxes taken when the dialog opened, which match
            // refs by position.
            if (!moveObjectsBy(m_edits, refs, placeMoves(boxes, QPointF(values[0], values[1]))))
                return;
        }
        if (const auto shown = m_selection.selectedObject())
            refreshSelection(*shown);
    };
    dialog->open();
}

// Does nothing when the selection has meanwhile gone to another object, so that marks are not
// shown for an unselected one.
void ArrangeCommands::refreshSelection(const ObjectRef &ref)
{
    if (m_selection.selectedObject() == ref)
        m_selection.showMarksOf(ref);
}

} // namespace quillet
