// What the frames ask of the palette over blocks of real studies: revealing a series grid or a
// study with the other blocks collapsed and scrolled to, relaying a block out after its size
// changed while its visible end stays where it was, and expanding the blocks a collapse-all
// closed.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "thumbnails/model/BlockAxis.h"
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
    std::pair<int, int> Span(const CThmbStudyInfo* block) const
    {
        const RECT rect = block->GetBlockRectInPalette(false);
        return {thumbnails::NearEdge(rect, palette->m_vertical), thumbnails::FarEdge(rect, palette->m_vertical)};
    }
    // Where the grid's body starts along the axis, in client coordinates.
    int BodyStart(const CThmbStudyInfo* block, const CThmbStudyInfo::GridPtr& grid) const
    {
        CRect body(block->m_gridRects.at(grid));
        body.OffsetRect(block->m_origin);
        body.OffsetRect(palette->GetScrollOffset());
        return thumbnails::NearEdge(body, palette->m_vertical);
    }
    // The view's extent along the axis.
    int ViewExtent() const
    {
        const CRect content = palette->GetContentRect();
        return palette->m_vertical ? content.Height() : content.Width();
    }
    // Scrolls so that the block starts at `start` (client coordinates) and checks it does.
    void PlaceBlockAt(const CThmbStudyInfo* block, int start)
    {
        palette->m_anchorStudy = nullptr;
        palette->m_scrollPos = (palette->m_vertical ? block->m_origin.y : block->m_origin.x) - start;
        palette->RecalcLayout();
        ASSERT_EQ(Span(block).first, start) << "the scroll range allows the position";
    }
    int BarPosition() { return (palette->m_vertical ? palette->m_vScrollBar : palette->m_hScrollBar).GetScrollPos(); }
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
    ASSERT_EQ(blocks[2]->GetSeriesDisplayMode(), CThmbStudyInfo::kTabbedMode);
    EXPECT_EQ(blocks[2]->m_tabs.GetCurrentGrid(), second) << "its tab is selected";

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

// A grid below the view is scrolled to its body's start: the palette's position moves and the
// body starts the client area; a grid in view is not scrolled.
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
    EXPECT_EQ(palette->m_scrollPos, 0);
    EXPECT_EQ(BarPosition(), 0);

    const CThmbStudyInfo::GridPtr grid = blocks[3]->FindGridForRecord(below);
    ASSERT_NE(grid, nullptr);
    const int bodyStart = BodyStart(blocks[3], grid);
    palette->ShowObject(below, false, true, 0);
    EXPECT_EQ(palette->m_scrollPos, bodyStart);
    EXPECT_EQ(BarPosition(), bodyStart);
    EXPECT_EQ(BodyStart(blocks[3], grid), 0) << "the body starts the view";

    // The grid itself (-1): an item without a cell counts from the body's start too.
    palette->m_scrollPos = 0;
    palette->UpdateScrollRange();
    palette->RecalcLayout();
    palette->ShowObject(below, false, true, -1);
    EXPECT_EQ(palette->m_scrollPos, bodyStart);
    EXPECT_EQ(BarPosition(), bodyStart);
    EXPECT_EQ(BodyStart(blocks[3], grid), 0);
}

