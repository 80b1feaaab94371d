#pragma once

#include "print/BarBox.h"

#include <QString>

namespace quillet {

// The POSTNET bars for the digits of a text (5, 9 or 11 digits, check digit added);
// any other digit count gives no bars.
BarPattern postnetBars(const QString &text);

// Why a text makes no POSTNET code ("POSTNET needs 5, 9 or 11 digits."); empty when it
// makes one, and for a text without any digit (no data, nothing to print).
QString postnetProblem(const QString &text);

} // namespace quillet
