/*
 * Moves a list's current row from code, with its signals blocked during the move.
 */
#include "panels/ui/PanelLists.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace quillet {

void selectListRow(QListWidget *list, int row)
{
    if (!list || row < 0 || row >= list->count())
        return;
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
}

} // namespace quillet
