// The tools panel as the frames reach it through their services, with the real pane and panel in
// the main frame: the context pages shown and hidden by number (a page the panel does not have
// changes nothing), a page whose sub-dialog floats counting as shown, activation, the panel of a
// frame, the tools pane told by its type, the stored page on the frames' request, and the main
// thumbnails bar's palette kept across the panel's going.
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "settings/Profile.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace tools_panel_implementation_tests {

using P = CToolsGenericDlg;

constexpr int kWl = 0x10001;
constexpr int kMpr = 0x80001;

class ToolsPanelImplementation : public panetest::ToolsPaneScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(panetest::ToolsPaneScene::SetUp());
        ASSERT_TRUE(LoadFrame());
    }
    ToolsPanelServices& Services() { return GetToolsPanelServices(); }
    CToolsTabCtrl& Strip() { return *Panel()->GetTabCtrl(); }
};

TEST_F(ToolsPanelImplementation, AContextPageShowsWithoutBeingSelectedAndHidesSelectingTheFirstTab)
{
    CToolsGenericDlg& panel = *Panel();
    Services().ShowPage(panel, frames::kSectionsToolsPage, false);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
    EXPECT_TRUE(Services().IsPageShown(panel, frames::kSectionsToolsPage));

    Services().ShowPage(panel, frames::kSectionsToolsPage, true);
    ASSERT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);
    Services().HidePage(panel, frames::kSectionsToolsPage);
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
    EXPECT_FALSE(Services().IsPageShown(panel, frames::kSectionsToolsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), Strip().GetFirstTabbedPage());
}

TEST_F(ToolsPanelImplementation, APageThePanelDoesNotHaveIsNeitherShownNorMistakenForTheThumbnails)
{
    CToolsGenericDlg& panel = *Panel();
    // The first start put the palette in the Thumbnails page; it is not selected.
    ASSERT_TRUE(panel.IsThumbnailsPageVisible());
    Services().HidePage(panel, frames::kThumbnailsToolsPage);
    ASSERT_FALSE(panel.IsThumbnailsPageVisible());
    for (const int page : {9, 13, -1}) {
        SCOPED_TRACE(page);
        Services().ShowPage(panel, page, true);
        EXPECT_FALSE(panel.IsThumbnailsPageVisible());
        EXPECT_EQ(Strip().GetSelectedPage(), P::kToolsPage);
        EXPECT_FALSE(Services().IsPageShown(panel, page));
    }
}

TEST_F(ToolsPanelImplementation, APageWithoutATabWhoseSubDialogFloatsCountsAsShown)
{
    CToolsGenericDlg& panel = *Panel();
    ASSERT_FALSE(Strip().HasTab(P::kSectionsPage));
    CToolsRollUpSubDialog* mpr = panel.FindSubDialog(kMpr);
    ASSERT_NE(mpr, nullptr);
    EXPECT_FALSE(Services().HasFloatingFrame(*mpr));
    mpr->Undock(true);
    qvtest::DrainQueue();
    ASSERT_TRUE(mpr->IsFloating());
    EXPECT_TRUE(Services().HasFloatingFrame(*mpr));
    EXPECT_FALSE(Strip().HasTab(P::kSectionsPage));
    EXPECT_TRUE(Services().IsPageShown(panel, frames::kSectionsToolsPage));
    // Hiding leaves the page alone while its sub-dialog floats.
    Services().ShowPage(panel, frames::kSectionsToolsPage, false);
    Services().HidePage(panel, frames::kSectionsToolsPage);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    // A window that is no sub-dialog has no floating frame.
    EXPECT_FALSE(Services().HasFloatingFrame(m_view));
}

TEST_F(ToolsPanelImplementation, ActivatingADockedSubDialogSelectsItsPageAndAFloatingOneChangesNothing)
{
    CToolsGenericDlg& panel = *Panel();
    ASSERT_EQ(Services().GetSubDialog(panel, kMpr), panel.FindSubDialog(kMpr));
    EXPECT_EQ(Services().GetSubDialog(panel, 0x7FFF0001), nullptr);
    Services().ActivateSubDialog(panel, kMpr);
    EXPECT_TRUE(Strip().HasTab(P::kSectionsPage));
    EXPECT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);

    CToolsRollUpSubDialog* wl = panel.FindSubDialog(kWl);
    ASSERT_NE(wl, nullptr);
    wl->Undock(true);
    qvtest::DrainQueue();
    ASSERT_TRUE(wl->IsFloating());
    Services().ActivateSubDialog(panel, kWl);
    EXPECT_EQ(Strip().GetSelectedPage(), P::kSectionsPage);
}

TEST_F(ToolsPanelImplementation, OnlyTheMainFrameHasAPanelAndOnlyItsToolsPaneIsThePanelsPane)
{
    EXPECT_EQ(Services().GetToolsPanelOf(*m_frame), Panel());
    framestest::TestFrame* other = new framestest::TestFrame(frames::kMainFrameKind);
    ASSERT_TRUE(other->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(Services().GetToolsPanelOf(*other), nullptr);
    other->DestroyWindow();

    EXPECT_TRUE(Services().IsToolsPanel(*Pane()));
    EXPECT_EQ(Services().GetPaneOf(*Pane()), Pane());
    ASSERT_NE(m_frame->GetMainThumbnailsBar(), nullptr);
    EXPECT_FALSE(Services().IsToolsPanel(*m_frame->GetMainThumbnailsBar()));
}

TEST_F(ToolsPanelImplementation, TheFramesRequestStoresTheSelectedPage)
{
    Services().ShowPage(*Panel(), frames::kSectionsToolsPage, true);
    Services().SavePageState(*Panel());
    EXPECT_EQ(Profile::ReadRegistryString(L"Settings\\ToolBox", L"SelectedTab"), L"Sections");
}

TEST_F(ToolsPanelImplementation, ThePaletteTheThumbnailsPageHoldsGoesBackToItsBarWithThePanel)
{
    CImageThumbnailsBar* bar = m_frame->GetMainThumbnailsBar();
    ASSERT_NE(bar, nullptr);
    CWnd* palette = Panel()->GetThumbnailsPage()->GetPalette();
    ASSERT_NE(palette, nullptr) << "a first start puts the palette in the panel";
    // Asked again, the page keeps the one it holds.
    Services().AttachThumbnailsPalette(*Panel());
    EXPECT_EQ(Panel()->GetThumbnailsPage()->GetPalette(), palette);

    // The frame makes its bars again: the panel goes, and its palette with it back to the bar.
    ASSERT_TRUE(m_frame->CreateBars());
    qvtest::DrainQueue();
    ASSERT_NE(bar->GetPaletteWnd(), nullptr);
    EXPECT_EQ(GetThumbnailPaletteServices().GetWindowOf(*bar->GetPaletteWnd()), palette);
    EXPECT_EQ(palette->GetParent(), bar);
    EXPECT_FALSE(bar->IsRecentlyDockedInTB());
    // The new panel takes it when asked, and gives it back when asked.
    Services().AttachThumbnailsPalette(*Panel());
    EXPECT_EQ(Panel()->GetThumbnailsPage()->GetPalette(), palette);
    EXPECT_EQ(bar->GetPaletteWnd(), nullptr);
    EXPECT_TRUE(bar->IsRecentlyDockedInTB());
    Services().ReleaseThumbnailsPalette(*Panel());
    Services().ReleaseThumbnailsPalette(*Panel());
    ASSERT_NE(bar->GetPaletteWnd(), nullptr);
    EXPECT_EQ(palette->GetParent(), bar);
}

}
