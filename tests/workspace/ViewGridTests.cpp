// The view grid of a segment: pane cells side by side in matrix mode, one column otherwise,
// pinned views left out, the scroll position found again from what the views show, the grid and
// link predicates, the kinds of view a segment takes, and the selection that follows the image
// set's series.
#include "settings/BehaviourSettings.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace viewgridtest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;

// A pane of `columns` x `rows` cells, filled row by row from `views` (null: an empty cell).
class GridPane : public workspacetest::StandInPane {
public:
    GridPane(std::int32_t paneColumns, std::int32_t paneRows) : columns(paneColumns), rows(paneRows) {}
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }
    // Empty cells are dropped whatever the flags say, pinned views only when `skipPinned` is set.
    // The result can therefore be shorter than `columns` x `rows`, and an index into it is not a
    // cell number. The second flag has no effect here.
    std::vector<ISegmentView*> GetViews(bool skipPinned, bool) const override
    {
        std::vector<ISegmentView*> result;
        for (ISegmentView* view : views)
            if (view && (!skipPinned || !view->IsPinned()))
                result.push_back(view);
        return result;
    }
    // The size is stated on its own and never derived from `views`, so a pane may claim a cell and
    // hold no view, as the 1 x 1 pane of the empty-grid test does.
    std::int32_t columns;
    std::int32_t rows;
};

// Answers the window and visibility questions from plain flags, so a test can take a view's window
// away without creating or destroying a real one.
class GridView : public StandInView {
public:
    bool HasWindow() const override { return window; }
    bool IsVisible() const override { return visible; }
    bool window = true;
    bool visible = true;
};

class ViewGrid : public ::testing::Test {
protected:
    // The series shown, its table built.
    void Show(const SeriesPtr& series, SegmentDisplayMode mode)
    {
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        segment.SetMode(mode);
        // The table comes last because it is laid out from the images and the mode set just above.
        segment.RebuildPositionTable(-1, false);
    }
    // A pane of `count` views in cell order, given to `owner` (the fixture's segment unless
    // told); pane and views outlive every segment of the test.
    GridPane& NewPane(std::int32_t columns, std::int32_t rows, std::size_t count, TestSegment* owner = nullptr)
    {
        // Panes and views are held by pointer, so the references handed out and the raw pointers
        // in `pane.views` stay valid when these vectors grow during later calls.
        m_panes.push_back(std::make_unique<GridPane>(columns, rows));
        GridPane& pane = *m_panes.back();
        for (std::size_t i = 0; i < count; ++i) {
            m_views.push_back(std::make_unique<GridView>());
            m_views.back()->pane = &pane;
            pane.views.push_back(m_views.back().get());
        }
        (owner ? *owner : segment).AddPane(pane);
        return pane;
    }
    static GridView& ViewAt(const GridPane& pane, std::size_t cell)
    {
        // The cast is unchecked: it holds because NewPane fills the cells with GridView objects
        // only. The cell must exist and must not be empty, since the pointer is dereferenced.
        return *static_cast<GridView*>(pane.views[cell]);
    }

    workspacetest::SeriesKeeper keeper;

private:
    // Declaration order carries the lifetime rule. Members are destroyed in reverse, so the
    // segment goes first, then the views, then the panes, and the keeper of the series last.
    // Moving `segment` above these vectors would leave it with pointers to destroyed panes.
    std::vector<std::unique_ptr<GridPane>> m_panes;
    std::vector<std::unique_ptr<GridView>> m_views;

protected:
    TestSegment segment;
};

TEST_F(ViewGrid, MatrixPanesStandSideBySideAndTheirRowsRaiseTheGrid)
{
    // Widths add up and the tallest pane sets the height: 3 + 2 = 5 columns and max(2, 1) = 2
    // rows. The second pane begins at column 3, just after the first one's columns 0 to 2.
    const GridPane& first = NewPane(3, 2, 6);
    const GridPane& second = NewPane(2, 1, 2);
    segment.SetMode(SegmentDisplayMode::Matrix);

    segment.RebuildViewMap(false);

    EXPECT_EQ(segment.GetGridSize(), PackedPosition(5, 2));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(second, 0)), PackedPosition(3, 0));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(second, 1)), PackedPosition(4, 0));
    // Row by row: cell 4 of the first pane is its second column of its second row.
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(first, 4)), PackedPosition(1, 1));
    // The map holds views, not cells: 6 + 2 = 8 entries in a grid of 5 x 2 = 10 cells. Nothing
    // stands at (3, 1) and (4, 1), below the shorter pane.
    EXPECT_EQ(segment.GetViewGrid().size(), 8u);
    EXPECT_TRUE(segment.IsInsideGrid({4, 1})) << "no view there, but inside the grid";
    EXPECT_FALSE(segment.IsInsideGrid({5, 0}));
    EXPECT_FALSE(segment.IsInsideGrid({0, 2}));
    EXPECT_FALSE(segment.IsInsideGrid({-1, 0}));
}

