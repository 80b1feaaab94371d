#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace quillet {

// A child window of the frame. The frame shows the menu bar of the active child.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QList<QMenu *> menus() const = 0;
    // Runs every time the window becomes the active child.
    virtual void activated() {}
    // Asked before the window closes with the program; false keeps it open.
    virtual bool mayClose() { return true; }

    // Closes the window with the frame around it; closing only the widget would leave
    // an empty frame, whose menus would still replace those of the window below.
    void closeFrame();

protected:
    // Escape presses this button (the window's Close), with whatever questions it asks.
    void setEscapeButton(QAbstractButton *button) { m_escapeButton = button; }
    // Enter presses this button when the focus is on no push button of the window.
    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    // Escape and Enter that no control of the window took: Enter presses the focused
    // push button (Space does already), else the default one.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QAbstractButton> m_escapeButton;
    QPointer<QAbstractButton> m_defaultButton;
};

// The look of the program's tool windows (Print Control, Merge File Editor): "MS Sans
// Serif" 8.25 point bold on light grey.
void useToolWindowLook(QWidget *window);

// Disabled captions in the classic dark grey: the style's own light grey vanishes on the
// light grey of the tool windows and property panels.
void useReadableDisabledText(QPalette &palette);

// A menu item with its object name (how tests and the frame find it) and shortcut.
QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {});

} // namespace quillet
