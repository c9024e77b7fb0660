/*
 * Holds one reusable DIB section together with its size, depth and pixel pointer, which change
 * together so that they always describe the held bitmap. Create is called before drawing and
 * allocates only when the size differs; moves and Reset leave the emptied object with zero fields.
 */
#include "thumbnails/model/CachedBitmap.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"

#include <utility>

namespace Thumbs {

CachedBitmap::CachedBitmap(CachedBitmap&& other) noexcept
    : m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_bitsPerPixel(std::exchange(other.m_bitsPerPixel, 0)),
      m_bitmap(std::move(other.m_bitmap)),
      m_bits(std::exchange(other.m_bits, nullptr))
{
}

CachedBitmap& CachedBitmap::operator=(CachedBitmap&& other) noexcept
{
    if (this != &other) {
        m_bitmap = std::move(other.m_bitmap);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_bitsPerPixel = std::exchange(other.m_bitsPerPixel, 0);
        m_bits = std::exchange(other.m_bits, nullptr);
    }
    return *this;
}

bool CachedBitmap::Create(const RECT& rect, HDC dc, int bitsPerPixel)
{
    const std::int32_t width = rect.right - rect.left;
    const std::int32_t height = rect.bottom - rect.top;
    // Depth is not compared: a 24-bit section of 100 x 20 is kept when 32 bits are requested, so
    // callers that rely on the depth must check GetBitsPerPixel.
    if (m_bitmap && m_width == width && m_height == height)
        return true;
    // A caption rectangle of a tiny cell can be empty; a section of it would hold no pixel.
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows bottom-up, the order in which code copying the pixels has
    // to count them.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old bitmap is replaced only after this check, so a failed creation leaves it and its
    // fields intact.
    if (bitmap == nullptr)
        return false;
    m_bitmap.Reset(bitmap);
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_bits = bits;
    return true;
}

void CachedBitmap::Reset()
{
    m_bitmap.Reset();
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
    m_bits = nullptr;
}

}