TEST_F(ViewGrid, PinnedAndMissingViewsAreNotMappedInEitherMode)
{
    GridPane& pane = NewPane(2, 2, 3);
    pane.views.insert(pane.views.begin() + 1, nullptr); // cell 1 empty
    // Looked up after the insertion, which moved the later views up by one. The cells are now
    // view, empty, view, view, so index 2 is the second view created, and index 1 must not be
    // passed to ViewAt.
    GridView& pinned = ViewAt(pane, 2);
    pinned.pinState = PinState::ByUser;

    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.RebuildViewMap(false);
    // In matrix mode the gaps stay open. The size is still the pane's 2 x 2 with only two views
    // mapped, and cell 3 keeps its place at column 3 % 2 = 1, row 3 / 2 = 1.
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(2, 2));
    EXPECT_FALSE(segment.HasView(&pinned));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 0)), PackedPosition(0, 0));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 3)), PackedPosition(1, 1));

    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildViewMap(false);
    // In stack mode the gaps close. The two views left over take rows 0 and 1, so the view of cell
    // 3 moves up to row 1 instead of keeping row 3.
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 2));
    EXPECT_FALSE(segment.HasView(&pinned));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 3)), PackedPosition(0, 1));
}

TEST_F(ViewGrid, AnEmptyGridLeavesTheScrollPositionAlone)
{
    NewPane(1, 1, 0);
    Show(keeper.SeriesOf(workspacetest::AxialStack("empty", 4, 1.0)), SegmentDisplayMode::Stack);
    segment.SetScroll({0, 2});
    // Passing true asks for the scroll position to be found again from the views. With no view in
    // the grid there is nothing to find it from, so the row 2 set above must survive.
    segment.RebuildViewMap(true);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(0, 0));
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 2));
}

// Stack mode, a column and two views; no view shows an image.
TEST_F(ViewGrid, WithoutAShownImageTheScrollRowDecidesWhereTheStackStands)
{
    struct Case {
        const char* what;
        std::int32_t scrollRow;
        std::int32_t columnImages;
        PackedPosition expected;
    };
    // The scroll row is the table row seen by the first view. Ten images fill rows 0 to 9, so
    // bringing the last one to the first view gives 9, even from row 2. Putting row 0 into the
    // last of two views, grid row 1, gives 0 - 1 = -1. With four images the last row is 3,
    // whatever the old row 7 was.
    const Case cases[] = {
        {"the table shrank under a forward scroll: the column's last image shows in the first view", 7, 4, {0, 3}},
        {"forward inside the column: its last image still comes to the first view", 2, 10, {0, 9}},
        {"above the first image: the first image goes to the last view", -1, 10, {0, -1}},
        {"at the top the default start stays", 0, 10, {0, 0}},
    };
    // Numbers the series names, shrink1 to shrink4, because one keeper holds the series of all the
    // cases.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new segment for each case, so that no scroll position or table is carried over. It
        // ends with the loop pass, while its pane and views stay with the fixture.
        TestSegment local;
        NewPane(1, 2, 2, &local);
        const SeriesPtr series =
            keeper.SeriesOf(workspacetest::AxialStack("shrink" + std::to_string(++number), c.columnImages, 1.0));
        local.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        local.RebuildPositionTable(-1, false);
        local.SetScroll({0, c.scrollRow});
        local.RebuildViewMap(true);
        EXPECT_EQ(local.GetScrollPosition(), c.expected);
    }
}

TEST_F(ViewGrid, TheTopmostViewThatShowsAnImageKeepsItsImage)
{
    const GridPane& pane = NewPane(1, 3, 3);
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("top", 10, 1.0));
    const auto images = workspacetest::ImagesOf(series);
    Show(series, SegmentDisplayMode::Stack);
    // The image's row is asked of the table instead of assumed, so the expectation below does not
    // depend on the direction in which the stack is sorted.
    const PackedPosition cellOfSix = segment.GetPositionOfImage(images[6]);
    ASSERT_EQ(cellOfSix.column, 0);
    // The second view shows image 6, the third image 2: the second stands higher and wins.
    ViewAt(pane, 1).shown = images[6];
    ViewAt(pane, 2).shown = images[2];

    segment.RebuildViewMap(true);

    // A view at grid row 1 shows table row scroll + 1, so keeping its image means scrolling to the
    // image's row less 1. If image 6 stands in row 6, the scroll row is 5.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, cellOfSix.row - 1));
    EXPECT_EQ(segment.GetImageOfView(&ViewAt(pane, 1)), images[6]);
}

