#include "editor/ObjectClipboard.h"

#include "components/ImageComponent.h"
#include "model/DesignFile.h"
#include "model/NumberText.h"

#include <QFileInfo>
#include <QMimeData>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace quillet {

namespace {

// A picture the print run would find (beside the design or as written), by its full path.
QString travellingPicture(const QString &picture, const QString &designFileName)
{
    const QString file = resolveImageFile(picture, designFileName);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return picture; // an import placeholder, or a file that is gone: kept as written
    return QFileInfo(file).absoluteFilePath();
}

void copyInto(FormDesign &into, const FormDesign &from, const ObjectRef &ref, const QString &designFileName)
{
    switch (ref.space) {
    case IndexSpace::Label:
        if (!from.text(ref.index) || !into.createText(ref.index))
            return;
        *into.text(ref.index) = *from.text(ref.index);
        if (from.line(ref.index) && into.createLine(ref.index))
            *into.line(ref.index) = *from.line(ref.index);
        if (from.shape(ref.index) && into.createShape(ref.index))
            *into.shape(ref.index) = *from.shape(ref.index);
        into.setObjectCount(std::max(into.objectCount(), ref.index));
        break;
    case IndexSpace::Rotated:
        if (!from.rotated(ref.index) || !into.createRotated(ref.index))
            return;
        *into.rotated(ref.index) = *from.rotated(ref.index);
        into.setRotatedCount(std::max(into.rotatedCount(), ref.index));
        break;
    case IndexSpace::Graphics:
        if (!from.graphics(ref.index) || !into.createGraphics(ref.index))
            return;
        *into.graphics(ref.index) = *from.graphics(ref.index);
        into.graphics(ref.index)->picture = travellingPicture(from.graphics(ref.index)->picture, designFileName);
        into.setGraphicsCount(std::max(into.graphicsCount(), ref.index));
        break;
    }
}

// The object's records as the design file gives them back at index 1: what a copy of it
// carries, whatever its index (a new object's empty bar-code code line comes back as "0").
QString recordText(ObjectSnapshot s)
{
    s.ref.index = 1;
    s.stackPosition = -1;
    for (auto *record : {s.label ? static_cast<DesignObject *>(&*s.label) : nullptr,
                         s.rotated ? static_cast<DesignObject *>(&*s.rotated) : nullptr,
                         s.graphics ? static_cast<DesignObject *>(&*s.graphics) : nullptr})
        if (record)
            record->objectIndex = 1;
    FormDesign design;
    restoreSnapshot(design, s);
    // Read back once, as the clipboard's copy was, so that both sides went through the reader.
    SheetFormat sheet;
    FormDesign read;
    readDesignText(designFileText(design, sheet), read, sheet);
    return designFileText(read, sheet);
}

// The record without what only says where it sits (its index, its place in the stack),
// its bar-code code line as the reader gives it back.
ObjectSnapshot contentOf(ObjectSnapshot s)
{
    s.ref.index = 0;
    s.stackPosition = -1;
    if (s.label) {
        s.label->objectIndex = 0;
        s.label->linkItem = formatFloat(leadingNumber(s.label->linkItem));
    }
    if (s.rotated)
        s.rotated->objectIndex = 0;
    if (s.graphics)
        s.graphics->objectIndex = 0;
    return s;
}

// Equal records, or records the design file gives back alike (a value it writes rounded).
bool sameObject(const ObjectSnapshot &a, const ObjectSnapshot &b)
{
    return contentOf(a) == contentOf(b) || recordText(a) == recordText(b);
}

const DesignObject *recordOf(const ObjectSnapshot &s)
{
    if (s.label)
        return &*s.label;
    if (s.rotated)
        return &*s.rotated;
    if (s.graphics)
        return &*s.graphics;
    return nullptr;
}

// Objects are looked up by their space and corner, so that a paste into a large design
// compares records only where one could be a twin.
struct PlaceKey {
    int space;
    double left;
    double top;
    bool operator==(const PlaceKey &) const = default;
};

struct PlaceHash {
    size_t operator()(const PlaceKey &k) const
    {
        return std::hash<double>()(k.left) * 31 + std::hash<double>()(k.top) * 7 + size_t(k.space);
    }
};

PlaceKey placeOf(const ObjectSnapshot &s)
{
    const DesignObject *record = recordOf(s);
    return {int(s.ref.space), record ? record->left : 0, record ? record->top : 0};
}

int spaceCount(const FormDesign &design, IndexSpace space)
{
    switch (space) {
    case IndexSpace::Label: return design.objectCount();
    case IndexSpace::Rotated: return design.rotatedCount();
    case IndexSpace::Graphics: return design.graphicsCount();
    }
    return 0;
}

} // namespace

namespace {

std::vector<ObjectRef> stackedRefs(const FormDesign &design, const QList<ObjectRef> &refs)
{
    auto key = [](const ObjectRef &ref) { return int(ref.space) * (FormDesign::kMaxIndex + 1) + ref.index; };
    std::unordered_set<int> wanted;
    for (const ObjectRef &ref : refs)
        wanted.insert(key(ref));
    std::vector<ObjectRef> stacked;
    for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
        for (const ObjectRef &ref : *layer)
            if (wanted.count(key(ref)))
                stacked.push_back(ref);
    return stacked;
}

} // namespace

