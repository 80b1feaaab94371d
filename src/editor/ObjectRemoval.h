#pragma once

#include "model/FormDesign.h"

#include <QString>
#include <optional>

namespace quillet {

// The question Remove Object asks before it deletes the object at ref, by the object's
// kind: a line (also the old "hline" and "vline" lines) or a shape goes with its
// drawing. Nothing when no object is there. textField is what the Text Panel's text
// box shows (a text object's question names it, or "empty").
std::optional<QString> removalQuestion(const FormDesign &design, const ObjectRef &ref, const QString &textField);
// The one question Remove Object asks before it deletes several selected objects.
QString removalQuestion(int count);

} // namespace quillet
