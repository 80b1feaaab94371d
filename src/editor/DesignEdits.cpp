/*
 * Changes the objects of the form design held in AppState and reports what changed. A typical edit
 * takes a snapshot of the object, writes to its records in place, and hands the snapshot to
 * finish, which takes a second one, marks the design modified and emits the pair. The first
 * snapshot has to come before the first write, because nothing else keeps the old values.
 * Restoring a snapshot goes round finish and emits its own signal, so putting an old state back is
 * not reported as a new edit. Bringing objects to the front is reported as a change of the object
 * but not as an edit.
 */
#include "editor/DesignEdits.h"

#include "app/AppState.h"
#include "components/RotatedText.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// Reads or writes the one field a property names on a record that has it.
template <typename Record>
QVariant fontProperty(const Record &r, ObjectProperty property)
{
    // An invalid QVariant means that the property is not one of these fields.
    // DesignEdits::property tests for that and goes on to the next group, so a field that exists
    // must come back as a valid value, even when it is empty or zero.
    switch (property) {
    case ObjectProperty::Caption: return r.caption;
    case ObjectProperty::FontName: return r.fontName;
    case ObjectProperty::FontSize: return r.fontSize;
    case ObjectProperty::FontBold: return r.fontBold;
    case ObjectProperty::FontUnderline: return r.fontUnderline;
    case ObjectProperty::FontItalic: return r.fontItalic;
    case ObjectProperty::ForeColor: return r.foreColor;
    case ObjectProperty::BackColor: return r.backColor;
    case ObjectProperty::BackStyle: return r.backStyle;
    default: return {};
    }
}

// Returns false both for a property that is not handled here and for a value that is refused. The
// callers chain the setters with ||, so a refused value is offered to the next setter too; that
// one does not know the property and the refusal stands.
template <typename Record>
bool setFontProperty(Record &r, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Caption: r.caption = value.toString(); return true;
    case ObjectProperty::FontName: r.fontName = value.toString(); return true;
    case ObjectProperty::FontSize: {
        bool ok = false;
        const double size = value.toDouble(&ok);
        // Written as !(size > 0) so that NaN is refused along with zero and negative sizes; the
        // isfinite test then catches infinity, which std::min would otherwise turn into the
        // largest size.
        if (!ok || !(size > 0) || !std::isfinite(size))
            return false;
        r.fontSize = std::min(size, kMaxFontPoints);   // what a file can keep
        return true;
    }
    case ObjectProperty::FontBold: r.fontBold = value.toBool(); return true;
    case ObjectProperty::FontUnderline: r.fontUnderline = value.toBool(); return true;
    case ObjectProperty::FontItalic: r.fontItalic = value.toBool(); return true;
    case ObjectProperty::ForeColor: r.foreColor = ColorValue(value.toLongLong()); return true;
    case ObjectProperty::BackColor: r.backColor = ColorValue(value.toLongLong()); return true;
    case ObjectProperty::BackStyle: {
        const int style = value.toInt();
        if (style != 0 && style != 1)
            return false;
        r.backStyle = style;
        return true;
    }
    default: return false;
    }
}

QVariant commonProperty(const DesignObject &o, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Tag: return o.tag;
    case ObjectProperty::DragMode: return o.dragMode;
    default: return {};
    }
}

bool setCommonProperty(DesignObject &o, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Tag: o.tag = value.toString(); return true;
    // Any number other than 0 is stored as 1, so the field holds one of two values whatever is
    // passed in.
    case ObjectProperty::DragMode: o.dragMode = value.toInt() == 0 ? 0 : 1; return true;
    default: return false;
    }
}

// Writes to `into` only when the value converts to a number between low and high, both included. A
// refused value leaves the record untouched, and the result can be returned directly as "applied".
bool inRange(const QVariant &value, int low, int high, int &into)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return false;
    into = number;
    return true;
}

// Widths are screen pixels; beyond this a border would swallow any shape.
constexpr int kMaxPenWidth = 255;

