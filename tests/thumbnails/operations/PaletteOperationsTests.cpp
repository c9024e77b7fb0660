// What the frames ask of the palette over blocks of real studies: revealing a series grid or a
// study with the other blocks collapsed and scrolled to, relaying a block out after its size
// changed while its visible end stays where it was, and expanding the blocks a collapse-all
// closed.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "thumbnails/model/CThumbGridInfo.h"

#include <string>
#include <vector>

namespace paletteblockstest {
namespace {

class PaletteOperations : public PaletteBlocksScene {
protected:
    // Blocks of loaded studies, each with `series` series of `images` images, laid out.
    std::vector<CThmbStudyInfo*> Blocks(int count, int series = 1, int images = 6)
    {
        std::vector<StudyPtr> studies;
        for (int index = 0; index < count; ++index) {
            studies.push_back(LoadedStudy(std::to_string(index + 1)));
            for (int number = 1; number <= series; ++number)
                AddSeries(studies.back(), number, images);
        }
        palette->SyncBlocks(Listed(studies), false);
        std::vector<CThmbStudyInfo*> blocks;
        for (const StudyPtr& study : studies)
            blocks.push_back(palette->FindBlock(study));
        palette->RecalcLayout();
        return blocks;
    }
    // The record of the block's series grid number `number` (from 0), in grid order.
    static CThumbnailPaletteWnd::RecordPtr SeriesRecord(const CThmbStudyInfo* block, std::size_t number)
    {
        const CThmbStudyInfo::GridList grids = block->BaseGrids();
        std::vector<CThumbnailPaletteWnd::RecordPtr> records;
        for (const CThmbStudyInfo::GridPtr& grid : grids)
            if (grid->GetGridInfo()->GetKind() == CThumbGridInfo::kSeriesGrid)
                records.push_back(grid->GetGridInfo());
        return number < records.size() ? records[number] : nullptr;
    }
    // The block's start and end along the palette's axis, in client coordinates.
    static std::pair<int, int> Span(const CThmbStudyInfo* block)
    {
        const RECT rect = block->GetBlockRectInPalette(false);
        return {rect.top, rect.bottom};
    }
    // Scrolls so that the block starts at `start` (client coordinates) and checks it does.
    void PlaceBlockAt(const CThmbStudyInfo* block, int start)
    {
        palette->m_anchorStudy = nullptr;
        palette->m_scrollPos = block->m_origin.y - start;
        palette->RecalcLayout();
        ASSERT_EQ(Span(block).first, start) << "the scroll range allows the position";
    }
    int BarPosition() { return palette->m_vScrollBar.GetScrollPos(); }
};

// Revealing with collapse: the block of the record shows its grid's tab and every other block
// closes, and what a double click would restore is forgotten; without collapse a closed target
// opens and the others stay as they are.
TEST_F(PaletteOperations, RevealingARecordCollapsesTheOtherBlocksAndShowsItsTab)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(3, 2, 2);
    const CThumbnailPaletteWnd::RecordPtr second = SeriesRecord(blocks[2], 1);
    ASSERT_NE(second, nullptr);
    palette->CollapseBlocks(blocks[0]);
    palette->ExpandAll();
    palette->m_lastClickedBlock = blocks[0];
    palette->m_collapsedBlocks = {blocks[1]};

    palette->ShowObject(second, true, false, -1);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
    EXPECT_FALSE(palette->m_layoutStale) << "laid out";
    if (blocks[2]->GetSeriesDisplayMode() == CThmbStudyInfo::kTabbedMode) {
        EXPECT_EQ(blocks[2]->m_tabs.GetCurrentGrid(), second) << "its tab is selected";
    }

    // Without collapse the first block of the record is the target; a closed one opens.
    const CThumbnailPaletteWnd::RecordPtr first = SeriesRecord(blocks[0], 0);
    palette->ShowObject(first, false, false, -1);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, false, true}));

    // A record no block has only lays the palette out.
    const CThumbnailPaletteWnd::RecordPtr stranger(
        new CThumbGridInfo(blocks[1]->m_study, CThumbGridInfo::kWaveformsGrid, CThumbGridInfo::kNoSubKind));
    palette->m_layoutStale = true;
    palette->ShowObject(stranger, true, false, -1);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(palette->m_layoutStale);
    palette->ShowObject(nullptr, true, true, -1);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, false, true}));
}

