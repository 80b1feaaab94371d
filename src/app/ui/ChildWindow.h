#pragma once

#include <QList>
#include <QMenu>
#include <QWidget>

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
};

} // namespace quillet
