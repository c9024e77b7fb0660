// The context pages as the main frame shows and hides them: a tab shown for a page with a docked
// sub-dialog, hidden unless one floats, the selection moving to the first tab; activating a
// sub-dialog on a hidden page; the Thumbnails page's tab.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using paneltest::P;

constexpr int kMpr = 0x80001;
constexpr int kMip = 0x80002;
constexpr int kDrr = 0x80003;

class ToolsPanelContextPages : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        // The Sections page's groups are together taller than the page, so that it scrolls.
        ASSERT_NO_FATAL_FAILURE(
            RegisterMakers(paneltest::AllPageIdentifiers(), std::map<int, int>{{kMpr, 400}, {kMip, 400}, {kDrr, 400}}));
        ASSERT_TRUE(MakePanel());
    }
};

TEST_F(ToolsPanelContextPages, APageWithADockedSubDialogShowsItsTabAndLosesItUnlessOneFloats)
{
    m_panel->ShowPageIfDocked(P::kSectionsPage);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_FALSE(m_panel->IsPageHidden(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage) << "shown, not selected";
    m_panel->HidePageIfDocked(P::kSectionsPage);
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
    EXPECT_TRUE(m_panel->IsPageHidden(P::kSectionsPage));

    // One of its sub-dialogs floats: the page counts as shown without a tab, and keeps one.
    SubDialog(kMpr)->Undock(true);
    ASSERT_TRUE(SubDialog(kMpr)->IsFloating());
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
    EXPECT_FALSE(m_panel->IsPageHidden(P::kSectionsPage));
    m_panel->ShowPageIfDocked(P::kSectionsPage);
    m_panel->HidePageIfDocked(P::kSectionsPage);
    m_panel->HideContextPages();
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));

    // All of them float: their page has nothing docked to show.
    SubDialog(kMip)->Undock(true);
    SubDialog(kDrr)->Undock(true);
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage)) << "the last group's page lost its tab";
    m_panel->ShowPageIfDocked(P::kSectionsPage);
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
    EXPECT_FALSE(m_panel->IsPageHidden(P::kSectionsPage));

    // Pages the panel does not have.
    for (const int page : {9, 42, -1}) {
        SCOPED_TRACE(page);
        m_panel->ShowPageIfDocked(page);
        m_panel->HidePageIfDocked(page);
        EXPECT_TRUE(m_panel->IsPageHidden(page));
        EXPECT_FALSE(m_panel->IsPageVisible(page));
        EXPECT_EQ(m_panel->GetPage(page), nullptr);
    }
    EXPECT_EQ(paneltest::TabbedPages(Strip()), (std::vector<int>{P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage}));
}

// Hiding the selected page selects the first tab of the strip, not its neighbour.
TEST_F(ToolsPanelContextPages, HidingTheSelectedPageSelectsTheFirstTab)
{
    Strip().ShowPage(P::kSectionsPage, true);
    m_panel->HidePageIfDocked(P::kSectionsPage);
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    EXPECT_NE(Page(P::kToolsPage)->IsWindowVisible(), FALSE);
    EXPECT_EQ(Page(P::kSectionsPage)->IsWindowVisible(), FALSE);

    // In the order 3, 5, 4, 6, 7, 10: every context page shown goes again.
    for (const int page :
         {P::kSectionsPage, P::kFusionPage, P::kThreeDPage, P::kDsaPage, P::kRoiPage, P::kAnalysesPage})
        Strip().ShowPage(page, false);
    Strip().ShowPage(P::kRoiPage, true);
    m_panel->HideContextPages();
    EXPECT_EQ(paneltest::TabbedPages(Strip()), (std::vector<int>{P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage}));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
}

// A docked sub-dialog on a hidden page: its tab comes, is selected, and its group opens at the
// page's top. A floating or unknown one changes nothing.
TEST_F(ToolsPanelContextPages, ActivatingASubDialogOnAHiddenPageShowsItsGroupAtTheTop)
{
    CToolsRollupCtrl* sections = Page(P::kSectionsPage);
    ASSERT_NE(sections, nullptr);
    sections->SetExpanded(1, false, false);
    ASSERT_FALSE(sections->IsExpanded(1));

    m_panel->ActivateSubDialog(kMip);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);
    EXPECT_TRUE(sections->IsExpanded(1));
    EXPECT_LT(sections->GetScrollPos(), 0);
    CRect page;
    sections->GetClientRect(&page);
    sections->ClientToScreen(&page);
    EXPECT_EQ(paneltest::ScreenRectOf(*sections->FindGroupBox(SubDialog(kMip))).top, page.top);

    m_panel->HidePageIfDocked(P::kSectionsPage);
    SubDialog(kDrr)->Undock(true);
    for (const int identifier : {kDrr, 0x40003, 0x400002, 0x8000001, 0}) {
        SCOPED_TRACE(identifier);
        m_panel->ActivateSubDialog(identifier);
        EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
        EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    }
}

