#include "thumbnails/model/CaptionPixels.h"

#include "thumbnails/model/CachedBitmap.h"
#include "thumbnails/model/ThumbsBitsCache.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace Thumbs {

namespace {

bool RowHasInk(const std::byte* row, std::size_t rowBytes)
{
    // Whole words ORed together: a loop the compiler vectorises, with no branch per pixel.
    std::uint32_t any = 0;
    for (std::size_t at = 0; at < rowBytes; at += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, row + at, 4);
        any |= word;
    }
    return any != 0;
}

// The rows with ink of `height` rows of `rowBytes` each, kept bottom-up as the section keeps
// them, given top-down.
CaptionInkRows InkRowsOf(const std::byte* pixels, int height, std::size_t rowBytes)
{
    const auto memoryRow = [&](int top) { return pixels + static_cast<std::size_t>(height - 1 - top) * rowBytes; };
    int first = 0;
    while (first < height && !RowHasInk(memoryRow(first), rowBytes))
        ++first;
    int last = height;
    while (last > first && !RowHasInk(memoryRow(last - 1), rowBytes))
        --last;
    return CaptionInkRows{first, last};
}

}

bool PrepareCaptionPixels(CachedBitmap& bitmap, HDC dc, const std::wstring& text, const RECT& rect,
                          const std::function<bool(const CachedBitmap&)>& render, CaptionInkRows* ink)
{
    // A section of this size kept from another depth holds fewer bytes than the copies below.
    if (!bitmap.Create(rect, dc, 32) || bitmap.GetBitsPerPixel() != 32)
        return false;
    // 32-bit rows need no padding, and the key holds the size, so a hit has exactly this many.
    const int height = bitmap.GetHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.GetWidth()) * 4;
    const std::size_t size = rowBytes * static_cast<std::size_t>(height);
    BitsCache& cache = BitsCache::Instance();
    if (const BitsCache::Bits cached = cache.Find(text, rect)) {
        if (ink == nullptr) {
            std::memcpy(bitmap.GetBits(), cached.get(), size);
            return true;
        }
        *ink = InkRowsOf(cached.get(), height, rowBytes);
        // Bottom-up: the top-down rows first .. last - 1 lie from memory row height - last on.
        const std::size_t from = static_cast<std::size_t>(height - ink->last) * rowBytes;
        std::memcpy(static_cast<std::byte*>(bitmap.GetBits()) + from, cached.get() + from,
                    static_cast<std::size_t>(ink->last - ink->first) * rowBytes);
        return true;
    }
    if (!render(bitmap))
        return false;
    auto pixels = std::make_shared_for_overwrite<std::byte[]>(size);
    std::memcpy(pixels.get(), bitmap.GetBits(), size);
    if (ink != nullptr)
        *ink = InkRowsOf(pixels.get(), height, rowBytes);
    cache.Add(text, rect, std::move(pixels));
    return true;
}

}
