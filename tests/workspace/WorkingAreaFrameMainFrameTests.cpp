// The extra working-area frame beside the application's real main frame: it enters itself into
// the main frame's list of extra frames while it is made, its area joins the main frame's working
// areas, and it leaves the list again when it closes.
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class WorkingAreaFrameBesideMainFrame : public layoutscene::MainFrameScene {};

TEST_F(WorkingAreaFrameBesideMainFrame, TheFrameIsListedWhileItLivesAndItsAreaIsOneOfTheFrames)
{
    UseTwoMonitors();
    CMainFrame* main = LoadMainFrame(CRect(100, 50, 1100, 850));
    ASSERT_NE(main, nullptr);
    CWorkingAreaFrameWnd* extra = MakeExtraFrame(RECT{1970, 50, 2970, 850});
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(main->GetExtraScreenFrames().size(), 1U);
    EXPECT_EQ(main->GetExtraScreenFrames().front(), extra);
    std::vector<IFrameWorkingArea*> areas;
    main->GetWorkingAreas(areas, true);
    EXPECT_NE(std::find(areas.begin(), areas.end(), extra->GetWorkingArea()), areas.end());

    const HWND window = extra->GetSafeHwnd();
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(main->GetExtraScreenFrames().empty());
    EXPECT_NE(::IsWindow(main->GetSafeHwnd()), FALSE);
}

}
