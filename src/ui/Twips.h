#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace quillet {

// Twips per screen pixel from the screen's logical dots per inch (15 at 96 dpi).
inline double screenTwipsPerPixelX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

inline double screenTwipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

inline int twipsToPixelsX(double twips) { return int(twips / screenTwipsPerPixelX() + 0.5); }
inline int twipsToPixelsY(double twips) { return int(twips / screenTwipsPerPixelY() + 0.5); }

// A control's place given in twips, as the window layouts are drawn up.
inline QRect twipRect(double left, double top, double width, double height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

} // namespace quillet
