#pragma once

#include "editor/ObjectAlignment.h"

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quillet {

struct AppState;
class DesignEdits;
class SelectionController;

// The Objects menu's Centre on Label, Align and Distribute: they move the selected
// objects that are not locked, each command one undo step named as its menu item.
// Centre on Label takes one object or more, Align two, Distribute three.
class AlignCommands {
public:
    // refreshMarks puts the shown object's handles or end marks where it now is.
    AlignCommands(AppState &state, DesignEdits &edits, SelectionController &selection, QWidget *window,
                  std::function<void(const ObjectRef &)> refreshMarks);

    // Adds the three submenus to the Objects menu before the given item.
    void addTo(QMenu *objects, QAction *before);
    // Each submenu is there only with enough objects selected.
    void menuOpening();

    void centre(CentreAxes axes);
    void align(AlignEdge edge);
    void distribute(DistributeAxis axis);

private:
    QList<ObjectRef> movable() const;
    void move(const QString &name, const QList<ObjectRef> &refs, const QList<QPointF> &moves);

    AppState &m_state;
    DesignEdits &m_edits;
    SelectionController &m_selection;
    QWidget *m_window;
    std::function<void(const ObjectRef &)> m_refreshMarks;
    QMenu *m_centreMenu = nullptr;
    QMenu *m_alignMenu = nullptr;
    QMenu *m_distributeMenu = nullptr;
};

} // namespace quillet
