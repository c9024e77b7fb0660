// What two monitors show after a two-screen layout and then the 3D tools' two-by-two grid: the
// main frame over the left monitor with four panes, an extra frame over the right one with its
// two panes. Checked by the windows' places and by pixel probes of the screen, which is saved as
// a PNG for a look at it.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two-screen layout: one pane over the whole left monitor's work area (column 1); on the
// right monitor (column 2) two panes side by side, split at 40 %.
std::unique_ptr<Layouts::LAYOUTINFO> TwoScreenLayout()
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = L"Two screens";
    layout->nameLength = static_cast<std::uint32_t>(layout->name.size() + 1);
    layout->AssignNewUid();
    std::int32_t ids = 0;
    layout->screens.push_back(std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0,
                                                                layoutscene::PaneLeaf(ids, 1, 1)));
    auto split = std::make_unique<Layouts::SEGMENT>(ids);
    split->columns = 2;
    split->children.push_back(layoutscene::PaneLeaf(ids, 1, 1));
    split->children.push_back(layoutscene::PaneLeaf(ids, 1, 1));
    split->children[0]->splitX = 0.4;
    split->children[0]->splitY = 1.0;
    split->children[1]->splitX = 1.0;
    split->children[1]->splitY = 1.0;
    layout->screens.push_back(
        std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kExtraFrameKind, 2, 1, 1.0, 1.0, std::move(split)));
    return layout;
}

// The panes of the area with their window rectangles, in layout order.
std::vector<CRect> PaneRectsOf(const CWorkingAreaWnd& area)
{
    std::vector<CMultipleViewPane*> panes;
    area.GetPanesInLayoutOrder(panes);
    std::vector<CRect> rects;
    for (CMultipleViewPane* pane : panes) {
        CRect rect;
        pane->GetWindowRect(&rect);
        rects.push_back(rect);
    }
    return rects;
}

class LayoutSceneScreenshot : public layoutscene::MainFrameScene {};

TEST_F(LayoutSceneScreenshot, AGridAfterATwoScreenLayoutIsDrawnOverBothMonitors)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(100, 100, 900, 700)), nullptr);
    const std::unique_ptr<Layouts::LAYOUTINFO> twoScreens = TwoScreenLayout();
    ASSERT_TRUE(LayoutStore().ApplyLayout(twoScreens.get(), false, LayoutContent{}));
    qvtest::DrainQueue();
    ASSERT_EQ(MainFrame().GetExtraScreenFrames().size(), 1U);

    Layouts::LAYOUTINFO* grid = nullptr;
    for (const LayoutInfoPtr& layout : MainFrame().GetBuiltInLayouts()) {
        if (layout && layout->name == L"3D Layout 2x2 4S")
            grid = layout.get();
    }
    ASSERT_NE(grid, nullptr) << "the 3D tools' two-by-two grid is among the built-in layouts";
    ASSERT_TRUE(grid->builtIn);
    ASSERT_TRUE(LayoutStore().ApplyLayout(grid, false, LayoutContent{}));
    qvtest::DrainQueue();

    CWorkingAreaWnd* mainArea = MainWorkingArea();
    ASSERT_NE(mainArea, nullptr);
    CWorkingAreaFrameWnd* extra = MainFrame().GetExtraScreenFrames().front();
    CWorkingAreaWnd* extraArea = ToWorkingAreaWnd(GetWorkingAreaServices().GetFrameWorkingArea(*extra));
    ASSERT_NE(extraArea, nullptr);
    const std::filesystem::path picture = SaveScreenshot(nullptr, "layout-scene-two-monitors.png");
    RecordProperty("picture", picture.string());

    // The main frame stays where it stood on the left monitor, which receives its screen; the
    // extra frame covers the right monitor's work area.
    CRect mainRect;
    MainFrame().GetWindowRect(&mainRect);
    EXPECT_TRUE(CRect(0, 0, 1920, 1040).PtInRect(mainRect.CenterPoint())) << mainRect.left << "," << mainRect.top;
    CWnd* extraWindow = GetWorkingAreaServices().GetExtraScreenFrameWindow(*extra);
    ASSERT_NE(extraWindow, nullptr);
    CRect extraRect;
    extraWindow->GetWindowRect(&extraRect);
    EXPECT_TRUE(CRect(1920, 0, 3840, 1040).PtInRect(extraRect.CenterPoint()));

    // Four equal panes of one cell in the main working area, two side by side in the extra one.
    const std::vector<CRect> mainPanes = PaneRectsOf(*mainArea);
    ASSERT_EQ(mainPanes.size(), 4U);
    EXPECT_EQ(mainPanes[0].top, mainPanes[1].top);
    EXPECT_LT(mainPanes[0].right, mainPanes[1].left + 1);
    EXPECT_LT(mainPanes[0].bottom, mainPanes[2].top + 1);
    EXPECT_NEAR(mainPanes[0].Width(), mainPanes[1].Width(), 1);
    EXPECT_NEAR(mainPanes[0].Height(), mainPanes[2].Height(), 1);
    const std::vector<CRect> extraPanes = PaneRectsOf(*extraArea);
    ASSERT_EQ(extraPanes.size(), 2U);
    EXPECT_NEAR(extraPanes[0].Width() * 3, extraPanes[1].Width() * 2, 6);

    // The empty panes are black on both monitors; the middle of a splitter shows the bar face.
    for (const CRect& pane : mainPanes)
        EXPECT_EQ(ScreenPixel(pane.CenterPoint()), RGB(0, 0, 0));
    for (const CRect& pane : extraPanes)
        EXPECT_EQ(ScreenPixel(pane.CenterPoint()), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel({(mainPanes[0].right + mainPanes[1].left) / 2, mainPanes[0].CenterPoint().y}),
              GetGlobalData().clrBarFace);
}

