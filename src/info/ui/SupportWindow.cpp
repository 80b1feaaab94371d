/*
 * Builds a fixed-size window with the support text and one button that closes it. Positions are
 * given in twips and converted by twipRect, and the button also answers to Escape and Enter
 * through the ChildWindow helpers.
 */
#include "info/ui/SupportWindow.h"

#include "info/SupportText.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace quillet {

SupportWindow::SupportWindow(QWidget *parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("Support"));
    setWindowTitle(QStringLiteral("Technical Support"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto *text = new QLabel(supportText(), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont textFont(QStringLiteral("MS Sans Serif"));
    textFont.setPointSizeF(9.75);
    textFont.setBold(true);
    text->setFont(textFont);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse); // the address can be copied
    text->setGeometry(twipRect(180, 180, 8235, 3705));

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(twipRect(3960, 3870, 915, 405));
    connect(close, &QPushButton::clicked, this, &SupportWindow::closeWindow);
    setEscapeButton(close);
    setDefaultButton(close);

    setFixedSize(twipRect(0, 0, 8580, 4515).size());
}

void SupportWindow::closeWindow()
{
    // Inside the workspace the parent is the subwindow frame, and closing that takes this widget
    // with it. Without such a parent the widget closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace quillet
