/*
 * Owns a 32-bit DIB section with directly reachable pixels, fills it from a device context and
 * writes it back either unscaled or stretched. Create must succeed first: it fixes the size that
 * Capture insists on, and without it Put and Draw do nothing. The header stored there describes
 * the pixel rows in each later transfer.
 */
#include "ui/controls/drawing/PixelBuffer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <cassert>
#include <utility>

PixelBuffer::PixelBuffer() noexcept
{
    Init();
}

PixelBuffer::~PixelBuffer()
{
    Free();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_header(other.m_header),
      m_width(other.m_width),
      m_height(other.m_height),
      m_section(std::move(other.m_section)),
      m_pixels(other.m_pixels)
{
    // The section has already moved out, so this clears the size and the pixel pointer, which
    // would otherwise still point into the new owner's memory.
    other.Init();
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other) {
        Free();
        m_header = other.m_header;
        m_width = other.m_width;
        m_height = other.m_height;
        m_section = std::move(other.m_section);
        m_pixels = other.m_pixels;
        other.Init();
    }
    return *this;
}

void PixelBuffer::Init() noexcept
{
    m_header = BITMAPINFOHEADER{};
    m_width = 0;
    m_height = 0;
    // Forgets a handle without deleting it: only ever called on a record that holds none.
    m_section.Detach();
    m_pixels = nullptr;
}

void PixelBuffer::Free() noexcept
{
    // Must come before Init, which detaches the handle without deleting it and would leak the
    // bitmap.
    m_section.Reset();
    Init();
}

bool PixelBuffer::Create(int w, int h)
{
    Free();
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = w;
    // A negative height stores the rows top-down, and 32-bit rows need no padding, so pixel (x, y)
    // is at index y * w + x: with w = 10, pixel (3, 2) is at 23.
    m_header.biHeight = -h;
    m_header.biPlanes = 1;
    m_header.biBitCount = 32;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(w) * static_cast<DWORD>(h) * 4;
    const BITMAPINFO info = Info();
    void* bits = nullptr;
    m_section.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_section || bits == nullptr) {
        Free();
        return false;
    }
    // Pixels and size are set only after success, so a failed Create leaves an empty buffer, its
    // former contents gone too.
    m_pixels = static_cast<std::uint32_t*>(bits);
    m_width = w;
    m_height = h;
    return true;
}

void PixelBuffer::Capture(HDC source, int x, int y, int w, int h)
{
    // Rows of another size would run past the section.
    assert(m_pixels != nullptr && w == m_width && h == m_height);
    if (m_pixels == nullptr || w != m_width || h != m_height)
        return;
    const platform::GdiHandle<HDC, &DeleteDC> memory(CreateCompatibleDC(source));
    // The copy is made in the source's own format; GetDIBits then converts it to the 32-bit
    // layout. If either object cannot be made, the buffer keeps its old pixels.
    const platform::GdiHandle<HBITMAP> copy(CreateCompatibleBitmap(source, w, h));
    if (!memory || !copy)
        return;
    const HGDIOBJ previous = SelectObject(memory.Get(), copy.Get());
    // What the source does not cover stays black.
    PatBlt(memory.Get(), 0, 0, w, h, BLACKNESS);
    BitBlt(memory.Get(), 0, 0, w, h, source, x, y, SRCCOPY);
    // The bits of a bitmap are read while it is selected into no DC.
    SelectObject(memory.Get(), previous);
    // A local copy, because GetDIBits takes a writable header and m_header must keep describing
    // the section.
    BITMAPINFO info = Info();
    GetDIBits(memory.Get(), copy.Get(), 0, static_cast<UINT>(h), m_pixels, &info, DIB_RGB_COLORS);
}

void PixelBuffer::Put(HDC target, int x, int y) const
{
    if (m_pixels == nullptr)
        return;
    const BITMAPINFO info = Info();
    SetDIBitsToDevice(target, x, y, static_cast<DWORD>(m_width), static_cast<DWORD>(m_height), 0, 0, 0,
                      static_cast<UINT>(m_height), m_pixels, &info, DIB_RGB_COLORS);
}

void PixelBuffer::Draw(HDC target, int x, int y, int width, int height) const
{
    if (!m_section)
        return;
    // This mode drops surplus rows and columns when shrinking instead of combining their bits.
    SetStretchBltMode(target, COLORONCOLOR);
    const BITMAPINFO info = Info();
    StretchDIBits(target, x, y, width, height, 0, 0, m_width, m_height, m_pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

BITMAPINFO PixelBuffer::Info() const noexcept
{
    BITMAPINFO info{};
    info.bmiHeader = m_header;
    return info;
}
