// Which grids of a block get a header strip, by kind, mode and the two settings; and how the
// block places, raises and hides its grid windows and its tab strip.
#include "tests/thumbnails/layout/BlockLayoutScene.h"

#include "tests/RectComparison.h"
#include "tests/WindowScreenshot.h"

#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/workspace/ProfileSettingScope.h"

#include <cstdlib>

namespace blocklayouttest {
namespace {

using BlockChildWindows = BlockLayoutScene;
using GridList = CThmbStudyInfo::GridList;

// Series grids follow "ThumbnailsShowSeriesInfo" outside All mode; in All mode every grid but a
// key-object grid shows a strip exactly when the key objects come first, which needs a key-object
// grid ("ThumbnailsKOTabFirst" is on by default). Key-object and signature grids always show one.
TEST_F(BlockChildWindows, HeaderStripsByKindModeAndSettings)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        bool seriesInfo;
        bool keyObjectGrid;
        bool series;    // a series grid
        bool allImages; // the all-images grid
    };
    const Case cases[] = {
        {"tabbed, series info on", CThmbStudyInfo::kTabbedMode, true, false, true, true},
        {"tabbed, series info off", CThmbStudyInfo::kTabbedMode, false, false, false, false},
        {"separated, series info on", CThmbStudyInfo::kSeparatedMode, true, true, true, true},
        {"separated, series info off", CThmbStudyInfo::kSeparatedMode, false, true, false, false},
        {"all, key objects first", CThmbStudyInfo::kAllMode, false, true, true, true},
        {"all, no key-object grid", CThmbStudyInfo::kAllMode, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBlock(true);
        const GridPtr signatureGrid = AddGrid(CThumbGridInfo::kSeriesGrid, {images[0]}, 2);
        const GridPtr keyObjects = c.keyObjectGrid ? AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[1]}) : nullptr;
        const GridPtr allImages = *block->FindAllImagesGrid();
        const workspacetest::ProfileSettingScope seriesInfo(L"ThumbnailsShowSeriesInfo", c.seriesInfo);
        block->m_seriesDisplayMode = c.mode;
        LayOut();
        EXPECT_EQ(block->m_showSeriesInfo, c.seriesInfo) << "copied at each layout";
        EXPECT_EQ(block->GridShowsHeader(SeriesGrid(0)), c.series);
        EXPECT_EQ(block->GridShowsHeader(allImages), c.allImages);
        EXPECT_TRUE(block->GridShowsHeader(signatureGrid));
        if (keyObjects != nullptr) {
            EXPECT_TRUE(block->GridShowsHeader(keyObjects));
        }
        EXPECT_FALSE(block->GridShowsHeader(nullptr));
    }
}

// The strips the layout reserves are the grids' header heights: with L = 12 a series with a
// description gets 28, one without 16.
TEST_F(BlockChildWindows, SeparatedStripsTakeTheHeaderHeights)
{
    const workspacetest::ProfileSettingScope seriesInfo(L"ThumbnailsShowSeriesInfo", true);
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    LayOut();
    LONG along = 29;
    const GridList stacked = block->BaseGrids();
    ASSERT_EQ(stacked.size(), 3u);
    for (const GridPtr& grid : stacked) {
        const bool described = grid == SeriesGrid(0);
        SCOPED_TRACE(described ? "described" : "plain");
        const RECT caption = block->m_gridCaptionRects.at(grid);
        EXPECT_EQ(caption.top, along);
        EXPECT_EQ(caption.bottom - caption.top, described ? 28 : 16);
        EXPECT_EQ(caption.right, kWindowWidth);
        const RECT cells = block->m_gridRects.at(grid);
        EXPECT_EQ(cells.top, caption.bottom);
        along = cells.bottom;
    }
    EXPECT_EQ(block->m_rcGrids.bottom, along);

    // Placed where the layout put them, the grid windows show their cells there.
    for (const GridPtr& grid : stacked) {
        block->PlaceChildWindow(grid.get(), block->m_gridRects.at(grid));
        RECT window{};
        grid->GetWindowRect(&window);
        palette->ScreenToClient(&window);
        EXPECT_EQ(window, block->m_gridRects.at(grid));
    }
}

// "ThumbnailsKOTabFirst" is read once per run, so the setting off is tried in a process of its
// own per orientation that stores it before anything reads it; the exit code has a bit per wrong
// answer.
class KeyObjectsAfterAllImages : public BlockLayoutScene {
public:
    void TestBody() override {}

    int Faults(bool vertical)
    {
        int faults = 0;
        const auto expect = [&](bool good, int bit) { faults |= good ? 0 : bit; };
        const auto near = [vertical](const RECT& rect) { return vertical ? rect.top : rect.left; };
        const auto far = [vertical](const RECT& rect) { return vertical ? rect.bottom : rect.right; };
        palette->SetVertical(vertical);
        const GridPtr keyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
        const GridPtr allImages = *block->FindAllImagesGrid();
        SetGridImages(allImages, images);
        block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
        LayOut();
        expect(!block->GridShowsHeader(allImages), 1);
        expect(!block->GridShowsHeader(SeriesGrid(0)), 2);
        expect(block->GridShowsHeader(keyObjects), 4);
        // The all-images grid first, at the grids' start and without a strip; the key objects
        // after it, each with its strip.
        const RECT cells = block->m_gridRects.at(allImages);
        expect(near(cells) == far(block->m_rcHeaderBand), 8);
        const RECT caption = block->m_gridCaptionRects.at(keyObjects);
        expect(near(caption) == far(cells) && far(caption) - near(caption) == 16, 16);
        expect(near(block->m_gridRects.at(keyObjects)) == far(caption), 32);
        return faults;
    }
};

