#pragma once
// The application's cache of computed sections and their coverage masks, so that the same plane
// is not computed twice while the processing budget lets it stay. One per application.
#include "core/events/intrusive_ptr.h"
#include "imagedata/ImageListHandle.h"
#include <cstddef>

namespace Section {
class CacheItem;
class CacheKey;
class CacheSet;

class CacheManager {
public:
    CacheManager();
    CacheManager(const CacheManager&) = delete;
    CacheManager& operator=(const CacheManager&) = delete;
    // Empties both caches; items still held elsewhere keep their pixels but never enter again.
    virtual ~CacheManager();

    // The cached item of the plane equivalent to `key`, marked as just used; null on a miss.
    utility::intrusive_ptr<CacheItem> FindSection(const CacheKey& key);
    utility::intrusive_ptr<CacheItem> FindMask(const CacheKey& key);
    // A new item with a zeroed buffer, not yet cached: the caller computes into it and then
    // calls its Touch, which enters it. Sections have rows of bytesPerPixel × width bytes,
    // masks rows of width bytes, each rounded up to 16. Null when the key's size is not
    // positive or the buffer cannot be allocated.
    utility::intrusive_ptr<CacheItem> CreateSection(const CacheKey& key);
    utility::intrusive_ptr<CacheItem> CreateMask(const CacheKey& key);
    // Drops, from both caches, every item whose image list belongs to `study`.
    void RemoveFor(StudyIdentity study);
    // Drops every item from both caches; the caches stay in use.
    void Clear();
    // How many sections / masks the caches hold now.
    std::size_t GetSectionCount() const;
    std::size_t GetMaskCount() const;

private:
    const utility::intrusive_ptr<CacheSet> m_sections;
    const utility::intrusive_ptr<CacheSet> m_masks;
};

}
