/*
 * Turns an object into the four numbers of its position and size and back, and converts lengths
 * between typed text and twips. Reading and applying both ask isDrawnLine first, so the numbers
 * are two end points for a line and a box for anything else, in the same order both ways.
 */
#include "editor/ObjectPlacement.h"

#include "editor/DesignEdits.h"
#include "formats/Units.h"

#include <cmath>

namespace quillet {

bool isDrawnLine(const FormDesign &design, const ObjectRef &ref)
{
    const DesignObject *object = design.object(ref);
    return ref.space == IndexSpace::Label && object && design.line(ref.index) && isLineTag(object->tag);
}

QRectF placementBox(const FormDesign &design, const ObjectRef &ref)
{
    if (isDrawnLine(design, ref)) {
        const DrawnLine &line = *design.line(ref.index);
        // The ends may come in either order: from (300, 50) to (100, 200) gives left 100, top 50,
        // width 200, height 150.
        return QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized();
    }
    const DesignObject *object = design.object(ref);
    return object ? QRectF(object->left, object->top, object->width, object->height) : QRectF();
}

PlacementValues placementValues(const FormDesign &design, const ObjectRef &ref)
{
    if (isDrawnLine(design, ref)) {
        const DrawnLine &line = *design.line(ref.index);
        return {line.x1, line.y1, line.x2, line.y2};
    }
    const QRectF box = placementBox(design, ref);
    return {box.left(), box.top(), box.width(), box.height()};
}

bool applyPlacement(DesignEdits &edits, const ObjectRef &ref, const PlacementValues &v)
{
    // Values equal to the current ones make no edit, so the caller gets false.
    if (!edits.design().object(ref) || v == placementValues(edits.design(), ref))
        return false;
    if (isDrawnLine(edits.design(), ref))
        return edits.reshapeLine(ref, QPointF(v[0], v[1]), QPointF(v[2], v[3]));
    return edits.resizeObject(ref, QRectF(v[0], v[1], v[2], v[3]));
}

std::optional<double> typedLength(const QString &text, bool inches)
{
    QString plain = text.trimmed();
    // "1,25" reads as 1.25, but "1,234.5" becomes "1.234.5", which is no number and gives nothing.
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::nearbyint(value * (inches ? kTwipsPerInch : kTwipsPerMillimetre));
}

QString shownLength(double twips, bool inches)
{
    const double value = twips / (inches ? kTwipsPerInch : kTwipsPerMillimetre);
    // Inches to 4 places, millimetres to 2: each finer than a twip; more would show noise;
    // trailing zeros go.
    QString text = QString::number(value, 'f', inches ? 4 : 2);
    // "1.5000" ends as "1.5" and "2.0000" as "2"; the test for a point keeps the zero of "10".
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    // A tiny negative length rounds to "-0.00", which the loop cuts to "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace quillet
