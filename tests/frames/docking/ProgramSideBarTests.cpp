// The side bars as a frame of the program makes them, driven through its own docking manager:
// unpinning the tools panel picks the bar of its edge whatever other bar is offered, the top edge
// has none, and the bar that takes the panel slides it in once, focuses it on a click and goes out
// of sight, still the manager's, when the panel is pinned again. Timers are sent, never waited for.
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/window/InputFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace program_side_bar_tests {

// The tools panel as the frames tell it without its own subsystem: a fixed-width pane of the
// panel's class name.
class FakeToolsPanel final : public CFixedWidthPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass FakeToolsPanel::kRuntimeClass =
    RuntimeClassFor<FakeToolsPanel, CFixedWidthPane>("CToolsGenericTab");

class ProgramSideBars : public dockingtest::ProgramBarsTest {
protected:
    void SetUp() override
    {
        ProgramBarsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        m_savedSteps = CDockablePane::m_nSlideSteps;
        m_savedTimeOut = CDockablePane::m_nTimeOutBeforeAutoHide;
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
        CDockablePane::m_nSlideSteps = 1;
        CDockablePane::m_nTimeOutBeforeAutoHide = 600000;
        m_manager = dynamic_cast<CQuenryDockingManager*>(m_frame->GetDockingManager());
        ASSERT_NE(m_manager, nullptr);
        m_left = m_manager->FindSideBar(CAutoHideToolsPaneButton::kLeftBarId);
        m_right = m_manager->FindSideBar(CAutoHideToolsPaneButton::kRightBarId);
        ASSERT_NE(dynamic_cast<CAutoHideToolsPaneButton*>(m_left), nullptr);
        ASSERT_NE(dynamic_cast<CAutoHideToolsPaneButton*>(m_right), nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(m_offered.GetSafeHwnd()) != FALSE)
            m_offered.DestroyWindow();
        ProgramBarsTest::TearDown();
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        CDockablePane::m_nSlideSteps = m_savedSteps;
        CDockablePane::m_nTimeOutBeforeAutoHide = m_savedTimeOut;
        platform::ResetInputState();
    }
    void DockToolsPanel(FakeToolsPanel& panel, DWORD side)
    {
        ASSERT_TRUE(panel.Create(L"Tools", m_frame, RECT{0, 0, 180, 300}, TRUE, 905, WS_CHILD | WS_VISIBLE | side,
                                 AFX_CBRS_REGULAR_TABS, AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE));
        panel.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&panel));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }

    CQuenryDockingManager* m_manager = nullptr;
    CMFCAutoHideBar* m_left = nullptr;
    CMFCAutoHideBar* m_right = nullptr;
    CMFCAutoHideBar m_offered; // a bar that is not one of the frame's side bars
    int m_savedDelay = 0;
    int m_savedSteps = 0;
    int m_savedTimeOut = 0;
};

TEST_F(ProgramSideBars, TheToolsPanelGoesOntoTheBarOfItsEdgeAndAtTheTopStaysDocked)
{
    ASSERT_TRUE(m_offered.Create(nullptr, WS_CHILD, CRect{}, m_frame, 4711, 0));
    struct Case {
        DWORD side;
        bool offerAnotherBar;
        CMFCAutoHideBar* expected; // none: the panel stays docked
    };
    const Case cases[] = {
        {CBRS_RIGHT, true, m_right}, {CBRS_RIGHT, false, m_right}, {CBRS_LEFT, true, m_left},
        {CBRS_TOP, false, nullptr},  {CBRS_TOP, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " offered " << c.offerAnotherBar);
        FakeToolsPanel panel;
        DockToolsPanel(panel, c.side);
        ASSERT_FALSE(HasFatalFailure());
        CMFCAutoHideBar* bar =
            panel.SetAutoHideMode(TRUE, c.side & CBRS_ALIGN_ANY, c.offerAnotherBar ? &m_offered : nullptr);
        EXPECT_EQ(bar, c.expected);
        EXPECT_TRUE(m_offered.GetButtons().empty());
        if (c.expected == nullptr) {
            EXPECT_FALSE(panel.IsAutoHideMode());
            EXPECT_TRUE(panel.IsDocked());
            EXPECT_TRUE(panel.IsWindowVisible());
            EXPECT_FALSE(m_left->IsWindowVisible());
            EXPECT_FALSE(m_right->IsWindowVisible());
        } else {
            EXPECT_TRUE(panel.IsAutoHideMode());
            EXPECT_EQ(c.expected->GetFirstAHWindow(), &panel);
            c.expected->UnSetAutoHideMode(&panel);
        }
        panel.DestroyWindow();
        qvtest::DrainQueue();
    }
}

TEST_F(ProgramSideBars, TheBarSlidesTheUnpinnedPanelInOnceFocusesItAndHidesWhenItIsPinnedAgain)
{
    FakeToolsPanel panel;
    DockToolsPanel(panel, CBRS_LEFT);
    ASSERT_EQ(panel.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), m_left);
    m_frame->RecalcLayout();
    qvtest::DrainQueue();
    ASSERT_TRUE(m_left->IsWindowVisible());
    ASSERT_FALSE(panel.IsVisible());

    // Two moves over the bar within the show delay: the first timer slides the panel in, the
    // second finds nothing more to do.
    m_left->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(2, 40));
    m_left->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(3, 60));
    EXPECT_TRUE(m_left->IsReadyToDisplay());
    m_left->SendMessage(WM_TIMER, CMFCAutoHideBar::kShowTimerId, 0);
    EXPECT_FALSE(m_left->IsReadyToDisplay());
    EXPECT_TRUE(panel.IsVisible());
    m_left->SendMessage(WM_TIMER, CMFCAutoHideBar::kShowTimerId, 0);
    EXPECT_FALSE(m_left->IsReadyToDisplay());

    m_frame->SetFocus();
    m_left->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 30));
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == panel.m_hWnd || ::IsChild(panel.m_hWnd, focus));

    m_left->UnSetAutoHideMode(&panel);
    EXPECT_FALSE(panel.IsAutoHideMode());
    EXPECT_TRUE(m_left->GetButtons().empty());
    EXPECT_FALSE(m_left->IsWindowVisible());
    EXPECT_EQ(m_manager->FindSideBar(CAutoHideToolsPaneButton::kLeftBarId), m_left);
    panel.DestroyWindow();
    qvtest::DrainQueue();
}

}
