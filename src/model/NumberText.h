#pragma once

#include <QString>
#include <optional>

// The numeric text rules shared by every file format and input field of the program.
namespace quillet {

// The plain decimal number at the start of the text (after leading blanks);
// anything after it is ignored and text that starts with no number reads as 0.
double leadingNumber(const QString &text);

// The whole text (surrounding blanks allowed) must be a number; otherwise nothing.
std::optional<double> strictNumber(const QString &text);

// True/False in any letter case, or a number (non-zero is true); otherwise nothing.
std::optional<bool> strictTruth(const QString &text);

// Truth value of a text kept as it was read: like strictTruth, with anything
// unreadable taken as false.
bool truthOf(const QString &text);

// Nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// Nearest 16-bit integer (halves to even), or nothing when it does not fit.
std::optional<qint16> toInt16(double value);

// A float written with at most seven significant digits and no trailing zeros:
// 731.52, 5040, -0.5.
QString formatFloat(double value);

// "True" or "False".
QString truthText(bool value);

} // namespace quillet
