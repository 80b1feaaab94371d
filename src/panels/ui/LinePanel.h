#pragma once

#include "panels/ui/ObjectPanel.h"

class QListWidget;

namespace quillet {

// The Line Panel: width and style of a line.
class LinePanel : public ObjectPanel {
public:
    LinePanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

private:
    QListWidget *m_width;
    QListWidget *m_style;
};

} // namespace quillet
