/*
 * Selects the entry of the rotation list that matches a rotated object's angle: 270, 90 and 180
 * give entries 1, 2 and 3, and other angles show as entry 0.
 */
#include "panels/ui/RotatePanel.h"

#include "app/AppState.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace quillet {

RotatePanel::RotatePanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame), m_rotation(frame->findChild<QComboBox *>(QStringLiteral("Rotatelist")))
{
}

void RotatePanel::load(const ObjectRef &ref)
{
    const RotatedTextObject *object = m_context.state.design.rotated(ref.index);
    if (!object || !m_rotation)
        return;
    const int entry = object->angle == 270 ? 1 : object->angle == 90 ? 2 : object->angle == 180 ? 3 : 0;
    // Showing the entry must not reach listeners as a change.
    const QSignalBlocker blocker(m_rotation);
    m_rotation->setCurrentIndex(entry);
}

} // namespace quillet
