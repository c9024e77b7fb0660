// Drawing on 24-bit DIB sections, whose packed pixels are converted to and from the drawing
// surface a row at a time: every row length, from shorter than one vector step to a few steps
// and a remainder, reads the pixels as stored and writes back only the pixels drawn, leaving a
// row's padding and the rows beside it alone.
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr BYTE kPadding = 0xAB;
constexpr int kRows = 2;

// The stored bytes of pixel (x, y), blue first: every pixel of every row differs.
BYTE Blue(int x)
{
    return static_cast<BYTE>(1 + x);
}
BYTE Green(int x)
{
    return static_cast<BYTE>(100 + x);
}
BYTE Red(int y)
{
    return static_cast<BYTE>(200 + y);
}

// A bottom-up 24-bit section of `width` x kRows, its pixels set as above and its row padding to
// kPadding, selected into a DC of its own. The top row is the last one stored, so reading or
// writing past its end leaves the bitmap's memory.
class PackedSection {
public:
    explicit PackedSection(int width) : m_width(width), m_stride((width * 3 + 3) / 4 * 4)
    {
        const BITMAPINFO info = platform::DibInfo(width, kRows, 24);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<BYTE*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        for (int y = 0; y < kRows; ++y) {
            BYTE* row = RowBytes(y);
            for (int i = 0; i < m_stride; ++i)
                row[i] = kPadding;
            for (int x = 0; x < width; ++x) {
                row[x * 3] = Blue(x);
                row[x * 3 + 1] = Green(x);
                row[x * 3 + 2] = Red(y);
            }
        }
    }
    ~PackedSection()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    PackedSection(const PackedSection&) = delete;
    PackedSection& operator=(const PackedSection&) = delete;

    HDC Dc() const { return m_dc; }
    int Stride() const { return m_stride; }
    // Row y counted from the top.
    BYTE* RowBytes(int y) const { return m_bits + static_cast<std::ptrdiff_t>(kRows - 1 - y) * m_stride; }

private:
    int m_width;
    int m_stride;
    HBITMAP m_bitmap = nullptr;
    BYTE* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

}

TEST(TwentyFourBitSection, EveryRowLengthReadsItsPixelsAsStored)
{
    for (int width = 1; width <= 21; ++width) {
        SCOPED_TRACE(width);
        PackedSection section(width);
        gditest::MemorySurface target(width, kRows, gditest::kBlack);
        ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, width, kRows, section.Dc(), 0, 0, SRCCOPY));
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(target.At(x, y), RGB(Red(y), Green(x), Blue(x))) << "at " << x << ", " << y;
    }
}

TEST(TwentyFourBitSection, EveryRowLengthWritesBackOnlyThePixelsDrawn)
{
    const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    for (int width = 2; width <= 21; ++width) {
        SCOPED_TRACE(width);
        PackedSection section(width);
        // The top row from its second pixel to its end.
        const RECT drawn{1, 0, width, 1};
        ASSERT_NE(FillRect(section.Dc(), &drawn, brush), 0);
        for (int y = 0; y < kRows; ++y) {
            const BYTE* row = section.RowBytes(y);
            for (int x = 0; x < width; ++x) {
                const bool filled = y == 0 && x >= 1;
                EXPECT_EQ(row[x * 3], filled ? 0x56 : Blue(x)) << "blue at " << x << ", " << y;
                EXPECT_EQ(row[x * 3 + 1], filled ? 0x34 : Green(x)) << "green at " << x << ", " << y;
                EXPECT_EQ(row[x * 3 + 2], filled ? 0x12 : Red(y)) << "red at " << x << ", " << y;
            }
            for (int i = width * 3; i < section.Stride(); ++i)
                EXPECT_EQ(row[i], kPadding) << "padding byte " << i << " of row " << y;
        }
    }
    DeleteObject(brush);
}
