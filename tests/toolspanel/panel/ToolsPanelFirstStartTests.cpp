// The panel as a first start with no stored settings makes it: the pages with their sub-dialogs
// and tabs, Tools selected, the tab images of the page table, and the picture of the strip and
// the page area's outline.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include <gtest/gtest.h>

namespace {

using paneltest::P;

class ToolsPanelFirstStart : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
        ASSERT_TRUE(MakePanel());
    }
};

TEST_F(ToolsPanelFirstStart, ToolsIsSelectedAndOnlyToolsLayoutAndMeasurementsHaveTabs)
{
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    EXPECT_EQ(paneltest::TabbedPages(Strip()), (std::vector<int>{P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage}));
    for (const int page : {P::kSectionsPage, P::kCprPage, P::kFusionPage, P::kThreeDPage, P::kDsaPage, P::kRoiPage,
                           P::kAutoRoiPage, P::kAnalysesPage, P::kThumbnailsPage}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(Strip().HasTab(page));
        EXPECT_TRUE(m_panel->IsPageHidden(page));
    }
    EXPECT_TRUE(m_panel->IsPageVisible(P::kToolsPage));
    EXPECT_FALSE(m_panel->IsPageVisible(P::kLayoutPage));
}
}
