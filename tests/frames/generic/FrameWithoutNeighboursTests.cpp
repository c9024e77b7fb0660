// A frame while no neighbouring subsystem has registered its services: it is made and works
// without the objects they would make, and its empty MDI client shows the workspace colour.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frame_without_neighbours_tests {

using framestest::TestFrame;

// Clearing the services in SetUp, before a test loads its frame, means the frame is also created
// without them, not just queried without them.
class FrameWithoutNeighbours : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        // The base fixture must come first. Its set-up puts the fakes in place, and running it
        // after the resets would bring them back.
        FrameTest::SetUp();
        // The stand-ins come back in place of the fixture's fakes.
        SetWorkingAreaServices(nullptr);
        SetScreenSegmentServices(nullptr);
        SetMeasurementManagerServices(nullptr);
        SetBarsPaneServices(nullptr);
        SetViewBaseServices(nullptr);
    }
};

TEST_F(FrameWithoutNeighbours, TheFrameIsMadeWithoutTheirObjectsAndAnswersNothingOfThem)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The window tree is asked directly, so a child window the frame did not report would be
    // noticed too.
    EXPECT_EQ(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), nullptr) << "no working area";
    EXPECT_EQ(frame->GetWorkingArea(), nullptr);
    EXPECT_EQ(frame->GetWorkingAreaCount(true), 0);
    EXPECT_EQ(frame->GetActivePane(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_EQ(frame->GetSegmentManager(), nullptr);
    EXPECT_EQ(frame->GetScopeManager(), nullptr);
    EXPECT_EQ(frame->GetZoomManager(), nullptr);
    EXPECT_EQ(frame->GetMagnifierCursor(), nullptr);
    EXPECT_EQ(frame->GetToolsHandler(), nullptr);
    // The frames' own full-screen state stands in for the bars' one.
    EXPECT_TRUE(frame->SetFullScreenMode(2));
    EXPECT_EQ(frame->GetFullScreenMode(), 2);
    EXPECT_TRUE(frame->GetFullScreenState().IsFullScreen());
    EXPECT_TRUE(frame->SetFullScreenMode(0));
    EXPECT_FALSE(frame->GetFullScreenState().IsFullScreen());
    // The bars are there all the same.
    EXPECT_NE(frame->GetMenuBar().GetSafeHwnd(), nullptr);
    EXPECT_NE(frame->GetStatusBar().GetSafeHwnd(), nullptr);
}

TEST_F(FrameWithoutNeighbours, TheEmptyClientShowsTheWorkspaceColourBetweenTheBars)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_UPDATENOW has the window and its children painted before RedrawWindow returns, so the
    // picture and the pixels below show the finished frame without pumping messages.
    std::string error;
    // A failed screenshot is reported but does not stop the test, since the colour probes do not
    // depend on the file.
    EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->GetSafeHwnd(),
                                             qvtest::BesideThisProgram("generic-frame-without-neighbours.png"), error))
        << error;
    RECT client{};
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    RECT window{};
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    // Both rectangles are in screen coordinates, while the pixel is read relative to the frame
    // window's corner. With a client from 108 to 908 and a window starting at 100, x is 508 - 100
    // = 408.
    const LONG x = (client.left + client.right) / 2 - window.left;
    // A rectangle's bottom lies one past its last row, so bottom - 1 is the lowest row of the
    // client. Probing close to both edges shows that the colour reaches the bars, not only the
    // middle.
    const struct {
        const char* where;
        LONG y;
    } probes[] = {
        {"below the menu bar", client.top + 2 - window.top},
        {"middle", (client.top + client.bottom) / 2 - window.top},
        {"above the status bar", client.bottom - 1 - window.top},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.where);
        // CLR_INVALID is no colour a system colour can have, so a value left unset could not pass
        // as the workspace colour.
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(frame->GetSafeHwnd(), POINT{x, probe.y}, colour));
        EXPECT_EQ(colour, GetSysColor(COLOR_APPWORKSPACE)) << std::hex << colour;
    }
}

}
