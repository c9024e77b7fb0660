#include "platform/gdi/DeviceContext.h"

#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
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