// A line or shape record is found under the index of its label. A property that the line does not
// have falls out of the first switch and is tried on the shape; if neither has it, the invalid
// result sends the caller on to the label's own fields.
QVariant drawingProperty(const FormDesign &design, int index, ObjectProperty property)
{
    if (const DrawnLine *line = design.line(index)) {
        switch (property) {
        case ObjectProperty::LineWidth: return line->borderWidth;
        case ObjectProperty::LineStyle: return line->borderStyle;
        case ObjectProperty::LineColor: return line->borderColor;
        default: break;
        }
    }
    if (const DrawnShape *shape = design.shape(index)) {
        switch (property) {
        case ObjectProperty::ShapeType: return shape->shape;
        case ObjectProperty::BorderWidth: return shape->borderWidth;
        case ObjectProperty::BorderStyle: return shape->borderStyle;
        case ObjectProperty::BorderColor: return shape->borderColor;
        case ObjectProperty::FillStyle: return shape->fillStyle;
        case ObjectProperty::FillColor: return shape->fillColor;
        default: break;
        }
    }
    return {};
}

// Has to accept the same properties as drawingProperty: setProperty reads the old value first and
// gives up when that is invalid, so a property added here alone could never be set.
bool setDrawingProperty(FormDesign &design, int index, ObjectProperty property, const QVariant &value)
{
    if (DrawnLine *line = design.line(index)) {
        switch (property) {
        case ObjectProperty::LineWidth: return inRange(value, 1, kMaxPenWidth, line->borderWidth);
        case ObjectProperty::LineStyle: return inRange(value, 0, 6, line->borderStyle);
        case ObjectProperty::LineColor: line->borderColor = ColorValue(value.toLongLong()); return true;
        default: break;
        }
    }
    if (DrawnShape *shape = design.shape(index)) {
        switch (property) {
        case ObjectProperty::ShapeType: return inRange(value, 0, 5, shape->shape);
        case ObjectProperty::BorderWidth: return inRange(value, 1, kMaxPenWidth, shape->borderWidth);
        case ObjectProperty::BorderStyle: return inRange(value, 0, 6, shape->borderStyle);
        case ObjectProperty::BorderColor: shape->borderColor = ColorValue(value.toLongLong()); return true;
        case ObjectProperty::FillStyle: return inRange(value, 0, 7, shape->fillStyle);
        case ObjectProperty::FillColor: shape->fillColor = ColorValue(value.toLongLong()); return true;
        default: break;
        }
    }
    return false;
}

QVariant imageProperty(const GraphicsObject &g, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Picture: return g.picture;
    case ObjectProperty::QuarterTurns: return g.quarterTurns;
    default: return commonProperty(g, property);
    }
}

bool setImageProperty(GraphicsObject &g, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Picture:
        // The turns belonged to the old file's picture.
        if (g.picture != value.toString())
            g.quarterTurns = 0;
        // Assigned after the comparison above, which needs the old name. Setting the same picture
        // again therefore keeps its turns.
        g.picture = value.toString();
        return true;
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -1 becomes 3 and 5 becomes 1. The stored value stays within 0 to 3.
    case ObjectProperty::QuarterTurns: g.quarterTurns = ((value.toInt() % 4) + 4) % 4; return true;
    default: return setCommonProperty(g, property, value);
    }
}

// Names the properties after which setProperty measures the label again. AutoSize is among them so
// that switching it on fits the box at once instead of at the next change of text.
bool affectsTextSize(ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Caption:
    case ObjectProperty::FontName:
    case ObjectProperty::FontSize:
    case ObjectProperty::FontBold:
    case ObjectProperty::FontUnderline:
    case ObjectProperty::FontItalic:
    case ObjectProperty::AutoSize:
        return true;
    default:
        return false;
    }
}

// Copies the label's box to the shape drawn under the same index. It does nothing when either
// record is absent, so callers need not test for the shape first.
void syncShapeToLabel(FormDesign &design, int index)
{
    const TextObject *label = design.text(index);
    DrawnShape *shape = design.shape(index);
    if (!label || !shape)
        return;
    shape->left = label->left;
    shape->top = label->top;
    shape->width = label->width;
    shape->height = label->height;
}

} // namespace

