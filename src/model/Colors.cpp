#include "model/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <iterator>

namespace quillet {

namespace {

struct SystemColorEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb classic; // the classic desktop colour, used while no application palette exists
};

// The desktop colours by the low byte of a system colour value.
constexpr SystemColorEntry kSystemColors[] = {
    {QPalette::Active, QPalette::Window, 0xC0C0C0},          // 0 scroll bars
    {QPalette::Active, QPalette::Window, 0x008080},          // 1 desktop
    {QPalette::Active, QPalette::Highlight, 0x000080},       // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight, 0x808080},     // 3 inactive title bar
    {QPalette::Active, QPalette::Window, 0xC0C0C0},          // 4 menu bar
    {QPalette::Active, QPalette::Base, 0xFFFFFF},            // 5 window background
    {QPalette::Active, QPalette::Shadow, 0x000000},          // 6 window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},      // 7 menu text
    {QPalette::Active, QPalette::Text, 0x000000},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // 9 title bar text
    {QPalette::Active, QPalette::Window, 0xC0C0C0},          // 10 active border
    {QPalette::Active, QPalette::Window, 0xC0C0C0},          // 11 inactive border
    {QPalette::Active, QPalette::Dark, 0x808080},            // 12 application workspace, as the frame shows it
    {QPalette::Active, QPalette::Highlight, 0x000080},       // 13 selected item
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // 14 selected text
    {QPalette::Active, QPalette::Button, 0xC0C0C0},          // 15 button face
    {QPalette::Active, QPalette::Dark, 0x808080},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text, 0x808080},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},      // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText, 0xC0C0C0}, // 19 inactive title bar text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow, 0x000000},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight, 0xDFDFDF},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},     // 24 tool tip background
};

QColor systemColor(int index)
{
    // Unknown system colours draw as window text.
    const SystemColorEntry &entry =
        index >= 0 && index < int(std::size(kSystemColors)) ? kSystemColors[index] : kSystemColors[8];
    // A palette needs the application; without one (a tool with no screen) the classic colours stand in.
    // (qGuiApp is a plain cast and is set for a core application as well.)
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QColor::fromRgb(entry.classic);
    return QGuiApplication::palette().color(entry.group, entry.role);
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
