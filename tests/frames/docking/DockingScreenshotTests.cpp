// The frame's furniture as the user sees it, read from the headless screen: a main-kind frame
// with its real side bars and top auto-hide strip, a toolbar docked at the top, the thumbnails
// bar at the right and the tools panel at the left; unpinning the tools panel puts it on the left
// side bar, which shows the panel's name turned to run downwards and, when there is room, the
// arrow into the frame.
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/docking/DockingTestSupport.h"
#include "tests/frames/docking/ThumbnailsBarFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace docking_screenshot_tests {

constexpr UINT kExitCommand = 57665;

class DockingScreenshot : public thumbnailstest::ThumbnailsBarTest {
protected:
    void SetUp() override
    {
        ThumbnailsBarTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
    }
    void TearDown() override
    {
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        if (::IsWindow(m_toolbar.GetSafeHwnd()) != FALSE)
            m_toolbar.DestroyWindow();
        ThumbnailsBarTest::TearDown();
    }
    // A new frame with the toolbar at the top, the thumbnails bar at the right and the tools panel
    // titled `title` at the left, which is then unpinned onto the frame's left side bar.
    void MakeFrameAndUnpinToolsPanel(const wchar_t* title)
    {
        if (::IsWindow(m_toolbar.GetSafeHwnd()) != FALSE)
            m_toolbar.DestroyWindow();
        m_frame = MakeFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(
            m_toolbar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 701));
        const UINT commands[] = {kExitCommand, 0, kExitCommand};
        ASSERT_TRUE(m_toolbar.SetButtons(commands, 3, FALSE));
        m_toolbar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_toolbar, AFX_IDW_DOCKBAR_TOP));
        m_tools->SetWindowText(title);
        m_frame->RecalcLayout();
        qvtest::DrainQueue();

        auto* manager = dynamic_cast<CQuenryDockingManager*>(m_frame->GetDockingManager());
        ASSERT_NE(manager, nullptr);
        m_left = dynamic_cast<CAutoHideToolsPaneButton*>(manager->FindSideBar(CAutoHideToolsPaneButton::kLeftBarId));
        ASSERT_NE(m_left, nullptr);
        ASSERT_EQ(m_tools->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), m_left);
        m_frame->RecalcLayoutWithWorkingArea(TRUE);
        ::RedrawWindow(m_frame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }
    static int Scaled(int pixels) { return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale()); }

    CQuenryToolBar m_toolbar;
    framestest::TestFrame* m_frame = nullptr;
    CAutoHideToolsPaneButton* m_left = nullptr;
    int m_savedDelay = 0;
};

// The rightmost column of the ink between two rows, -1 when there is none.
int RightmostColumn(const std::vector<CPoint>& ink, int top, int bottom)
{
    int right = -1;
    for (const CPoint& point : ink) {
        if (point.y >= top && point.y < bottom)
            right = std::max(right, static_cast<int>(point.x));
    }
    return right;
}

TEST_F(DockingScreenshot, TheUnpinnedToolsPanelShowsOnTheLeftBarTurnedWithTheArrowWhileThereIsRoom)
{
    const struct {
        const wchar_t* title;
        bool arrow;
    } cases[] = {
        {L"Tools", true},
        {L"A tools panel whose name runs far beyond a third of the frame's height", false},
        {L"", false},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << shot);
        MakeFrameAndUnpinToolsPanel(c.title);
        ASSERT_FALSE(HasFatalFailure());
        const std::string name = "docking-frame-" + std::to_string(shot++) + ".png";
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;

        // The furniture around the unpinned panel stays in place.
        EXPECT_NE(FindAutoHideFrame(CBRS_ALIGN_TOP, m_frame), nullptr);
        EXPECT_TRUE(m_toolbar.IsDocked());
        EXPECT_TRUE(m_toolbar.IsWindowVisible());
        ASSERT_NE(Palette(), nullptr);
        EXPECT_TRUE(m_bar->IsVisible());
        EXPECT_EQ(m_bar->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
        CRect frameClient;
        m_frame->GetClientRect(&frameClient);
        CRect barRect;
        m_bar->GetWindowRect(&barRect);
        m_frame->ScreenToClient(&barRect);
        EXPECT_GT(barRect.left, frameClient.CenterPoint().x);
        CRect toolbarRect;
        m_toolbar.GetWindowRect(&toolbarRect);
        m_frame->ScreenToClient(&toolbarRect);
        EXPECT_LT(toolbarRect.top, barRect.top);
        EXPECT_TRUE(m_tools->IsAutoHideMode());
        EXPECT_FALSE(m_tools->IsVisible());

        ASSERT_TRUE(m_left->IsWindowVisible());
        CRect client;
        m_left->GetClientRect(&client);
        EXPECT_EQ(client.Width(), GetGlobalData().GetTextHeight(FALSE) + Scaled(2));
        const std::vector<CPoint> ink = dockingtest::InkOf(*m_host, m_frame->m_hWnd, m_left->m_hWnd);
        if (*c.title == L'\0') {
            EXPECT_TRUE(ink.empty()); // background only
            continue;
        }
        const int buttonBottom = dockingtest::FirstButtonLength(*m_left, c.title);
        EXPECT_EQ(3 * buttonBottom < client.Height(), c.arrow);
        const dockingtest::SideBarInk text = dockingtest::SplitSideBarInk(ink, client, buttonBottom);
        ASSERT_LT(text.top, text.bottom);
        // Turned: the ink runs down the bar, longer than it is wide, inside the button.
        EXPECT_GT(text.bottom - text.top, 2 * (text.right - text.left));
        EXPECT_LE(text.bottom, buttonBottom);
        EXPECT_GE(text.left, 0);
        EXPECT_LT(text.right, client.right);
        EXPECT_EQ(text.below > 0, c.arrow);
        if (c.arrow) {
            // Read downwards, a quarter turn clockwise: the glyphs' tops face right and their
            // baseline lies at the left, so the capital at the top reaches further right than the
            // small letter at the bottom. Turned the other way both would end at the baseline.
            const int fifth = (text.bottom - text.top) / 5;
            EXPECT_GT(RightmostColumn(ink, text.top, text.top + fifth),
                      RightmostColumn(ink, text.bottom - fifth, text.bottom + 1));
        }
    }
}
}
