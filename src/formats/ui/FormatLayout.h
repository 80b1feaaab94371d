#pragma once

#include "ui/Twips.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>

// Placing the Format Control window's controls: positions are given in twips, as on
// the sheet, and the window and its sketch panel share one light grey.
namespace quillet {

inline const QColor kFormatGrey(192, 192, 192);

inline void setWindowColour(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace quillet
