// BitBlt's copies: within one bitmap where source and destination overlap, from an area partly
// outside the source bitmap, and from colour into a monochrome bitmap.
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/gdi/BlitFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct CopyCase {
    const char* name;
    int width;                           // of the target surface
    std::vector<std::uint32_t> before;   // the target's pixels, row by row, as stored
    bool sameSurface;                    // else from a one-row surface holding `source`
    std::vector<std::uint32_t> source;
    RECT to;
    POINT from;
    std::vector<std::uint32_t> after;
};

}

TEST(BitBlt, CopiesMatchValuesWorkedByHand)
{
    const std::vector<CopyCase> cases = {
        // Moved by one: each pixel takes its neighbour's value from before the copy.
        {"overlapping, to the right", 5, {1, 2, 3, 4, 5}, true, {}, {1, 0, 5, 1}, {0, 0}, {1, 1, 2, 3, 4}},
        {"overlapping, to the left", 5, {1, 2, 3, 4, 5}, true, {}, {0, 0, 4, 1}, {1, 0}, {2, 3, 4, 5, 5}},
        {"overlapping, down", 1, {1, 2, 3, 4}, true, {}, {0, 1, 1, 4}, {0, 0}, {1, 1, 2, 3}},
        // Source columns 1 to 3 of a two-column bitmap: only column 1 is there to copy.
        {"partly outside the source", 4, {9, 9, 9, 9}, false, {7, 8}, {0, 0, 3, 1}, {1, 0}, {8, 9, 9, 9}},
        {"starting left of the source", 4, {9, 9, 9, 9}, false, {7, 8}, {1, 0, 4, 1}, {-1, 0}, {9, 9, 7, 8}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = static_cast<int>(c.before.size());
        gditest::MemorySurface target(c.width, count / c.width);
        for (int i = 0; i < count; ++i)
            target.Bits()[i] = c.before[static_cast<std::size_t>(i)];
        gditest::MemorySurface other(std::max<int>(static_cast<int>(c.source.size()), 1), 1);
        for (std::size_t i = 0; i < c.source.size(); ++i)
            other.Bits()[i] = c.source[i];
        const HDC from = c.sameSurface ? target.Dc() : other.Dc();
        ASSERT_TRUE(BitBlt(target.Dc(), c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top, from,
                           c.from.x, c.from.y, SRCCOPY));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(target.Bits()[i], c.after[static_cast<std::size_t>(i)]) << "at " << i;
    }
}

TEST(BitBlt, ColourIntoMonochromeIsWhiteWhereTheSourceHasItsBackgroundColour)
{
    gditest::MemorySurface source(8, 1, RGB(10, 20, 30));
    source.Bits()[1] = 0x00FF0000u;
    source.Bits()[6] = 0x00000000u;
    SetBkColor(source.Dc(), RGB(10, 20, 30));
    const HBITMAP mask = CreateBitmap(8, 1, 1, 1, nullptr);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(memory, mask);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 8, 1, source.Dc(), 0, 0, SRCCOPY));
    // One row of two bytes; bit 7 of the first is the leftmost pixel; white is 1.
    BYTE bits[2] = {};
    EXPECT_EQ(GetBitmapBits(mask, 2, bits), 2);
    EXPECT_EQ(bits[0], 0xBD);   // 1011 1101: columns 1 and 6 black
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(mask);
}
