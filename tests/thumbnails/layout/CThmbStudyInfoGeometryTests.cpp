// The geometry the block's painting and hit tests share, in both orientations, with the block's
// rectangles set by hand in a palette 400 pixels long either way: the header that stays in view
// while the block's start is scrolled out, the parts of the grids area and of each grid in view
// with the pixels cut from their start, the grids' labels, and the rectangles in the palette's
// and the screen's coordinates.
#include "tests/thumbnails/layout/BlockLayoutScene.h"

#include "tests/RectComparison.h"

namespace blocklayouttest {
namespace {

constexpr LONG kView = 400;

class BlockGeometry : public BlockLayoutScene, public ::testing::WithParamInterface<bool> {
protected:
    BlockGeometry()
    {
        palette->SetVertical(GetParam());
        palette->MoveWindow(0, 0, kView, kView, FALSE);
    }

    // (across near, along near, across far, along far) in this palette's orientation.
    RECT Along(LONG acrossNear, LONG alongNear, LONG acrossFar, LONG alongFar) const
    {
        return blocklayouttest::Along(GetParam(), acrossNear, alongNear, acrossFar, alongFar);
    }
    POINT AlongPoint(LONG along) const { return GetParam() ? POINT{0, along} : POINT{along, 0}; }
    LONG ShiftOf(POINT shift) const { return GetParam() ? shift.y : shift.x; }

