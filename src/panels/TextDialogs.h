#pragma once

#include "app/Prompts.h"
#include "model/FormDesign.h"

#include <optional>

namespace quillet {

class DesignEdits;
enum class ObjectProperty;

// The font dialog of the two text panels: it starts with the object's font and its own
// colour (so OK keeps the colour); OK applies the styles, colour, name and size through
// the edit operations and remembers the colour as the last one chosen. Nothing when the
// dialog was cancelled or the object has no font.
std::optional<FontChoice> chooseObjectFont(DesignEdits &edits, const ObjectRef &ref, ColorValue &lastColor);

// The colour dialog of the panels, starting with the last colour chosen; OK sets the
// object's colour property (when an object is given) and becomes the last colour. False
// when the dialog was cancelled.
bool chooseObjectColor(DesignEdits &edits, const std::optional<ObjectRef> &ref, ColorValue &lastColor,
                       ObjectProperty property);

} // namespace quillet
