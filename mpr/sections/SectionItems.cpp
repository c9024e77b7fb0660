/*
 * Keeps the fallback manager in a function-local static, built on the first call, and clears item
 * buffers over their full byte size.
 */
#include "mpr/sections/SectionItems.h"

#include "imagedata/CacheItem.h"
#include "imagedata/CacheManager.h"

#include <cstddef>
#include <cstring>

namespace mpr {

Section::CacheManager& GetPrivateSectionItems()
{
    static Section::CacheManager items;
    return items;
}

void ZeroFillItem(Section::CacheItem& item)
{
    if (item.GetPixels() != nullptr)
        std::memset(item.GetPixels(), 0, static_cast<std::size_t>(item.GetByteSize()));
}

}
