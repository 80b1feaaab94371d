/*
 * Keeps a design's objects in one map per record type, keyed by index, and beside them two
 * back-to-front lists that say what paints over what. Labels stack in one list; rotated text and
 * graphics share the other, and drawn lines and shapes take the place of the label with their
 * index. A new object usually gets its number from allocate and its slot from a create method,
 * after which callers edit it through the returned pointers. The stamps are renewed when objects
 * or stacking change here, but edits made through those pointers do not renew them.
 */
#include "model/FormDesign.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quillet {

namespace {

// The pointer leads into the map itself, so it must not be used after the entry is removed or the
// design cleared.
template <typename Map>
auto *find(Map &map, int index)
{
    const auto it = map.find(index);
    return it == map.end() ? nullptr : &it->second;
}

// Refuses an index outside 1..kMaxIndex or one already taken, so an existing record is never
// overwritten.
template <typename Map, typename Value>
bool createIn(Map &map, int index, const Value &value)
{
    if (index < 1 || index > FormDesign::kMaxIndex || map.count(index))
        return false;
    Value element = value;
    // Drawn lines and shapes have no objectIndex member, so this must be decided at compile time.
    if constexpr (std::is_base_of_v<DesignObject, Value>)
        element.objectIndex = index;
    map.emplace(index, element);
    return true;
}

template <typename Map>
std::vector<int> keysOf(const Map &map)
{
    std::vector<int> keys;
    keys.reserve(map.size());
    for (const auto &entry : map)
        keys.push_back(entry.first);
    return keys;
}

} // namespace

TextObject FormDesign::textTemplate() { return TextObject(); }
DrawnLine FormDesign::lineTemplate() { return DrawnLine(); }
DrawnShape FormDesign::shapeTemplate() { return DrawnShape(); }
RotatedTextObject FormDesign::rotatedTemplate() { return RotatedTextObject(); }
GraphicsObject FormDesign::graphicsTemplate() { return GraphicsObject(); }

// Only hands out a number: no slot is made, the create methods do not move the counter, and
// removing an object does not give its number back.
std::optional<int> FormDesign::allocate(IndexSpace space)
{
    int &counter = space == IndexSpace::Label     ? m_objectCount
                   : space == IndexSpace::Rotated ? m_rotatedCount
                                                  : m_graphicsCount;
    if (counter >= kMaxIndex)
        return std::nullopt;
    return ++counter;
}

bool FormDesign::createText(int index)
{
    if (!createIn(m_texts, index, textTemplate()))
        return false;
    // A new slot is in no layer yet (a removal takes it out), so it goes straight to the
    // front: loading a design stays linear in its objects.
    m_painted.push_back({IndexSpace::Label, index});
    m_objectsStamp.renew();
    m_stackingStamp.renew();
    return true;
}

// A line or shape joining a label changes how its slot paints.
bool FormDesign::createLine(int index)
{
    m_objectsStamp.renew();
    m_stackingStamp.renew();
    // No layer entry is added and no label is required here; the label of the same index has to be
    // created separately.
    return createIn(m_lines, index, lineTemplate());
}

bool FormDesign::createShape(int index)
{
    m_objectsStamp.renew();
    m_stackingStamp.renew();
    return createIn(m_shapes, index, shapeTemplate());
}

bool FormDesign::createRotated(int index)
{
    if (!createIn(m_rotated, index, rotatedTemplate()))
        return false;
    // Rotated text and graphics go into the same list, so either kind can lie above the other.
    m_overlay.push_back({IndexSpace::Rotated, index});
    m_objectsStamp.renew();
    m_stackingStamp.renew();
    return true;
}

bool FormDesign::createGraphics(int index)
{
    if (!createIn(m_graphics, index, graphicsTemplate()))
        return false;
    m_overlay.push_back({IndexSpace::Graphics, index});
    m_objectsStamp.renew();
    m_stackingStamp.renew();
    return true;
}

TextObject *FormDesign::text(int index) { return find(m_texts, index); }
const TextObject *FormDesign::text(int index) const { return find(m_texts, index); }
DrawnLine *FormDesign::line(int index) { return find(m_lines, index); }
const DrawnLine *FormDesign::line(int index) const { return find(m_lines, index); }
DrawnShape *FormDesign::shape(int index) { return find(m_shapes, index); }
const DrawnShape *FormDesign::shape(int index) const { return find(m_shapes, index); }
RotatedTextObject *FormDesign::rotated(int index) { return find(m_rotated, index); }
const RotatedTextObject *FormDesign::rotated(int index) const { return find(m_rotated, index); }
GraphicsObject *FormDesign::graphics(int index) { return find(m_graphics, index); }
const GraphicsObject *FormDesign::graphics(int index) const { return find(m_graphics, index); }

