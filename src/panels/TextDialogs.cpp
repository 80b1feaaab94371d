/*
 * Runs the font and colour dialogs for a design object and writes an accepted choice back through
 * DesignEdits. Both functions update the caller's lastColor, so a colour accepted in one is where
 * the colour dialog starts next if the same variable is passed. Cancelling changes neither the
 * object nor that colour.
 */
#include "panels/TextDialogs.h"

#include "editor/DesignEdits.h"

namespace quillet {

std::optional<FontChoice> chooseObjectFont(DesignEdits &edits, const ObjectRef &ref, ColorValue &lastColor)
{
    const QVariant name = edits.property(ref, ObjectProperty::FontName);
    // An invalid font name is taken to mean that the object has no font, so no dialog is shown.
    if (!name.isValid())
        return std::nullopt;
    FontChoice initial;
    initial.name = name.toString();
    initial.size = edits.property(ref, ObjectProperty::FontSize).toDouble();
    initial.bold = edits.property(ref, ObjectProperty::FontBold).toBool();
    initial.underline = edits.property(ref, ObjectProperty::FontUnderline).toBool();
    initial.italic = edits.property(ref, ObjectProperty::FontItalic).toBool();
    initial.color = ColorValue(edits.property(ref, ObjectProperty::ForeColor).toLongLong());
    const std::optional<FontChoice> chosen = prompts().chooseFont(initial);
    if (!chosen)
        return std::nullopt;
    // Created only after the dialog was accepted and alive until the function returns, so it spans
    // all six property changes below.
    const EditCommand step(edits, QStringLiteral("Font"));
    edits.setProperty(ref, ObjectProperty::FontBold, chosen->bold);
    edits.setProperty(ref, ObjectProperty::FontUnderline, chosen->underline);
    edits.setProperty(ref, ObjectProperty::FontItalic, chosen->italic);
    edits.setProperty(ref, ObjectProperty::ForeColor, chosen->color);
    edits.setProperty(ref, ObjectProperty::FontName, chosen->name);
    edits.setProperty(ref, ObjectProperty::FontSize, chosen->size);
    lastColor = chosen->color;
    return chosen;
}

bool chooseObjectColor(DesignEdits &edits, const std::optional<ObjectRef> &ref, ColorValue &lastColor,
                       ObjectProperty property)
{
    const std::optional<ColorValue> color = prompts().chooseColor(lastColor);
    if (!color)
        return false;
    // The colour is remembered even when no object is given, so the choice still counts for the
    // next dialog.
    lastColor = *color;
    if (ref)
        edits.setProperty(*ref, property, *color);
    return true;
}

} // namespace quillet
