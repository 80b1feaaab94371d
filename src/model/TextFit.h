#pragma once

#include <QSizeF>
#include <QString>
#include <QStringView>
#include <functional>

namespace quillet {

struct TextObject;

// How a text label fits merged text to its box, kept on an extra line after the text
// record's last named line (an older reader ignores it): "fit shrink 6" shrinks the font
// label by label down to 6 points until the text fits the box, "fit box" keeps the
// box's width and aligns the lines on it, "fit shrink 6 box" does both.
QString textFitLine(const TextObject &text);
bool hasTextFit(const TextObject &text);
void readTextFit(QStringView line, TextObject &text);

// The largest font size, from size down to floor in half points, at which the text
// measured by textSize fits box; floor when none does. textSize gives the text's width
// and height in twips at a font size.
double fittedFontSize(double size, double floor, QSizeF box,
                      const std::function<QSizeF(double size)> &textSize);

// Whether a text of that size fits the box (a hair of rounding allowed).
bool fitsBox(QSizeF text, QSizeF box);

} // namespace quillet