// Copies the records but leaves the stack position unset; takeSnapshot and DesignEdits::snapshot
// each fill that in from a different source. A record the design lacks leaves its part empty, so
// an empty slot gives a snapshot without records.
ObjectSnapshot takeRecords(const FormDesign &design, const ObjectRef &ref)
{
    ObjectSnapshot s;
    s.ref = ref;
    auto copy = [](auto *record, auto &into) {
        if (record)
            into = *record;
    };
    switch (ref.space) {
    case IndexSpace::Label:
        copy(design.text(ref.index), s.label);
        copy(design.line(ref.index), s.line);
        copy(design.shape(ref.index), s.shape);
        break;
    case IndexSpace::Rotated: copy(design.rotated(ref.index), s.rotated); break;
    case IndexSpace::Graphics: copy(design.graphics(ref.index), s.graphics); break;
    }
    return s;
}

ObjectSnapshot takeSnapshot(const FormDesign &design, const ObjectRef &ref)
{
    ObjectSnapshot s = takeRecords(design, ref);
    s.stackPosition = design.stackPosition(ref);
    return s;
}

namespace {

// Builds the records of a snapshot into its empty slot, in front of its layer.
void buildSlot(FormDesign &design, const ObjectSnapshot &s)
{
    // The main record of the space is dereferenced without a test, so a snapshot must have passed
    // exists() before it gets here; both callers return early otherwise. The line and shape are
    // extras of a label and may be missing.
    const ObjectRef ref = s.ref;
    switch (ref.space) {
    case IndexSpace::Label:
        design.createText(ref.index);
        *design.text(ref.index) = *s.label;
        if (s.line && design.createLine(ref.index))
            *design.line(ref.index) = *s.line;
        if (s.shape && design.createShape(ref.index))
            *design.shape(ref.index) = *s.shape;
        break;
    case IndexSpace::Rotated:
        design.createRotated(ref.index);
        *design.rotated(ref.index) = *s.rotated;
        break;
    case IndexSpace::Graphics:
        design.createGraphics(ref.index);
        *design.graphics(ref.index) = *s.graphics;
        break;
    }
}

} // namespace

void restoreSnapshot(FormDesign &design, const ObjectSnapshot &s)
{
    // The slot is emptied and built again, so that parts the snapshot lacks are gone.
    design.remove(s.ref);
    // A snapshot without records stands for an object that was not there, so emptying the slot is
    // the whole job. This is the way taken for the "before" of a created object or the "after" of
    // a removed one.
    if (!s.exists())
        return;
    buildSlot(design, s);
    // Must follow buildSlot, which leaves the object in front of its layer; this moves it to the
    // position it had when the snapshot was taken.
    design.placeInStack(s.ref, s.stackPosition);
}

// Height over width, so a box 200 wide and 100 high gives 0.5. A zero width or a size that is not
// finite gives 0 instead of an infinite or undefined ratio.
double aspectRatioOf(double width, double height)
{
    if (width == 0 || !std::isfinite(width) || !std::isfinite(height))
        return 0;
    return height / width;
}

// Sizes the box to its caption, rounded to whole twips. The left and top are left alone, so the
// box grows or shrinks at its right and bottom edges. A label without autoSize is not touched,
// which lets setProperty call this without checking.
void fitLabelToText(TextObject &label)
{
    if (!label.autoSize)
        return;
    const QSizeF size = measureTextTwips(
        label.caption, objectFont(label.fontName, label.fontSize, label.fontBold, label.fontItalic,
                                  label.fontUnderline));
    label.width = std::round(size.width());
    label.height = std::round(size.height());
}

DesignEdits::DesignEdits(AppState &state, QObject *parent) : QObject(parent), m_state(state) {}

FormDesign &DesignEdits::design() { return m_state.design; }
const FormDesign &DesignEdits::design() const { return m_state.design; }

void DesignEdits::markModified()
{
    m_state.modified = 1;
}

// Emits designRestored where an edit would emit edited, so a listener that records edits can tell
// the two apart. It does not set the modified flag itself.
void DesignEdits::restore(const ObjectSnapshot &snapshot)
{
    restoreSnapshot(design(), snapshot);
    emit designRestored(snapshot.ref);
    emit objectChanged(snapshot.ref);
}

// Compares the stored part of the layouts and reports nothing when that is the same. It does not
// put `after` into the state; it marks the design modified and passes the pair on.
void DesignEdits::layoutChosen(const QString &name, const LayoutChoice &before, const LayoutChoice &after)
{
    if (after.layout.sameStoredLayout(before.layout))
        return;
    markModified();
    emit layoutEdited(name, before, after);
}

