#pragma once

#include <QWidget>

namespace quillet {

// The text fields whose keys are text (the text boxes of the Text and Rotated Text
// panels) carry the tag "input": window-wide keys leave them alone and the Edit menu
// works on them.
inline void markInputField(QWidget *widget)
{
    if (widget)
        widget->setProperty("tag", QStringLiteral("input"));
}

inline bool isInputField(const QWidget *widget)
{
    return widget && widget->property("tag").toString() == u"input";
}

} // namespace quillet
