#include "editor/ui/ToolBarTips.h"

#include "ui/Twips.h"

#include <QLabel>
#include <QTimer>

namespace quillet {

ToolBarTips::ToolBarTips(QWidget *editor, int showAfterMs, int hideAfterMs)
    : QObject(editor), m_box(new QLabel(editor)), m_showTimer(new QTimer(this)), m_hideTimer(new QTimer(this))
{
    m_box->setObjectName(QStringLiteral("Yellowbox"));
    m_box->setGeometry(0, twipsToPixelsY(420), twipsToPixelsX(855), twipsToPixelsY(210));
    m_box->setFrameShape(QFrame::Box);
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setAutoFillBackground(true);
    QPalette yellow = m_box->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 128));
    yellow.setColor(QPalette::WindowText, Qt::black);
    m_box->setPalette(yellow);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    m_box->setFont(font);
    m_box->hide();

    m_showTimer->setObjectName(QStringLiteral("Timer1"));
    m_showTimer->setInterval(showAfterMs);
    m_hideTimer->setObjectName(QStringLiteral("Timer2"));
    m_hideTimer->setInterval(hideAfterMs);
    connect(m_showTimer, &QTimer::timeout, this, &ToolBarTips::showTick);
    connect(m_hideTimer, &QTimer::timeout, this, &ToolBarTips::hideTick);
    m_hideTimer->start();
}

void ToolBarTips::pointerOverButton(const QWidget *button, const QString &tip)
{
    if (!m_showTimer->isActive())
        m_showTimer->start();
    // Restarting begins the count anew; no pending events run inside a move.
    m_hideTimer->start();
    if (m_box->text() != tip) {
        m_box->setText(tip);
        // The tip starts at the button's left edge, pulled left as far as it must be
        // to stay whole inside the editor (the last buttons sit near its right edge).
        const int rightmost = qMax(0, m_box->parentWidget()->width() - m_box->width());
        m_box->move(qMin(button->x(), rightmost), m_box->y());
    }
}

void ToolBarTips::buttonPressed()
{
    m_showTimer->stop();
    m_box->hide();
}

void ToolBarTips::pointerOverBackground()
{
    m_showTimer->stop();
    m_hideTimer->stop();
    m_box->hide();
}

void ToolBarTips::showTick()
{
    m_box->show();
    m_box->raise();
    m_hideTimer->start();
    m_showTimer->stop();
}

void ToolBarTips::hideTick()
{
    m_showTimer->stop();
    m_box->hide();
}

} // namespace quillet