void DesignEdits::restoreLayout(const LayoutChoice &choice)
{
    // The crop marks in force now are kept: they are saved first because the assignment of the
    // whole layout overwrites them, and then put back.
    const int cropMarks = m_state.sheetFormat.cropMarks;
    m_state.sheetFormat = choice.layout;
    m_state.sheetFormat.cropMarks = cropMarks;
    m_state.privateFormatName = choice.privateFormatName;
    emit layoutRestored(choice);
}

// Brackets the edits that follow, up to endCommand, under one name for listeners that group them.
// No count of open commands is kept here, so the two calls have to be paired by the caller.
void DesignEdits::beginCommand(const QString &name)
{
    emit commandStarted(name);
}

void DesignEdits::endCommand()
{
    emit commandEnded();
}

// Does the work of takeSnapshot, but gets the stack position through m_positions, a member that
// lives on between edits, instead of asking the design directly.
ObjectSnapshot DesignEdits::snapshot(const ObjectRef &ref)
{
    ObjectSnapshot s = takeRecords(design(), ref);
    s.stackPosition = m_positions.of(design(), ref);
    return s;
}

// The closing step of an edit, to be called once the records hold their new values, since the
// "after" snapshot is read from the design here. After a removal that snapshot has no records. The
// edit is emitted before objectChanged, so directly connected listeners learn of them in that
// order.
void DesignEdits::finish(DesignEdit::Kind kind, const ObjectSnapshot &before, const ObjectRef &ref,
                         std::optional<ObjectProperty> property)
{
    ObjectSnapshot after = snapshot(ref);
    markModified();
    emit edited(DesignEdit{kind, before, std::move(after), property});
    emit objectChanged(ref);
}

std::optional<ObjectRef> DesignEdits::createObject(ObjectKind kind)
{
    // Lines and shapes fall to the Label space with plain text, because each is a record that goes
    // with a label of the same index.
    const IndexSpace space = kind == ObjectKind::RotatedText ? IndexSpace::Rotated
                             : kind == ObjectKind::Graphics  ? IndexSpace::Graphics
                                                             : IndexSpace::Label;
    const std::optional<int> index = design().allocate(space);
    if (!index)
        return std::nullopt;
    const ObjectRef ref{space, *index};
    const ObjectSnapshot before = snapshot(ref);
    bool created = false;
    switch (kind) {
    case ObjectKind::Text: created = design().createText(*index); break;
    case ObjectKind::Line: created = design().createText(*index) && design().createLine(*index); break;
    case ObjectKind::Shape: created = design().createText(*index) && design().createShape(*index); break;
    case ObjectKind::RotatedText: created = design().createRotated(*index); break;
    case ObjectKind::Graphics: created = design().createGraphics(*index); break;
    }
    if (!created) {
        // A slot that a file left in use above the counter: the slot stays given out.
        return std::nullopt;
    }
    finish(DesignEdit::Kind::Create, before, ref);
    return ref;
}

std::optional<ObjectRef> DesignEdits::addObject(const ObjectSnapshot &copy)
{
    if (!copy.exists())
        return std::nullopt;
    const std::optional<int> index = design().allocate(copy.ref.space);
    if (!index)
        return std::nullopt;
    const ObjectRef ref{copy.ref.space, *index};
    // A slot a file left in use above the counter stays as it is, and stays given out.
    if (design().object(ref))
        return std::nullopt;
    // The copy is changed rather than the argument: both its reference and the index stored inside
    // its main record must name the new slot, or the object would carry the number of the one it
    // was copied from.
    ObjectSnapshot placed = copy;
    placed.ref = ref;
    // The casts to the common base give the three pointers one type for the loop; a part that the
    // copy lacks becomes null and is skipped.
    for (auto *record : {placed.label ? static_cast<DesignObject *>(&*placed.label) : nullptr,
                         placed.rotated ? static_cast<DesignObject *>(&*placed.rotated) : nullptr,
                         placed.graphics ? static_cast<DesignObject *>(&*placed.graphics) : nullptr})
        if (record)
            record->objectIndex = ref.index;
    ObjectSnapshot before;
    before.ref = ref;
    // The stack position in the copy is not applied, so the new object stays in front of its
    // layer, where buildSlot puts it.
    buildSlot(design(), placed);
    finish(DesignEdit::Kind::Create, before, ref);
    return ref;
}

