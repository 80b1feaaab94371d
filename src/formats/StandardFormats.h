#pragma once

#include "formats/SheetFormat.h"

#include <QString>
#include <array>

namespace quillet {

struct StandardFormat {
    const char *menuName;   // object name of the menu item
    QString menuCaption;
    float leftMargin, topMargin, labelWidth, labelHeight;
    qint16 rows, columns;
    bool setsGaps;          // label stock sets both gaps; whole pages keep them
    float columnGap, rowGap;
    bool inch;
    QString editorCaption;  // Form Editor caption, trailing spaces included
};

// The eleven layouts of the Standard Formats menu, in menu order; a separator
// stands between the seventh (diskette labels) and the eighth (A4).
const std::array<StandardFormat, 11> &standardFormats();

// Applies a standard layout to the sheet; the caller re-lays out the card.
void applyStandardFormat(const StandardFormat &format, SheetFormat &sheet);

} // namespace quillet
