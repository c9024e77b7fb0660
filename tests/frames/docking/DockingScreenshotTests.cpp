// The frame's furniture as the user sees it, read from the headless screen: a main-kind frame
// with its real side bars and top auto-hide strip, a toolbar docked at the top and the tools
// panel at the left; unpinning the tools panel puts it on the left side bar, which shows the
// panel's name turned and, when there is room, the arrow into the frame.
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace docking_screenshot_tests {

constexpr UINT kExitCommand = 57665;

// The tools panel as the docking manager knows it: a fixed-width pane of the panel's class.
class FakeToolsPanel : public CFixedWidthPane {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass FakeToolsPanel::kRuntimeClass =
    RuntimeClassFor<FakeToolsPanel, CFixedWidthPane>("CToolsGenericTab");

class DockingScreenshot : public dockingtest::ProgramBarsTest {
protected:
    void SetUp() override
    {
        ProgramBarsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(
            m_toolbar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 701));
        const UINT commands[] = {kExitCommand, 0, kExitCommand};
        ASSERT_TRUE(m_toolbar.SetButtons(commands, 3, FALSE));
        m_toolbar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_toolbar, AFX_IDW_DOCKBAR_TOP));
        for (CBasePane* pane : m_frame->GetDockingManager()->GetPaneList()) {
            if (auto* bar = dynamic_cast<CAutoHideToolsPaneButton*>(pane);
                bar != nullptr && bar->GetDlgCtrlID() == static_cast<int>(CAutoHideToolsPaneButton::kLeftBarId))
                m_left = bar;
        }
        ASSERT_NE(m_left, nullptr);
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
    }
    void TearDown() override
    {
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        if (::IsWindow(m_toolbar.GetSafeHwnd()) != FALSE)
            m_toolbar.DestroyWindow();
        ProgramBarsTest::TearDown();
    }
    // The tools panel titled `title`, docked at the left and unpinned.
    void UnpinToolsPanel(FakeToolsPanel& panel, const wchar_t* title)
    {
        ASSERT_TRUE(panel.Create(title, m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                                 AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE));
        panel.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&panel));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
        ASSERT_EQ(panel.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), m_left);
        m_frame->RecalcLayoutWithWorkingArea(TRUE);
        ::RedrawWindow(m_frame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }
    static int Scaled(int pixels) { return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale()); }

    CQuenryToolBar m_toolbar;
    CAutoHideToolsPaneButton* m_left = nullptr;
    int m_savedDelay = 0;
};

TEST_F(DockingScreenshot, TheUnpinnedToolsPanelShowsOnTheLeftBarTurnedWithTheArrowWhileThereIsRoom)
{
    ASSERT_NE(FindAutoHideFrame(CBRS_ALIGN_TOP, m_frame), nullptr);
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
        FakeToolsPanel panel;
        UnpinToolsPanel(panel, c.title);
        const std::string name = "docking-frame-" + std::to_string(shot++) + ".png";
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;

        ASSERT_TRUE(m_left->IsWindowVisible());
        CRect client;
        m_left->GetClientRect(&client);
        EXPECT_EQ(client.Width(), GetGlobalData().GetTextHeight(FALSE) + Scaled(2));
        const std::vector<CPoint> ink = dockingtest::InkOf(*m_host, m_frame->m_hWnd, m_left->m_hWnd);
        if (*c.title == L'\0') {
            EXPECT_TRUE(ink.empty()); // background only
        } else {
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
        }
        m_left->UnSetAutoHideMode(&panel);
        panel.DestroyWindow();
        qvtest::DrainQueue();
    }
}

}
