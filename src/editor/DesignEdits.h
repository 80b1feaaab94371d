#pragma once

#include "editor/StackPositions.h"
#include "formats/SheetFormat.h"
#include "model/FormDesign.h"
#include "model/Stacking.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariant>
#include <optional>

namespace quillet {

struct AppState;

// One property of an object that an editing command sets. Caption, font and colours
// apply to text labels and rotated text; the rest as their records carry them.
enum class ObjectProperty {
    Caption,
    FontName,
    FontSize,
    FontBold,
    FontUnderline,
    FontItalic,
    ForeColor,
    BackColor,
    BackStyle,
    Alignment,
    AutoSize,
    LinkItem,
    Tag,
    DragMode,
    Angle, // rotated text: 0, 90, 180 or 270 degrees
    // The drawn line of a line object.
    LineWidth,
    LineStyle,
    LineColor,
    // The drawn shape of a square or circle (ShapeType 0 rectangle, 2 oval).
    ShapeType,
    BorderWidth,
    BorderStyle,
    BorderColor,
    FillStyle,
    FillColor,
    // An image: its file name or import placeholder, and its quarter turns.
    Picture,
    QuarterTurns,
    // A text's fitting of merged text: shrink (down to the floor in points), and a box
    // that keeps its width.
    ShrinkToFit,
    ShrinkFloor,
    FixedWidth,
};

// Everything the design holds for one slot: the label (or rotated-text or image
// record) and the drawn line or shape at the same index. Empty when the slot is unused.
struct ObjectSnapshot {
    ObjectRef ref;
    std::optional<TextObject> label;
    std::optional<DrawnLine> line;
    std::optional<DrawnShape> shape;
    std::optional<RotatedTextObject> rotated;
    std::optional<GraphicsObject> graphics;
    int stackPosition = -1; // in its layer, from the back (stacking is not in the file)

    bool exists() const { return label || rotated || graphics; }
    bool operator==(const ObjectSnapshot &) const = default;
};

// A slot's records without its place in the stack (finding that walks the layer).
ObjectSnapshot takeRecords(const FormDesign &design, const ObjectRef &ref);
ObjectSnapshot takeSnapshot(const FormDesign &design, const ObjectRef &ref);
// Puts a slot back as the snapshot holds it (removing what the snapshot lacks), at the
// place in its layer the snapshot was taken at.
void restoreSnapshot(FormDesign &design, const ObjectSnapshot &snapshot);

// One change an editing command made, with the slot before and after it: what an
// undo step needs to take it back or do it again.
struct DesignEdit {
    enum class Kind { Create, Remove, Move, Resize, SetProperty, Restack };
    Kind kind;
    ObjectSnapshot before;
    ObjectSnapshot after;
    std::optional<ObjectProperty> property; // the property a SetProperty edit set
};

// The sheet layout as a layout choice leaves it: what the design file's header stores,
// the private format's name, and the window caption that names the choice.
struct LayoutChoice {
    SheetFormat layout;
    QString privateFormatName;
    QString caption;
};

// The one path by which editing commands change the design. Menus, panels, the pointer
// and the keys call these operations and never write into the records themselves; each
// operation that changes something marks the design modified and reports the change.
class DesignEdits : public QObject {
    Q_OBJECT
public:
    explicit DesignEdits(AppState &state, QObject *parent = nullptr);

    FormDesign &design();
    const FormDesign &design() const;