// For the label space this yields only the label; its drawn line or shape must be fetched with
// line or shape.
const DesignObject *FormDesign::object(const ObjectRef &ref) const
{
    switch (ref.space) {
    case IndexSpace::Label: return text(ref.index);
    case IndexSpace::Rotated: return rotated(ref.index);
    case IndexSpace::Graphics: return graphics(ref.index);
    }
    return nullptr;
}

DesignObject *FormDesign::object(const ObjectRef &ref)
{
    return const_cast<DesignObject *>(std::as_const(*this).object(ref));
}

// The tag alone decides, so Line or Shape does not prove that the drawn element exists; line or
// shape can still return null.
std::optional<ObjectKind> FormDesign::labelKind(int index) const
{
    const TextObject *label = text(index);
    if (!label)
        return std::nullopt;
    if (isLineTag(label->tag))
        return ObjectKind::Line;
    if (isShapeTag(label->tag))
        return ObjectKind::Shape;
    return ObjectKind::Text;
}

void FormDesign::remove(const ObjectRef &ref)
{
    switch (ref.space) {
    case IndexSpace::Label:
        // A label takes its drawn line or shape with it; erasing an index that a map lacks does
        // nothing.
        m_texts.erase(ref.index);
        m_shapes.erase(ref.index);
        m_lines.erase(ref.index);
        break;
    case IndexSpace::Rotated:
        m_rotated.erase(ref.index);
        break;
    case IndexSpace::Graphics:
        m_graphics.erase(ref.index);
        break;
    }
    m_objectsStamp.renew();
    dropFromLayers(ref);
}

// Also resets the index counters and both layers.
void FormDesign::clear()
{
    *this = FormDesign();
}

bool FormDesign::isEmpty() const
{
    return m_texts.empty() && m_lines.empty() && m_shapes.empty() && m_rotated.empty()
           && m_graphics.empty();
}

std::vector<int> FormDesign::textIndexes() const { return keysOf(m_texts); }
std::vector<int> FormDesign::rotatedIndexes() const { return keysOf(m_rotated); }
std::vector<int> FormDesign::graphicsIndexes() const { return keysOf(m_graphics); }

std::vector<ObjectRef> &FormDesign::layerOf(IndexSpace space)
{
    return space == IndexSpace::Label ? m_painted : m_overlay;
}

void FormDesign::dropFromLayers(const ObjectRef &ref)
{
    m_stackingStamp.renew();
    auto &layer = layerOf(ref.space);
    layer.erase(std::remove(layer.begin(), layer.end(), ref), layer.end());
}

void FormDesign::bringToFront(const ObjectRef &ref)
{
    // Dropped first so that ref is listed once. A ref that was in no layer is still appended, so
    // it must name an existing object.
    dropFromLayers(ref);
    layerOf(ref.space).push_back(ref);
    m_stackingStamp.renew();
}

void FormDesign::bringToFront(const std::vector<ObjectRef> &refs)
{
    std::unordered_set<quint32> moving;
    moving.reserve(refs.size());
    for (const ObjectRef &ref : refs)
        moving.insert(objectKey(ref));
    const auto stays = [&moving](const ObjectRef &ref) {
        return moving.count(objectKey(ref)) == 0;
    };
    // The partition is stable, so the moved objects keep their order among themselves, whatever
    // the order of refs: layer 1, 2, 3, 4 with refs 4, 2 becomes 1, 3, 2, 4. Refs found in no
    // layer add nothing.
    for (auto *layer : {&m_painted, &m_overlay})
        std::stable_partition(layer->begin(), layer->end(), stays);
    m_stackingStamp.renew();
}

int FormDesign::stackPosition(const ObjectRef &ref) const
{
    const auto &layer = ref.space == IndexSpace::Label ? m_painted : m_overlay;
    // From the front: new and pasted objects sit there, so a run of additions stays linear.
    const auto found = std::find(layer.rbegin(), layer.rend(), ref);
    // Turns the reverse iterator into an index from the back: in a layer of five the frontmost
    // gives 5 - 1 = 4, the rearmost 1 - 1 = 0. An absent ref gives -1.
    return found == layer.rend() ? -1 : int(layer.rend() - found) - 1;
}

void FormDesign::placeInStack(const ObjectRef &ref, int position)
{
    auto &layer = layerOf(ref.space);
    // Checked before the drop, so an object in no layer is not inserted.
    if (std::find(layer.begin(), layer.end(), ref) == layer.end())
        return;
    dropFromLayers(ref);
    // Worked out after the drop, which shortens the layer and invalidates iterators. Position
    // counts without ref: moving A to 2 in A, B, C, D gives B, C, A, D, and a value from
    // stackPosition puts the object back where it was. Negative or too large means the front.
    const auto at = position < 0 || position > int(layer.size()) ? layer.end() : layer.begin() + position;
    layer.insert(at, ref);
    m_stackingStamp.renew();
}

} // namespace quillet
