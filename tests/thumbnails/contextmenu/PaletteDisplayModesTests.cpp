// The display operations the frames call on every palette: the image and series display modes
// of all blocks (their selections cleared, their items rebuilt), a study's image order found by
// its whole UID, the blocks in study order and their grids in series order again; and the values
// outside the modes the notifications may carry.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/LessStudyBlocks.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace contextmenutest {
namespace {

using PaletteDisplayModes = ContextMenuScene;

// Whether the window has something left to paint, after which nothing is.
bool TakeInvalidated(CWnd& window)
{
    RECT update{};
    const bool invalid = ::GetUpdateRect(window.m_hWnd, &update, FALSE) != FALSE;
    window.ValidateRect(nullptr);
    return invalid;
}

TEST_F(PaletteDisplayModes, TheModesReachEveryBlockWithItsSelectionCleared)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2, 2, 3);
    for (CThmbStudyInfo* block : blocks)
        block->ApplySelection(false, true, nullptr);
    palette->ValidateRect(nullptr);

    palette->SetImagesMode(CThumbGrid::kImageModeFirst);
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_TRUE(TakeInvalidated(*palette));
    for (CThmbStudyInfo* block : blocks) {
        EXPECT_EQ(block->m_imagesDisplayMode, CThumbGrid::kImageModeFirst);
        EXPECT_EQ(block->CountSelectedItems(), 0u);
        for (const CThmbStudyInfo::GridPtr& grid : block->BaseGrids())
            EXPECT_EQ(grid->GetImageMode(), CThumbGrid::kImageModeFirst);
    }
    Repaint();
    for (CThmbStudyInfo* block : blocks) {
        ASSERT_FALSE(VisibleGrids(*block).empty());
        EXPECT_EQ(VisibleGrids(*block).front()->GetShownCount(), 1) << "the first of three images";
    }

    for (CThmbStudyInfo* block : blocks)
        block->ApplySelection(false, true, nullptr);
    palette->SetDisplayMode(CThmbStudyInfo::kSeparatedMode);
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_TRUE(TakeInvalidated(*palette));
    Repaint();
    for (CThmbStudyInfo* block : blocks) {
        EXPECT_EQ(block->m_seriesDisplayMode, CThmbStudyInfo::kSeparatedMode);
        EXPECT_EQ(block->CountSelectedItems(), 0u);
        EXPECT_EQ(VisibleGrids(*block).size(), 2u) << "each series in a grid of its own";
    }
}

