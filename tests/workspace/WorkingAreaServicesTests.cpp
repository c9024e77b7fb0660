// The working-area services as the frames call them, answered by a real working area on the
// headless screen.
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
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
            (void)m_owner.DestroyWindow();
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
    CWorkingAreaWnd* area = services.CreateWorkingArea(1, 0);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetPaneTag(), 1);
    EXPECT_EQ(area->GetPaneKind(), 0);
    EXPECT_EQ(services.GetWindowOf(*area), area);

    ASSERT_TRUE(services.CreateWorkingAreaWindow(*area, L"WorkingArea", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                                 RECT{0, 0, 100, 100}, &m_owner, 0xE900));
    EXPECT_EQ(area->GetParent(), &m_owner);
    EXPECT_EQ(area->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(services.GetAreaKind(*area), 0);
    EXPECT_FALSE(services.HasEnlargedPane(*area));
    EXPECT_EQ(services.GetEnlargedPane(*area), nullptr);

    // The frames' list is appended to, not emptied.
    std::vector<CMultipleViewPane*> panes{nullptr};
    services.GetPanes(*area, panes);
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
        EXPECT_EQ(services.GetWorkingAreaOf(*pane), area);
        EXPECT_EQ(services.GetPaneWindow(*pane), pane);
        EXPECT_EQ(services.GetPaneOfWindow(pane->GetSafeHwnd()), pane);
        EXPECT_EQ(services.GetColumns(*pane), pane->GetColumns());
        EXPECT_EQ(services.GetGridType(*pane), CMultipleViewPane::REGULAR);
    }
    EXPECT_EQ(services.GetPaneOfWindow(m_owner.GetSafeHwnd()), nullptr);
    EXPECT_EQ(services.GetPaneOfWindow(nullptr), nullptr);

    // Restoring without an enlarged pane, and laying out again, leave the area as it is.
    services.RestoreEnlargedPane(*area);
    services.RecalcLayout(*area);
    EXPECT_FALSE(services.HasEnlargedPane(*area));

    const HWND window = area->GetSafeHwnd();
    services.DeleteWorkingArea(area);
    EXPECT_FALSE(::IsWindow(window));
    services.DeleteWorkingArea(nullptr);
}

}
