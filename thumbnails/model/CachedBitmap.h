#pragma once
// The DIB section in which a grid window renders its cell captions before blending them over the
// cells: one per grid, kept across paints and made anew only when the caption size changes.
// Belongs to one grid's thread; no lock.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"

#include <cstdint>

namespace Thumbs {

class CachedBitmap {
public:
    CachedBitmap() = default;
    CachedBitmap(CachedBitmap&& other) noexcept;
    // Frees the own bitmap and takes the other's over, leaving the other empty.
    CachedBitmap& operator=(CachedBitmap&& other) noexcept;
    CachedBitmap(const CachedBitmap&) = delete;
    CachedBitmap& operator=(const CachedBitmap&) = delete;

    // Makes sure the object holds a DIB section of `rect`'s size, made on `dc` with rows bottom-up,
    // `bitsPerPixel` bits a pixel and no compression; a bitmap of that size already held is kept
    // whatever its depth. False, with the object as it was, for a rectangle without area (no
    // section is asked for) or a section that cannot be made: the object then holds no bitmap of
    // the rectangle's size, and nothing may be drawn or copied into it for that rectangle.
    [[nodiscard]] bool Create(const RECT& rect, HDC dc, int bitsPerPixel);
    // Frees the bitmap and leaves the object empty.
    void Reset();

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    // The depth the held section was made with; 0 without one.
    std::int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    // The section's pixels, null without a bitmap.
    void* GetBits() const { return m_bits; }

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_bitsPerPixel = 0;
    platform::GdiHandle<HBITMAP> m_bitmap;
    void* m_bits = nullptr; // Owned by the section in m_bitmap.
};

}
