/*
 * Forwards each request to one of two independent sets, sections or masks, which differ here only
 * in the row size of new items. After a miss the caller creates an item, computes into it and
 * touches it, and only that touch makes it findable. Each set has its own lock, so an operation on
 * both is not one atomic step.
 */
#include "imagedata/CacheManager.h"
#include "imagedata/CacheItem.h"
#include "imagedata/CacheKey.h"
#include "imagedata/CacheSet.h"
#include <cstddef>
#include <cstdint>

namespace Section {
namespace {

// Rows of `bytesPerPixel` × width bytes rounded up to 16 for the vector kernels; 0 for a size
// that is not positive.
std::int64_t AlignedRowBytes(std::int32_t width, std::int32_t bytesPerPixel)
{
    if (width <= 0 || bytesPerPixel <= 0)
        return 0;
    // Widened to 64 bits before multiplying, so a large width cannot overflow. Width 6 at 3 bytes
    // gives 18, plus 15 is 33, masked to 32.
    return (std::int64_t{width} * bytesPerPixel + 15) & ~std::int64_t{15};
}

utility::intrusive_ptr<CacheItem> FindAndTouch(CacheSet& cache, const CacheKey& key)
{
    // The counted reference keeps the item alive until Touch, even if another thread takes it out
    // of the set in between.
    utility::intrusive_ptr<CacheItem> item = cache.Find(key);
    if (item)
        item->Touch();
    return item;
}

}

CacheManager::CacheManager() : m_sections(new CacheSet), m_masks(new CacheSet) {}

CacheManager::~CacheManager()
{
    // Closing, unlike clearing, also turns away items that are touched after the manager is gone.
    m_sections->Close();
    m_masks->Close();
}

utility::intrusive_ptr<CacheItem> CacheManager::FindSection(const CacheKey& key) { return FindAndTouch(*m_sections, key); }

utility::intrusive_ptr<CacheItem> CacheManager::FindMask(const CacheKey& key) { return FindAndTouch(*m_masks, key); }

utility::intrusive_ptr<CacheItem> CacheManager::CreateSection(const CacheKey& key)
{
    return CacheItem::Create(m_sections, key, AlignedRowBytes(key.width, key.bytesPerPixel));
}

utility::intrusive_ptr<CacheItem> CacheManager::CreateMask(const CacheKey& key)
{
    return CacheItem::Create(m_masks, key, AlignedRowBytes(key.width, 1));
}

void CacheManager::RemoveFor(StudyIdentity study)
{
    m_sections->RemoveFor(study);
    m_masks->RemoveFor(study);
}

void CacheManager::Clear()
{
    m_sections->Clear();
    m_masks->Clear();
}

std::size_t CacheManager::GetSectionCount() const
{
    return m_sections->Size();
}

std::size_t CacheManager::GetMaskCount() const
{
    return m_masks->Size();
}
}
