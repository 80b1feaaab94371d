#include "model/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace quillet {

namespace {

QColor systemColor(int index)
{
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 0: return palette.color(QPalette::Window);         // scroll bars
    case 1: return palette.color(QPalette::Window);         // desktop
    case 2: return palette.color(QPalette::Highlight);      // active title bar
    case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return palette.color(QPalette::Window);         // menu bar
    case 5: return palette.color(QPalette::Base);           // window background
    case 6: return palette.color(QPalette::Shadow);         // window frame
    case 7: return palette.color(QPalette::WindowText);     // menu text
    case 8: return palette.color(QPalette::Text);           // window text
    case 9: return palette.color(QPalette::HighlightedText);// title bar text
    case 12: return palette.color(QPalette::Window);        // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::WindowText);
    }
}

} // namespace

bool isSystemColor(ColorValue value)
{
    return (value & kSystemColorFlag) != 0;
}

QColor toQColor(ColorValue value)
{
    if (isSystemColor(value))
        return systemColor(value & 0xFF);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColorValue fromQColor(const QColor &color)
{
    return rgbValue(color.red(), color.green(), color.blue());
}

} // namespace quillet