std::vector<ObjectSnapshot> stackedObjects(const FormDesign &design, const QList<ObjectRef> &refs)
{
    std::vector<ObjectSnapshot> objects;
    for (const ObjectRef &ref : stackedRefs(design, refs))
        objects.push_back(takeRecords(design, ref));
    return objects;
}

QString objectsText(const FormDesign &design, const QList<ObjectRef> &refs, const QString &designFileName)
{
    // Into the copy in the design's stacking order, which the file keeps.
    FormDesign copy;
    for (const ObjectRef &ref : stackedRefs(design, refs))
        copyInto(copy, design, ref, designFileName);
    return designFileText(copy, SheetFormat());
}

std::vector<ObjectSnapshot> objectsOfText(const QString &text)
{
    FormDesign design;
    SheetFormat sheet;
    std::vector<ObjectSnapshot> objects;
    if (readDesignText(text, design, sheet) != DesignLoadStatus::Loaded)
        return objects;
    for (const auto *layer : {&design.paintedOrder(), &design.overlayOrder()})
        for (const ObjectRef &ref : *layer)
            objects.push_back(takeRecords(design, ref));
    return objects;
}

QMimeData *objectsMimeData(const QString &text)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kObjectsMimeType), text.toUtf8());
    data->setText(text);
    return data;
}

std::optional<QString> objectsInMimeData(const QMimeData *data)
{
    const QString type = QString::fromLatin1(kObjectsMimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    return QString::fromUtf8(data->data(type));
}

ObjectSnapshot shiftedObject(ObjectSnapshot s, double dx, double dy)
{
    auto shift = [dx, dy](auto &record) {
        record.left += dx;
        record.top += dy;
    };
    if (s.label)
        shift(*s.label);
    if (s.shape)
        shift(*s.shape);
    if (s.rotated)
        shift(*s.rotated);
    if (s.graphics)
        shift(*s.graphics);
    if (s.line) {
        s.line->x1 += dx;
        s.line->x2 += dx;
        s.line->y1 += dy;
        s.line->y2 += dy;
    }
    return s;
}

int pasteSteps(const FormDesign &design, const std::vector<ObjectSnapshot> &objects, double step)
{
    if (objects.empty())
        return 0;
    std::unordered_multimap<PlaceKey, ObjectRef, PlaceHash> places;
    auto add = [&](IndexSpace space, const std::vector<int> &indexes) {
        for (const int index : indexes) {
            const ObjectRef ref{space, index};
            const DesignObject *record = design.object(ref);
            places.emplace(PlaceKey{int(space), record->left, record->top}, ref);
        }
    };
    add(IndexSpace::Label, design.textIndexes());
    add(IndexSpace::Rotated, design.rotatedIndexes());
    add(IndexSpace::Graphics, design.graphicsIndexes());
    auto hasTwin = [&](const ObjectSnapshot &object) {
        const auto [from, to] = places.equal_range(placeOf(object));
        for (auto it = from; it != to; ++it)
            if (sameObject(takeRecords(design, it->second), object))
                return true;
        return false;
    };
    // Every paste at a taken place makes the next one step further; the bound only keeps
    // a design full of copies from looping long.
    constexpr int kMostSteps = 1000;
    for (int steps = 0; steps < kMostSteps; ++steps) {
        const double d = steps * step;
        for (const ObjectSnapshot &object : objects)
            if (!hasTwin(shiftedObject(object, d, d)))
                return steps;
    }
    return kMostSteps;
}

std::optional<SpaceShortage> spaceShortage(const FormDesign &design, const std::vector<ObjectSnapshot> &objects)
{
    for (const IndexSpace space : {IndexSpace::Label, IndexSpace::Rotated, IndexSpace::Graphics}) {
        int needed = 0;
        for (const ObjectSnapshot &object : objects)
            needed += object.ref.space == space && object.exists();
        const int left = FormDesign::kMaxIndex - spaceCount(design, space);
        if (needed > left)
            return SpaceShortage{space, left, needed};
    }
    return std::nullopt;
}

QString shortageMessage(const SpaceShortage &shortage)
{
    const QString kind = shortage.space == IndexSpace::Rotated    ? QStringLiteral("Rotated texts")
                         : shortage.space == IndexSpace::Graphics ? QStringLiteral("Images")
                                                                  : QStringLiteral("Texts, bar codes, lines and shapes");
    // Slots are never reused, so the numbers left are those above the last one given out.
    if (shortage.left == 0)
        return QStringLiteral("%1 are numbered 1 to 32767, and this design has already given out number "
                              "32767, so no number is left for a new one. No object was added.")
            .arg(kind);
    return QStringLiteral("%1 are numbered 1 to 32767, and this design has only %2 of those numbers left, "
                          "but %3 are needed. No object was added.")
        .arg(kind)
        .arg(shortage.left)
        .arg(shortage.needed);
}

std::vector<ObjectRef> addObjects(DesignEdits &edits, const std::vector<ObjectSnapshot> &objects)
{
    std::vector<ObjectRef> added;
    if (spaceShortage(edits.design(), objects))
        return added;
    for (const ObjectSnapshot &object : objects)
        if (const std::optional<ObjectRef> ref = edits.addObject(object))
            added.push_back(*ref);
    return added;
}

} // namespace quillet