// An item with a cell, in the third row of a grid below the view, starts the view with its cell;
// an item already in view scrolls nothing.
TEST_F(PaletteOperations, RevealingAnItemScrollsToItsCell)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(4, 1, 30);
    const CThumbnailPaletteWnd::RecordPtr record = SeriesRecord(blocks[2], 0);
    ASSERT_NE(record, nullptr);
    const CThmbStudyInfo::GridPtr grid = blocks[2]->FindGridForRecord(record);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(BodyStart(blocks[2], grid), ViewExtent()) << "the grid starts below the view";
    RECT first{};
    ASSERT_TRUE(grid->GetItemRect(0, first));
    const int rowHeight = first.bottom - first.top;
    // The first item of the third row.
    int item = 1;
    RECT cell{};
    while (grid->GetItemRect(item, cell) && cell.top < 2 * rowHeight)
        ++item;
    ASSERT_EQ(cell.top, 2 * rowHeight) << "the grid has a third row";

    const int expected = palette->m_scrollPos + BodyStart(blocks[2], grid) + cell.top;
    palette->ShowObject(record, false, true, item);
    EXPECT_EQ(palette->m_scrollPos, expected);
    EXPECT_EQ(BarPosition(), expected);
    EXPECT_EQ(BodyStart(blocks[2], grid) + cell.top, 0) << "the item's cell starts the view";

    // The item after it, in the same row, is in view.
    palette->ShowObject(record, false, true, item + 1);
    EXPECT_EQ(palette->m_scrollPos, expected);
}

// In either arrangement the study's block opens, the others close, and the palette scrolls along
// its axis so that the block starts the view.
TEST_F(PaletteOperations, RevealingAStudyOpensItsBlockAndScrollsToItsStart)
{
    // The study's block is longer than the view, so that it ends after it.
    const std::vector<CThmbStudyInfo*> blocks = Blocks(5, 1, 30);
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        palette->ExpandAll();
        blocks[3]->SetExpanded(false);
        palette->m_anchorStudy = nullptr;
        palette->m_scrollPos = 0;
        palette->RecalcLayout();
        ASSERT_GT(Span(blocks[3]).first, ViewExtent()) << "the block starts below the view";

        palette->ShowStudy(blocks[3]->m_study, true, true);
        EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false, true, false}));
        ASSERT_GT(Span(blocks[3]).second - Span(blocks[3]).first, ViewExtent());
        const int origin = vertical ? blocks[3]->m_origin.y : blocks[3]->m_origin.x;
        EXPECT_EQ(palette->m_scrollPos, origin);
        EXPECT_EQ(BarPosition(), origin);
        EXPECT_EQ(Span(blocks[3]).first, 0) << "the block starts the view";

        // A study no block has changes no block and scrolls nothing.
        palette->ShowStudy(Study("9"), true, true);
        EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false, true, false}));
        EXPECT_EQ(Span(blocks[3]).first, 0);
    }
}

