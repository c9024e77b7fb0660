// The pixel buffer: grabbing a rectangle of a DC (black where the DC has nothing), putting it
// back unscaled or stretched, and the life of its section.
#include "ui/controls/drawing/PixelBuffer.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using gditest::MemorySurface;

// The colour of the source pixel (x, y): every pixel tells where it came from.
COLORREF SourceColour(int x, int y)
{
    return RGB(10 * x + 1, 10 * y + 1, 7);
}

// A 4 x 4 source painted with SourceColour.
struct Source {
    MemorySurface surface{4, 4};
    Source()
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                surface.Bits()[y * 4 + x] = MemorySurface::ToPixel(SourceColour(x, y));
    }
};

COLORREF BufferColour(const PixelBuffer& buffer, int x, int y)
{
    const std::uint32_t pixel = buffer.GetPixels()[y * buffer.GetWidth() + x];
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

void Fill(PixelBuffer& buffer, std::uint32_t pixel)
{
    std::fill_n(buffer.GetPixels(), buffer.GetWidth() * buffer.GetHeight(), pixel);
}

TEST(PixelBuffer, ACaptureHalfOutsideTheSourceIsBlackThere)
{
    Source source;
    PixelBuffer buffer;
    ASSERT_TRUE(buffer.Create(3, 3));
    // White first, so black can only come from the capture.
    Fill(buffer, 0x00FFFFFF);
    // Columns 2 to 4 and rows -1 to 1 of a 4 x 4 source: column 4 and row -1 lie outside.
    buffer.Capture(source.surface.Dc(), 2, -1, 3, 3);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF expected[3][3] = {
        {black, black, black},
        {SourceColour(2, 0), SourceColour(3, 0), black},
        {SourceColour(2, 1), SourceColour(3, 1), black},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(BufferColour(buffer, x, y), expected[y][x]);
        }
    // The source is left as it was.
    EXPECT_EQ(source.surface.At(3, 1), SourceColour(3, 1));
}

TEST(PixelBuffer, TheSectionIsFreedByCreatingAgainByFreeAndAtTheEnd)
{
    HBITMAP first = nullptr;
    HBITMAP second = nullptr;
    {
        PixelBuffer buffer;
        EXPECT_EQ(buffer.GetSection(), nullptr);
        ASSERT_TRUE(buffer.Create(3, 2));
        first = buffer.GetSection();
        EXPECT_EQ(GetObjectType(first), OBJ_BITMAP);
        ASSERT_TRUE(buffer.Create(5, 7));
        second = buffer.GetSection();
        EXPECT_EQ(GetObjectType(first), 0u) << "the first section is still alive";
        EXPECT_EQ(GetObjectType(second), OBJ_BITMAP);

        // The header of a 32-bit top-down DIB of 5 x 7 pixels, all else zero.
        const BITMAPINFOHEADER& header = buffer.GetHeader();
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, 5);
        EXPECT_EQ(header.biHeight, -7);
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, 32);
        EXPECT_EQ(header.biCompression, BI_RGB);
        EXPECT_EQ(header.biSizeImage, 5u * 7u * 4u);
        EXPECT_EQ(header.biXPelsPerMeter, 0);
        EXPECT_EQ(header.biYPelsPerMeter, 0);
        EXPECT_EQ(header.biClrUsed, 0u);
        EXPECT_EQ(header.biClrImportant, 0u);
        EXPECT_EQ(buffer.GetWidth(), 5);
        EXPECT_EQ(buffer.GetHeight(), 7);
        BITMAP description{};
        ASSERT_EQ(GetObjectW(second, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.bmBits, buffer.GetPixels());

        // A move hands the section over.
        PixelBuffer moved(std::move(buffer));
        EXPECT_EQ(moved.GetSection(), second);
        EXPECT_EQ(buffer.GetSection(), nullptr); // NOLINT(bugprone-use-after-move): the state a move leaves
        EXPECT_EQ(buffer.GetPixels(), nullptr);
    }
    EXPECT_EQ(GetObjectType(second), 0u) << "the section outlived its buffer";

    PixelBuffer freed;
    ASSERT_TRUE(freed.Create(2, 2));
    const HBITMAP section = freed.GetSection();
    freed.Free();
    EXPECT_EQ(GetObjectType(section), 0u);
    EXPECT_EQ(freed.GetPixels(), nullptr);
    EXPECT_EQ(freed.GetWidth(), 0);
    EXPECT_EQ(freed.GetHeader().biSize, 0u);
}

