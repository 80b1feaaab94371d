/*
 * Holds the fixed table that ties panel controls to their hint sentences, and the two ways to read
 * it. controlHints hands out the whole table with the panel names, while hintForControl searches
 * it by control name alone. Both read the same constant rows, so a changed row shows up in both
 * and no set-up call is needed first.
 */
#include "panels/ControlHints.h"

namespace quillet {

namespace {

// Sentences that several rows share are kept once here, so a change of wording reaches every panel
// that uses them. A control whose sentence differs, such as the line panel's Colorbutton2, has its
// text written in its own row.
constexpr const char *kTextHint = "Type the text for the text object. ";
constexpr const char *kFontHint = "Press this button for a selection of fonts.";
constexpr const char *kStyleHint = "Select a property (bold, underline, italic).";
constexpr const char *kColorHint = "To select a color, click this box.";
constexpr const char *kSnapHint = "Snap-to-Grid";
constexpr const char *kAsciiHint = "Press this button for a selection of ASCII characters and symbols.";
constexpr const char *kNumberingHint = "Press this button for auto-incrementing serial numbers.";
constexpr const char *kImportHint = "Select the field from the text import file.";

// Control names must stay unique across the whole table, not just within a panel, because the
// lookup ignores the panel and a second row of the same name would never be reached. The array
// takes its size from its rows, so a new one needs no count changed.
constexpr ControlHint kHints[] = {
    {"Textpanel", "Field0", kTextHint},
    {"Textpanel", "Fontbutton", kFontHint},
    {"Textpanel", "Fontprop0", kStyleHint},
    {"Textpanel", "Fontprop1", kStyleHint},
    {"Textpanel", "Fontprop2", kStyleHint},
    {"Textpanel", "Alignmentpanel", "For multi-line text object, select the alignment method."},
    {"Textpanel", "Colorbutton", kColorHint},
    {"Textpanel", "Snapbutton4", kSnapHint},
    {"Textpanel", "Ansibutton", kAsciiHint},
    {"Textpanel", "Numberingbutton", kNumberingHint},
    {"Textpanel", "Shrinkcheck", "Shrink the font, label by label, until the merged text fits the box (not below the size beside it)."},
    {"Textpanel", "Shrinkfloor", "The smallest size a shrinking text may take; below it the check names the label."},
    {"Textpanel", "Fixedwidthcheck", "Keep the box's width and centre or right-align the text on the box, not on the text's own width."},
    {"Textpanel", "Importbutton", kImportHint},
    {"Textpanel", "Importlist", kImportHint},

    {"Rotatepanel", "Field1", kTextHint},
    {"Rotatepanel", "Fontbutton2", kFontHint},
    {"Rotatepanel", "Fontprop20", kStyleHint},
    {"Rotatepanel", "Fontprop21", kStyleHint},
    {"Rotatepanel", "Fontprop22", kStyleHint},
    {"Rotatepanel", "Command2", kColorHint},
    {"Rotatepanel", "Command3", kSnapHint},
    {"Rotatepanel", "Ansibutton2", kAsciiHint},
    {"Rotatepanel", "Numberingbutton2", kNumberingHint},
    {"Rotatepanel", "Importbutton3", kImportHint},
    {"Rotatepanel", "Importlist3", kImportHint},
    {"Rotatepanel", "Label6", "The text can be rotated 90, 180 and 270 degrees. "},

    {"Graphicspanel", "Snapbutton3", kSnapHint},
    {"Graphicspanel", "Importbutton2", kImportHint},
    {"Graphicspanel", "Importlist2", kImportHint},
    {"Graphicspanel", "Picturefile", "Click here to change the graphics file name"},
    {"Graphicspanel", "Reproportionbutton", "Click this button to re-adjust the image to its proper proportions."},
    {"Graphicspanel", "Rotatebutton", "Press this button to rotate a raster type image by 90 degrees."},

    {"Linepanel", "Linewidthlist", "Select the width of the line."},
    {"Linepanel", "Linestylelist", "Select the style of the line."},
    {"Linepanel", "Snapbutton", "Press this button to stretch the line to the next grid line at both ends."},
    {"Linepanel", "Colorbutton2", "Click this box to select a color."},

    {"Shapepanel", "Thicknesslist", "Select the thickness of the border."},
    {"Shapepanel", "Borderstylelist",
     "Select the line style of the border.  This option is available only for thin borders."},
    {"Shapepanel", "Fillstylelist", "Select the fill pattern.  Choose 'Solid' for plain color."},
    {"Shapepanel", "Snapbutton2", "Snap the object UP and LEFT to the nearest grid line."},
    {"Shapepanel", "Colorbutton3", "Select a BORDER color."},
    {"Shapepanel", "Colorbutton4", "Select a FILLER color.  Set the Fill Pattern to Solid."},
};

} // namespace

// The span points straight at the static table, so it stays valid for the whole run and callers
// need not copy it.
std::span<const ControlHint> controlHints()
{
    return kHints;
}

// Goes through the rows in order and stops at the first exact match, letter case included:
// "Fontprop1" finds its row, "fontprop1" gives an empty string.
QString hintForControl(const QString &objectName)
{
    // Names and hints are both read as Latin-1, so a character outside ASCII typed into the table
    // in a UTF-8 source would come out as several wrong ones.
    for (const ControlHint &row : kHints)
        if (objectName == QLatin1String(row.control))
            return QString::fromLatin1(row.hint);
    return {};
}

} // namespace quillet
