// The DIB section of a grid's captions: made at the rectangle's size, bottom-up, kept while the
// size stays, kept as it was when a new one cannot be had, and freed by whoever holds it last.
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "thumbnails/model/CachedBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace cachetest {
namespace {

using Thumbs::CachedBitmap;

using OwnedDc = platform::GdiHandle<HDC, &DeleteDC>;

// GetObjectW answers the number of bytes it wrote and 0 for a handle that names no object, so
// comparing with the structure's size turns it into a test of whether the handle is still alive.
// It tells nothing about who owns the bitmap.
bool IsBitmap(HBITMAP bitmap)
{
    BITMAP description{};
    return GetObjectW(bitmap, sizeof description, &description) == sizeof description;
}

// Passing a buffer of BITMAP size makes GetObjectW fill just that part of a section's description,
// with bmBits pointing at its pixels. A failed call is recorded with EXPECT, since ASSERT cannot
// be used in a function that returns a value, and the caller then sees zeros.
BITMAP Describe(HBITMAP bitmap)
{
    BITMAP description{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    return description;
}

TEST(CachedBitmap, CreateMakesABottomUpSectionOfTheRectanglesSize)
{
    const OwnedDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    CachedBitmap bitmap;
    // The rectangle lies away from the origin so that its size must come from differences: 40 - 10
    // = 30 wide and 28 - 20 = 8 high. Taking right and bottom as the size would give 40 x 28.
    ASSERT_TRUE(bitmap.Create(RECT{10, 20, 40, 28}, dc.Get(), 32));
    EXPECT_EQ(bitmap.GetWidth(), 30);
    EXPECT_EQ(bitmap.GetHeight(), 8);
    const BITMAP description = Describe(bitmap.GetBitmap());
    EXPECT_EQ(description.bmWidth, 30);
    EXPECT_EQ(description.bmHeight, 8);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(description.bmPlanes, 1);
    // The pointer handed out is the section's own memory, so what is written through it is what
    // GDI shows, and the other way round.
    EXPECT_EQ(description.bmBits, bitmap.GetBits());

    // The top-left pixel as drawn lies at the start of the last row in memory.
    const HGDIOBJ previous = SelectObject(dc.Get(), bitmap.GetBitmap());
    // SelectObject answers null on failure. The pixel would then land in the bitmap a new memory
    // context starts with, and the checks below would read a section nobody drew into.
    ASSERT_NE(previous, nullptr);
    SetPixel(dc.Get(), 0, 0, RGB(255, 0, 0));
    // `bitmap` is declared after `dc` and so is destroyed before it. GDI does not delete a bitmap
    // that is still selected into a device context, so the previous one goes back first.
    SelectObject(dc.Get(), previous);
    const auto* pixels = static_cast<const std::uint32_t*>(bitmap.GetBits());
    // Row 7 is the last of 8, so its first pixel is at index 7 * 30 = 210. RGB(255, 0, 0) is
    // 0x0000FF as a COLORREF, but a 32-bit section stores red in the third byte, which reads as
    // 0xFF0000. The mask leaves out the fourth byte.
    EXPECT_EQ(pixels[7 * 30] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);
}

TEST(CachedBitmap, CreateAtTheSizeHeldKeepsTheBitmapAndItsPixels)
{
    CachedBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(RECT{0, 0, 6, 4}, nullptr, 32));
    const HBITMAP held = bitmap.GetBitmap();
    void* const bits = bitmap.GetBits();
    // A mark in the last pixel of the first memory row; a section made anew, even at the same
    // address, would not carry it.
    static_cast<std::uint32_t*>(bits)[5] = 0x80402010;

    struct Case {
        const char* what;
        RECT rect;
        int bitsPerPixel;
    };
    const Case cases[] = {
        {"the same rectangle", RECT{0, 0, 6, 4}, 32},
        {"the same size elsewhere", RECT{100, 50, 106, 54}, 32},
        {"the same size at another depth", RECT{0, 0, 6, 4}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(bitmap.Create(c.rect, nullptr, c.bitsPerPixel));
        EXPECT_EQ(bitmap.GetBitmap(), held);
        EXPECT_EQ(bitmap.GetBits(), bits);
        EXPECT_EQ(static_cast<std::uint32_t*>(bitmap.GetBits())[5], 0x80402010u);
        // The depth takes no part in the comparison: asked for 24 bits, Create answers true and
        // the section stays at 32. A caller that relies on the depth has to check it separately.
        EXPECT_EQ(Describe(held).bmBitsPixel, 32);
    }
}

TEST(CachedBitmap, CreateAtAnotherSizeReplacesTheBitmapAndFreesTheOldOne)
{
    CachedBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(RECT{0, 0, 6, 4}, nullptr, 32));
    const HBITMAP old = bitmap.GetBitmap();
    ASSERT_TRUE(bitmap.Create(RECT{0, 0, 6, 5}, nullptr, 32));
    EXPECT_NE(bitmap.GetBitmap(), old);
    EXPECT_FALSE(IsBitmap(old));
    EXPECT_EQ(bitmap.GetHeight(), 5);
    EXPECT_EQ(Describe(bitmap.GetBitmap()).bmHeight, 5);
}

// A caller must not draw or copy a caption of the new size into a bitmap of the old one, so a
// failure says so, and the object holds what it held.
TEST(CachedBitmap, ACreateThatFailsAnswersFalseAndKeepsWhatTheObjectHeld)
{
    // The handle is deleted but its value is kept, which gives a context that is not null and yet
    // unusable. Null itself would not do, because Create accepts it.
    HDC gone = CreateCompatibleDC(nullptr);
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(DeleteDC(gone));
    struct Case {
        const char* what;
        RECT rect;
        HDC dc;
        int bitsPerPixel;
    };
    // The last case needs 70000 * 70000 * 4 = 19,600,000,000 bytes, while 32 bits end at
    // 4,294,967,295.
    const Case cases[] = {
        {"a device context that is gone", RECT{0, 0, 8, 8}, gone, 32},
        {"a depth without sections", RECT{0, 0, 8, 8}, nullptr, 16},
        {"a size beyond 32 bits of bytes", RECT{0, 0, 70000, 70000}, nullptr, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CachedBitmap empty;
        EXPECT_FALSE(empty.Create(c.rect, c.dc, c.bitsPerPixel));
        EXPECT_EQ(empty.GetBitmap(), nullptr);
        EXPECT_EQ(empty.GetBits(), nullptr);
        EXPECT_EQ(empty.GetWidth(), 0);
        EXPECT_EQ(empty.GetHeight(), 0);

        CachedBitmap held;
        ASSERT_TRUE(held.Create(RECT{0, 0, 6, 4}, nullptr, 32));
        const HBITMAP bitmap = held.GetBitmap();
        void* const bits = held.GetBits();
        // None of the sizes asked for is 6 x 4, so the call cannot succeed merely because the size
        // is already held.
        EXPECT_FALSE(held.Create(c.rect, c.dc, c.bitsPerPixel));
        EXPECT_EQ(held.GetBitmap(), bitmap);
        EXPECT_EQ(held.GetBits(), bits);
        EXPECT_EQ(held.GetWidth(), 6);
        EXPECT_EQ(held.GetHeight(), 4);
        // An unchanged handle value alone would not show that the bitmap behind it had survived.
        EXPECT_TRUE(IsBitmap(bitmap));
    }
}

// The caption rectangle of a 3-pixel cell has no area.
TEST(CachedBitmap, ARectangleWithoutAreaAsksForNoSection)
{
    // No width, no height, neither, then right before left (2 - 5 = -3) and bottom above top (3 -
    // 9 = -6).
    const RECT rects[] = {RECT{0, 0, 0, 10}, RECT{0, 0, 10, 0}, RECT{1, 1, 1, 1}, RECT{5, 5, 2, 8}, RECT{0, 9, 5, 3}};
    for (const RECT& rect : rects) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        CachedBitmap bitmap;
        // The last error keeps what an earlier call on this thread left there, so it is cleared to
        // make the 0 checked below mean something.
        SetLastError(0);
        EXPECT_FALSE(bitmap.Create(rect, nullptr, 32));
        EXPECT_EQ(GetLastError(), 0u) << "the section call was not made";
        EXPECT_EQ(bitmap.GetBitmap(), nullptr);

        ASSERT_TRUE(bitmap.Create(RECT{0, 0, 6, 4}, nullptr, 32));
        const HBITMAP held = bitmap.GetBitmap();
        EXPECT_FALSE(bitmap.Create(rect, nullptr, 32));
        EXPECT_EQ(bitmap.GetBitmap(), held);
        EXPECT_EQ(bitmap.GetWidth(), 6);
    }
}

TEST(CachedBitmap, ResetMoveAndDestructionFreeTheBitmapOnce)
{
    CachedBitmap first;
    ASSERT_TRUE(first.Create(RECT{0, 0, 6, 4}, nullptr, 32));
    const HBITMAP firstBitmap = first.GetBitmap();
    void* const firstBits = first.GetBits();

    // Moving into an empty object.
    CachedBitmap second(std::move(first));
    EXPECT_EQ(second.GetBitmap(), firstBitmap);
    EXPECT_EQ(second.GetBits(), firstBits);
    EXPECT_EQ(second.GetWidth(), 6);
    EXPECT_EQ(second.GetHeight(), 4);
    // The source has to give up its handle, or both destructors would try to free the same bitmap.
    EXPECT_EQ(first.GetBitmap(), nullptr);
    EXPECT_EQ(first.GetBits(), nullptr);
    EXPECT_EQ(first.GetWidth(), 0);
    EXPECT_EQ(first.GetHeight(), 0);

    // Moving over an object that holds a bitmap frees that one.
    CachedBitmap third;
    ASSERT_TRUE(third.Create(RECT{0, 0, 3, 3}, nullptr, 32));
    const HBITMAP thirdBitmap = third.GetBitmap();
    third = std::move(second);
    EXPECT_FALSE(IsBitmap(thirdBitmap));
    EXPECT_EQ(third.GetBitmap(), firstBitmap);
    EXPECT_EQ(third.GetWidth(), 6);
    EXPECT_EQ(second.GetBitmap(), nullptr);
    EXPECT_EQ(second.GetWidth(), 0);
    EXPECT_TRUE(IsBitmap(firstBitmap));

    third.Reset();
    EXPECT_FALSE(IsBitmap(firstBitmap));
    EXPECT_EQ(third.GetBitmap(), nullptr);
    EXPECT_EQ(third.GetBits(), nullptr);
    EXPECT_EQ(third.GetWidth(), 0);
    EXPECT_EQ(third.GetHeight(), 0);

    // Declared outside the block so that the handle's value outlives the object that owned it.
    HBITMAP scoped = nullptr;
    {
        CachedBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(RECT{0, 0, 2, 2}, nullptr, 32));
        scoped = bitmap.GetBitmap();
    }
    EXPECT_FALSE(IsBitmap(scoped)) << "the destructor frees it";
}

}
}
