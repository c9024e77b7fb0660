#pragma once
// One of the section cache's two sets (sections or coverage masks): a lock and the cached items,
// one reference each. Items are found by key equivalence in a plain list: the key order is not
// a strict weak order, so no ordered container could stay consistent with it.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/CacheItem.h"
#include "imagedata/ImageListHandle.h"
#include <cstddef>
#include <list>
#include <mutex>

namespace Section {
class CacheKey;

class CacheSet final : public counted_base<CacheSet> {
public:
    CacheSet() = default;
    ~CacheSet() override = default;

    // The cached item whose key is equivalent to `key`, or null. Does not touch it.
    utility::intrusive_ptr<CacheItem> Find(const CacheKey& key);
    // Enters `item` unless it is in or the set is closed; every item with an equivalent key
    // leaves the set.
    void Enter(CacheItem& item);
    // Takes `item` out when it is in.
    void Remove(CacheItem& item);
    // Takes out every item whose image list belongs to `study`.
    void RemoveFor(StudyIdentity study);
    // Takes every item out; the set stays open.
    void Clear();
    // Empties the set for good: items that outlive the manager no longer enter it.
    void Close();

    bool Contains(const CacheItem& item);
    std::size_t Size();

private:
    // Guards m_items, m_closed and the position fields of every item. Eviction takes it inside
    // the memory lock, so no code takes the memory lock while holding it: references that
    // leave the set are moved out and dropped only after it is released, since dropping the
    // last one deletes the item, which unlinks it under the memory lock.
    std::mutex m_lock;
    std::list<utility::intrusive_ptr<CacheItem>> m_items;   // most recently entered first
    bool m_closed = false;
};

}
