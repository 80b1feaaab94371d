#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace quillet {

// Draws text in a rectangle as QPainter::drawText(rect, flags, text) draws it, keeping the
// laid-out lines of each text, font and box for the next paint: shaping and breaking the
// lines is most of what a repaint of many labels costs, and a zoom or a scroll repaints
// every label again with nothing about its text changed. The lines are laid out at true
// size, so one layout serves every zoom. Flags beyond a horizontal alignment with
// Qt::AlignTop, Qt::TextWordWrap and Qt::TextDontClip, right-to-left painters or texts and
// texts with several length variants are drawn by the painter itself, unkept.
void drawKeptText(QPainter &painter, const QRectF &rect, int flags, const QString &text);

// How many layouts are kept (the oldest go when there are too many).
int keptTextLayoutCount();
void forgetKeptTextLayouts();

} // namespace quillet
