// The Measurements page of the tools panel once the panel's registration has run: its tab, and a
// click on it showing the roll-up of the four sub-dialogs, in their order, in place of the page
// shown before.
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/panel/PanelTestScene.h"
#include "toolspanel/pages/MeasurementPagesRegistration.h"

#include <gtest/gtest.h>

#include <string>

namespace measurement_pages_in_panel_tests {

using paneltest::P;

class MeasurementPagesInPanel : public paneltest::PanelScene {
protected:
    void TearDown() override
    {
        paneltest::PanelScene::TearDown();
        for (const int identifier : {0x40001, 0x40002, 0x40004, 0x40005})
            toolspanel::UnregisterSubDialogMaker(identifier);
    }
};

TEST_F(MeasurementPagesInPanel, ClickingTheMeasurementsTabShowsItsFourSubDialogs)
{
    ASSERT_NO_FATAL_FAILURE(RegisterMakers({0x10001}));
    toolspanel::RegisterMeasurementPages();
    ASSERT_TRUE(MakePanel());
    ASSERT_TRUE(Strip().HasTab(P::kMeasurementsPage));
    CToolsRollupCtrl* page = Page(P::kMeasurementsPage);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetEntryCount(), 4);
    const char* const names[] = {"Annotations", "Measurements", "Shutters", "Manage annotations"};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(page->GetSubDialog(index)->GetName(), names[index]) << index;
    EXPECT_EQ(toolstest::AccessibleNameOf(page->GetSafeHwnd()).text, L"ToolsTab.Measurements");

    Strip().ShowPage(P::kToolsPage, true);
    qvtest::DrainQueue();
    ASSERT_EQ(::IsWindowVisible(page->GetSafeHwnd()), FALSE);
    CRect tab = Strip().GetTabRect(P::kMeasurementsPage);
    Strip().ClientToScreen(&tab);
    qvtest::InjectClick(tab.CenterPoint());
    qvtest::DrainQueue();
    EXPECT_EQ(Strip().GetSelectedPage(), P::kMeasurementsPage);
    EXPECT_NE(::IsWindowVisible(page->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::IsWindowVisible(Page(P::kToolsPage)->GetSafeHwnd()), FALSE);
    for (int index = 0; index < 4; ++index)
        EXPECT_NE(::IsWindowVisible(page->GetSubDialog(index)->GetSafeHwnd()), FALSE) << index;
    ::RedrawWindow(m_hostWindow.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qvtest::SaveWhenAsked(m_hostWindow.GetSafeHwnd(), "tools-measurements-page.png");
}

}