TEST(PixelBuffer, ASizeWithoutSectionFailsAndLeavesTheRecordEmpty)
{
    struct Case {
        const char* name;
        int w;
        int h;
    };
    const Case cases[] = {
        {"no width", 0, 4}, {"no height", 4, 0}, {"negative width", -3, 4}, {"too large", 70000, 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buffer;
        ASSERT_TRUE(buffer.Create(2, 2));
        const HBITMAP before = buffer.GetSection();
        EXPECT_FALSE(buffer.Create(c.w, c.h));
        EXPECT_EQ(GetObjectType(before), 0u);
        EXPECT_EQ(buffer.GetSection(), nullptr);
        EXPECT_EQ(buffer.GetPixels(), nullptr);
        EXPECT_EQ(buffer.GetWidth(), 0);
        EXPECT_EQ(buffer.GetHeight(), 0);
        // An empty buffer draws nothing.
        MemorySurface target(4, 4);
        buffer.Put(target.Dc(), 0, 0);
        buffer.Draw(target.Dc(), 0, 0, 4, 4);
        EXPECT_EQ(target.Count(gditest::kWhite), 16);
    }
}

TEST(PixelBuffer, PutWritesThePixelsAndDrawStretchesThemToTheNearestPixel)
{
    const COLORREF a = RGB(200, 0, 0);
    const COLORREF b = RGB(0, 150, 0);
    const COLORREF c = RGB(0, 0, 100);
    const COLORREF d = RGB(50, 60, 70);
    PixelBuffer buffer;
    ASSERT_TRUE(buffer.Create(2, 2));
    buffer.GetPixels()[0] = MemorySurface::ToPixel(a);
    buffer.GetPixels()[1] = MemorySurface::ToPixel(b);
    buffer.GetPixels()[2] = MemorySurface::ToPixel(c);
    buffer.GetPixels()[3] = MemorySurface::ToPixel(d);
    const COLORREF w = gditest::kWhite;

    MemorySurface put(6, 6);
    buffer.Put(put.Dc(), 1, 3);
    MemorySurface drawn(6, 6);
    // The stretch mode is set by the buffer, whatever the DC had.
    SetStretchBltMode(drawn.Dc(), BLACKONWHITE);
    buffer.Draw(drawn.Dc(), 1, 1, 4, 4);
    struct Case {
        const char* name;
        const MemorySurface& surface;
        COLORREF expected[6][6];
    };
    const Case cases[] = {
        {"put at (1, 3)",
         put,
         {{w, w, w, w, w, w},
          {w, w, w, w, w, w},
          {w, w, w, w, w, w},
          {w, a, b, w, w, w},
          {w, c, d, w, w, w},
          {w, w, w, w, w, w}}},
        {"drawn twice the size at (1, 1)",
         drawn,
         {{w, w, w, w, w, w},
          {w, a, a, b, b, w},
          {w, a, a, b, b, w},
          {w, c, c, d, d, w},
          {w, c, c, d, d, w},
          {w, w, w, w, w, w}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
                EXPECT_EQ(test.surface.At(x, y), test.expected[y][x]);
            }
    }
}

// Rows of another size would run past the section: the capture is refused, and a debug build
// stops at the caller's mistake.
TEST(PixelBufferDeathTest, ACaptureOfAnotherSizeChangesNothing)
{
    Source source;
    PixelBuffer buffer;
    ASSERT_TRUE(buffer.Create(2, 2));
    Fill(buffer, 0x00123456);
    EXPECT_DEBUG_DEATH(buffer.Capture(source.surface.Dc(), 0, 0, 4, 4), "");
    EXPECT_DEBUG_DEATH(buffer.Capture(source.surface.Dc(), 0, 0, 2, 1), "");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buffer.GetPixels()[i], 0x00123456u);
    // An empty buffer captures nothing either.
    PixelBuffer empty;
    EXPECT_DEBUG_DEATH(empty.Capture(source.surface.Dc(), 0, 0, 0, 0), "");
}

}
