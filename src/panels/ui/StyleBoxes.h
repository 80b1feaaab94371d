#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QWidget;

namespace quillet {

// The Bold, Underline and Italic check boxes of a text panel, one under the other from
// the first box's place; a click of box i runs changed(i).
using StyleBoxes = std::array<QCheckBox *, 3>;
StyleBoxes makeStyleBoxes(QWidget *panel, const QString &namePrefix, QRect first,
                          const std::function<void(int)> &changed);
// Shows an object's styles in the boxes without running their handlers.
void showStyles(const StyleBoxes &boxes, bool bold, bool underline, bool italic);

} // namespace quillet