// A grid below the view is scrolled to its body's start; a grid in view is not scrolled.
TEST_F(PaletteOperations, RevealingAGridOutOfViewScrollsToItsBody)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(8);
    const CThumbnailPaletteWnd::RecordPtr inView = SeriesRecord(blocks[0], 0);
    const CThumbnailPaletteWnd::RecordPtr below = SeriesRecord(blocks[3], 0);
    ASSERT_NE(below, nullptr);
    CRect client;
    palette->GetClientRect(&client);
    ASSERT_GT(blocks[3]->GetBlockRectInPalette(false).top, client.bottom) << "the block starts below the view";

    palette->ShowObject(inView, false, true, 0);
    EXPECT_EQ(BarPosition(), 0);

    const CThmbStudyInfo::GridPtr grid = blocks[3]->FindGridForRecord(below);
    ASSERT_NE(grid, nullptr);
    const RECT body = blocks[3]->m_gridRects.at(grid);
    const int bodyStart = blocks[3]->m_origin.y + body.top;
    palette->ShowObject(below, false, true, 0);
    EXPECT_EQ(BarPosition(), bodyStart) << "the body starts the view";

    // The grid itself (-1): an item without a cell counts from the body's start too.
    palette->m_scrollPos = 0;
    palette->UpdateScrollRange();
    palette->ShowObject(below, false, true, -1);
    EXPECT_EQ(BarPosition(), bodyStart);
}

TEST_F(PaletteOperations, RevealingAStudyOpensItsBlockAndScrollsToItsStart)
{
    // The study's block is longer than the view, so that it ends after it.
    const std::vector<CThmbStudyInfo*> blocks = Blocks(5, 1, 30);
    blocks[3]->SetExpanded(false);
    palette->ShowStudy(blocks[3]->m_study, true, true);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false, true, false}));
    ASSERT_GT(blocks[3]->m_rcBlock.bottom - blocks[3]->m_rcBlock.top, kParentHeight);
    EXPECT_EQ(BarPosition(), blocks[3]->m_origin.y) << "the block starts the view";

    // A study no block has changes no block.
    palette->ShowStudy(Study("9"), true, true);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false, true, false}));
}

// The growth and shrink rules of a block relaid out after it opened or closed, each with where
// the block lay in the view: the end of a block that starts above the view and ends in it stays
// in place when it grows, and when it shrinks to no less than what showed of it; a block that
// shrinks below what showed of it starts the view; a block inside the view moves nothing.
TEST_F(PaletteOperations, ARelaidBlockKeepsItsVisibleEndOrScrollsNothing)
{
    enum class Expect { EndKept, StartsView, PositionKept };
    struct Case {
        const char* name;
        bool expandedBefore;
        bool aboveView;
        // Above the view: how much more of the block shows than its collapsed extent; else
        // where it starts in the client area.
        int place;
        Expect expect;
    };
    const Case cases[] = {
        {"grows from above the view, its end inside it", false, true, -10, Expect::EndKept},
        {"grows inside the view", false, false, 40, Expect::PositionKept},
        {"shrinks from above the view below what showed", true, true, 20, Expect::StartsView},
        {"shrinks from above the view, what showed still fits", true, true, -10, Expect::EndKept},
        {"shrinks inside the view", true, false, 20, Expect::PositionKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette->RemoveStudy();
        const std::vector<CThmbStudyInfo*> blocks = Blocks(8, 1, 12);
        CThmbStudyInfo* block = blocks[2];
        block->SetExpanded(false);
        palette->RecalcLayout();
        const int collapsed = Span(block).second - Span(block).first;
        block->SetExpanded(c.expandedBefore);
        palette->RecalcLayout();
        const int extent = Span(block).second - Span(block).first;
        ASSERT_GT(collapsed + c.place, 0);
        PlaceBlockAt(block, c.aboveView ? collapsed + c.place - extent : c.place);
        const auto before = Span(block);
        const int scrollBefore = palette->m_scrollPos;

        block->SetExpanded(!c.expandedBefore);
        palette->RelayoutBlock(block);
        const auto after = Span(block);
        EXPECT_EQ(palette->m_anchorStudy, nullptr);
        EXPECT_FALSE(palette->m_layoutStale);
        ASSERT_NE(after.second - after.first, before.second - before.first) << "the extent changed";
        switch (c.expect) {
        case Expect::EndKept:
            EXPECT_EQ(after.second, before.second);
            break;
        case Expect::StartsView:
            EXPECT_EQ(after.first, 0);
            break;
        case Expect::PositionKept:
            EXPECT_EQ(palette->m_scrollPos, scrollBefore);
            EXPECT_EQ(after.first, before.first);
            break;
        }
        EXPECT_EQ(BarPosition(), palette->m_scrollPos);
    }
}

TEST_F(PaletteOperations, RestoringOpensExactlyTheBlocksTheCollapseClosed)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(3, 1, 2);
    blocks[1]->SetExpanded(false);
    palette->CollapseBlocks(blocks[0]);
    ASSERT_EQ(Expanded(), (std::vector<bool>{false, false, false}));
    palette->m_lastClickedBlock = blocks[0];
    palette->m_layoutStale = false;

    palette->RestoreCollapsedBlocks();
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, false, true})) << "the block closed by hand stays closed";
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
    EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
    EXPECT_TRUE(palette->m_layoutStale);
}

}
}