// The growth and shrink rules of a block relaid out after its extent changed (it opened or
// closed, or went from one tab to all its series stacked, or back), each with where the block lay
// in the view, in both arrangements of the palette. Growing, only a block that starts above the
// view and ends inside it keeps its end in place. Shrinking from above the view, a block whose
// visible part still fits keeps its end in place; one that shrinks below what showed of it starts
// the view, or, still longer than the view, ends with it; one that still fills the view keeps
// the position. A block inside the view or wholly above it moves nothing.
TEST_F(PaletteOperations, ARelaidBlockKeepsItsVisibleEndOrScrollsNothing)
{
    enum class State { Collapsed, OneTab, Stacked };
    // Which edge of the block is placed before the change, from where: the client area's start,
    // the view's end, or the block's extent after the change.
    enum class Edge { Start, End };
    enum class From { ClientStart, ViewEnd, NewExtent };
    enum class Expect { EndKept, StartsView, EndsView, PositionKept };
    struct Case {
        const char* name;
        State before;
        State after;
        Edge edge;
        From from;
        int offset;
        Expect expect;
    };
    const Case cases[] = {
        {"opens from above the view, its end inside it", State::Collapsed, State::Stacked, Edge::End, From::ClientStart,
         20, Expect::EndKept},
        {"opens inside the view", State::Collapsed, State::Stacked, Edge::Start, From::ClientStart, 40,
         Expect::PositionKept},
        {"grows from above the view, its end below it", State::OneTab, State::Stacked, Edge::Start, From::ClientStart,
         -10, Expect::PositionKept},
        {"grows from above the view, its end at the view's end", State::OneTab, State::Stacked, Edge::End,
         From::ViewEnd, 0, Expect::PositionKept},
        {"opens ending at the view's start", State::Collapsed, State::Stacked, Edge::End, From::ClientStart, 0,
         Expect::PositionKept},
        {"opens wholly above the view", State::Collapsed, State::Stacked, Edge::End, From::ClientStart, -20,
         Expect::PositionKept},
        {"closes from above the view below what showed", State::Stacked, State::Collapsed, Edge::End, From::NewExtent,
         20, Expect::StartsView},
        {"closes from above the view, what showed still fits", State::Stacked, State::Collapsed, Edge::End,
         From::NewExtent, -10, Expect::EndKept},
        {"closes from above the view, what showed just fits", State::Stacked, State::Collapsed, Edge::End,
         From::NewExtent, 0, Expect::EndKept},
        {"shrinks below what showed, still longer than the view", State::Stacked, State::OneTab, Edge::End,
         From::NewExtent, 20, Expect::EndsView},
        {"shrinks from above the view, still filling it", State::Stacked, State::OneTab, Edge::Start, From::ClientStart,
         -10, Expect::PositionKept},
        {"shrinks from above the view, its end at the view's end", State::Stacked, State::OneTab, Edge::End,
         From::ViewEnd, 0, Expect::PositionKept},
        {"closes inside the view", State::Stacked, State::Collapsed, Edge::Start, From::ClientStart, 20,
         Expect::PositionKept},
        {"closes ending at the view's start", State::Stacked, State::Collapsed, Edge::End, From::ClientStart, 0,
         Expect::PositionKept},
        {"closes wholly above the view", State::Stacked, State::Collapsed, Edge::End, From::ClientStart, -20,
         Expect::PositionKept},
    };
    // Two series of 30 images: one tab of them is longer than the view in both arrangements. The
    // blocks after it let the view start past its end after it shrank.
    const std::vector<CThmbStudyInfo*> blocks = Blocks(5, 2, 30);
    CThmbStudyInfo* block = blocks[1];
    const auto enter = [&](State state) {
        block->SetExpanded(state != State::Collapsed);
        block->SetDisplayMode(state == State::OneTab ? CThmbStudyInfo::kTabbedMode : CThmbStudyInfo::kSeparatedMode);
        block->RebuildGridItems(nullptr);
        palette->RecalcLayout();
        return Span(block).second - Span(block).first;
    };
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        const int view = ViewExtent();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int newExtent = enter(c.after);
            const int extent = enter(c.before);
            ASSERT_NE(newExtent, extent);
            ASSERT_GT(enter(State::OneTab), view) << "one tab is longer than the view";
            (void)enter(c.before);
            const int from = c.from == From::ClientStart ? 0 : c.from == From::ViewEnd ? view : newExtent;
            const int start = c.edge == Edge::Start ? from + c.offset : from + c.offset - extent;
            PlaceBlockAt(block, start);
            const auto before = Span(block);
            const int scrollBefore = palette->m_scrollPos;

            block->SetExpanded(c.after != State::Collapsed);
            block->SetDisplayMode(c.after == State::OneTab ? CThmbStudyInfo::kTabbedMode
                                                           : CThmbStudyInfo::kSeparatedMode);
            palette->m_anchorStudy = block->m_study;
            palette->RelayoutBlock(block);
            const auto after = Span(block);
            EXPECT_EQ(palette->m_anchorStudy, nullptr);
            EXPECT_FALSE(palette->m_layoutStale);
            ASSERT_EQ(after.second - after.first, newExtent);
            switch (c.expect) {
            case Expect::EndKept:
                EXPECT_EQ(after.second, before.second);
                break;
            case Expect::StartsView:
                EXPECT_EQ(after.first, 0);
                break;
            case Expect::EndsView:
                EXPECT_EQ(after.second, view);
                break;
            case Expect::PositionKept:
                EXPECT_EQ(palette->m_scrollPos, scrollBefore);
                EXPECT_EQ(after.first, before.first);
                break;
            }
            EXPECT_EQ(BarPosition(), palette->m_scrollPos);
        }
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
