// The Thumbnails page with the thumbnails' own palette: the main frame's bar makes its palette
// through the thumbnails' registered answers, and two open studies (stored copies of pydicom's
// CT_small and MR_small) give it a block each. The page takes that palette into the tools panel
// with its blocks, its layout to be made again for the page; the tab strip's detach hands it
// back to the bar, which floats under the cursor holding it.
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/panel/OpenSampleStudies.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "thumbnails/ThumbnailServices.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <gtest/gtest.h>

namespace thumbnails_page_real_palette_tests {

class RealPaletteInThePage : public panetest::ToolsPaneScene {
protected:
    void SetUp() override
    {
        ToolsPaneScene::SetUp();
        ASSERT_TRUE(LoadFrame());
        LayOut();
        m_bar = m_frame->GetMainThumbnailsBar();
        ASSERT_NE(m_bar, nullptr);
        m_studies.Open();
    }

    CThumbnailPaletteWnd* Hosted() const
    {
        return dynamic_cast<CThumbnailPaletteWnd*>(Panel()->GetThumbnailsPage()->GetPalette());
    }
    ::testing::AssertionResult ShowsBothStudies(CThumbnailPaletteWnd& palette) const
    {
        return m_studies.ShownBy(palette);
    }

    // Made before the frame, whose bar makes and deletes its palette through them.
    toolstest::OpenSampleStudies m_studies;
    thumbnails::PaletteServices m_palettes;
    const app::ServiceOverride<ThumbnailPaletteServices> m_realPalettes = OverrideThumbnailPaletteServices(m_palettes);
    CImageThumbnailsBar* m_bar = nullptr;
};

TEST_F(RealPaletteInThePage, ThePageTakesThePaletteWithItsBlocksAndTheDetachHandsItBackToTheFloatingBar)
{
    CToolsThmbWnd& page = *Panel()->GetThumbnailsPage();
    CThumbnailPaletteWnd* palette = Hosted();
    ASSERT_NE(palette, nullptr) << "the first start puts the bar's palette into the page";
    EXPECT_EQ(m_bar->GetPaletteWnd(), nullptr);
    EXPECT_EQ(palette->GetThumbnailsBar(), nullptr);
    GetThumbnailPaletteServices().UpdateStudies(*palette, false);
    EXPECT_TRUE(ShowsBothStudies(*palette));
    Panel()->SelectThumbnailsPage();
    qvtest::DrainQueue();
    EXPECT_NE(palette->IsWindowVisible(), FALSE);
    qvtest::SaveWhenAsked(m_frame->GetSafeHwnd(), "thumbnails-page-real-palette.png");

    // Back in the bar and into the page again: the same palette with its blocks, laid out anew.
    ASSERT_TRUE(page.ReleasePalette());
    ASSERT_EQ(m_bar->GetPaletteWnd(), palette);
    EXPECT_EQ(palette->GetThumbnailsBar(), m_bar);
    palette->m_layoutStale = false;
    ASSERT_TRUE(page.AttachPalette());
    ASSERT_EQ(Hosted(), palette);
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_TRUE(m_bar->IsRecentlyDockedInTB());
    CRect client;
    page.GetClientRect(&client);
    CRect rect;
    palette->GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), client.Size());
    EXPECT_TRUE(ShowsBothStudies(*palette));

    // Torn out of the strip with the bar docked: the bar floats holding the palette.
    ASSERT_FALSE(m_bar->IsFloating());
    EXPECT_EQ(page.SendMessage(CToolsThmbWnd::DetachMessage(), 0, 0), 1);
    EXPECT_FALSE(page.HasPalette());
    EXPECT_EQ(m_bar->GetPaletteWnd(), palette);
    EXPECT_EQ(palette->GetThumbnailsBar(), m_bar);
    EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
    EXPECT_TRUE(m_bar->IsFloating());
    auto* floating = dynamic_cast<CGenericPaneFrameWnd*>(m_bar->GetParentMiniFrame(TRUE));
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_TRUE(ShowsBothStudies(*palette));
}

}
