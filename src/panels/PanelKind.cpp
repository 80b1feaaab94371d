/*
 * Chooses the property panel for an object from its index space and, for labels, its tag, and
 * supplies the captions that stand in for empty text.
 */
#include "panels/PanelKind.h"

#include "model/BarcodeTag.h"

namespace quillet {

std::optional<PanelKind> panelKindFor(const FormDesign &design, const ObjectRef &ref)
{
    switch (ref.space) {
    case IndexSpace::Label: {
        const TextObject *label = design.text(ref.index);
        if (!label)
            return std::nullopt;
        if (label->tag == u"line")
            return PanelKind::Line;
        if (isShapeTag(label->tag))
            return PanelKind::Shape;
        return PanelKind::Text;
    }
    case IndexSpace::Rotated:
        // The object is looked up only to see that it exists; a stale index gives no panel.
        return design.rotated(ref.index) ? std::optional(PanelKind::Rotated) : std::nullopt;
    case IndexSpace::Graphics:
        return design.graphics(ref.index) ? std::optional(PanelKind::Graphics) : std::nullopt;
    }
    return std::nullopt;
}

QString placeholderCaption(const QString &tag)
{
    if (tag == u"barcode" || barcodeSpecOf(tag))
        return QStringLiteral("Barcode");
    if (tag == u"postnet")
        return QStringLiteral("Postnet");
    return QStringLiteral("Text Placeholder");
}

bool isPlaceholderCaption(const QString &caption)
{
    // These words must stay the same as those placeholderCaption returns. Whole captions are
    // compared, so "Barcode" typed by the user counts as a placeholder too.
    return caption == u"Text Placeholder" || caption == u"Barcode" || caption == u"Postnet";
}

} // namespace quillet
