#include "panels/ui/ShapePanel.h"

#include "app/AppState.h"
#include "panels/ui/PanelLists.h"

#include <QListWidget>

namespace quillet {

ShapePanel::ShapePanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame),
      m_thickness(frame->findChild<QListWidget *>(QStringLiteral("Thicknesslist"))),
      m_borderStyle(frame->findChild<QListWidget *>(QStringLiteral("Borderstylelist"))),
      m_fillStyle(frame->findChild<QListWidget *>(QStringLiteral("Fillstylelist")))
{
}

void ShapePanel::load(const ObjectRef &ref)
{
    const DrawnShape *shape = m_context.state.design.shape(ref.index);
    if (!shape)
        return;
    for (int row = 0; row < m_thickness->count(); ++row) {
        if (m_thickness->item(row)->text().toInt() == shape->borderWidth) {
            selectListRow(m_thickness, row);
            break;
        }
    }
    // Border style 0 (none) is the list's sixth entry; styles 1 to 5 come first.
    const int style = shape->borderStyle;
    selectListRow(m_borderStyle, style == 0 ? 5 : style == 6 ? 6 : style - 1);
    selectListRow(m_fillStyle, shape->fillStyle);
}

} // namespace quillet
