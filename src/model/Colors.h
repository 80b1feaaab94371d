#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are 32-bit signed integers: 0 to 16777215 are RGB with red in the low byte;
// a value with the top bit set names a system colour by its low byte.
namespace quillet {

using ColorValue = qint32;

constexpr ColorValue kSystemColorFlag = static_cast<ColorValue>(0x80000000u);
constexpr ColorValue kWindowTextColor = static_cast<ColorValue>(0x80000008u);

constexpr ColorValue rgbValue(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

bool isSystemColor(ColorValue value);

// The real colour: RGB values directly, system colours from the desktop's palette.
QColor toQColor(ColorValue value);

ColorValue fromQColor(const QColor &color);

} // namespace quillet
