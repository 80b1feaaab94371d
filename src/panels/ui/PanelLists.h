#pragma once

class QListWidget;

namespace quillet {

// Selects a list entry from a stored value without running the list's handlers; a
// row outside the list (a damaged file) leaves the list as it was.
void selectListRow(QListWidget *list, int row);

} // namespace quillet