TEST_F(ToolsPanelContextPages, TheThumbnailsTabIsShownSelectedAndLocated)
{
    EXPECT_FALSE(m_panel->IsThumbnailsPageVisible());
    EXPECT_TRUE(m_panel->GetThumbnailsTabRect().IsRectEmpty());
    m_panel->SelectThumbnailsPage();
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage) << "no tab to select";

    m_panel->ShowPageOf(nullptr, true, false);
    EXPECT_TRUE(m_panel->IsThumbnailsPageVisible());
    EXPECT_FALSE(m_panel->IsPageVisible(P::kThumbnailsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    const CRect tab = m_panel->GetThumbnailsTabRect();
    CRect expected = Strip().GetTabRect(P::kThumbnailsPage);
    Strip().ClientToScreen(&expected);
    EXPECT_FALSE(tab.IsRectEmpty());
    EXPECT_EQ(tab, expected);
    CRect strip = paneltest::ScreenRectOf(Strip());
    EXPECT_TRUE(CRect().IntersectRect(&tab, &strip) && tab.top >= strip.top && tab.bottom <= strip.bottom);

    m_panel->SelectThumbnailsPage();
    EXPECT_EQ(Strip().GetSelectedPage(), P::kThumbnailsPage);
    EXPECT_TRUE(m_panel->IsPageVisible(P::kThumbnailsPage));
    EXPECT_EQ(m_panel->GetThumbnailsPage(), m_panel->GetPage(P::kThumbnailsPage));

    // A window that is no page changes nothing; without a window the Thumbnails tab goes.
    m_panel->ShowPageOf(&m_hostWindow, false, false);
    EXPECT_TRUE(m_panel->IsThumbnailsPageVisible());
    m_panel->ShowPageOf(nullptr, false, false);
    EXPECT_FALSE(m_panel->IsThumbnailsPageVisible());
    EXPECT_TRUE(m_panel->GetThumbnailsTabRect().IsRectEmpty());
    EXPECT_NE(Strip().GetSelectedPage(), P::kThumbnailsPage);
}

// The look-ups before the panel's window exists and for names without a sub-dialog.
TEST_F(ToolsPanelContextPages, LookUpsFindNothingWithoutTheStripOrASubDialog)
{
    CToolsGenericDlg unmade(nullptr);
    EXPECT_EQ(unmade.FindSubDialog(0x10001), nullptr);
    EXPECT_EQ(unmade.GetRequiredWidth(), 0);
    EXPECT_EQ(unmade.GetTabPlacement(), CToolsTabCtrl::kTabsRight);
    EXPECT_FALSE(unmade.IsSubDialogDocked(0x10001));
    EXPECT_TRUE(unmade.GetThumbnailsTabRect().IsRectEmpty());

    for (const int identifier : {0, 0x40003, 0x400002, 0x8000001, 0x12345}) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(m_panel->FindSubDialog(identifier), nullptr);
        EXPECT_FALSE(m_panel->IsSubDialogDocked(identifier));
    }
    EXPECT_EQ(m_panel->GetPageIndex(Page(P::kRoiPage)), P::kRoiPage);
    EXPECT_EQ(m_panel->GetPageIndex(&m_hostWindow), -1);
    EXPECT_EQ(m_panel->GetPageIndex(nullptr), -1);
    EXPECT_EQ(m_panel->GetSubDialogs().size(), paneltest::AllPageIdentifiers().size());
    EXPECT_EQ(m_panel->GetPageAreaScreenRect(), paneltest::ScreenRectOf(*Page(P::kToolsPage)));
}

// A sub-dialog floated off a hidden context page docks back when its frame closes: its page's
// tab comes and is selected, and the group takes its old place.
TEST_F(ToolsPanelContextPages, AClosedFloatingFrameDocksItsSubDialogBackAndSelectsItsPage)
{
    CToolsRollUpSubDialog* mip = SubDialog(kMip);
    mip->Undock(true);
    ASSERT_TRUE(mip->IsFloating());
    EXPECT_EQ(m_panel->FindPageOf(*mip), Page(P::kSectionsPage));

    mip->GetFloatingFrame()->SendMessage(WM_CLOSE);
    qvtest::DrainQueue();
    EXPECT_FALSE(mip->IsFloating());
    EXPECT_EQ(Page(P::kSectionsPage)->IndexOf(mip), 1);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);
    EXPECT_NE(mip->IsWindowVisible(), FALSE);
}

// A panel none of whose pages had a sub-dialog when it was made (the viewer before the tool
// pages come) selects nothing; the first tab shown afterwards is selected, so that its page fills
// the page area instead of leaving it bare; a second tab shown does not take the selection.
class ToolsPanelWithoutSubDialogs : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(RegisterMakers({kMpr}));
        ASSERT_TRUE(MakePanel());
    }
};

TEST_F(ToolsPanelWithoutSubDialogs, TheFirstTabShownAfterwardsIsSelected)
{
    ASSERT_FALSE(Strip().HasTab(Strip().GetSelectedPage()));
    ASSERT_FALSE(m_panel->IsPageVisible(P::kThumbnailsPage));

    m_panel->ShowPageOf(nullptr, true, false);
    EXPECT_EQ(Strip().GetSelectedPage(), P::kThumbnailsPage);
    EXPECT_TRUE(m_panel->IsPageVisible(P::kThumbnailsPage));

    m_panel->ShowPageIfDocked(P::kSectionsPage);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kThumbnailsPage);
}

TEST_F(ToolsPanelWithoutSubDialogs, ADockedContextPageShownFirstIsSelected)
{
    m_panel->ShowPageIfDocked(P::kSectionsPage);
    EXPECT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);
    EXPECT_TRUE(m_panel->IsPageVisible(P::kSectionsPage));
}
}
