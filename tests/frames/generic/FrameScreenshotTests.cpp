/*
 * Loads a frame, makes it paint completely at once, saves its picture beside the test program and
 * reads single pixels back to tell where the bars lie. The bars' rectangles are taken relative to
 * the frame window's corner, so the same coordinates serve the pixel probes and the final
 * comparison with the caption and the client's bottom edge.
 */
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowGeometry.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace frame_screenshot_tests {

using framestest::FrameTest;
using framestest::TestFrame;

class FrameScreenshot : public FrameTest {};

using framestest::RectInFrame;

TEST_F(FrameScreenshot, TheMenuBarStripsTheTopAndTheStatusBarTheBottom)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->GetSafeHwnd(), qvtest::BesideThisProgram("generic-frame.png"), error))
        << error;
    const RECT menu = RectInFrame(frame->GetMenuBar().GetSafeHwnd(), frame->GetSafeHwnd());
    const RECT status = RectInFrame(frame->GetStatusBar().GetSafeHwnd(), frame->GetSafeHwnd());
    // The bars draw in the button face; between them the empty MDI client shows no face.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const LONG x = (menu.left + menu.right) / 2;
    // A rectangle's bottom is the first row outside it: menu.bottom - 1 is still menu bar,
    // menu.bottom already lies below it.
    const struct {
        const char* where;
        POINT point;
        bool isFace;
    } probes[] = {
        {"menu bar, first row", {x, menu.top}, true},
        {"menu bar, last row", {menu.right - 8, menu.bottom - 1}, true},
        {"below the menu bar", {x, menu.bottom}, false},
        {"middle of the frame", {x, (menu.bottom + status.top) / 2}, false},
        {"above the status bar", {x, status.top - 1}, false},
        {"status bar, first row", {x, status.top}, true},
        {"status bar, last row", {x, status.bottom - 1}, true},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.where);
        // Starts as no valid colour, and an unreadable pixel ends the test, so a failed read can't
        // pass for "not the face".
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(frame->GetSafeHwnd(), probe.point, colour));
        EXPECT_EQ(colour == face, probe.isFace) << std::hex << colour;
    }
    // The menu bar lies right below the caption, the status bar on the client's bottom edge.
    RECT client{};
    ::GetClientRect(frame->GetSafeHwnd(), &client);
    // The client's origin less the window's top is the height above the client: with the window at
    // 100 and the origin at 131, the menu bar must start at row 31.
    POINT origin{0, 0};
    ::ClientToScreen(frame->GetSafeHwnd(), &origin);
    RECT window{};
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    EXPECT_EQ(menu.top, origin.y - window.top);
    EXPECT_EQ(status.bottom, origin.y - window.top + client.bottom);
}

}
