// The panel as a first start with no stored settings makes it: the pages with their sub-dialogs
// and tabs, Tools selected, the tab images of the page table, and the picture of the strip and
// the page area's outline.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/resources/StringTable.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "toolspanel/panel/TabFrameOutlineColour.h"
#include "toolspanel/panel/ToolsPageTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

using paneltest::P;

// Image `index` of the list drawn transparently over white, pixel by pixel.
std::vector<std::uint32_t> DrawnImage(CImageList& images, int index)
{
    IMAGEINFO info{};
    if (images.GetImageInfo(index, &info) == FALSE)
        return {};
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    platform::PixelBuffer picture(width, height);
    if (!picture.Valid())
        return {};
    std::fill_n(picture.Bits(), static_cast<std::size_t>(width) * height, 0xFFFFFFFFU);
    CDC dc;
    dc.Attach(picture.Dc());
    images.Draw(&dc, index, POINT{0, 0}, ILD_TRANSPARENT);
    dc.Detach();
    return std::vector<std::uint32_t>(picture.Bits(), picture.Bits() + static_cast<std::size_t>(width) * height);
}

// The toolbar image of `command` drawn directly over white; all white for a command without an
// image.
std::vector<std::uint32_t> CommandImageOverWhite(UINT command, int side)
{
    platform::PixelBuffer picture(side, side);
    if (!picture.Valid())
        return {};
    const std::size_t count = static_cast<std::size_t>(side) * side;
    std::fill_n(picture.Bits(), count, 0xFFFFFFFFU);
    CMFCToolBarImages* shared = CMFCToolBar::GetImages();
    if (const int image = CMFCToolBar::GetCmdImage(command); shared != nullptr && image >= 0) {
        CDC dc;
        dc.Attach(picture.Dc());
        shared->Draw(&dc, 0, 0, image);
        dc.Detach();
    }
    return std::vector<std::uint32_t>(picture.Bits(), picture.Bits() + count);
}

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

// The picture of a first start with the quick-access toolbar in the top site, as the viewer
// shows it: the strip ends the panel on the right, and the page area's outline runs one pixel
// inside the panel on the left and along the area's top and bottom up to the strip. With the
// tabs placed on the left the outline moves to the other side, two pixels beyond the page.
TEST_F(ToolsPanelFirstStart, TheStripEndsThePanelAndTheOutlineRunsOnTheSideAwayFromIt)
{
    ASSERT_TRUE(DockQuickAccessBar(P::kTopDockSiteId));
    FitHostToPanel();
    const COLORREF outline = toolspanel::TabFrameOutlineColour();
    const COLORREF barFace = GetGlobalData().clrBarFace;
    ASSERT_NE(outline, barFace) << "the probes could not tell the outline from the margins";
    struct Probe {
        const char* what;
        POINT at;
        COLORREF expected;
        bool equal;
    };
    for (const bool tabsLeft : {false, true}) {
        SCOPED_TRACE(tabsLeft ? "tabs left" : "tabs right");
        if (tabsLeft)
            m_panel->PlaceTabsLeft();
        ::RedrawWindow(m_hostWindow.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::SaveWhenAsked(m_panel->GetSafeHwnd(),
                              tabsLeft ? "tools-panel-tabs-left.png" : "tools-panel-first-start.png");

        const CRect panel = paneltest::ScreenRectOf(*m_panel);
        CRect strip = paneltest::ScreenRectOf(Strip());
        strip.OffsetRect(-panel.TopLeft());
        ASSERT_NE(m_panel->GetPage(P::kToolsPage), nullptr);
        CRect page = paneltest::ScreenRectOf(*m_panel->GetPage(P::kToolsPage));
        page.OffsetRect(-panel.TopLeft());
        const CRect area = m_panel->GetPageAreaRect();
        const int middle = (area.top + area.bottom) / 2;
        std::vector<Probe> probes;
        if (!tabsLeft) {
            EXPECT_EQ(strip.right, panel.Width());
            EXPECT_EQ(Strip().GetPlacement(), CToolsTabCtrl::kTabsRight);
            probes = {
                {"the panel's left edge", {0, middle}, barFace, true},
                {"one pixel inside on the left", {1, middle}, outline, true},
                {"between the outline and the page", {2, middle}, barFace, true},
                {"the area's top", {40, area.top}, outline, true},
                {"the area's bottom", {40, area.bottom - 1}, outline, true},
                {"the top line's last pixel before the strip", {strip.left - 1, area.top}, outline, true},
                {"no outline on the side facing the strip", {strip.left - 1, middle}, outline, false},
                {"the strip's first column stays the strip's", {strip.left, area.top}, outline, false},
            };
        } else {
            EXPECT_EQ(strip.left, 0);
            EXPECT_EQ(Strip().GetPlacement(), CToolsTabCtrl::kTabsLeft);
            probes = {
                {"two pixels beyond the page", {page.right + 1, middle}, outline, true},
                {"between the page and the outline", {page.right, middle}, barFace, true},
                {"the area's top", {page.left + 20, area.top}, outline, true},
                {"the area's bottom", {page.left + 20, area.bottom - 1}, outline, true},
                {"the top line's first pixel after the strip", {strip.right, area.top}, outline, true},
                {"the top line's end at the outline", {page.right + 1, area.top}, outline, true},
                {"no outline on the side facing the strip", {strip.right, middle}, outline, false},
                {"the strip's last column stays the strip's", {strip.right - 1, area.top}, outline, false},
            };
        }
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.what);
            const COLORREF shown = qvtest::ScreenPixel(m_panel->GetSafeHwnd(), probe.at);
            if (probe.equal)
                EXPECT_EQ(shown, probe.expected) << std::hex << shown;
            else
                EXPECT_NE(shown, probe.expected) << std::hex << shown;
        }
    }
}