void DesignEdits::removeObject(const ObjectRef &ref)
{
    // Taken before the removal, as this is what holds the records needed to bring the object back.
    // An empty slot ends here without an edit.
    const ObjectSnapshot before = snapshot(ref);
    if (!before.exists())
        return;
    design().remove(ref);
    finish(DesignEdit::Kind::Remove, before, ref);
}

bool DesignEdits::moveObject(const ObjectRef &ref, QPointF topLeft)
{
    DesignObject *object = design().object(ref);
    if (!object)
        return false;
    const ObjectSnapshot before = snapshot(ref);
    // The distance for a line's ends is measured from the old corner rounded to a whole number: a
    // move from 100.4 to 150 shifts the ends by 50, not 49.6. Ends at whole coordinates thus stay
    // whole when the new corner is whole.
    const double oldLeft = std::nearbyint(object->left);
    const double oldTop = std::nearbyint(object->top);
    object->left = topLeft.x();
    object->top = topLeft.y();
    if (ref.space == IndexSpace::Label) {
        // Lines of every tag keep their shape: both ends move by the distance moved.
        if (DrawnLine *line = design().line(ref.index); line && isLineTag(object->tag)) {
            const double dx = object->left - oldLeft;
            const double dy = object->top - oldTop;
            line->x1 += dx;
            line->x2 += dx;
            line->y1 += dy;
            line->y2 += dy;
        }
        if (isShapeTag(object->tag))
            syncShapeToLabel(design(), ref.index);
    }
    finish(DesignEdit::Kind::Move, before, ref);
    return true;
}

bool DesignEdits::resizeObject(const ObjectRef &ref, const QRectF &bounds)
{
    DesignObject *object = design().object(ref);
    // Refused before anything is written, so a failed call leaves the design as it was. A width or
    // height of zero is accepted.
    if (!object || bounds.width() < 0 || bounds.height() < 0)
        return false;
    const ObjectSnapshot before = snapshot(ref);
    object->left = bounds.left();
    object->top = bounds.top();
    object->width = bounds.width();
    object->height = bounds.height();
    // A shape takes over the label's new box, but the ends of a line are not touched here;
    // changeLineEnds sets those.
    if (ref.space == IndexSpace::Label && isShapeTag(object->tag))
        syncShapeToLabel(design(), ref.index);
    finish(DesignEdit::Kind::Resize, before, ref);
    return true;
}

// Asks the label's own fields first, then its drawing, its font and the common fields, and returns
// the first valid answer. An invalid result means that the object is absent or lacks the property,
// and setProperty relies on that.
QVariant DesignEdits::property(const ObjectRef &ref, ObjectProperty property) const
{
    switch (ref.space) {
    case IndexSpace::Label:
        if (const TextObject *t = design().text(ref.index)) {
            switch (property) {
            case ObjectProperty::Alignment: return t->alignment;
            case ObjectProperty::AutoSize: return t->autoSize;
            case ObjectProperty::LinkItem: return t->linkItem;
            case ObjectProperty::ShrinkToFit: return t->shrinkToFit;
            case ObjectProperty::ShrinkFloor: return t->shrinkFloor;
            case ObjectProperty::FixedWidth: return t->fixedWidth;
            default:
                if (QVariant v = drawingProperty(design(), ref.index, property); v.isValid())
                    return v;
                if (QVariant v = fontProperty(*t, property); v.isValid())
                    return v;
                return commonProperty(*t, property);
            }
        }
        break;
    case IndexSpace::Rotated:
        if (const RotatedTextObject *r = design().rotated(ref.index)) {
            if (property == ObjectProperty::Angle)
                return r->angle;
            if (QVariant v = fontProperty(*r, property); v.isValid())
                return v;
            return commonProperty(*r, property);
        }
        break;
    case IndexSpace::Graphics:
        if (const GraphicsObject *g = design().graphics(ref.index))
            return imageProperty(*g, property);
        break;
    }
    return {};
}

