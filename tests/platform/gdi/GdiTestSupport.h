#pragma once
// A memory DC drawing into a 32-bit top-down DIB section, with probes of its pixels, for the
// drawing tests.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gditest {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);

// An icon of `side` x `side` pixels of one opaque colour; the caller destroys it.
inline HICON SolidIcon(COLORREF color, int side = 16)
{
    const BITMAPINFO info = platform::DibInfo(side, -side, 32);
    void* bits = nullptr;
    const HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < side * side; ++i)
        pixels[i] = (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
    // A one-bit mask's rows are padded to whole 16-bit words.
    const std::vector<BYTE> zeros(static_cast<std::size_t>((side + 15) / 16 * 2 * side), 0);
    const HBITMAP mask = CreateBitmap(side, side, 1, 1, zeros.data());
    ICONINFO description{TRUE, 0, 0, mask, image};
    const HICON icon = CreateIconIndirect(&description);
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

// A pixel and the colour worked out for it by hand.
struct Probe {
    int x;
    int y;
    COLORREF expected;
};

class MemorySurface {
public:
    MemorySurface(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height)
    {
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        Fill(fill);
    }
    ~MemorySurface()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Bits() const { return m_bits; }

    // Sets every pixel, bypassing the DC.
    void Fill(COLORREF color)
    {
        for (int i = 0; i < m_width * m_height; ++i)
            m_bits[i] = ToPixel(color);
    }
    // The colour at (x, y) as a COLORREF (0x00BBGGRR), the top byte ignored.
    COLORREF At(int x, int y) const
    {
        const std::uint32_t pixel = m_bits[y * m_width + x];
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
    }
    // How many pixels have the colour, within [left, right) x [top, bottom) or everywhere.
    int Count(COLORREF color) const { return Count(color, RECT{0, 0, m_width, m_height}); }
    int Count(COLORREF color, const RECT& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == color ? 1 : 0;
        return count;
    }
    // The smallest rectangle around the pixels that differ from `background`; empty when none.
    RECT InkedBox(COLORREF background) const
    {
        RECT box{m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        if (box.right == 0)
            box = RECT{0, 0, 0, 0};
        return box;
    }

    static std::uint32_t ToPixel(COLORREF color)
    {
        return (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A CDC over a memory surface's DC for the calls of one test step; the DC stays the surface's.
class SurfaceDc {
public:
    explicit SurfaceDc(const MemorySurface& surface) { m_dc.Attach(surface.Dc()); }
    ~SurfaceDc() { m_dc.Detach(); }
    SurfaceDc(const SurfaceDc&) = delete;
    SurfaceDc& operator=(const SurfaceDc&) = delete;
    CDC* get() { return &m_dc; }
    CDC* operator->() { return &m_dc; }
    CDC& operator*() { return m_dc; }

private:
    CDC m_dc;
};
}