    // A block at `origin` along the axis, `extent` long, with a header band of 45 and its grids
    // from there to its end, 19 pixels from its side.
    void Place(LONG origin, LONG extent)
    {
        block->m_origin = AlongPoint(origin);
        block->m_rcBlock = Along(0, 0, kView, extent);
        block->m_rcHeaderBand = Along(0, 0, kView, 45);
        block->m_rcGrids = Along(19, 45, kView, extent);
    }
    void ScrollTo(LONG position) { palette->m_scrollPos = position; }
};

TEST_P(BlockGeometry, HeaderShiftKeepsTheHeaderInViewUntilTheBlockEnds)
{
    Place(100, 500);
    block->m_rcStudyHeader = Along(0, 0, kView, 28);
    block->m_rcReportsHeader = Along(0, 28, kView / 2, 44);
    struct Case {
        LONG position;
        LONG shift;
    };
    // Strictly inside the block only; at 580 the block's end (600) pushes the 45 pixels back.
    const Case cases[] = {{0, 0}, {100, 0}, {300, 200}, {580, 455}, {599, 455}, {600, 0}, {700, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ScrollTo(c.position);
        EXPECT_EQ(ShiftOf(block->GetHeaderShift()), c.shift);
        EXPECT_EQ(GetParam() ? block->GetHeaderShift().x : block->GetHeaderShift().y, 0);
        EXPECT_EQ(block->GetHeaderBandRect(), Along(0, c.shift, kView, 45 + c.shift));
        EXPECT_EQ(block->GetStudyHeaderRect(), Along(0, c.shift, kView, 28 + c.shift));
        EXPECT_EQ(block->GetReportsRowRect(), Along(0, 28 + c.shift, kView / 2, 44 + c.shift));
    }
}

// The grids area in view and what of its start lies under the header or before the view.
TEST_P(BlockGeometry, VisibleGridsAreaIsCutUnderTheHeader)
{
    struct Case {
        const char* what;
        LONG origin;
        LONG extent;
        LONG position;
        LONG visibleNear;
        LONG visibleFar;
        std::int32_t cut;
    };
    const Case cases[] = {
        {"not scrolled", 0, 1500, 0, 45, kView, 0},
        {"longer than the view, scrolled by 100", 0, 1500, 100, 145, 500, 100},
        {"ends in view, scrolled by 100", 0, 400, 100, 145, 400, 100},
        {"ends in view, scrolled by 300", 0, 400, 300, 345, 400, 300},
        {"pushed out by its end", 0, 400, 380, 400, 400, 355},
        {"below the view", 1000, 400, 0, 45, 45, 0},
        {"above the view", 0, 400, 450, 45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.origin, c.extent);
        ScrollTo(c.position);
        std::int32_t cut = -1;
        EXPECT_EQ(block->GetVisibleGridsArea(cut), Along(19, c.visibleNear, kView, c.visibleFar));
        EXPECT_EQ(cut, c.cut);
        // The tab strip goes the same way.
        block->m_rcTabs = Along(0, 45, 19, c.extent);
        cut = -1;
        EXPECT_EQ(block->GetVisibleTabStrip(cut), Along(0, c.visibleNear, 19, c.visibleFar));
        EXPECT_EQ(cut, c.cut);
    }
}

// Grids of 200 pixels stacked from the grids' start: the first one half scrolled under the
// header shows its second half and says 100 pixels are cut; the ones below keep their distance.
TEST_P(BlockGeometry, GridRectanglesKeepTheirPlaceInTheVisibleGridsArea)
{
    struct Case {
        const char* what;
        LONG extent;
        LONG position;
        LONG gridNear;
        LONG gridFar;
        LONG near;
        LONG far;
        std::int32_t cut;
    };
    const Case cases[] = {
        {"first grid, not scrolled", 1500, 0, 45, 245, 45, 245, 0},
        {"first grid, half under the header", 1500, 100, 45, 245, 145, 245, 100},
        {"second grid, under the first", 1500, 100, 245, 445, 245, 445, 0},
        {"third grid, cut at the view's end", 1500, 100, 445, 645, 445, 500, 0},
        {"a grid wholly under the header", 1500, 100, 45, 120, 45, 45, 0},
        {"short block: second grid half under the header", 400, 300, 245, 400, 345, 400, 100},
        {"short block: first grid gone", 400, 300, 45, 245, 45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(0, c.extent);
        ScrollTo(c.position);
        const GridPtr grid = SeriesGrid(0);
        block->m_gridRects.clear();
        block->m_gridCaptionRects.clear();
        block->m_gridRects.emplace(grid, Along(19, c.gridNear, 283, c.gridFar));
        std::int32_t cut = -1;
        EXPECT_EQ(block->ClipToGridsArea(Along(19, c.gridNear, 283, c.gridFar), cut), Along(19, c.near, 283, c.far));
        EXPECT_EQ(cut, c.cut);
        cut = -1;
        EXPECT_EQ(block->GetGridBodyRect(grid, cut), Along(19, c.near, 283, c.far));
        EXPECT_EQ(cut, c.cut);
        // Without an entry: all zero.
        cut = -1;
        EXPECT_EQ(block->GetGridHeaderRect(grid, cut), RECT{});
        EXPECT_EQ(cut, 0);
    }
}

// The label runs along the grid's strip and body, across from the block's side to the body.
TEST_P(BlockGeometry, LabelsSpanTheStripAndTheBody)
{
    Place(0, 1500);
    const GridPtr strip = SeriesGrid(0);
    const GridPtr noStrip = SeriesGrid(1);
    const GridPtr noBody = SeriesGrid(2);
    block->m_gridCaptionRects.emplace(strip, Along(19, 45, kView, 73));
    block->m_gridRects.emplace(strip, Along(19, 73, 283, 273));
    block->m_gridRects.emplace(noStrip, Along(19, 273, 283, 373));
    block->m_gridCaptionRects.emplace(noBody, Along(19, 373, kView, 389));
    block->m_gridRects.emplace(noBody, Along(19, 389, 283, 389));
    struct Case {
        const char* what;
        GridPtr grid;
        RECT label;
    };
    const Case cases[] = {
        {"strip and body", strip, Along(0, 45, 19, 273)},
        {"body only", noStrip, Along(0, 273, 19, 373)},
        {"strip only", noBody, Along(0, 373, 19, 389)},
        {"not laid out", *block->FindAllImagesGrid(), RECT{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t cut = -1;
        EXPECT_EQ(block->GetGridLabelRect(c.grid, cut), c.label);
        EXPECT_EQ(cut, 0);
    }
    // Half the strip scrolled under the header: the label starts where the strip is seen.
    ScrollTo(14);
    std::int32_t cut = -1;
    EXPECT_EQ(block->GetGridLabelRect(strip, cut), Along(0, 59, 19, 273));
    EXPECT_EQ(cut, 0);
}

// Block coordinates plus the origin plus the scroll offset, then the palette's place on the
// screen; the reports and signatures rows add the scroll offset only when asked to.
TEST_P(BlockGeometry, RectanglesInThePaletteAndOnTheScreen)
{
    parent.MoveWindow(30, 50, kWindowWidth, kWindowHeight, FALSE);
    Place(100, 300);
    block->m_rcStudyHeader = Along(0, 0, kView, 28);
    block->m_rcReportsHeader = Along(0, 28, kView / 2, 44);
    block->m_rcSignaturesHeader = Along(kView / 2, 28, kView, 44);
    block->m_rcProgress = Along(0, 44, kView, 60);
    const GridPtr grid = SeriesGrid(0);
    block->m_gridCaptionRects.emplace(grid, Along(19, 45, kView, 61));
    block->m_gridRects.emplace(grid, Along(19, 61, 283, 261));
    ScrollTo(40);
    const POINT screen{30, 50};
    const auto moved = [](RECT rect, POINT by) {
        rect.left += by.x;
        rect.right += by.x;
        rect.top += by.y;
        rect.bottom += by.y;
        return rect;
    };
    // Content 100, palette 60 along the axis.
    const POINT inPalette = AlongPoint(60);
    const POINT inContent = AlongPoint(100);
    EXPECT_EQ(block->GetBlockRectInPalette(false), moved(Along(0, 0, kView, 300), inPalette));
    EXPECT_EQ(block->GetBlockRectInPalette(true), moved(moved(Along(0, 0, kView, 300), inPalette), screen));
    EXPECT_EQ(block->GetHeaderRectInPalette(false, false), moved(Along(0, 0, kView, 45), inPalette));
    EXPECT_EQ(block->GetHeaderRectInPalette(false, true), moved(Along(0, 0, kView, 28), inPalette));
    EXPECT_EQ(block->GetReportsRowInPalette(false, true), moved(Along(0, 28, kView / 2, 44), inPalette));
    EXPECT_EQ(block->GetReportsRowInPalette(false, false), moved(Along(0, 28, kView / 2, 44), inContent));
    EXPECT_EQ(block->GetSignaturesRowInPalette(true, false),
              moved(moved(Along(kView / 2, 28, kView, 44), inContent), screen));
    EXPECT_EQ(block->GetProgressRowInPalette(false), moved(Along(0, 44, kView, 60), inPalette));
    EXPECT_EQ(block->GetGridHeaderRectInPalette(grid, false), moved(Along(19, 45, kView, 61), inPalette));
    EXPECT_EQ(block->GetGridBodyRectInPalette(grid, true), moved(moved(Along(19, 61, 283, 261), inPalette), screen));
}

INSTANTIATE_TEST_SUITE_P(Orientations, BlockGeometry, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Vertical" : "Horizontal";
                         });

}
}