bool DesignEdits::setProperty(const ObjectRef &ref, ObjectProperty property, const QVariant &value)
{
    // A valid old value also proves that the object exists, which is why the records below are
    // dereferenced without null checks.
    const QVariant old = this->property(ref, property);
    if (!old.isValid())
        return false;
    const ObjectSnapshot before = snapshot(ref);
    const DesignObject *object = design().object(ref);
    // A copy of the box, whereas `object` points into the design and shows the new values later.
    // Both are compared at the end, because setting the caption a label already has can still
    // resize it when its box did not fit the text.
    const QRectF oldBounds(object->left, object->top, object->width, object->height);
    bool applied = false;
    switch (ref.space) {
    case IndexSpace::Label: {
        TextObject *t = design().text(ref.index);
        switch (property) {
        case ObjectProperty::Alignment: {
            const int alignment = value.toInt();
            applied = alignment >= 0 && alignment <= 2;
            if (applied)
                t->alignment = alignment;
            break;
        }
        case ObjectProperty::AutoSize: t->autoSize = value.toBool(); applied = true; break;
        case ObjectProperty::LinkItem: t->linkItem = value.toString(); applied = true; break;
        case ObjectProperty::ShrinkToFit: t->shrinkToFit = value.toBool(); applied = true; break;
        case ObjectProperty::ShrinkFloor:
            // Brought into range rather than refused: 0.2 is stored as 1.
            t->shrinkFloor = std::clamp(value.toDouble(), 1.0, kMaxFontPoints);
            applied = true;
            break;
        case ObjectProperty::FixedWidth:
            // A box that keeps its width no longer sizes itself to its text.
            t->fixedWidth = value.toBool();
            // Works one way: switching the fixed width off again does not switch autoSize back on.
            if (t->fixedWidth)
                t->autoSize = false;
            applied = true;
            break;
        default:
            applied = setDrawingProperty(design(), ref.index, property, value)
                      || setFontProperty(*t, property, value) || setCommonProperty(*t, property, value);
            break;
        }
        // Runs after the new value is stored, as the measuring reads the label's caption and font.
        if (applied && affectsTextSize(property))
            fitLabelToText(*t);
        // A shape's drawing carries its label's tag too.
        if (applied && property == ObjectProperty::Tag)
            if (DrawnShape *shape = design().shape(ref.index))
                shape->tag = t->tag;
        break;
    }
    case IndexSpace::Rotated: {
        RotatedTextObject *r = design().rotated(ref.index);
        if (property == ObjectProperty::Angle) {
            const int angle = value.toInt();
            // The angle has to be one of these four exactly. 360 or -90 is refused, not reduced,
            // unlike the quarter turns of a picture.
            applied = angle == 0 || angle == 90 || angle == 180 || angle == 270;
            if (applied)
                r->angle = angle;
            break;
        }
        applied = setFontProperty(*r, property, value) || setCommonProperty(*r, property, value);
        break;
    }
    case IndexSpace::Graphics:
        applied = setImageProperty(*design().graphics(ref.index), property, value);
        break;
    }
    if (!applied)
        return false;
    // Setting a value an object already has changes nothing and is no edit.
    if (this->property(ref, property) == old
        && QRectF(object->left, object->top, object->width, object->height) == oldBounds)
        return true;
    finish(DesignEdit::Kind::SetProperty, before, ref, property);
    return true;
}

// Gives the box that encloses both ends, widened where the line is nearly level or upright. Ends
// at (100, 500) and (1100, 500) give left 100 and width 1000, then top 404 and height 192, so that
// a flat line still has a box with some height.
QRectF fittedLineLabel(const QRectF &label, QPointF first, QPointF second)
{
    double left = label.left(), top = label.top(), width = label.width(), height = label.height();
    const double x1 = first.x(), y1 = first.y(), x2 = second.x(), y2 = second.y();
    if (x2 != x1) {
        left = std::min(x1, x2);
        width = std::abs(x2 - x1);
    }
    if (y2 != y1) {
        top = std::min(y1, y2);
        height = std::abs(y2 - y1);
    }
    // Below a difference of 96 the box becomes a band of 192 centred on the first end, so the
    // second end lies inside it as well. At exactly 96 the plain enclosing size stands.
    if (std::abs(y1 - y2) < 96) {
        top = y1 - 96;
        height = 192;
    }
    if (std::abs(x1 - x2) < 96) {
        left = x1 - 96;
        width = 192;
    }
    return QRectF(left, top, width, height);
}

bool DesignEdits::setLineEnds(const ObjectRef &ref, QPointF first, QPointF second)
{
    return changeLineEnds(ref, first, second, false);
}