// Each tab shows the image of its page's command, Thumbnails the last of the 13 and no tab the
// ROI margin's, with its page's tooltip; only the Thumbnails tab can be dragged out.
TEST_F(ToolsPanelFirstStart, TheTabsTakeTheImagesAndTooltipsOfThePageTable)
{
    struct Case {
        int page;
        int image;
        UINT tooltip;
    };
    const Case cases[] = {
        {P::kThumbnailsPage, 12, IDS_TOOLS_THUMBNAILS_TIP},
        {P::kToolsPage, 0, IDS_TOOLS_TOOLS_TIP},
        {P::kLayoutPage, 1, IDS_TOOLS_LAYOUT_TIP},
        {P::kMeasurementsPage, 2, IDS_TOOLS_MEASUREMENTS_TIP},
        {P::kSectionsPage, 3, IDS_TOOLS_SECTIONS_TIP},
        {P::kCprPage, 4, IDS_TOOLS_CPR_TIP},
        {P::kFusionPage, 5, IDS_TOOLS_FUSION_TIP},
        {P::kThreeDPage, 6, IDS_TOOLS_3D_TIP},
        {P::kDsaPage, 7, IDS_TOOLS_DSA_TIP},
        {P::kRoiPage, 8, IDS_TOOLS_ROI_TIP},
        {P::kAutoRoiPage, 9, IDS_TOOLS_AUTO_ROI_TIP},
        {P::kAnalysesPage, 11, IDS_TOOLS_QA_TIP},
    };
    const std::vector<CToolsTabCtrl::PageRecord>& records = Strip().GetPages();
    ASSERT_EQ(records.size(), std::size(cases)) << "one tab record per page, in creation order";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.page);
        EXPECT_EQ(records[i].page, c.page);
        EXPECT_EQ(records[i].window, m_panel->GetPage(c.page));
        EXPECT_EQ(records[i].image, c.image);
        EXPECT_EQ(records[i].tooltip, LoadStringText(c.tooltip));
        EXPECT_FALSE(records[i].tooltip.empty());
        EXPECT_TRUE(records[i].text.empty());
        EXPECT_EQ(records[i].detachable, c.page == P::kThumbnailsPage);
    }
    ASSERT_NE(Strip().GetImageList(), nullptr);
    EXPECT_EQ(Strip().GetImageList()->GetImageCount(), 13);
}

// A look change builds the tab images again from the command images as they are then: every
// image of the list is its command's toolbar image, in the commands' order.
TEST_F(ToolsPanelFirstStart, ALookChangeBuildsTheTabImagesAgain)
{
    const int toolsImage = CMFCToolBar::GetCmdImage(ID_VIEW_TOOLSPANEL);
    const int thumbnailsImage = CMFCToolBar::GetCmdImage(ID_VIEW_MAINTHUMBNAILPALETTE);
    ASSERT_GE(toolsImage, 0);
    ASSERT_GE(thumbnailsImage, 0);
    ASSERT_NE(toolsImage, thumbnailsImage);
    CImageList& images = *Strip().GetImageList();
    ASSERT_NE(DrawnImage(images, 0), DrawnImage(images, 12)) << "the Tools and Thumbnails images differ";

    // The Tools command shows the Thumbnails image until the test ends.
    struct CommandImage {
        int before;
        ~CommandImage() { CMFCToolBar::SetCmdImage(ID_VIEW_TOOLSPANEL, before); }
    } restore{toolsImage};
    CMFCToolBar::SetCmdImage(ID_VIEW_TOOLSPANEL, thumbnailsImage);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    qvtest::DrainQueue();

    ASSERT_NE(Strip().GetImageList(), nullptr);
    CImageList& rebuilt = *Strip().GetImageList();
    EXPECT_EQ(rebuilt.GetImageCount(), 13);
    EXPECT_EQ(DrawnImage(rebuilt, 0), DrawnImage(rebuilt, 12)) << "the Tools tab now shows the command's new image";
    const std::span<const UINT> commands = toolspanel::GetTabImageCommands();
    ASSERT_EQ(commands.size(), 13u);
    IMAGEINFO info{};
    ASSERT_NE(rebuilt.GetImageInfo(0, &info), FALSE);
    const int side = info.rcImage.bottom - info.rcImage.top;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "image " << i << ", command " << commands[i]);
        const std::vector<std::uint32_t> shown = DrawnImage(rebuilt, static_cast<int>(i));
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, CommandImageOverWhite(commands[i], side));
    }
}
}
