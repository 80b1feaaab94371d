/*
 * Draws the marks laid over a picture widget: filled boxes with a black border, and an outline
 * built from four one-pixel child widgets. The outline keeps one rectangle, and each change to it
 * goes through place(), which lays the strips along its edges. Only show() makes the strips
 * visible; moveTo() and setRect() just reposition them, and hide() leaves the rectangle as it was.
 */
#include "editor/ui/SelectionMarks.h"

#include <QPainter>

namespace quillet {

MarkBox::MarkBox(const QString &name, int index, QWidget *surface) : QWidget(surface), m_index(index)
{
    setObjectName(name + QString::number(index));
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void MarkBox::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // A see-through mark lets the card show through it, so it must not claim to paint
    // every pixel: the card underneath is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
    update();
}

void MarkBox::paintEvent(QPaintEvent *)
{
    // A fully transparent mark loses its black border too, not just its fill.
    if (m_color.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(QPen(Qt::black, 0));
    // A one-pixel pen covers one pixel more than the rectangle's size, so an 8 by 8 box draws a 7
    // by 7 one to keep its right and bottom border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

DragOutline::DragOutline(QWidget *surface, const QString &name)
{
    for (QWidget *&strip : m_strips) {
        strip = new QWidget(surface);
        strip->setObjectName(name);
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        strip->setAutoFillBackground(true);
        QPalette palette = strip->palette();
        palette.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense4Pattern));
        strip->setPalette(palette);
        strip->hide();
    }
}

void DragOutline::place()
{
    const QRect r = m_rect;
    m_strips[0]->setGeometry(r.left(), r.top(), r.width(), 1);
    // QRect's bottom() is the last row inside: top 10 and height 5 put this strip on row 14.
    m_strips[1]->setGeometry(r.left(), r.bottom(), r.width(), 1);
    m_strips[2]->setGeometry(r.left(), r.top(), 1, r.height());
    m_strips[3]->setGeometry(r.right(), r.top(), 1, r.height());
}

void DragOutline::show(const QRect &pixels)
{
    // At least 2 by 2, so opposite strips never share a row or column, even for an empty box.
    m_rect = QRect(pixels.topLeft(), pixels.size().expandedTo(QSize(2, 2)));
    place();
    for (QWidget *strip : m_strips) {
        strip->raise();
        strip->show();
    }
}

void DragOutline::moveTo(const QPoint &topLeft)
{
    if (m_rect.topLeft() == topLeft)
        return;
    m_rect.moveTopLeft(topLeft);
    place();
}

void DragOutline::setRect(const QRect &pixels)
{
    const QRect rect(pixels.topLeft(), pixels.size().expandedTo(QSize(2, 2)));
    if (rect == m_rect)
        return;
    m_rect = rect;
    place();
}

void DragOutline::hide()
{
    for (QWidget *strip : m_strips)
        strip->hide();
}

bool DragOutline::isVisible() const
{
    // isHidden() reads the strip's own state, so the answer holds while the parent window is not
    // showing.
    return !m_strips[0]->isHidden();
}

} // namespace quillet
