#pragma once

#include "model/FormDesign.h"

#include <optional>

namespace quillet {

// The property panel that edits an object. Labels choose by their exact tag: "line"
// the Line Panel, "circle" and "square" the Shape Panel, every other tag (text, bar
// code, PostNet and the old straight-line tags "hline" and "vline") the Text Panel.
enum class PanelKind { Text, Rotated, Graphics, Line, Shape };

std::optional<PanelKind> panelKindFor(const FormDesign &design, const ObjectRef &ref);

// What an emptied text box leaves as the caption of an object with this tag.
QString placeholderCaption(const QString &tag);
// True for the three captions that an emptied text box leaves behind.
bool isPlaceholderCaption(const QString &caption);

} // namespace quillet
