// A toolbar docked at the top of a docking frame, floated and docked again: its frame takes
// the bar's one-row size, the gripper goes while it floats, and a drag by the gripper tears it off.
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManagerOfficeXP.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DockingFrameTest.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/ToolBarFixture.h"

namespace toolbar_floating_tests {

using namespace toolbartest;

class FloatingToolBar : public mfctest::DockingFrameTest {
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                                   CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_bar.LoadToolBar(kBar, 0, 0, TRUE));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_bar));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }

    CMFCToolBar m_bar;
    qvtest::UserInput m_input;
};

TEST_F(FloatingToolBar, AFloatingBarSitsAloneInAFrameOfItsSizeAndDocksBack)
{
    ASSERT_TRUE(m_bar.IsDocked());
    EXPECT_EQ(m_bar.GetGripperThickness(), 6);
    ASSERT_TRUE(m_bar.FloatPane(CRect{300, 300, 310, 310}, DM_RECT));
    qvtest::DrainQueue();
    CPaneFrameWnd* floating = m_bar.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    EXPECT_FALSE(m_bar.IsDocked());
    EXPECT_EQ(m_bar.GetGripperThickness(), 0);
    CRect client;
    m_bar.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(5 * 22 + 8 + 2, 21 + 2));
    EXPECT_EQ(CRect(m_bar.GetButton(0)->Rect()), CRect(1, 1, 23, 22));

    // Sized to its content, the frame keeps the bar's one-row size.
    floating->SizeToContent();
    m_bar.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(5 * 22 + 8 + 2, 21 + 2));

    // Narrowed to three buttons, the floating bar wraps into two rows.
    CRect border;
    floating->CalcBorderSize(border);
    EXPECT_EQ(border, CRect(3, 3, 3, 3));
    CRect window;
    floating->GetWindowRect(&window);
    floating->SetWindowPos(nullptr, 0, 0, 74 + 2 + border.left + border.right, window.Height() + 21,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(m_bar.GetButton(4)->Rect()), CRect(1, 22, 23, 43));

    ASSERT_TRUE(m_bar.DockToRecentPosition());
    qvtest::DrainQueue();
    EXPECT_TRUE(m_bar.IsDocked());
    EXPECT_EQ(m_bar.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(m_bar.GetGripperThickness(), 6);
}

TEST_F(FloatingToolBar, ABarWhoseWindowIsDestroyedWhileFloatingLeavesItsFrameWhichThenGoes)
{
    ASSERT_TRUE(m_bar.FloatPane(CRect{300, 300, 310, 310}, DM_RECT));
    qvtest::DrainQueue();
    CPaneFrameWnd* floating = m_bar.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    const HWND frameWindow = floating->m_hWnd;

    m_bar.DestroyWindow();

    // Storing or laying out the frame would otherwise reach a bar without a window.
    EXPECT_EQ(floating->GetPaneCount(), 0);
    qvtest::DrainQueue(); // the emptied frame goes once its queue gets to it
    EXPECT_FALSE(::IsWindow(frameWindow));
}

TEST_F(FloatingToolBar, ADragByTheGripperTearsTheBarOffOnceItLeavesItsDockSite)
{
    CRect rect;
    m_bar.GetWindowRect(&rect);
    const POINT gripper{rect.left + 3, rect.top + rect.Height() / 2};
    // The pointer still over the dock site: the bar stays docked.
    m_input.Move(gripper);
    qvtest::DrainQueue();
    EXPECT_FALSE(m_bar.IsChangeState(4, nullptr));
    m_input.Drag(gripper, {POINT{gripper.x + 200, gripper.y + 150}, POINT{gripper.x + 300, gripper.y + 250}});
    qvtest::DrainQueue();
    ASSERT_NE(m_bar.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_FALSE(m_bar.IsDocked());
}

// The bar docked with text labels and a second one floating, as the screen shows them (saved
// beside the test program as toolbar-docked.png and toolbar-floating.png).
TEST_F(FloatingToolBar, TheScreenShowsTheDockedAndTheFloatingBar)
{
    m_bar.SetButtonText(0, L"&Open");
    m_bar.SetButtonText(1, L"Save");
    m_bar.EnableTextLabels(TRUE);
    m_frame->RecalcLayout();
    CMFCToolBar floatingBar;
    ASSERT_TRUE(floatingBar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                                     CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(floatingBar.LoadToolBar(kBar, 0, 0, TRUE));
    floatingBar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(floatingBar.FloatPane(CRect{300, 300, 310, 310}, DM_RECT));
    qvtest::DrainQueue();
    m_frame->UpdateWindow();
    CPaneFrameWnd* floating = floatingBar.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    floating->UpdateWindow();
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("toolbar-docked.png"), error))
        << error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(floating->m_hWnd, qvtest::BesideThisProgram("toolbar-floating.png"), error))
        << error;

    // The docked bar's first image: red, three pixels inside its button (image at the top with
    // the label below it); the floating bar's third image blue in its frame.
    CRect button = m_bar.GetButton(0)->Rect();
    ::MapWindowPoints(m_bar.m_hWnd, m_frame->m_hWnd, reinterpret_cast<POINT*>(&button), 2);
    const int x = button.left + (button.Width() - 16) / 2;
    EXPECT_EQ(mfctest::BackBufferPixel(m_frame->m_hWnd, POINT{x + 8, button.top + 3 + 7}), mfctest::kRed);
    CRect third = floatingBar.GetButton(3)->Rect();
    floatingBar.ClientToScreen(&third);
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(mfctest::BackBufferPixel(floating->m_hWnd, POINT{third.left - frameRect.left + 3 + 8,
                                                                 third.top - frameRect.top + 3 + 7}),
              mfctest::kBlue);
    floatingBar.DestroyWindow();
}

// The floating bar's frame is drawn by the look: the plain look frames its outer pixel in bar dark
// shadow on the face, the flat highlight look fills the whole border in its border colour.
TEST_F(FloatingToolBar, TheFloatingFramesBorderIsTheLooks)
{
    ASSERT_TRUE(m_bar.FloatPane(CRect{300, 300, 310, 310}, DM_RECT));
    qvtest::DrainQueue();
    CPaneFrameWnd* floating = m_bar.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    CRect window;
    floating->GetWindowRect(&window);
    const POINT outer{0, window.Height() / 2};
    const POINT inner{2, window.Height() / 2};
    const auto redrawn = [&](const CRuntimeClass* look) {
        CMFCVisualManager::SetDefaultManager(look);
        floating->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        return std::make_pair(mfctest::BackBufferPixel(floating->m_hWnd, outer),
                              mfctest::BackBufferPixel(floating->m_hWnd, inner));
    };
    const CGlobalData& data = GetGlobalData();
    EXPECT_EQ(redrawn(nullptr), std::make_pair(data.clrBarDkShadow, data.clrBarFace));
    const auto xp = redrawn(&CMFCVisualManagerOfficeXP::kRuntimeClass);
    const auto* manager = dynamic_cast<const CMFCVisualManagerOfficeXP*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(xp, std::make_pair(manager->GetFloatingToolbarBorderColor(), manager->GetFloatingToolbarBorderColor()));
    CMFCVisualManager::SetDefaultManager(nullptr);
}

}