TEST_F(ViewGrid, InMatrixModeTheFirstViewInGridOrderThatShowsAnImageDecides)
{
    // Two columns of three (dimension index (column, row)).
    std::vector<seriesstandin::ImageSpec> specs;
    // The index runs down the first column, then down the second: i = 0 to 2 gives (1, 1) to (1,
    // 3), and i = 3 to 5 gives (2, 1) to (2, 3). Indexes count from 1 and table positions from 0,
    // so (2, 3) is found at {1, 2}.
    for (std::int32_t i = 0; i < 6; ++i)
        specs.push_back(
            workspacetest::Axial(workspacetest::Uid("grid", i + 1), i + 1, (i % 3) * 1.0, {i / 3 + 1, i % 3 + 1}));
    const SeriesPtr series = keeper.SeriesOf(specs);
    // Shown directly, since the fixture's helper passes no image selection on.
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetTableColumns(), 2);
    ASSERT_EQ(segment.GetTableRows(), 3);
    const GridPane& pane = NewPane(1, 2, 2);
    const ImagePtr lower = segment.GetImageAtPosition({1, 2});
    ViewAt(pane, 1).shown = lower;

    segment.RebuildViewMap(true);

    // The view at grid row 1 shows (1, 2): the grid starts one row above it.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(1, 1));
    EXPECT_EQ(segment.GetImageOfView(&ViewAt(pane, 1)), lower);
}

TEST_F(ViewGrid, ADisplayModeChangeLaysTheTableAndTheGridOutAnew)
{
    const GridPane& pane = NewPane(2, 1, 2);
    Show(keeper.SeriesOf(workspacetest::AxialStack("mode", 4, 1.0)), SegmentDisplayMode::Stack);
    segment.RebuildViewMap(false);
    ASSERT_EQ(segment.GetGridSize(), PackedPosition(1, 2));

    // No RebuildViewMap follows: SetDisplayMode has to lay the grid out itself, unlike SetMode,
    // after which the other tests rebuild the map by hand. The same two views go from one column
    // of two rows to two columns of one row.
    segment.SetDisplayMode(SegmentDisplayMode::Matrix);

    EXPECT_EQ(segment.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(2, 1));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 1)), PackedPosition(1, 0));
}

TEST_F(ViewGrid, ASynchronisedFollowerFacesItsPrimarysViewsUnlessThePrimaryHasNone)
{
    workspacetest::SyncAllViewsScope allViews{true};
    TestSegment primary;
    const GridPane& primaryPane = NewPane(1, 2, 2, &primary);
    const GridPane& pane = NewPane(1, 2, 2);
    segment.Follow(primary, true);
    // The primary's first view is pinned away: the follower's view facing it goes below the grid.
    ViewAt(primaryPane, 0).pinState = PinState::ByUser;
    // The primary's map is rebuilt before the follower's, which is laid out against it. With its
    // first view pinned, the primary has one mapped view left, at row 0.
    primary.RebuildViewMap(false);

    segment.RebuildViewMap(false);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 1));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 1)), PackedPosition(0, 0));
    // The size covers only the one row shared with the primary, so this view is mapped at row 1 of
    // a grid one row high: it has a position but lies outside the grid.
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 0)), PackedPosition(0, 1));

    Settings::SetSyncAllViews(false);
    segment.RebuildViewMap(false);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 2));
    EXPECT_EQ(segment.GetViewGridPosition(&ViewAt(pane, 0)), PackedPosition(0, 0));

    Settings::SetSyncAllViews(true);
    ViewAt(primaryPane, 1).pinState = PinState::ByUser;
    primary.RebuildViewMap(false);
    ASSERT_TRUE(primary.GetViewGrid().empty());
    // With both of the primary's views pinned there is nothing to face, so the follower stacks its
    // own two views even though the setting is on again.
    segment.RebuildViewMap(false);
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 2)) << "a primary of one pane without views";
}

TEST_F(ViewGrid, InvalidatingReachesOnlyViewsWithAWindowAndRemovingTakesTheViewOut)
{
    const GridPane& pane = NewPane(1, 2, 2);
    segment.RebuildViewMap(false);
    // Switched off after the map was built, so the view is still in the grid and only its missing
    // window can keep the invalidation from it.
    ViewAt(pane, 1).window = false;

    segment.InvalidateViews(true);
    EXPECT_EQ(ViewAt(pane, 0).invalidations, 1);
    EXPECT_EQ(ViewAt(pane, 1).invalidations, 0);

    segment.RemoveViewFromGrid(&ViewAt(pane, 0));
    segment.RemoveViewFromGrid(nullptr);
    EXPECT_FALSE(segment.HasView(&ViewAt(pane, 0)));
    EXPECT_TRUE(segment.HasView(&ViewAt(pane, 1)));
}

