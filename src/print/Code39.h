#pragma once

#include "print/BarBox.h"

#include <QString>

namespace quillet {

// The bars of the Code 39 symbol for a text already in upper case, start and stop
// characters added. Empty or blank text gives no bars.
BarPattern code39Bars(const QString &upperText);

} // namespace quillet
