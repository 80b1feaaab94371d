#pragma once

#include "panels/ui/ObjectPanel.h"

class QListWidget;

namespace quillet {

// The Shape Panel: outline width, outline style and fill style of a square or circle.
class ShapePanel : public ObjectPanel {
public:
    ShapePanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

private:
    QListWidget *m_thickness;
    QListWidget *m_borderStyle;
    QListWidget *m_fillStyle;
};

} // namespace quillet