// The notifications carry any value: a series display mode outside the three shows no grid, and
// an images display mode outside the named ones is a stride or all the images.
TEST_F(PaletteDisplayModes, ModesOutsideTheNamedOnesShowNoGridsOrBoundedStrides)
{
    CThmbStudyInfo* block = Blocks(1, 2, 3).front();
    struct Case {
        const char* name;
        int imagesMode;
        int cells;
    };
    const Case cases[] = {
        {"a stride past the images", 99, 1},
        {"the largest stride", std::numeric_limits<int>::max(), 1},
        {"below first: every image", -5, 3},
        {"the smallest value: every image", std::numeric_limits<int>::min(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette->SetImagesMode(c.imagesMode);
        Repaint();
        const std::vector<CThmbStudyInfo::GridPtr> visible = VisibleGrids(*block);
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible.front()->GetShownCount(), c.cells);
    }

    for (const int mode : {7, -1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(mode);
        palette->SetDisplayMode(mode);
        Repaint();
        EXPECT_EQ(block->GetSeriesDisplayMode(), mode);
        EXPECT_TRUE(block->m_gridRects.empty()) << "no grid is laid out";
        EXPECT_EQ(block->CountShownImages(), 0u);
        // The menu still opens on the block, with no series mode marked.
        const ShownMenu menu = Open(HeaderPoint(block));
        ASSERT_TRUE(menu.shown);
        for (const UINT command : {ID_SHOWSERIES_TABBED, ID_SHOWSERIES_SEPARATED, ID_SHOWSERIES_ALL})
            EXPECT_FALSE(menu.Checked(command)) << command;
    }
    palette->SetDisplayMode(CThmbStudyInfo::kTabbedMode);
    Repaint();
    EXPECT_EQ(VisibleGrids(*block).size(), 1u) << "a mode of the three shows the grids again";
}

TEST_F(PaletteDisplayModes, AStudysImageOrderGoesToTheBlockWithTheWholeUid)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    const std::string uid = blocks[1]->m_study->GetStudyInstanceUID();
    const int before = blocks[0]->m_imagesSortMode;
    struct Case {
        const char* name;
        std::string uid;
        bool found;
    };
    const Case cases[] = {
        {"a longer UID", uid + "1", false},
        {"a shorter UID", uid.substr(0, uid.size() - 1), false},
        {"the same length, another last byte", uid.substr(0, uid.size() - 1) + "7", false},
        {"an empty UID", "", false},
        {"the study's UID", uid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blocks[1]->m_imagesSortMode = 4;
        palette->m_layoutStale = false;
        palette->ValidateRect(nullptr);
        palette->SetImagesSortMode(c.uid, 9);
        EXPECT_EQ(blocks[1]->m_imagesSortMode, c.found ? 9 : 4);
        EXPECT_EQ(blocks[0]->m_imagesSortMode, before);
        // The grids repaint themselves: the palette is left as it is.
        EXPECT_FALSE(TakeInvalidated(*palette));
    }
}

TEST_F(PaletteDisplayModes, TheBlocksAndTheirGridsAreSortedAgain)
{
    ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
    const std::vector<CThmbStudyInfo*> blocks = Blocks(3, 2);
    ASSERT_EQ(palette->m_blocks, blocks) << "in the order the studies were opened";

    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(true));
    palette->m_layoutStale = false;
    palette->ValidateRect(nullptr);
    palette->SortStudies();
    EXPECT_EQ(palette->m_blocks, (std::vector<CThmbStudyInfo*>{blocks[2], blocks[1], blocks[0]}));
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_TRUE(TakeInvalidated(*palette));

    // The series grids out of their order come back in the order of the series numbers.
    const CThmbStudyInfo::GridList series = blocks[0]->BaseGrids();
    ASSERT_EQ(series.size(), 2u);
    std::vector<CThmbStudyInfo::GridPtr>& grids = blocks[0]->m_grids;
    std::reverse(grids.begin(), grids.end());
    ASSERT_EQ(blocks[0]->BaseGrids(), (CThmbStudyInfo::GridList{series[1], series[0]}));
    palette->m_layoutStale = false;
    palette->ResortSeries();
    EXPECT_EQ(blocks[0]->BaseGrids(), series);
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_TRUE(TakeInvalidated(*palette));
}

TEST_F(PaletteDisplayModes, TheBlockOrderComparesTheBlocksStudies)
{
    ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    CThmbStudyInfo* without = CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl);
    palette->m_blocks.push_back(without);
    EXPECT_TRUE(thumbnails::LessStudyBlocks(blocks[0], blocks[1]));
    EXPECT_FALSE(thumbnails::LessStudyBlocks(blocks[1], blocks[0]));
    EXPECT_FALSE(thumbnails::LessStudyBlocks(blocks[0], blocks[0])) << "never before itself";
    EXPECT_FALSE(thumbnails::LessStudyBlocks(without, without)) << "never before itself";
    // A block without a study comes after the blocks of studies.
    EXPECT_FALSE(thumbnails::LessStudyBlocks(without, blocks[0]));
    EXPECT_TRUE(thumbnails::LessStudyBlocks(blocks[0], without));
    EXPECT_FALSE(thumbnails::LessStudyBlocks(nullptr, blocks[0]));
}

// A block put in its place and the same blocks sorted again come out in one order, blocks
// without a study among them.
TEST_F(PaletteDisplayModes, PlacingABlockAndSortingAgainGiveTheSameOrder)
{
    ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(true));
    const std::vector<CThmbStudyInfo*> blocks = Blocks(3);
    ASSERT_EQ(palette->m_blocks, (std::vector<CThmbStudyInfo*>{blocks[2], blocks[1], blocks[0]}));
    std::vector<CThmbStudyInfo*> without;
    for (int index = 0; index < 2; ++index) {
        without.push_back(CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl));
        palette->InsertBlockSorted(without.back());
    }
    std::sort(without.begin(), without.end(), std::less<CThmbStudyInfo*>());
    const std::vector<CThmbStudyInfo*> placed{blocks[2], blocks[1], blocks[0], without[0], without[1]};
    EXPECT_EQ(palette->m_blocks, placed);
    // Sorted again from an order that puts everything wrong.
    std::reverse(palette->m_blocks.begin(), palette->m_blocks.end());
    palette->SortStudies();
    EXPECT_EQ(palette->m_blocks, placed);
}
}
}
