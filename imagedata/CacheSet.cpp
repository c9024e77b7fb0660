/*
 * Keeps cached items in a list searched from the newest entry, and records in each item whether it
 * is in and at which position. The methods that take items out unlink them and clear the flag
 * under the lock, while the references go to locals declared outside the locked scope and so die
 * after the unlock.
 */
#include "imagedata/CacheSet.h"
#include "imagedata/CacheKey.h"
#include <utility>
#include <vector>

namespace Section {

utility::intrusive_ptr<CacheItem> CacheSet::Find(const CacheKey& key)
{
    std::lock_guard lock(m_lock);
    // Equivalence has a tolerance, so one key can match two entries that do not match each other:
    // 0.8e-6 matches both 0 and 1.6e-6. The most recently entered one wins.
    for (const utility::intrusive_ptr<CacheItem>& item : m_items) {
        if (item->m_key.IsEquivalent(key))
            return item;
    }
    return nullptr;
}

void CacheSet::Enter(CacheItem& item)
{
    std::vector<utility::intrusive_ptr<CacheItem>> replaced;
    {
        std::lock_guard lock(m_lock);
        if (m_closed || item.m_inCache)
            return;
        // The scan goes on after a match, since several entries may be equivalent to the new key.
        for (auto position = m_items.begin(); position != m_items.end();) {
            if ((*position)->m_key.IsEquivalent(item.m_key)) {
                (*position)->m_inCache = false;
                // Moved out before the erase, so that erasing the node cannot delete the item
                // under the lock.
                replaced.push_back(std::move(*position));
                position = m_items.erase(position);
            } else {
                ++position;
            }
        }
        // A list iterator stays valid while other elements come and go, so the stored position
        // lets Remove unlink without a search.
        item.m_position = m_items.insert(m_items.begin(), utility::intrusive_ptr<CacheItem>(&item));
        item.m_inCache = true;
    }
}

void CacheSet::Remove(CacheItem& item)
{
    utility::intrusive_ptr<CacheItem> dropped;
    {
        std::lock_guard lock(m_lock);
        if (!item.m_inCache)
            return;
        dropped = std::move(*item.m_position);
        m_items.erase(item.m_position);
        item.m_inCache = false;
    }
    // `dropped` goes last, after the lock: it may delete the item, and with it this set.
}

void CacheSet::RemoveFor(StudyIdentity study)
{
    std::vector<utility::intrusive_ptr<CacheItem>> candidates;
    {
        std::lock_guard lock(m_lock);
        candidates.assign(m_items.begin(), m_items.end());
    }
    // Asking a list about its study reaches into the object model and its locks: never under
    // the cache's lock.
    std::vector<utility::intrusive_ptr<CacheItem>> doomed;
    for (utility::intrusive_ptr<CacheItem>& item : candidates) {
        // An item whose key has no image list belongs to no study and stays.
        if (item->m_key.imageList && item->m_key.imageList->BelongsTo(study))
            doomed.push_back(std::move(item));
    }
    std::vector<utility::intrusive_ptr<CacheItem>> dropped;
    {
        std::lock_guard lock(m_lock);
        for (const utility::intrusive_ptr<CacheItem>& item : doomed) {
            // The lock was released meanwhile, so another thread may have taken the item out; its
            // stored position must then not be used.
            if (!item->m_inCache)
                continue;
            dropped.push_back(std::move(*item->m_position));
            m_items.erase(item->m_position);
            item->m_inCache = false;
        }
    }
}

void CacheSet::Clear()
{
    // Declared before the lock, so the references are dropped after it is released.
    std::list<utility::intrusive_ptr<CacheItem>> dropped;
    {
        std::lock_guard lock(m_lock);
        dropped.swap(m_items);
        for (const utility::intrusive_ptr<CacheItem>& item : dropped)
            item->m_inCache = false;
    }
}

void CacheSet::Close()
{
    std::list<utility::intrusive_ptr<CacheItem>> dropped;
    {
        std::lock_guard lock(m_lock);
        // Set in the same locked step that empties the list, so no Enter can slip in between.
        m_closed = true;
        dropped.swap(m_items);
        for (const utility::intrusive_ptr<CacheItem>& item : dropped)
            item->m_inCache = false;
    }
}

bool CacheSet::Contains(const CacheItem& item)
{
    std::lock_guard lock(m_lock);
    // Reads the item's flag instead of searching, so the item must be one made for this set.
    return item.m_inCache;
}

std::size_t CacheSet::Size()
{
    std::lock_guard lock(m_lock);
    return m_items.size();
}

}
