#pragma once

#include "panels/ui/ObjectPanel.h"

class QLabel;

namespace quillet {

// The Graphics Panel: the image's file name or import placeholder.
class GraphicsPanel : public ObjectPanel {
public:
    GraphicsPanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

private:
    QLabel *m_pictureFile;
};

} // namespace quillet
