#pragma once

#include <QString>
#include <span>

namespace quillet {

// One control of a property panel and the sentence the hint line shows while the pointer
// moves over it. Controls are named as their widgets are (an element of a control array
// by its name and number, "Fontprop1"); panel is the object name of the panel's frame.
struct ControlHint {
    const char *panel;
    const char *control;
    const char *hint;
};

// Every panel control that explains itself, one row per control. The words are the
// program's own, trailing blanks and double spaces included.
std::span<const ControlHint> controlHints();

// The hint of a control by its object name; empty for a control without one.
QString hintForControl(const QString &objectName);

} // namespace quillet
