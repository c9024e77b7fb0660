#include "imagedata/CacheItem.h"
#include "imagedata/CacheSet.h"
#include <cstring>
#include <limits>
#include <utility>

namespace Section {

CacheItem::CacheItem(utility::intrusive_ptr<CacheSet> cache, const CacheKey& key)
    : ManagedObject(ManagedMemory::PoolReference::Processing), m_cache(std::move(cache)), m_key(key)
{
}

CacheItem::~CacheItem()
{
    // Leave the pool's list before anything of the item goes: an eviction running on another
    // thread may have picked it and calls Release until the memory lock is free.
    Unlink();
}

utility::intrusive_ptr<CacheItem> CacheItem::Create(utility::intrusive_ptr<CacheSet> cache, const CacheKey& key,
                                                    std::int64_t rowBytes)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (rowBytes <= 0 || rowBytes > kLargest || key.height <= 0)
        return nullptr;
    const std::int64_t size = rowBytes * key.height;
    if (size > kLargest)
        return nullptr;
    utility::intrusive_ptr<CacheItem> item(new CacheItem(std::move(cache), key));
    ManagedMemory::Token token = item->AllocateToken(static_cast<std::uint64_t>(size));
    if (token.IsEmpty())
        return nullptr;
    // Row padding is never computed into; it reads as zero rather than as old heap bytes.
    std::memset(token.Data(), 0, static_cast<std::size_t>(size));
    item->SetBuffer(utility::intrusive_ptr<CacheBuffer>(new CacheBuffer(std::move(token), static_cast<std::int32_t>(rowBytes))));
    return item;
}

void CacheItem::Touch()
{
    m_cache->Enter(*this);
    // Only after the cache's lock is left: the memory lock comes first.
    ManagedObject::Touch();
}

void CacheItem::Release()
{
    // Runs under the memory lock; the cache drops its reference only after leaving its own
    // lock, and that may delete this item: nothing of it is touched after the call.
    m_cache->Remove(*this);
}

bool CacheItem::IsCached() const { return m_cache->Contains(*this); }

}
