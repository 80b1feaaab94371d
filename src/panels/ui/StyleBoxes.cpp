/*
 * Builds the three style check boxes and sets them from stored values with signals blocked, so
 * that showing a style does not count as changing it.
 */
#include "panels/ui/StyleBoxes.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace quillet {

StyleBoxes makeStyleBoxes(QWidget *panel, const QString &namePrefix, QRect first,
                          const std::function<void(int)> &changed)
{
    const QString captions[3] = {QStringLiteral("&Bold"), QStringLiteral("&Underline"), QStringLiteral("&Italic")};
    StyleBoxes boxes{};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QCheckBox(captions[i], panel);
        boxes[i]->setObjectName(namePrefix + QString::number(i));
        // Boxes are 22 apart: with the first at 122, the third is at 166.
        boxes[i]->setGeometry(first.translated(0, i * 22));
        // Copies the handler, since the referenced one may be gone after this call.
        QObject::connect(boxes[i], &QCheckBox::toggled, boxes[i], [changed, i] { changed(i); });
    }
    return boxes;
}

void showStyles(const StyleBoxes &boxes, bool bold, bool underline, bool italic)
{
    const bool values[3] = {bold, underline, italic};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(boxes[i]);
        boxes[i]->setChecked(values[i]);
    }
}

} // namespace quillet
