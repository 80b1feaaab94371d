#include "panels/ui/LinePanel.h"

#include "app/AppState.h"
#include "panels/ui/PanelLists.h"

#include <QListWidget>

namespace quillet {

LinePanel::LinePanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame),
      m_width(frame->findChild<QListWidget *>(QStringLiteral("Linewidthlist"))),
      m_style(frame->findChild<QListWidget *>(QStringLiteral("Linestylelist")))
{
}

void LinePanel::load(const ObjectRef &ref)
{
    const DrawnLine *line = m_context.state.design.line(ref.index);
    if (!line)
        return;
    selectListRow(m_width, line->borderWidth - 1);
    selectListRow(m_style, line->borderStyle - 1);
}

} // namespace quillet
