#pragma once

#include <QScreen>
#include <QGuiApplication>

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

} // namespace quillet
