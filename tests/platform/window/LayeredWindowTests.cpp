/*
 * Checks that a layered window's blending can be set through the Win32 calls and read back through
 * platform::GetLayeredWindowState. The first test switches one window from constant alpha to a
 * colour key; the second hands over a small bitmap and compares the stored picture, blend values
 * and window place with what went in. Each test reads the state after the call that should have
 * changed it.
 */
#include "InputTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/LayeredWindows.h"

#include <cstring>

using LayeredWindows = inputtest::InputTest;

TEST_F(LayeredWindows, AttributesGiveAConstantAlphaOrAColourKey)
{
    const HWND plain = Popup({0, 0, 10, 10});
    // The extended style alone does not make the state report a layered window; that comes with
    // the first attributes.
    const HWND layered = Popup({0, 0, 10, 10}, WS_EX_LAYERED);
    // Cleared first so that the error checked below must come from the refused call.
    SetLastError(0);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(platform::GetLayeredWindowState(layered).layered);

    EXPECT_TRUE(SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    auto state = platform::GetLayeredWindowState(layered);
    EXPECT_TRUE(state.layered);
    EXPECT_EQ(state.blending.mode, platform::LayerMode::ConstantAlpha);
    EXPECT_EQ(state.blending.alpha, 128);
    EXPECT_EQ(state.picture, nullptr);

    EXPECT_TRUE(SetLayeredWindowAttributes(layered, RGB(255, 0, 255), 0, LWA_COLORKEY));
    state = platform::GetLayeredWindowState(layered);
    EXPECT_EQ(state.blending.mode, platform::LayerMode::ColorKey);
    EXPECT_EQ(state.blending.key, RGB(255, 0, 255));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(flags, LWA_COLORKEY);
}

TEST_F(LayeredWindows, AnUpdateKeepsACopyOfThePictureWithItsBlendAndPlacesTheWindow)
{
    const HWND layered = Popup({0, 0, 10, 10}, WS_EX_LAYERED);
    // A 4 x 2 picture of premultiplied pixels, each telling its place.
    const BITMAPINFO info = platform::DibInfo(4, -2, 32);
    void* bits = nullptr;
    const HBITMAP source = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(source, nullptr);
    auto* pixels = static_cast<DWORD*>(bits);
    // Pixel i has alpha 0x80 and i * 0x10 in its lowest byte, so pixel 3 is 0x80000030; the
    // largest, 0x70, stays below the alpha as premultiplied colour must.
    for (DWORD i = 0; i < 8; ++i)
        pixels[i] = 0x80000000u | (i * 0x10);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, source);
    const POINT position{300, 200};
    const SIZE size{4, 2};
    const POINT origin{0, 0};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
    EXPECT_TRUE(UpdateLayeredWindow(layered, nullptr, &position, &size, dc, &origin, 0, &blend, ULW_ALPHA));
    // The window's picture is its own: later drawing into the source does not reach it.
    pixels[0] = 0;
    // A bitmap has to leave its device context before DeleteObject can free it.
    SelectObject(dc, before);
    DeleteDC(dc);
    DeleteObject(source);

    const auto state = platform::GetLayeredWindowState(layered);
    ASSERT_TRUE(state.layered);
    EXPECT_EQ(state.blending.mode, platform::LayerMode::PerPixelAlpha);
    EXPECT_EQ(state.blending.alpha, 200);
    ASSERT_NE(state.picture, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(state.picture, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 4);
    EXPECT_EQ(description.bmBitsPixel, 32);
    DWORD copied[8]{};
    ASSERT_EQ(GetBitmapBits(state.picture, sizeof copied, copied), static_cast<LONG>(sizeof copied));
    for (DWORD i = 0; i < 8; ++i)
        EXPECT_EQ(copied[i], 0x80000000u | (i * 0x10)) << i;
    RECT rect{};
    GetWindowRect(layered, &rect);
    // Place and size replace those of the 10 x 10 popup: 300 + 4 gives 304 and 200 + 2 gives 202.
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.right, 304);
    EXPECT_EQ(rect.bottom, 202);

    // ULW_ALPHA without a source or a blend is refused.
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_ALPHA));
}
