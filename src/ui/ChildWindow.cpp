#include "ui/ChildWindow.h"

#include <QColor>
#include <QFont>
#include <QMdiSubWindow>
#include <QPalette>

namespace quillet {

void ChildWindow::closeFrame()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void useToolWindowLook(QWidget *window)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    window->setFont(font);
    window->setAutoFillBackground(true);
    QPalette grey = window->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    useReadableDisabledText(grey);
    window->setPalette(grey);
}

void useReadableDisabledText(QPalette &palette)
{
    const QColor greyText(128, 128, 128);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyText);
}

QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace quillet
