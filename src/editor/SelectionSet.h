#pragma once

#include "model/FormDesign.h"

#include <QList>
#include <algorithm>
#include <optional>
#include <unordered_set>

namespace quillet {

// The objects selected in the Form Editor, in the order they were picked: the last one
// is the object the panel shows and the handles surround. Looking an object up takes
// constant time, so a press or a rubber band over thousands of objects stays cheap.
class SelectionSet {
public:
    const QList<ObjectRef> &objects() const { return m_order; }
    std::optional<ObjectRef> last() const;
    bool contains(const ObjectRef &ref) const { return m_members.count(objectKey(ref)) != 0; }
    bool isEmpty() const { return m_order.isEmpty(); }
    int size() const { return int(m_order.size()); }

    void clear();
    // The selection becomes these objects in this order; an object named twice keeps its
    // last place, so the last named is the last picked.
    void replace(const QList<ObjectRef> &refs);
    // The object becomes the last picked (moved to the end when it was selected already).
    void add(const ObjectRef &ref);
    // False when the object was not selected.
    bool remove(const ObjectRef &ref);

private:
    QList<ObjectRef> m_order;
    std::unordered_set<quint32> m_members;
};

} // namespace quillet
