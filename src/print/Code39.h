#pragma once

#include "print/BarBox.h"

#include <QString>

namespace quillet {

// Upper case one character for one ("ß" stays "ß" and so ends the symbol, as every
// character above 127 does), so a text never grows on its way to the bars.
QString code39UpperCase(const QString &text);

// The bars of the Code 39 symbol for a text already in upper case, start and stop
// characters added. Empty or blank text gives no bars.
BarPattern code39Bars(const QString &upperText);

} // namespace quillet
