/*
 * Makes or takes over a 32-bit DIB section and pairs it with a memory DC. Both constructors keep
 * the bitmap in a local owning handle until Adopt has a DC for it, so a return before then deletes
 * it and leaves the buffer empty. The pixel pointer doubles as the validity flag.
 */
#include "platform/mfc/looks/PixelBuffer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"

#include <utility>

namespace platform {

PixelBuffer::PixelBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // The negative height asks for top-down rows, which Row relies on.
    const BITMAPINFO info = DibInfo(width, -height, 32);
    void* bits = nullptr;
    GdiHandle<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap)
        Adopt(std::move(bitmap), width, height, bits);
}

PixelBuffer::PixelBuffer(HBITMAP taken)
{
    GdiHandle<HBITMAP> bitmap(taken);
    BITMAP description{};
    if (!bitmap)
        return;
    // BITMAP does not tell the row direction, so the caller must ensure top-down rows.
    if (GetObjectW(bitmap.Get(), sizeof description, &description) != sizeof description ||
        description.bmBits == nullptr || description.bmBitsPixel != 32 || description.bmWidth <= 0 ||
        description.bmHeight <= 0 || description.bmWidthBytes != description.bmWidth * 4)
        return;
    Adopt(std::move(bitmap), description.bmWidth, description.bmHeight, description.bmBits);
}

void PixelBuffer::Adopt(GdiHandle<HBITMAP> bitmap, int width, int height, void* bits)
{
    m_dc.Reset(CreateCompatibleDC(nullptr));
    if (!m_dc)
        return;
    m_bitmap = std::move(bitmap);
    SelectObject(m_dc.Get(), m_bitmap.Get());
    m_width = width;
    m_height = height;
    m_bits = static_cast<std::uint32_t*>(bits);
}

HBITMAP PixelBuffer::Release()
{
    // The context goes first: it gives the bitmap up, which the caller can then delete.
    m_dc.Reset();
    m_bits = nullptr;
    m_width = 0;
    m_height = 0;
    return m_bitmap.Detach();
}

}