// The setting goes back out of the profile before the process ends.
int KeyObjectsAfterAllImagesFaults(bool vertical)
{
    const workspacetest::ProfileSettingScope first(L"ThumbnailsKOTabFirst", false);
    KeyObjectsAfterAllImages scene;
    return scene.Faults(vertical);
}

TEST(BlockLayoutSettings, AllModeWithoutKeyObjectsFirstShowsNoStripButTheKeyObjects)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        EXPECT_EXIT(std::exit(KeyObjectsAfterAllImagesFaults(vertical)), ::testing::ExitedWithCode(0), "");
    }
}

// A grid goes where the layout put it, shifted by the block's origin, on top of its siblings and
// shown; placing it again where it lies shown leaves it (and its place in the z-order) alone.
TEST_F(BlockChildWindows, PlacesGridsOnTopAndLeavesThemWhenAlreadyThere)
{
    block->m_origin = POINT{0, 100};
    const GridPtr first = SeriesGrid(0);
    const GridPtr second = SeriesGrid(1);
    const RECT rect{10, 20, 110, 70};
    const auto placed = [](const GridPtr& grid) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        EXPECT_TRUE(::GetWindowPlacement(grid->GetSafeHwnd(), &placement));
        return placement.rcNormalPosition;
    };
    const auto topChild = [this] { return ::GetWindow(palette->GetSafeHwnd(), GW_CHILD); };

    ASSERT_FALSE(first->IsWindowVisible());
    block->PlaceChildWindow(first.get(), rect);
    EXPECT_TRUE(first->IsWindowVisible());
    const RECT shifted{10, 120, 110, 170};
    EXPECT_EQ(placed(first), shifted);
    EXPECT_EQ(topChild(), first->GetSafeHwnd());

    block->PlaceChildWindow(second.get(), RECT{10, 80, 110, 130});
    EXPECT_EQ(topChild(), second->GetSafeHwnd());
    block->PlaceChildWindow(first.get(), rect);
    EXPECT_EQ(topChild(), second->GetSafeHwnd()) << "already there and shown: not raised";

    // Hidden where it was placed, it is shown and raised again.
    first->ShowGrid(0);
    block->PlaceChildWindow(first.get(), rect);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ(topChild(), first->GetSafeHwnd());
    // Somewhere else, it moves.
    block->PlaceChildWindow(first.get(), RECT{0, 0, 50, 50});
    const RECT moved{0, 100, 50, 150};
    EXPECT_EQ(placed(first), moved);

    block->PlaceChildWindow(nullptr, rect);
    CWnd unmade;
    block->PlaceChildWindow(&unmade, rect);
    EXPECT_EQ(unmade.GetSafeHwnd(), nullptr);
}

// The tab strip placed at its laid-out rectangle below the header: the screen shows its tabs'
// outlines there and nothing of them beside it (the scene's palette holds no block of its own, so
// it paints its face colour around the strip).
TEST_F(BlockChildWindows, TheTabStripShowsWhereTheLayoutPutsIt)
{
    LayOut();
    const RECT tabs = block->m_rcTabs;
    ASSERT_EQ(tabs.top, 29);
    ASSERT_GT(tabs.right, 0);
    block->PlaceChildWindow(&block->m_tabs, tabs);
    SavePng("block-layout-tab-strip.png");
    const COLORREF unpainted = qvtest::ScreenPixel(palette->GetSafeHwnd(), POINT{tabs.right + 5, tabs.top + 5});
    // Ink of the outlines and texts near both ends of the strip.
    const auto inkIn = [&](LONG top, LONG bottom) {
        int ink = 0;
        for (LONG y = top; y < bottom; ++y) {
            for (LONG x = tabs.left; x < tabs.right; ++x)
                ink += qvtest::ScreenPixel(palette->GetSafeHwnd(), POINT{x, y}) != unpainted ? 1 : 0;
        }
        return ink;
    };
    EXPECT_GT(inkIn(tabs.top, tabs.top + 20), 10);
    EXPECT_GT(inkIn(tabs.bottom - 20, tabs.bottom), 10);
    EXPECT_EQ(qvtest::ScreenPixel(palette->GetSafeHwnd(), POINT{tabs.left + 2, tabs.top - 2}), unpainted);
    EXPECT_EQ(qvtest::ScreenPixel(palette->GetSafeHwnd(), POINT{tabs.left + 2, tabs.bottom + 2}), unpainted);
}

TEST_F(BlockChildWindows, HidesAGridOrEverything)
{
    for (const GridPtr& grid : block->m_grids)
        block->PlaceChildWindow(grid.get(), RECT{0, 0, 40, 40});
    block->PlaceChildWindow(&block->m_tabs, RECT{0, 40, 20, 100});
    ASSERT_TRUE(block->m_tabs.IsWindowVisible());

    block->HideGrid(SeriesGrid(1));
    EXPECT_FALSE(SeriesGrid(1)->IsWindowVisible());
    EXPECT_TRUE(SeriesGrid(0)->IsWindowVisible());
    block->HideGrid(SeriesGrid(1));
    block->HideGrid(nullptr);
    EXPECT_FALSE(SeriesGrid(1)->IsWindowVisible());

    block->HideAll();
    EXPECT_FALSE(block->m_tabs.IsWindowVisible());
    for (const GridPtr& grid : block->m_grids)
        EXPECT_FALSE(grid->IsWindowVisible()) << grid->GetGridInfo()->GetKind();
}

}
}
