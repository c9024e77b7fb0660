#include "thumbnails/model/CaptionPixels.h"

#include "thumbnails/model/CachedBitmap.h"
#include "thumbnails/model/ThumbsBitsCache.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace Thumbs {

bool PrepareCaptionPixels(CachedBitmap& bitmap, HDC dc, const std::wstring& text, const RECT& rect,
                          const std::function<bool(const CachedBitmap&)>& render)
{
    // A section of this size kept from another depth holds fewer bytes than the copies below.
    if (!bitmap.Create(rect, dc, 32) || bitmap.GetBitsPerPixel() != 32)
        return false;
    // 32-bit rows need no padding, and the key holds the size, so a hit has exactly this many.
    const std::size_t size =
        static_cast<std::size_t>(bitmap.GetWidth()) * static_cast<std::size_t>(bitmap.GetHeight()) * 4;
    BitsCache& cache = BitsCache::Instance();
    if (const BitsCache::Bits cached = cache.Find(text, rect)) {
        std::memcpy(bitmap.GetBits(), cached.get(), size);
        return true;
    }
    if (!render(bitmap))
        return false;
    auto pixels = std::make_shared_for_overwrite<std::byte[]>(size);
    std::memcpy(pixels.get(), bitmap.GetBits(), size);
    cache.Add(text, rect, std::move(pixels));
    return true;
}

}
