#pragma once
// DIB sections of any depth filled with a pattern, read back as colours, for the tests that
// draw one thing by two paths and want the same pixels.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace gditest {

// A pattern colour for (x, y) and a seed, 0x00RRGGBB.
inline std::uint32_t PatternColour(int x, int y, int seed)
{
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                            static_cast<std::uint32_t>(seed) * 83492791u;
    return (h ^ (h >> 13)) & 0x00FFFFFFu;
}

// A DIB section in a memory DC, filled with a pattern (and, for 24 bits, every padding byte set
// to a known value), read back as 0x00RRGGBB.
class Section {
public:
    Section(int width, int height, int depth, bool topDown, int seed)
        : m_width(width), m_height(height), m_depth(depth), m_topDown(topDown), m_stride((width * depth + 31) / 32 * 4)
    {
        const BITMAPINFO info = platform::DibInfo(width, topDown ? -height : height, depth);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<BYTE*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        if (m_bits == nullptr)
            return;
        std::memset(m_bits, 0xA5, static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, PatternColour(x, y, seed));
    }
    ~Section()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    bool IsReady() const { return m_bits != nullptr && m_dc != nullptr; }
    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }

    std::uint32_t At(int x, int y) const
    {
        const BYTE* p = Row(y) + static_cast<std::ptrdiff_t>(x) * (m_depth / 8);
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    }
    // The fourth byte of a 32-bit pixel.
    BYTE TopByte(int x, int y) const { return Row(y)[static_cast<std::ptrdiff_t>(x) * 4 + 3]; }
    // Whether every byte past the pixels of every row still holds the fill.
    bool PaddingKept() const
    {
        const int used = m_width * (m_depth / 8);
        for (int y = 0; y < m_height; ++y)
            for (int i = used; i < m_stride; ++i)
                if (Row(y)[i] != 0xA5)
                    return false;
        return true;
    }

private:
    BYTE* Row(int y) const { return m_bits + static_cast<std::ptrdiff_t>(m_topDown ? y : m_height - 1 - y) * m_stride; }
    void Set(int x, int y, std::uint32_t colour)
    {
        BYTE* p = Row(y) + static_cast<std::ptrdiff_t>(x) * (m_depth / 8);
        p[0] = static_cast<BYTE>(colour);
        p[1] = static_cast<BYTE>(colour >> 8);
        p[2] = static_cast<BYTE>(colour >> 16);
        if (m_depth == 32)
            p[3] = 0;
    }

    int m_width;
    int m_height;
    int m_depth;
    bool m_topDown;
    int m_stride;
    HBITMAP m_bitmap = nullptr;
    BYTE* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The same colours at every pixel of two sections of one size, with the first difference named.
inline ::testing::AssertionResult SameColours(const Section& a, const Section& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.At(x, y) != b.At(x, y))
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << "): " << std::hex << a.At(x, y) << " against " << b.At(x, y);
    return ::testing::AssertionSuccess();
}

// The same fourth byte at every pixel of two 32-bit sections of one size.
inline ::testing::AssertionResult SameTopBytes(const Section& a, const Section& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.TopByte(x, y) != b.TopByte(x, y))
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << "): " << int{a.TopByte(x, y)} << " against " << int{b.TopByte(x, y)};
    return ::testing::AssertionSuccess();
}

}
