/*
 * Turns Escape and Enter into clicks on a child window's buttons, closes a child together with its
 * MDI frame, and supplies the grey look and the menu items that windows share. Key handling uses
 * the buttons a window registered through the protected setters. A key that presses no button goes
 * on to QWidget, so it can still reach the parent.
 */
#include "ui/ChildWindow.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>

namespace quillet {

void ChildWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad carries KeypadModifier, so that bit is masked out first; Ctrl+Enter
    // still counts as modified and presses nothing here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const auto press = [event](QAbstractButton *button) {
        // The registered buttons are held in QPointers, so a button destroyed meanwhile arrives
        // here as null.
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        event->accept();
        button->click();
        return true;
    };
    if (plain && event->key() == Qt::Key_Escape && press(m_escapeButton))
        return;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (focused && isAncestorOf(focused) && press(focused))
            return;
        if (press(m_defaultButton))
            return;
    }
    QWidget::keyPressEvent(event);
}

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
    // This changes the local copy only, so it has to come before setPalette.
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
