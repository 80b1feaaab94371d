#pragma once

#include <QList>
#include <QStringList>
#include <QToolButton>

namespace quillet {

// The row of object buttons above the panels, one for each kind the Objects menu adds.
// A button shows its pressed picture while a mouse button is down on it; letting go,
// wherever the pointer is by then, shows the normal picture again and runs the button's
// command (its clicked signal).
class ToolBar {
public:
    // The buttons start at left (pixels) and stand side by side at the top of the window.
    ToolBar(QWidget *editor, int left);

    const QList<QToolButton *> &buttons() const { return m_buttons; }
    QToolButton *button(const QString &objectName) const;
    // Lines the buttons up from this left edge (pixels), each after the one before.
    void placeFrom(int left);
    // The two pictures of a button: at rest and while pressed.
    QIcon normalPicture(const QString &objectName) const;
    QIcon pressedPicture(const QString &objectName) const;
    // The short text the tip box shows for a button ("Box" for the rectangle).
    QString tipOf(const QString &objectName) const;

private:
    QList<QToolButton *> m_buttons;
    QList<QIcon> m_normal;
    QList<QIcon> m_pressed;
    QStringList m_tips;
};

} // namespace quillet
