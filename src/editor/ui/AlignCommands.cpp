/*
 * Builds three submenus from constant tables and moves the selected objects when one of their
 * items is triggered. Each command takes the movable part of the selection, gets the boxes of
 * those objects, turns the boxes into one list of moves and hands both lists to move(), which
 * applies them as a single undo step. addTo must run before menuOpening, because it sets the menu
 * pointers that menuOpening uses.
 */
#include "editor/ui/AlignCommands.h"

#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/ui/SelectionController.h"

#include <QAction>
#include <QMenu>

namespace quillet {

namespace {

// One row serves twice: addTo binds its value to the menu item, and undoNameOf later finds the row
// again by that value.
template <typename Value> struct Item {
    const char *name;
    const char *caption;
    const char *undoName;
    Value value;
};

constexpr Item<CentreAxes> kCentreItems[] = {
    {"mnuCentreAcross", "&Across", "Centre on Label", CentreAxes::Across},
    {"mnuCentreDown", "&Down", "Centre on Label", CentreAxes::Down},
    {"mnuCentreBoth", "&Both", "Centre on Label", CentreAxes::Both},
};
constexpr Item<AlignEdge> kAlignItems[] = {
    {"mnuAlignLeft", "&Left", "Align Left", AlignEdge::Left},
    {"mnuAlignCentres", "&Centres", "Align Centres", AlignEdge::Centres},
    {"mnuAlignRight", "&Right", "Align Right", AlignEdge::Right},
    {"mnuAlignTop", "&Top", "Align Top", AlignEdge::Top},
    {"mnuAlignMiddles", "&Middles", "Align Middles", AlignEdge::Middles},
    {"mnuAlignBottom", "&Bottom", "Align Bottom", AlignEdge::Bottom},
};
constexpr Item<DistributeAxis> kDistributeItems[] = {
    {"mnuDistributeAcross", "&Across", "Distribute Across", DistributeAxis::Across},
    {"mnuDistributeDown", "&Down", "Distribute Down", DistributeAxis::Down},
};

// Returns the undo name of the first row with this value, or a null string when no row has it.
template <typename Value, std::size_t N>
QString undoNameOf(const Item<Value> (&items)[N], Value value)
{
    for (const Item<Value> &item : items)
        if (item.value == value)
            return QString::fromLatin1(item.undoName);
    return {};
}

} // namespace

AlignCommands::AlignCommands(AppState &state, DesignEdits &edits, SelectionController &selection, QWidget *window,
                             std::function<void(const ObjectRef &)> refreshMarks)
    : m_state(state), m_edits(edits), m_selection(selection), m_window(window), m_refreshMarks(std::move(refreshMarks))
{
}

void AlignCommands::addTo(QMenu *objects, QAction *before)
{
    // The connections have m_window as their context but capture this object, so it must stay
    // alive as long as the items can be triggered. The value is copied because the slot runs long
    // after the loop has ended.
    auto submenu = [&](const char *name, const char *caption, const auto &items, auto command) {
        auto *menu = new QMenu(QString::fromLatin1(caption), objects);
        menu->setObjectName(QString::fromLatin1(name));
        objects->insertMenu(before, menu);
        for (const auto &entry : items) {
            auto *item = menu->addAction(QString::fromLatin1(entry.caption));
            item->setObjectName(QString::fromLatin1(entry.name));
            const auto value = entry.value;
            QObject::connect(item, &QAction::triggered, m_window, [this, command, value] { (this->*command)(value); });
        }
        return menu;
    };
    // Each submenu goes in directly before the same item, so the order of these calls is the order
    // in the menu.
    m_centreMenu = submenu("mnuCentreOnLabel", "C&entre on Label", kCentreItems, &AlignCommands::centre);
    m_alignMenu = submenu("mnuAlign", "&Align", kAlignItems, &AlignCommands::align);
    m_distributeMenu = submenu("mnuDistribute", "Distrib&ute", kDistributeItems, &AlignCommands::distribute);
}

void AlignCommands::menuOpening()
{
    // Locked objects do not count: with three selected and one locked the count is 2, which
    // enables Centre and Align but not Distribute.
    const qsizetype count = movable().size();
    // The submenu's own item carries the state; its items follow so that a shortcut or a
    // trigger from elsewhere sees the same.
    auto enable = [](QMenu *menu, bool enabled) {
        menu->menuAction()->setEnabled(enabled);
        for (QAction *item : menu->actions())
            item->setEnabled(enabled);
    };
    enable(m_centreMenu, count >= 1);
    enable(m_alignMenu, count >= 2);
    enable(m_distributeMenu, count >= 3);
}

QList<ObjectRef> AlignCommands::movable() const
{
    return movableObjects(m_edits.design(), m_selection.selectedObjects());
}

void AlignCommands::centre(CentreAxes axes)
{
    // No count is tested here, since one object is enough and move() returns on an empty list.
    const QList<ObjectRef> refs = movable();
    const QSizeF card(m_state.sheetFormat.labelWidth, m_state.sheetFormat.labelHeight);
    move(undoNameOf(kCentreItems, axes), refs, centreMoves(placementBoxes(m_edits.design(), refs), card, axes));
}

void AlignCommands::align(AlignEdge edge)
{
    const QList<ObjectRef> refs = movable();
    // The minimum is tested again because the command is public and can be called without the menu
    // having set its items.
    if (refs.size() >= 2)
        move(undoNameOf(kAlignItems, edge), refs, alignMoves(placementBoxes(m_edits.design(), refs), edge));
}

void AlignCommands::distribute(DistributeAxis axis)
{
    const QList<ObjectRef> refs = movable();
    if (refs.size() >= 3)
        move(undoNameOf(kDistributeItems, axis), refs,
             distributeMoves(placementBoxes(m_edits.design(), refs), axis));
}

// The moves must have been worked out from the boxes of these same refs, in the same order.
void AlignCommands::move(const QString &name, const QList<ObjectRef> &refs, const QList<QPointF> &moves)
{
    if (refs.isEmpty())
        return;
    {
        // The inner block ends the undo step before the marks are refreshed. When nothing is moved
        // the function returns from inside it and the marks are left alone.
        const EditCommand step(m_edits, name);
        if (!moveObjectsBy(m_edits, refs, moves))
            return;
    }
    if (const auto shown = m_selection.selectedObject())
        m_refreshMarks(*shown);
}

} // namespace quillet
