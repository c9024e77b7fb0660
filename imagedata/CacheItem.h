#pragma once
// One cached section or coverage mask: its key, its buffer and its place in one of the section
// cache's two sets. The processing pool evicts it like any other accounted object; holders keep
// the item and its pixels alive after it has left the cache.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/CacheKey.h"
#include "imagedata/CacheObject.h"
#include "imagedata/ManagedObject.h"
#include <cstdint>
#include <list>

namespace Section {
class CacheSet;

class CacheItem final : public counted_base<CacheItem>, public ManagedMemory::ManagedObject, public CacheObject {
public:
    // A new item of `cache` with a zeroed buffer of rowBytes × key.height bytes, not yet in the
    // cache. Null when the size is not positive, does not fit 32 bits, or cannot be allocated.
    static utility::intrusive_ptr<CacheItem> Create(utility::intrusive_ptr<CacheSet> cache, const CacheKey& key,
                                                    std::int64_t rowBytes);
    ~CacheItem() override;

    const CacheKey& GetKey() const noexcept { return m_key; }

    // Enters the item into its cache when it is not in (items with an equivalent key leave
    // it), then marks it most recently used in the processing pool.
    void Touch() override;
    // Eviction: the item leaves its cache. Its pixels stay with whoever still holds them.
    void Release() override;

    bool IsCached() const;

private:
    friend class CacheSet;
    using Position = std::list<utility::intrusive_ptr<CacheItem>>::iterator;

    CacheItem(utility::intrusive_ptr<CacheSet> cache, const CacheKey& key);

    const utility::intrusive_ptr<CacheSet> m_cache;
    const CacheKey m_key;
    // Guarded by the lock of m_cache: where the item stands in its set, valid while in it.
    Position m_position;
    bool m_inCache = false;
};

}
