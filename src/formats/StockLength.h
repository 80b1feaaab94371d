#pragma once

#include <QStringView>
#include <optional>

namespace quillet {

// A length as the label catalogue writes it: a decimal number (an exponent allowed)
// followed by pt, in, mm or cm (a bare number counts as points), converted to twips: 20 a point, 1440 an inch,
// 1440 / 25.4 a millimetre; empty text is 0. Nothing for text that is not such a length or not finite.
// Results are rounded to a millionth of a twip, so that 63.5mm gives exactly 3600.
std::optional<double> stockLengthTwips(QStringView text);

} // namespace quillet
