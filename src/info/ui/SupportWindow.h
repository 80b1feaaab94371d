#pragma once

#include "ui/ChildWindow.h"

namespace quillet {

// The Technical Support window (Support): the maker's support text and a Close button.
class SupportWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit SupportWindow(QWidget *parent = nullptr);

    QList<QMenu *> menus() const override { return {}; }

    void closeWindow();
};

} // namespace quillet
