/*
 * Holds the built-in sheet layouts as one fixed table and copies a chosen row of it into a sheet.
 * Lengths are twips, 1440 to the inch, and go into the sheet unconverted. Applying a row leaves
 * the sheet's crop marks alone and, for whole pages, its gaps too, so the result depends partly on
 * what the sheet held before.
 */
#include "formats/StandardFormats.h"

namespace quillet {

namespace {

// The spaces are added by count because a long run of them at the end of a literal is easily lost
// in editing.
QString caption(const char16_t *text, int spaces)
{
    return QString::fromUtf16(text) + QString(spaces, u' ');
}

} // namespace

const std::array<StandardFormat, 11> &standardFormats()
{
    // Built on the first call and shared afterwards. The values are positional, in the field order
    // of StandardFormat. In the first row 5040 x 2880 twips is 3.5 x 2 inches, with 5 rows and 2
    // columns. In the third, 2520 wide plus a gap of 453 puts the columns 2973 twips apart.
    static const std::array<StandardFormat, 11> formats = {{
        {"mnubuscards", QString::fromUtf16(u"&Business Cards (2'' x 3\u00BD'')"),
         1080, 720, 5040, 2880, 5, 2, true, 0, 0, true,
         caption(u"Form Editor (Business Cards 2'' x 3\u00BD'', 2 c, 5 r)", 31)},
        {"mnuPostcards3", QString::fromUtf16(u"&Post Cards (3 \u00BD'' x 6'')"),
         1800, 720, 8640, 5040, 3, 1, true, 0, 0, true,
         caption(u"Form Editor (Post Cards 3\u00BD'' x 6'', 1 column, 3 r) ", 31)},
        {"mnuVerySmall", QString::fromUtf16(u"&Very Small Labels (\u00BD\" x 1\u00BE\")"),
         400, 720, 2520, 720, 20, 4, true, 453, 0, true,
         caption(u"Form Editor (Very Small Labels \u00BD'' x 1\u00BE'',  4 c, 20 r) ", 31)},
        {"mnuSmallLabels", QString::fromUtf16(u"&Small Labels (1'' x 2 5/8'')"),
         360, 720, 3780, 1440, 10, 3, true, 240, 0, true,
         caption(u"Form Editor (Small Labels 1'' x 2 5/8'',  3 c, 10 r) ", 31)},
        {"mnuMediumLabels", QString::fromUtf16(u"&Medium Labels (1 1/3'' x 4'')"),
         360, 1200, 5760, 1920, 7, 2, true, 180, 0, true,
         caption(u"Form Editor (Medium Labels 1 1/3'' x 4'',  2 c, 7 r) ", 31)},
        {"mnuLargeLabels", QString::fromUtf16(u"&Large Labels (2'' x 4'')"),
         360, 720, 5760, 2880, 5, 2, true, 180, 0, true,
         caption(u"Form Editor (Large Labels 2'' x 4'',  2 c, 5 r) ", 31)},
        {"mnuDisketteLabels", QString::fromUtf16(u"&Diskette Face Labels (2'' x 2 2/3'' )"),
         360, 720, 3840, 2880, 5, 3, true, 144, 0, true,
         caption(u"Form Editor (3.5 '' Diskette, 3 c, 5 r) ", 31)},
        {"mnuLetterA4", QString::fromUtf16(u"A&4 (297 mm x 210 mm)"),
         360, 360, 11376, 16387, 1, 1, false, 0, 0, false,
         caption(u"Form Editor  (A4 Letter Size 297 mm x 210 mm) ", 31)},
        {"mnuLetter", QString::fromUtf16(u"Le&tter (11\" x 8\u00BD\")"),
         360, 360, 11520, 15120, 1, 1, false, 0, 0, true,
         caption(u"Form Editor (Letter Size 11'' x 8\u00BD'')", 31)},
        {"mnuLegal", QString::fromUtf16(u"Le&gal (14\" x 8\u00BD\")"),
         360, 360, 11520, 19440, 1, 1, false, 0, 0, true,
         caption(u"Form Editor (Legal Letter 14'' x 8\u00BD'')", 31)},
        {"mnuExecutive", QString::fromUtf16(u"&Executive (10\u00BD\" x 7\u00BC\")"),
         360, 360, 9720, 14400, 1, 1, false, 0, 0, true,
         caption(u"Form Editor (Executive Letter 10\u00BD'' x 7\u00BC'')", 30)},
    }};
    return formats;
}

void applyStandardFormat(const StandardFormat &format, SheetFormat &sheet)
{
    sheet.sheetLeftMargin = format.leftMargin;
    sheet.sheetTopMargin = format.topMargin;
    sheet.labelWidth = format.labelWidth;
    sheet.labelHeight = format.labelHeight;
    sheet.rowCount = format.rows;
    sheet.columnCount = format.columns;
    // For whole pages the zeros in the table mean "not set" and are not copied. The gaps that stay
    // have no effect on a page of 1 x 1, since its one position lies at the margins.
    if (format.setsGaps) {
        sheet.columnGap = format.columnGap;
        sheet.rowGap = format.rowGap;
    }
    // Sets both unit flags together, so they stay opposite. A4 is the one row that switches the
    // sheet to millimetres.
    sheet.setUnit(format.inch);
}

} // namespace quillet
