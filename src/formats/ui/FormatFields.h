#pragma once

#include "formats/Units.h"

#include <QString>

#include <array>
#include <optional>

// What the Format Control window's eight fields show and read: lengths in the
// "Standard" number format, counts as whole numbers, and which keys a field takes.
namespace quillet {


// Which fields hold lengths (the others are rows and columns), in the window's field order.
inline constexpr std::array<bool, 8> kFieldIsLength = {true, true, true, true, false, false, true, true};

// The "Standard" number format: two decimals and digit grouping (1,234.50).
QString standardText(double value);

// A field whose whole text is a number (digit grouping at the start allowed).
std::optional<double> fieldNumber(const QString &text);

// The number at the start of a field; empty or non-numeric text counts as 0.
double fieldLeadingNumber(const QString &text);

// Whether a field swallows a typed key: it takes digits and the decimal point, and a row
// or column count two characters at most. keptLength is the field's text length without
// its selection. Keys without text or with a control character (Backspace, editing keys,
// shortcuts) always go through to the field.
// What a row or column field keeps of text the user put in: digits and periods, two at most.
QString countFieldText(const QString &text);

bool fieldRejectsKey(const QString &keyText, bool lengthField, qsizetype keptLength);

} // namespace quillet
