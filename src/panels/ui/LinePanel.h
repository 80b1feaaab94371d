#pragma once

#include "panels/ui/ObjectPanel.h"

#include <optional>

class QListWidget;
class QPushButton;

namespace quillet {

// The Line Panel: width, style and colour of the selected line's drawing.
class LinePanel : public ObjectPanel {
public:
    LinePanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

    // Selects an entry and runs its handler, as a click on it does.
    void chooseWidth(int row);
    void chooseStyle(int row);

private:
    void widthChosen(int row);
    void styleChosen(int row);
    void colorButtonClicked();
    std::optional<ObjectRef> selectedLine() const;

    QListWidget *m_width;
    QListWidget *m_style;
    QPushButton *m_color;
};

} // namespace quillet