// A segment whose kind code and link flags the test sets.
class KindSegment : public TestSegment {
public:
    // Hands out the raw code, so that codes outside the accepted kinds, such as 6 and -1, can be
    // tried too.
    std::int32_t GetSegmentType() const override { return kind; }
    void SetLinkFlags(std::int32_t flags) { m_linkFlags = flags; }
    std::int32_t kind = 0;
};

class MammoView : public StandInView {
public:
    bool IsInMammoFrame() const override { return true; }
};

TEST(SegmentPredicates, EachKindTakesItsOwnViewsAndNoneTakesNoView)
{
    StandInView image;
    MammoView mammo;
    StandInView section;
    section.kind = ToKind(ViewType::Section);
    StandInView fusion;
    fusion.kind = ToKind(ViewType::FusionImage);
    StandInView fusionSection;
    fusionSection.kind = ToKind(ViewType::FusionSection);
    StandInView threeD;
    threeD.kind = ToKind(ViewType::ThreeD);
    const ISegmentView* all[] = {&image, &mammo, &section, &fusion, &fusionSection, &threeD};
    struct Case {
        std::int32_t kind;
        std::vector<bool> accepted; // in the order of `all`
    };
    // Kind 0 takes image views in either frame, kind 1 only those in a mammo frame. Kinds 2, 3 and
    // 4 take one kind of view each, and kind 5 takes all six. The 3D view is accepted by kind 5
    // alone.
    const Case cases[] = {
        {0, {true, true, false, false, false, false}},   {1, {false, true, false, false, false, false}},
        {2, {false, false, true, false, false, false}},  {3, {false, false, false, true, false, false}},
        {4, {false, false, false, false, true, false}},  {5, {true, true, true, true, true, true}},
        {6, {false, false, false, false, false, false}}, {-1, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        KindSegment segment;
        segment.kind = c.kind;
        for (std::size_t i = 0; i < std::size(all); ++i)
            EXPECT_EQ(segment.AcceptsView(all[i]), c.accepted[i]) << "kind " << c.kind << ", view " << i;
        EXPECT_FALSE(segment.AcceptsView(nullptr)) << "kind " << c.kind;
    }
}

TEST(SegmentPredicates, LinkFlagsNameThePairs)
{
    struct Case {
        std::int32_t flags;
        bool member, linked, cpr, other;
    };
    // Bit 1 makes a member, and the other bits count only with it: 2 and 6 name nothing. Bits 1
    // and 2 together (3) make a linked pair, which is a CPR pair if bit 4 is set too (7) and the
    // other sort if not (3 and 11).
    const Case cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false}, {2, false, false, false, false},
        {3, true, true, false, true},    {7, true, true, true, false},   {11, true, true, false, true},
        {6, false, false, false, false},
    };
    for (const Case& c : cases) {
        KindSegment segment;
        segment.SetLinkFlags(c.flags);
        EXPECT_EQ(segment.IsPairMember(), c.member) << c.flags;
        EXPECT_EQ(segment.IsLinkedPair(), c.linked) << c.flags;
        EXPECT_EQ(segment.IsCprPair(), c.cpr) << c.flags;
        EXPECT_EQ(segment.IsOtherLinkedPair(), c.other) << c.flags;
    }
}

TEST_F(ViewGrid, TheSelectionFollowsTheImageSetsOneSeries)
{
    const SeriesPtr first = keeper.SeriesOf(workspacetest::AxialStack("one", 3, 1.0));
    const SeriesPtr second = keeper.SeriesOf(workspacetest::AxialStack("two", 2, 1.0));
    std::vector<ImagePtr> mixed = workspacetest::ImagesOf(first);
    mixed.push_back(workspacetest::ImagesOf(second).front());

    // The selected series is deliberately the wrong one: all images come from `first`, so adopting
    // has to replace `second` and leave the selection key empty.
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(first)), second, {1, -1});
    segment.AdoptCommonSeries();
    EXPECT_EQ(segment.GetSeries(), first);
    EXPECT_TRUE(segment.GetImageSelection().key.empty());

    segment.Show(std::make_unique<CImageSet>(mixed), first, {1, -1});
    segment.AdoptCommonSeries();
    // Images of two series have no common one, so the selection is cleared. That differs from the
    // empty set below, which says nothing about a series and leaves the selection as it was.
    EXPECT_EQ(segment.GetSeries(), nullptr);
    EXPECT_TRUE(segment.GetImageSelection().key.empty());

    segment.Show(std::make_unique<CImageSet>(std::vector<ImagePtr>{}), first, {1, -1});
    segment.AdoptCommonSeries();
    EXPECT_EQ(segment.GetSeries(), first) << "an empty set keeps the selection";
}

}
