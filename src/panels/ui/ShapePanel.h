#pragma once

#include "panels/ui/ObjectPanel.h"

#include <optional>

class QListWidget;
class QPushButton;

namespace quillet {

// The Shape Panel: border width, border style, fill pattern and the two colours of the
// selected square's or circle's drawing.
class ShapePanel : public ObjectPanel {
public:
    ShapePanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

    // Select an entry and run its handler, as a click on it does.
    void chooseThickness(int row);
    void chooseBorderStyle(int row);
    void chooseFillStyle(int row);

    // The border style an entry of the border style list stands for, and back.
    static int borderStyleOfRow(int row);
    static int rowOfBorderStyle(int style);

private:
    void thicknessChosen(int row);
    void borderStyleChosen(int row);
    void fillStyleChosen(int row);
    void borderColorClicked();
    void fillColorClicked();
    std::optional<ObjectRef> selectedShape() const;

    QListWidget *m_thickness;
    QListWidget *m_borderStyle;
    QListWidget *m_fillStyle;
    QPushButton *m_borderColor;
    QPushButton *m_fillColor;
};

} // namespace quillet
