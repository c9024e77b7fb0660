#include "platform/mfc/looks/PixelBuffer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"

namespace platform {

PixelBuffer::PixelBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const BITMAPINFO info = DibInfo(width, -height, 32);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr)
        return;
    m_dc = CreateCompatibleDC(nullptr);
    if (m_dc == nullptr) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        return;
    }
    m_previous = SelectObject(m_dc, m_bitmap);
    m_width = width;
    m_height = height;
    m_bits = static_cast<std::uint32_t*>(bits);
}

PixelBuffer::PixelBuffer(HBITMAP bitmap)
{
    BITMAP description{};
    if (bitmap == nullptr)
        return;
    if (GetObjectW(bitmap, sizeof description, &description) != sizeof description || description.bmBits == nullptr ||
        description.bmBitsPixel != 32 || description.bmWidth <= 0 || description.bmHeight <= 0 ||
        description.bmWidthBytes != description.bmWidth * 4) {
        DeleteObject(bitmap);
        return;
    }
    m_dc = CreateCompatibleDC(nullptr);
    if (m_dc == nullptr) {
        DeleteObject(bitmap);
        return;
    }
    m_bitmap = bitmap;
    m_previous = SelectObject(m_dc, m_bitmap);
    m_width = description.bmWidth;
    m_height = description.bmHeight;
    m_bits = static_cast<std::uint32_t*>(description.bmBits);
}

PixelBuffer::~PixelBuffer()
{
    if (m_dc != nullptr) {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
}

HBITMAP PixelBuffer::Release()
{
    if (m_dc != nullptr) {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        m_dc = nullptr;
    }
    const HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = 0;
    m_height = 0;
    return bitmap;
}

}
