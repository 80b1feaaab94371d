#pragma once

#include "print/BarBox.h"

#include <QString>

namespace quillet {

// Upper case one character for one ("ß" stays "ß" and so ends the symbol, as every
// character above 127 does), so a text never grows on its way to the bars.
QString code39UpperCase(const QString &text);

// No paper is wider than this: a symbol's bars stop here whatever the text's length.
inline constexpr double kMaxSymbolTwips = 100 * 1440;

// The bars of the Code 39 symbol for a text already in upper case, start and stop
// characters added. Empty or blank text gives no bars. Bars that would start more than
// maxWidth twips from the symbol's left edge are left out (past the paper nothing
// shows), so a long text costs no more than the part that can be seen.
BarPattern code39Bars(const QString &upperText, double maxWidth = kMaxSymbolTwips);

} // namespace quillet
