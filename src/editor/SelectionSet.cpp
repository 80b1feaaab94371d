/*
 * Keeps a list for picking order and a set of keys for quick lookup; every change updates both, so
 * they hold the same objects.
 */
#include "editor/SelectionSet.h"

namespace quillet {

std::optional<ObjectRef> SelectionSet::last() const
{
    if (m_order.isEmpty())
        return std::nullopt;
    return m_order.last();
}

void SelectionSet::clear()
{
    m_order.clear();
    m_members.clear();
}

void SelectionSet::replace(const QList<ObjectRef> &refs)
{
    clear();
    m_order.reserve(refs.size());
    m_members.reserve(size_t(refs.size()));
    // Walked from the end, so that an object named twice keeps its later place.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (m_members.insert(objectKey(*it)).second)
            m_order.append(*it);
    // A, B, A was gathered as A, B and now becomes B, A.
    std::reverse(m_order.begin(), m_order.end());
}

void SelectionSet::add(const ObjectRef &ref)
{
    // A failed insert means the object is already listed, so its old place goes first.
    if (!m_members.insert(objectKey(ref)).second)
        m_order.removeOne(ref);
    m_order.append(ref);
}

bool SelectionSet::remove(const ObjectRef &ref)
{
    if (m_members.erase(objectKey(ref)) == 0)
        return false;
    m_order.removeOne(ref);
    return true;
}

} // namespace quillet