bool DesignEdits::reshapeLine(const ObjectRef &ref, QPointF first, QPointF second)
{
    return changeLineEnds(ref, first, second, true);
}

// Sets both ends of a line, and with fitLabel also the label's box around them; setLineEnds leaves
// that box as it is and reshapeLine fits it. Either way the change is reported as one Resize.
bool DesignEdits::changeLineEnds(const ObjectRef &ref, QPointF first, QPointF second, bool fitLabel)
{
    // The wrong space, a missing label and a missing line each leave `line` null, so the single
    // test below covers them.
    TextObject *label = ref.space == IndexSpace::Label ? design().text(ref.index) : nullptr;
    DrawnLine *line = label ? design().line(ref.index) : nullptr;
    if (!line)
        return false;
    const ObjectSnapshot before = snapshot(ref);
    line->x1 = first.x();
    line->y1 = first.y();
    line->x2 = second.x();
    line->y2 = second.y();
    if (!fitLabel) {
        finish(DesignEdit::Kind::Resize, before, ref);
        return true;
    }
    const QRectF fitted =
        fittedLineLabel(QRectF(label->left, label->top, label->width, label->height), first, second);
    label->left = fitted.left();
    label->top = fitted.top();
    label->width = fitted.width();
    label->height = fitted.height();
    finish(DesignEdit::Kind::Resize, before, ref);
    return true;
}

// Brings the drawing back to its label after the label has changed. A shape takes the label's left
// and top, while a line is handled for the tags "hline" and "vline" and left alone for others.
void DesignEdits::followLabel(const ObjectRef &ref)
{
    const TextObject *label = ref.space == IndexSpace::Label ? design().text(ref.index) : nullptr;
    if (!label)
        return;
    // Taken before it is known whether anything differs, because the assignments below overwrite
    // the old values.
    const ObjectSnapshot before = snapshot(ref);
    bool changed = false;
    // Notes whether a value really changed, so a drawing that already matches its label produces
    // no edit.
    auto assign = [&changed](double &field, double value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (DrawnShape *shape = design().shape(ref.index); shape && isShapeTag(label->tag)) {
        assign(shape->left, label->left);
        assign(shape->top, label->top);
    } else if (DrawnLine *line = design().line(ref.index); line && label->tag == u"hline") {
        assign(line->x1, label->left);
        // A level line runs 48 below the label's top across its full width: a label at left 100,
        // top 200 and width 1000 gives (100, 248) to (1100, 248).
        assign(line->y1, label->top + 48);
        assign(line->x2, label->left + label->width);
        assign(line->y2, label->top + 48);
    } else if (line && label->tag == u"vline") {
        // An upright line likewise stands 45 in from the label's left edge and runs its full
        // height.
        assign(line->x1, label->left + 45);
        assign(line->y1, label->top);
        assign(line->x2, label->left + 45);
        assign(line->y2, label->top + label->height);
    }
    if (changed)
        finish(DesignEdit::Kind::Resize, before, ref);
}

bool DesignEdits::restack(const ObjectRef &ref, StackMove move)
{
    if (!design().object(ref))
        return false;
    // A negative target means there is no move to make, and the call ends without an edit.
    const int target = stackTarget(design(), ref, move);
    if (target < 0)
        return false;
    const ObjectSnapshot before = snapshot(ref);
    design().placeInStack(ref, target);
    finish(DesignEdit::Kind::Restack, before, ref);
    return true;
}

// Changes the stacking without snapshots or finish, so no edit is emitted and the modified flag is
// not set; restack is the call that records a change of order.
void DesignEdits::bringToFront(const ObjectRef &ref)
{
    if (!design().object(ref))
        return;
    design().bringToFront(ref);
    emit objectChanged(ref);
}

void DesignEdits::bringToFront(const QList<ObjectRef> &refs)
{
    std::vector<ObjectRef> present;
    present.reserve(size_t(refs.size()));
    for (const ObjectRef &ref : refs)
        if (design().object(ref))
            present.push_back(ref);
    // The whole list goes to the design in one call, in the order given and without references to
    // absent objects. The signals wait until after it, so a listener sees the final stacking from
    // the first one on.
    design().bringToFront(present);
    for (const ObjectRef &ref : present)
        emit objectChanged(ref);
}

} // namespace quillet
