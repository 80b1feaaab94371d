#pragma once

#include "editor/DesignEdits.h"
#include "model/FormDesign.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class QMimeData;

namespace quillet {

// Objects on the clipboard are design records: the text of a design file that holds only
// them, under a type of this program's own and as plain text. Another design, or another
// running copy of the program, reads them back with the design file's own reader.
inline constexpr char kObjectsMimeType[] = "application/x-quillet-objects";

// The design file text of the objects (back to front as they are stacked). A picture named
// relative to the design's folder is written with its full path, so that a design kept in
// another folder still finds it.
QString objectsText(const FormDesign &design, const QList<ObjectRef> &refs, const QString &designFileName);

// The objects the text holds, back to front, each with the index the text gave it (their
// place in the stack left unset); none when the text is not a design file's.
std::vector<ObjectSnapshot> objectsOfText(const QString &text);

// The clipboard's data for a copy: the private type and plain text, the same records.
QMimeData *objectsMimeData(const QString &text);
// The records of objects the data carries under the private type, if any.
std::optional<QString> objectsInMimeData(const QMimeData *data);

// The objects' records, back to front as they are stacked (their place left unset).
std::vector<ObjectSnapshot> stackedObjects(const FormDesign &design, const QList<ObjectRef> &refs);

// The object moved by (dx, dy): the label, a line's two ends, a shape's drawing.
ObjectSnapshot shiftedObject(ObjectSnapshot object, double dx, double dy);

// How many steps down and right a paste goes: 0 unless every object already has a twin
// (the same record, whatever its index) in the design at that place, so that pasting
// twice into the design it was copied from does not stack the copies exactly.
int pasteSteps(const FormDesign &design, const std::vector<ObjectSnapshot> &objects, double step);

// Why objects cannot be added: an index space with fewer numbers left than are needed.
struct SpaceShortage {
    IndexSpace space;
    int left;
    int needed;
};
std::optional<SpaceShortage> spaceShortage(const FormDesign &design, const std::vector<ObjectSnapshot> &objects);
// The message a paste or duplicate gives instead of adding anything.
QString shortageMessage(const SpaceShortage &shortage);

// Adds copies of the objects through the edit path, in front of their layers and in their
// order, each at the next number of its space. Nothing is added when a space is short.
std::vector<ObjectRef> addObjects(DesignEdits &edits, const std::vector<ObjectSnapshot> &objects);

} // namespace quillet
