#pragma once

#include <QList>
#include <QToolButton>

namespace quillet {

// The row of object buttons above the panels, one for each kind the Objects menu adds.
class ToolBar {
public:
    // The buttons start at left (pixels) and stand side by side at the top of the window.
    ToolBar(QWidget *editor, int left);

    const QList<QToolButton *> &buttons() const { return m_buttons; }
    QToolButton *button(const QString &objectName) const;

private:
    QList<QToolButton *> m_buttons;
};

} // namespace quillet
