#pragma once

#include "panels/ui/ObjectPanel.h"

class QComboBox;

namespace quillet {

// The Rotated Text Panel. Loading shows the object's rotation.
class RotatePanel : public ObjectPanel {
public:
    RotatePanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

private:
    QComboBox *m_rotation;
};

} // namespace quillet
