/*
 * Holds one image's annotation items in two maps, with a pair of texts and a pair of numbers, all
 * behind one recursive mutex. Getters copy values and references out under the lock, so what a
 * caller receives stays valid when another thread changes the container. Operations that displace
 * items move them into locals declared before the guard, so the references are dropped after this
 * function's lock. MergeFrom works in two stages: a snapshot of the source, then additions to this
 * set.
 */
#include "objectmodel/CImageGraphicAnnotations.h"

#include "platform/base/Utf8.h"

#include <utility>

void CImageGraphicAnnotations::SetTexts(const std::wstring& first, const std::wstring& second)
{
    std::lock_guard guard(m_lock);
    m_firstText = first;
    m_secondText = second;
}

void CImageGraphicAnnotations::GetTexts(std::wstring& first, std::wstring& second) const
{
    std::lock_guard guard(m_lock);
    first = m_firstText;
    second = m_secondText;
}

void CImageGraphicAnnotations::SetNumbers(std::int32_t first, std::int32_t second)
{
    std::lock_guard guard(m_lock);
    m_firstNumber = first;
    m_secondNumber = second;
}

void CImageGraphicAnnotations::GetNumbers(std::int32_t& first, std::int32_t& second) const
{
    std::lock_guard guard(m_lock);
    first = m_firstNumber;
    second = m_secondNumber;
}

namespace {

// Replaces or removes one entry; the replaced item is handed back so that it is released
// after the lock.
template <class Map, class Key>
utility::intrusive_ptr<CGraphicAnnotationItem> Store(Map& map, const Key& key,
                                                     utility::intrusive_ptr<CGraphicAnnotationItem> item)
{
    utility::intrusive_ptr<CGraphicAnnotationItem> previous;
    const auto found = map.find(key);
    if (found != map.end()) {
        // The old item is moved out before the entry is erased or overwritten, so neither step can
        // drop its last reference while the caller holds the lock.
        previous = std::move(found->second);
        if (item == nullptr)
            map.erase(found);
        else
            found->second = std::move(item);
    } else if (item != nullptr) {
        // A null item for an unknown key adds nothing, so this path leaves no null entries in the
        // map.
        map.emplace(key, std::move(item));
    }
    return previous;
}

}

void CImageGraphicAnnotations::SetCompoundItem(std::uint32_t id, utility::intrusive_ptr<CGraphicAnnotationItem> item)
{
    // Declared before the guard because locals are destroyed in reverse order: the mutex is
    // unlocked first, then the displaced item is released.
    utility::intrusive_ptr<CGraphicAnnotationItem> previous;
    std::lock_guard guard(m_lock);
    previous = Store(m_compoundItems, id, std::move(item));
}

utility::intrusive_ptr<CGraphicAnnotationItem> CImageGraphicAnnotations::GetCompoundItem(std::uint32_t id) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_compoundItems.find(id);
    return found != m_compoundItems.end() ? found->second : nullptr;
}

void CImageGraphicAnnotations::SetGroupItem(const GroupKey& key, GroupItem item)
{
    GroupItem previous;
    std::lock_guard guard(m_lock);
    // For a new key operator[] makes an empty slot, and `previous` then stays empty. Unlike a null
    // compound item, an empty group item is stored as an entry; removing one takes RemoveGroupItem
    // or Clear.
    GroupItem& slot = m_groupItems[key];
    previous = std::exchange(slot, std::move(item));
}

void CImageGraphicAnnotations::RemoveGroupItem(const GroupKey& key)
{
    GroupItem previous;
    std::lock_guard guard(m_lock);
    const auto found = m_groupItems.find(key);
    if (found == m_groupItems.end())
        return;
    previous = std::move(found->second);
    m_groupItems.erase(found);
}

bool CImageGraphicAnnotations::GetGroupItem(const GroupKey& key, GroupItem& item) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_groupItems.find(key);
    if (found == m_groupItems.end())
        return false;
    item = found->second;
    return true;
}

std::vector<CImageGraphicAnnotations::GroupKey> CImageGraphicAnnotations::GetGroupKeys() const
{
    std::lock_guard guard(m_lock);
    std::vector<GroupKey> keys;
    keys.reserve(m_groupItems.size());
    for (const auto& entry : m_groupItems)
        keys.push_back(entry.first);
    return keys;
}

std::vector<utility::intrusive_ptr<CGraphicAnnotationItem>> CImageGraphicAnnotations::GetAllItems() const
{
    std::lock_guard guard(m_lock);
    std::vector<utility::intrusive_ptr<CGraphicAnnotationItem>> items;
    // Only a starting capacity, since a group item can hold several objects or none: two compound
    // items and one group item with three objects reserve 3 places but give 5 pointers. An object
    // held by two entries is listed twice.
    items.reserve(m_compoundItems.size() + m_groupItems.size());
    for (const auto& entry : m_compoundItems)
        items.push_back(entry.second);
    for (const auto& entry : m_groupItems)
        items.insert(items.end(), entry.second.objects.begin(), entry.second.objects.end());
    return items;
}

bool CImageGraphicAnnotations::IsEmpty() const
{
    std::lock_guard guard(m_lock);
    // Texts and numbers do not count, while a group item without objects does.
    return m_compoundItems.empty() && m_groupItems.empty();
}

std::set<std::string> CImageGraphicAnnotations::GetLayerLabels() const
{
    std::lock_guard guard(m_lock);
    std::set<std::string> labels;
    // The label comes from the item's own texts, not from the texts in its key.
    for (const auto& entry : m_groupItems)
        labels.insert(entry.second.texts.empty() ? std::string() : platform::WideToUtf8(entry.second.texts.front()));
    return labels;
}

void CImageGraphicAnnotations::Clear()
{
    // Swapping into these locals empties the maps under the lock, and the items are released after
    // the inner scope has ended. The two texts and two numbers keep their values.
    std::map<std::uint32_t, utility::intrusive_ptr<CGraphicAnnotationItem>> compound;
    std::map<GroupKey, GroupItem> groups;
    {
        std::lock_guard guard(m_lock);
        compound.swap(m_compoundItems);
        groups.swap(m_groupItems);
    }
}

void CImageGraphicAnnotations::MergeFrom(const CImageGraphicAnnotations& source)
{
    if (&source == this)
        return;
    // The source is read as a snapshot under its own lock, so that two annotation locks are
    // never held together.
    std::wstring firstText;
    std::wstring secondText;
    std::int32_t firstNumber = 0;
    std::int32_t secondNumber = 0;
    std::map<std::uint32_t, utility::intrusive_ptr<CGraphicAnnotationItem>> compound;
    std::map<GroupKey, GroupItem> groups;
    {
        std::lock_guard guard(source.m_lock);
        firstText = source.m_firstText;
        secondText = source.m_secondText;
        firstNumber = source.m_firstNumber;
        secondNumber = source.m_secondNumber;
        compound = source.m_compoundItems;
        groups = source.m_groupItems;
    }
    SetTexts(firstText, secondText);
    SetNumbers(firstNumber, secondNumber);

    std::lock_guard guard(m_lock);
    // try_emplace leaves an existing entry alone: with {1: A} here and {1: B, 2: C} in the source,
    // the result is {1: A, 2: C}. References not taken over are released with the local maps,
    // after the guard.
    for (auto& [id, item] : compound)
        if (item != nullptr)
            m_compoundItems.try_emplace(id, std::move(item));
    for (auto& [key, item] : groups)
        m_groupItems.try_emplace(key, std::move(item));
}
