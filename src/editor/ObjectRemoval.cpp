/*
 * Words the question asked before a deletion. An image or rotated text is settled by its index
 * space alone, while a label-space object is tested as line, shape, bar code and Postnet in turn,
 * with plain text as what remains.
 */
#include "editor/ObjectRemoval.h"

#include "model/BarcodeTag.h"

namespace quillet {

namespace {

QString question(const QString &what)
{
    return QStringLiteral("Are you sure you want to delete this %1?").arg(what);
}

} // namespace

QString removalQuestion(int count)
{
    return QStringLiteral("Are you sure you want to delete these %1 objects?").arg(count);
}

std::optional<QString> removalQuestion(const FormDesign &design, const ObjectRef &ref, const QString &textField)
{
    switch (ref.space) {
    case IndexSpace::Graphics:
        if (const GraphicsObject *image = design.graphics(ref.index))
            return question(QStringLiteral("graphics object (%1)").arg(image->tag));
        return std::nullopt;
    case IndexSpace::Rotated:
        if (design.rotated(ref.index))
            return question(QStringLiteral("Rotatable Text object"));
        return std::nullopt;
    case IndexSpace::Label:
        break;
    }
    const TextObject *label = design.text(ref.index);
    if (!label)
        return std::nullopt;
    // A shape tag outweighs a line record: such a label falls through to the shape test below.
    if (isLineTag(label->tag) || (design.line(ref.index) && !isShapeTag(label->tag)))
        return question(QStringLiteral("Line object"));
    if (const DrawnShape *shape = design.shape(ref.index); shape || isShapeTag(label->tag)) {
        // A shape tag decides by itself, so a label tagged as a shape may lack a shape record. The
        // record's number is read only for other tags, and those got in here only because the
        // record exists.
        const bool circle = label->tag == u"circle" || (!isShapeTag(label->tag) && shape->shape >= 2);
        return question(circle ? QStringLiteral("Circle/Oval object") : QStringLiteral("Square/Rectangle object"));
    }
    // Every symbology is a bar code to the user, not only Code 39's plain tag.
    if (label->tag == u"barcode" || barcodeSpecOf(label->tag))
        return question(QStringLiteral("bar code object"));
    if (label->tag == u"postnet")
        return question(QStringLiteral("Postnet object"));
    // An empty textField gives "text object (empty)".
    return question(QStringLiteral("text object (%1)").arg(textField.isEmpty() ? QStringLiteral("empty") : textField));
}

} // namespace quillet
