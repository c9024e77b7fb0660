#pragma once
// What the headless screen shows of a window: the top-level window whose back buffer holds its
// pixels, one pixel at a client point, and a PNG of the whole top-level window written where
// QV_SCREENSHOT_DIR points.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace qvtest {

// The top-level window whose back buffer holds what `window` paints.
inline HWND TopLevelOf(HWND window)
{
    HWND top = window;
    while (top != nullptr && (platform::StyleOf(top) & WS_CHILD) != 0 && ::GetParent(top) != nullptr)
        top = ::GetParent(top);
    return top;
}

// What the headless screen shows at a client point of `window` (a COLORREF), read from the back
// buffer of its top-level window; CLR_INVALID without a headless screen, outside the buffer or
// before anything was drawn.
inline COLORREF ScreenPixel(HWND window, POINT client)
{
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    const HWND top = TopLevelOf(window);
    RECT frame{};
    POINT point = client;
    COLORREF shown = CLR_INVALID;
    if (screen == nullptr || top == nullptr || ::GetWindowRect(top, &frame) == FALSE ||
        ::ClientToScreen(window, &point) == FALSE ||
        !screen->ReadWindowPixel(top, POINT{point.x - frame.left, point.y - frame.top}, shown))
        return CLR_INVALID;
    return shown;
}

// Writes what the headless screen shows of the top-level window holding `window` as the PNG
// `name` where QV_SCREENSHOT_DIR points; nothing without it.
inline void SaveWhenAsked(HWND window, const char* name)
{
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_NE(screen, nullptr);
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(TopLevelOf(window), std::filesystem::path(folder) / name, error)) << error;
}

}
