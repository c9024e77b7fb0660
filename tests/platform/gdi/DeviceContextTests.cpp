#include "platform/gdi/DeviceContext.h"

#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

TEST(DeviceContexts, AMemoryDcStartsOnAOnePixelMonochromeBitmap)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    const HGDIOBJ initial = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(initial, sizeof description, &description), 32);
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_EQ(description.bmBits, nullptr);
    // A bitmap made compatible with a fresh memory DC is monochrome like it.
    const HBITMAP compatible = CreateCompatibleBitmap(dc, 8, 8);
    ASSERT_EQ(GetObjectW(compatible, sizeof description, &description), 32);
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_TRUE(DeleteObject(compatible));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(initial), 0u);
}

TEST(DeviceContexts, SelectObjectAnswersThePreviousBitmapAndRefusesOneHeldElsewhere)
{
    gditest::MemorySurface surface(4, 4);
    const HDC other = CreateCompatibleDC(nullptr);
    SetLastError(0);
    EXPECT_EQ(SelectObject(other, surface.Bitmap()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Still selected into the surface's DC, so it cannot be deleted either.
    EXPECT_FALSE(DeleteObject(surface.Bitmap()));
    EXPECT_EQ(GetObjectType(surface.Bitmap()), OBJ_BITMAP);

    const HBITMAP second = CreateCompatibleBitmap(nullptr, 2, 2);
    const HGDIOBJ first = SelectObject(surface.Dc(), second);
    EXPECT_EQ(first, surface.Bitmap());
    // Given up by the surface's DC, the first bitmap can go into the other one.
    EXPECT_NE(SelectObject(other, first), nullptr);
    EXPECT_EQ(SelectObject(surface.Dc(), first), nullptr);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(SelectObject(surface.Dc(), first), second);
    EXPECT_TRUE(DeleteObject(second));
}

TEST(DeviceContexts, ADcOverABitmapKeepsItsOriginAndSystemClip)
{
    // As the window manager makes them: device (0, 0) at (2, 3) of the bitmap, drawing limited
    // to a 4 x 3 area there, whatever the program's own clip says.
    gditest::MemorySurface surface(10, 10);
    const HBITMAP back = CreateCompatibleBitmap(nullptr, 10, 10);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ initial = SelectObject(memory, back);
    const RECT all{-5, -5, 20, 20};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(memory, initial);
    const cairo_rectangle_int_t visible{0, 0, 4, 3};
    const HDC dc = platform::CreateDeviceContextOver(back, POINT{2, 3}, platform::UniqueRegion(cairo_region_create_rectangle(&visible)));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    // The bitmap is the DC's: no memory DC may take it, and a window DC selects no bitmap.
    EXPECT_EQ(SelectObject(memory, back), nullptr);
    EXPECT_EQ(SelectObject(dc, surface.Bitmap()), nullptr);

    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 3);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(DeleteDC(dc));

    // Seen through a memory DC: only the 4 x 3 area at (2, 3) is black.
    SelectObject(memory, back);
    BitBlt(surface.Dc(), 0, 0, 10, 10, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(surface.Count(gditest::kBlack), 12);
    EXPECT_EQ(surface.InkedBox(gditest::kWhite).left, 2);
    EXPECT_EQ(surface.InkedBox(gditest::kWhite).top, 3);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(back));
}