// The grid's main screen built straight into the main frame's working area: four equal panes
// drawn alike, on the left monitor only.
TEST_F(LayoutSceneScreenshot, TheGridsMainScreenInTheMainFrameDrawsFourPanesAlike)
{
    UseTwoMonitors();
    ASSERT_NE(LoadMainFrame(CRect(0, 0, 1920, 1040)), nullptr);
    Layouts::SCREEN* mainScreen = nullptr;
    for (const LayoutInfoPtr& layout : MainFrame().GetBuiltInLayouts()) {
        if (layout && layout->name == L"3D Layout 2x2 4S" && !layout->screens.empty())
            mainScreen = layout->screens.front().get();
    }
    ASSERT_NE(mainScreen, nullptr);
    ASSERT_EQ(mainScreen->kind, Layouts::SCREEN::kMainFrameKind);
    CWorkingAreaWnd* mainArea = MainWorkingArea();
    ASSERT_NE(mainArea, nullptr);
    Layouts::PaneGroupTable table;
    ASSERT_TRUE(mainArea->ApplyScreen(mainScreen, table, nullptr));
    qvtest::DrainQueue();
    SaveScreenshot(nullptr, "layout-scene-main-grid.png");

    const std::vector<CRect> panes = PaneRectsOf(*mainArea);
    ASSERT_EQ(panes.size(), 4U);
    EXPECT_NEAR(panes[0].Width(), panes[1].Width(), 1);
    EXPECT_NEAR(panes[0].Height(), panes[2].Height(), 1);
    // The empty panes are black, the middle of a splitter shows the bar face; the docked bar
    // left of the working area is not black.
    for (const CRect& pane : panes)
        EXPECT_EQ(ScreenPixel(pane.CenterPoint()), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel({(panes[0].right + panes[1].left) / 2, panes[0].CenterPoint().y}),
              GetGlobalData().clrBarFace);
    EXPECT_NE(ScreenPixel({panes[0].left - 4, panes[0].CenterPoint().y}), RGB(0, 0, 0));
}

}
