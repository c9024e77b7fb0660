// A real working area on the headless screen as the frames reach it: made and deleted by the
// working-area services, asked through its role and its panes' roles.
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class AreaServicesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        RegisterWorkingAreaServices();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
        SetWorkingAreaServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWnd m_owner;
};

TEST_F(AreaServicesFixture, TheFramesGetAWorkingAreaWithItsWindowAndPanes)
{
    WorkingAreaServices& services = GetWorkingAreaServices();
    // The main frame's two integers.
    IFrameWorkingArea* frameArea = services.CreateWorkingArea(1, 0);
    ASSERT_NE(frameArea, nullptr);
    CWorkingAreaWnd* area = ToWorkingAreaWnd(frameArea);
    EXPECT_EQ(area->GetPaneTag(), 1);
    EXPECT_EQ(area->GetPaneKind(), 0);
    EXPECT_EQ(frameArea->GetAreaWindow(), area);

    ASSERT_TRUE(frameArea->CreateAreaWindow(L"WorkingArea", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                            RECT{0, 0, 100, 100}, &m_owner, 0xE900));
    EXPECT_EQ(area->GetParent(), &m_owner);
    EXPECT_EQ(area->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(frameArea->GetHostMode(), 0);
    EXPECT_FALSE(frameArea->IsPaneMaximized());
    EXPECT_EQ(frameArea->GetMaximizedPane(), nullptr);

    // The frames' list is appended to, not emptied.
    std::vector<IFramePane*> panes{nullptr};
    frameArea->GetPanes(panes);
    std::vector<CMultipleViewPane*> own;
    area->GetPanes(own);
    // A new area shows one pane over its whole client area.
    ASSERT_EQ(own.size(), 1U);
    ASSERT_EQ(panes.size(), 2U);
    EXPECT_EQ(panes[1], own.front());
    RECT client{};
    area->GetClientRect(&client);
    RECT placed{};
    own.front()->GetWindowRect(&placed);
    area->ScreenToClient(&placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.bottom, client.bottom);
    EXPECT_GT(placed.right, 0);
    EXPECT_LE(placed.right, client.right);
    for (CMultipleViewPane* pane : own) {
        ASSERT_NE(pane, nullptr);
        IFramePane& framePane = *pane;
        EXPECT_EQ(framePane.GetFrameWorkingArea(), frameArea);
        EXPECT_EQ(framePane.GetPaneWindow(), pane);
        EXPECT_EQ(services.GetPaneOfWindow(pane->GetSafeHwnd()), &framePane);
        EXPECT_EQ(framePane.GetColumns(), pane->GetColumns());
        EXPECT_EQ(framePane.GetGridType(), CMultipleViewPane::REGULAR);
    }
    EXPECT_EQ(services.GetPaneOfWindow(m_owner.GetSafeHwnd()), nullptr);
    EXPECT_EQ(services.GetPaneOfWindow(nullptr), nullptr);

    // Restoring without an enlarged pane, and laying out again, leave the area as it is.
    frameArea->RestoreMaximizedPane();
    frameArea->RecalcLayout();
    EXPECT_FALSE(frameArea->IsPaneMaximized());

    const HWND window = area->GetSafeHwnd();
    services.DeleteWorkingArea(frameArea);
    EXPECT_FALSE(::IsWindow(window));
    services.DeleteWorkingArea(nullptr);
}

}
