#include "panels/ui/GraphicsPanel.h"

#include "app/AppState.h"

#include <QLabel>

namespace quillet {

GraphicsPanel::GraphicsPanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame), m_pictureFile(frame->findChild<QLabel *>(QStringLiteral("Picturefile")))
{
}

void GraphicsPanel::load(const ObjectRef &ref)
{
    if (const GraphicsObject *image = m_context.state.design.graphics(ref.index); image && m_pictureFile)
        m_pictureFile->setText(image->tag);
}

} // namespace quillet
