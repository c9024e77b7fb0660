// The on-screen host asked for the user's attention to a window that is not in front: the
// desktop learns it from the window's urgency hint, which a window manager or taskbar shows by
// flashing, and the hint goes again when the program stops asking. The test reads the hint
// from the X server on a connection of its own.
#include "platform/display/DisplaySdl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFlash.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <xcb/xcb.h>

namespace {

std::shared_ptr<platform::DisplaySdl> Host()
{
    return std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
}

// The urgency bit of the flags, the first field of a window's WM_HINTS property.
constexpr std::uint32_t kUrgencyHint = 1u << 8;

// Whether the X window carries the urgency hint; nothing when its hints cannot be read.
std::optional<bool> Urgent(std::uint32_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::optional<bool> urgent;
    if (xcb_connection_has_error(connection) == 0) {
        const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr); reply != nullptr) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
                const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                urgent = (fields[0] & kUrgencyHint) != 0;
            }
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return urgent;
}

TEST(SdlAttention, AFlashRequestMarksTheWindowUrgentUntilItIsStopped)
{
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlAttention", DefWindowProcW), L"Attention",
                                        WS_POPUP, 100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Another window of the program holds the focus: the desktop draws attention only to a
    // window the user is not working with.
    const HWND front = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlAttention", DefWindowProcW), L"In front",
                                       WS_POPUP, 400, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(front, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ShowWindow(front, SW_SHOW);
    ASSERT_NE(SetForegroundWindow(front), FALSE);
    ASSERT_TRUE(Host()->Flush());
    ASSERT_EQ(GetForegroundWindow(), front);
    const std::string found = qvtest::XWindowOf("Attention");
    ASSERT_FALSE(found.empty());
    const auto x11Window = static_cast<std::uint32_t>(std::stoul(found));
    ASSERT_EQ(Urgent(x11Window), std::optional<bool>(false));

    FLASHWINFO request{sizeof(FLASHWINFO), window, FLASHW_CAPTION | FLASHW_TRAY | FLASHW_TIMERNOFG, 3, 0};
    FlashWindowEx(&request);
    ASSERT_TRUE(Host()->Flush());
    EXPECT_TRUE(qvtest::WaitUntil([&] { return Urgent(x11Window) == std::optional<bool>(true); }))
        << "the desktop was not asked for attention";

    request.dwFlags = FLASHW_STOP;
    FlashWindowEx(&request);
    ASSERT_TRUE(Host()->Flush());
    EXPECT_TRUE(qvtest::WaitUntil([&] { return Urgent(x11Window) == std::optional<bool>(false); }))
        << "the request for attention stayed";
    DestroyWindow(front);
    DestroyWindow(window);
}

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qvtest::WaitForXServer()) {
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
        return 1;
    }
    return qvtest::RunTestsOnSdlHost();
}