    // Takes the next slot of the kind's index space and creates its element(s) as copies
    // of the templates, in front of their layer. Nothing when the space is full.
    std::optional<ObjectRef> createObject(ObjectKind kind);
    // Takes the next slot of the copy's index space and puts the copy's records there, in
    // front of their layer (a paste). Nothing when the space is full.
    std::optional<ObjectRef> addObject(const ObjectSnapshot &copy);
    void removeObject(const ObjectRef &ref);
    // Moves the object's top-left corner; a line's ends move by the same distance and a
    // shape's drawing takes the label's new bounds.
    bool moveObject(const ObjectRef &ref, QPointF topLeft);
    // Sets left, top, width and height; a shape's drawing follows its label.
    bool resizeObject(const ObjectRef &ref, const QRectF &bounds);
    // False when the object has no such property or the value does not suit it. A label
    // that sizes itself to its text takes the size of its caption in its font again.
    bool setProperty(const ObjectRef &ref, ObjectProperty property, const QVariant &value);
    QVariant property(const ObjectRef &ref, ObjectProperty property) const;
    // Gives a line's drawing new ends; the label stays where it is.
    bool setLineEnds(const ObjectRef &ref, QPointF first, QPointF second);
    // Gives a line's drawing new ends and fits its label around them (FitLineLabel).
    bool reshapeLine(const ObjectRef &ref, QPointF first, QPointF second);
    // Brings a line's or shape's drawing in step with its label where it lies now: a
    // shape takes the label's corner, an old straight line ("hline", "vline") runs along it.
    void followLabel(const ObjectRef &ref);
    // Keeps an object the pointer has just placed on top of its kind. Not an edit of its
    // own: it goes with the move that brought it.
    void bringToFront(const ObjectRef &ref);
    // The same for several objects at once, keeping their order among themselves.
    void bringToFront(const QList<ObjectRef> &refs);
    // An order command: the object's new place among the objects of its kind, which the
    // saved file keeps and the page prints in. False when it changes nothing.
    bool restack(const ObjectRef &ref, StackMove move);

    // The only place that marks the design modified.
    void markModified();

    // Puts a slot back as an undo or redo step holds it. Not an edit: it is reported as
    // designRestored, and the history, not this call, decides the modified mark.
    void restore(const ObjectSnapshot &snapshot);

    // Edits between these two calls belong to one command (a creation sets many fields);
    // the name is the one the Edit menu gives its undo step ("Resize", "New Line").
    void beginCommand(const QString &name);
    void endCommand();

    // A layout choice (a standard format, the Format Control, a private format, a label
    // stock) has been applied. When the layout the file stores changed, the design is
    // marked modified and the change is reported as layoutEdited.
    void layoutChosen(const QString &name, const LayoutChoice &before, const LayoutChoice &after);
    // Puts a layout back as an undo or redo step holds it (the crop marks, a print
    // choice, stay); reported as layoutRestored for the window to show it.
    void restoreLayout(const LayoutChoice &choice);

signals:
    void commandStarted(const QString &name);
    void commandEnded();
    void edited(const quillet::DesignEdit &edit);
    void designRestored(const quillet::ObjectRef &ref);
    void layoutEdited(const QString &name, const quillet::LayoutChoice &before,
                      const quillet::LayoutChoice &after);
    void layoutRestored(const quillet::LayoutChoice &choice);
    // The slot's drawing may have changed (also after bringToFront).
    void objectChanged(const quillet::ObjectRef &ref);

private:
    ObjectSnapshot snapshot(const ObjectRef &ref);
    void finish(DesignEdit::Kind kind, const ObjectSnapshot &before, const ObjectRef &ref,
                std::optional<ObjectProperty> property = std::nullopt);
    bool changeLineEnds(const ObjectRef &ref, QPointF first, QPointF second, bool fitLabel);

    AppState &m_state;
    StackPositions m_positions;
};

// Brackets the edits of one user command for its lifetime (beginCommand/endCommand).
class EditCommand {
public:
    EditCommand(DesignEdits &edits, const QString &name) : m_edits(edits) { edits.beginCommand(name); }
    ~EditCommand() { m_edits.endCommand(); }
    EditCommand(const EditCommand &) = delete;
    EditCommand &operator=(const EditCommand &) = delete;

private:
    DesignEdits &m_edits;
};

// Height / width, or 0 when the width is 0 (nothing to keep the proportion of).
double aspectRatioOf(double width, double height);

// FitLineLabel: the label of a line spans the line's bounding box; a nearly level or
// nearly upright line gets a band 192 twips across around its first end.
QRectF fittedLineLabel(const QRectF &label, QPointF first, QPointF second);

// A label that sizes itself to its text takes the size of its caption in its font.
void fitLabelToText(TextObject &label);

} // namespace quillet
