// The jumps of a segment's window: to the point the user selected (over CT5N imported through
// the study model), to either end of a stack or matrix, the announcement of a changed selected
// view after a move, a view taking another's place in the grid, the closest image to a point and
// the row of a paired view; and the frames' image navigation carried to the segment.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace segmentnavigationtest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using ActiveViewRecorder = framestest::NotificationRecorder<NotificationCode::ActiveViewChanged>;

// A view that keeps the pin state and pinned segment it is given.
class PinnableView final : public workspacetest::StandInView {
public:
    // Stores both arguments before asking IsPinned(), so the answer is given for the state just
    // set and not for the earlier one.
    bool SetPinState(PinState state, CSegment* pinnedSegment) override
    {
        pinState = state;
        pinnedTo = pinnedSegment;
        return IsPinned();
    }
    // Stays null until SetPinState is called, which lets a refused replacement show that the view
    // was never pinned.
    CSegment* pinnedTo = nullptr;
};

// A segment that records the views it brings up to date and the views pinned away from it.
class RecordingSegment final : public workspacetest::TestSegment {
public:
    // Only notes the call and brings nothing up to date. A view updated twice appears twice, so
    // the size of `updated` counts calls and not distinct views.
    void UpdateView(ISegmentView& view, bool) override { updated.push_back(&view); }
    // Called on the segment a view leaves, not on the one that takes it; the replacement tests
    // read it from `previous`.
    void OnViewPinnedAway(ISegmentView* view) override { pinnedAway.push_back(view); }

    std::vector<ISegmentView*> updated;
    std::vector<ISegmentView*> pinnedAway;
};

// A pane whose views trade cells when it prepares them for a new position, the selection
// staying with the first cell: the segment's selected view is then another view.
class TradingPane final : public workspacetest::StandInPane {
public:
    // Trades the first two entries of the pane's own list and then trades their selected flags
    // back. With A selected in [A, B], the list becomes [B, A] with B selected: the first cell
    // keeps the selection, but another view now holds it.
    void ReuseViewsForPosition() override
    {
        // Trading is off unless a test turns it on, so the other tests keep their views in place.
        // With fewer than two views there is nothing to trade.
        if (!trade || views.size() < 2)
            return;
        std::swap(views[0], views[1]);
        // The casts rely on the pane holding nothing but StandInView objects, which is what
        // ViewColumn puts there.
        auto& first = static_cast<workspacetest::StandInView&>(*views[0]);
        auto& second = static_cast<workspacetest::StandInView&>(*views[1]);
        // Without this swap the flag would travel with its view, the selected view would stay the
        // same and there would be no change to announce.
        std::swap(first.selected, second.selected);
    }
    bool trade = false;
};

// A one-column pane of `count` stand-in views, the first selected; it outlives the segment
// that shows it.
struct ViewColumn {
    // `count` must be at least 1, since the first view is selected without a check. Each view is
    // allocated on its own, so the raw pointers kept in the pane stay valid while the vector
    // grows.
    explicit ViewColumn(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            views.push_back(std::make_unique<workspacetest::StandInView>());
            views.back()->pane = &pane;
            pane.views.push_back(views.back().get());
        }
        views.front()->selected = true;
    }
    // Call it once the segment has its images and position table. The views learn their segment
    // before the pane is added and the view map is rebuilt from it.
    void ShowIn(workspacetest::TestSegment& segment)
    {
        for (const auto& view : views)
            view->segment = &segment;
        segment.AddPane(pane);
        segment.RebuildViewMap(false);
    }
    // Owns the views in their order of creation. The pane keeps a second list of raw pointers, and
    // only that one is reordered by a trade, so views[1] here names the same object before and
    // after a jump.
    std::vector<std::unique_ptr<workspacetest::StandInView>> views;
    // The views store the address of this pane, so a column has to stay where it was built.
    // Declared after the views, the pane is destroyed before them and its raw pointers never
    // outlast their targets.
    TradingPane pane;
};

// The counts run from the creation of the views and are not reset here, so each caller works with
// a fresh column. Two views redrawn once each give 2.
int Invalidations(const ViewColumn& column)
{
    int total = 0;
    for (const auto& view : column.views)
        total += view->invalidations;
    return total;
}

// Ties the import of CT5N to a segment that shows it. The imported series and its images stay in
// the fixture, so a test can name a slice by its index and compare image pointers.
class SegmentNavigation : public workspacetest::SegmentImportFixture {
protected:
    // CT5N shown whole in stack mode in two views, the window at the first slice.
    void ShowCT5N(workspacetest::TestSegment& segment)
    {
        // The ASSERT macros need a function returning void, so the results are handed over through
        // the members ct5n and images.
        ct5n = ImportCT5N();
        ASSERT_TRUE(ct5n);
        images = workspacetest::ImagesOf(ct5n);
        ASSERT_EQ(images.size(), 5u);
        segment.Show(std::make_unique<CImageSet>(images), ct5n);
        // The mode is set before the table is rebuilt, because the length of a column depends on
        // it. The five rows asserted below show that all slices fell into column 0.
        segment.SetMode(SegmentDisplayMode::Stack);
        segment.RebuildPositionTable(-1, false);
        ASSERT_EQ(segment.GetColumnLength(0), 5);
    }
    static void SelectPointAt(const ImagePtr& image)
    {
        // Stores the selection in the global instance, where it stays after this function returns.
        // The point is the image's own position, so it lies on that slice's plane at distance 0.
        Global_C::Instance().SetPointSelection(std::nullopt, image->GetImagePosition().value,
                                               utility::intrusive_ptr<odm::Series>(image->GetSeries().get()));
    }

    SeriesPtr ct5n;
    // In the order ImagesOf gives, which is also the row order of column 0: images[1] is the image
    // at row 1.
    std::vector<ImagePtr> images;
};

// Starts each case with the window at row 1. A point on slice 1 or 2 is already in view, so the
// window stays and both views are only redrawn. A point on slice 3 or 0 is out of view, and its
// row becomes the first one shown, giving scroll rows 3 and 0.
TEST_F(SegmentNavigation, TheSelectedPointIsRedrawnWhereAViewShowsItsCellAndScrolledToOtherwise)
{
    struct Case {
        std::size_t slice;
        std::int32_t scrollRow;
        bool redrawOnly;
    };
    // The views show rows 1 and 2 of the column.
    for (const Case c : {Case{1, 1, true}, Case{2, 1, true}, Case{3, 3, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.slice);
        // Declared before the segment, so it is destroyed after it.
        ViewColumn column(2);
        RecordingSegment segment;
        ShowCT5N(segment);
        column.ShowIn(segment);
        segment.SetScroll({0, 1});
        ASSERT_EQ(segment.GetImageAtPosition({0, 1}), images[1]);
        SelectPointAt(images[c.slice]);
        // The recorder is created and the update list emptied only after the set-up, so that what
        // they hold comes from the jump alone.
        const ActiveViewRecorder recorder;
        segment.updated.clear();

        segment.GoToSelectedPoint();
        EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, c.scrollRow));
        if (c.redrawOnly) {
            EXPECT_EQ(Invalidations(column), 2);
        }
        // A move brings both views up to date; a redraw brings none.
        EXPECT_EQ(segment.updated.size(), c.redrawOnly ? 0u : 2u);
        // After a redraw the first view still shows slice 1, even when the point lies on slice 2;
        // after a move it shows the slice of the point.
        EXPECT_EQ(segment.GetImageOfView(column.views[0].get()), images[c.redrawOnly ? 1 : c.slice]);
        // The pane does not trade its views here, so the selected view is the same after the move
        // and nothing is announced.
        EXPECT_TRUE(recorder.received.empty());
    }
}

// With the selection cleared there is no point to go to. Zero invalidations tell this apart from a
// point already in view, which would redraw both views.
TEST_F(SegmentNavigation, APointNoCellIsNearLeavesTheWindowWhereItIs)
{
    ViewColumn column(2);
    workspacetest::TestSegment segment;
    ShowCT5N(segment);
    column.ShowIn(segment);
    segment.SetScroll({0, 1});
    Global_C::Instance().ClearPointSelection();

    segment.GoToSelectedPoint();
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 1));
    EXPECT_EQ(Invalidations(column), 0);
}

// The views show rows 0 and 1 and the point lies on slice 4. A segment on its own would scroll
// there, as it does for slice 3 in the first test; one that follows a primary neither moves nor
// redraws.
TEST_F(SegmentNavigation, ASynchronisedSecondaryLeavesTheSelectedPointToItsPrimary)
{
    ViewColumn column(2);
    workspacetest::TestSegment primary;
    workspacetest::TestSegment secondary;
    ShowCT5N(secondary);
    secondary.Follow(primary, true);
    column.ShowIn(secondary);
    secondary.SetScroll({0, 0});
    SelectPointAt(images[4]);

    secondary.GoToSelectedPoint();
    EXPECT_EQ(secondary.GetScrollPosition(), PackedPosition(0, 0));
    EXPECT_EQ(Invalidations(column), 0);
}

// Stand-in images whose dimension indexes (column, row) lay out two columns of six and three
// rows over the free second dimension.
class SegmentEnds : public ::testing::Test {
protected:
    // `number` runs on across the columns, 1 to 6 and then 7 to 9, so that no two images share a
    // uid. The position starts again at 0 in each column: 0 to 5 mm and 0 to 2 mm.
    SegmentEnds()
    {
        std::vector<seriesstandin::ImageSpec> specs;
        std::int32_t number = 1;
        for (const auto& [columnIndex, rows] : {std::pair{0, 6}, std::pair{1, 3}}) {
            for (std::int32_t row = 0; row < rows; ++row, ++number)
                specs.push_back(
                    workspacetest::Axial(workspacetest::Uid("122.9", number), number, row * 1.0, {columnIndex, row}));
        }
        series = keeper.SeriesOf(specs);
    }
    // The series in the segment, laid out in the mode, shown by the column's views.
    void Show(RecordingSegment& segment, SegmentDisplayMode mode, ViewColumn& column) const
    {
        // The -1 leaves the second dimension index, the row, free, so the images spread over the
        // rows of their column.
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, {0, -1});
        segment.SetMode(mode);
        // Rebuilt after the mode is set, since the mode decides whether the short column counts
        // three rows or six.
        segment.RebuildPositionTable(-1, false);
        column.ShowIn(segment);
    }

    // Declared before the series it makes, so it is destroyed after it.
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
};

// The last scroll row is the number of rows less the two grid rows. Stack mode counts the column's
// own images: 6 - 2 = 4 for column 0 and 3 - 2 = 1 for column 1. Matrix mode counts the table's
// rows: 6 - 2 = 4. The start is row 0 in both modes, and the scroll column never changes.
TEST_F(SegmentEnds, TheJumpsToEitherEndSetTheRowByTheModesTable)
{
    struct Case {
        const char* name;
        SegmentDisplayMode mode;
        std::int32_t column;
        std::int32_t startRow;
        bool toEnd;
        std::int32_t expectedRow;
        bool moves;
    };
    // Stack mode ends at the scroll column's own length, matrix mode at the table's rows, each
    // with its last cell in the last of the two grid rows.
    const Case cases[] = {
        {"stack, long column, end", SegmentDisplayMode::Stack, 0, 0, true, 4, true},
        {"stack, short column, end", SegmentDisplayMode::Stack, 1, 0, true, 1, true},
        {"stack, start", SegmentDisplayMode::Stack, 0, 3, false, 0, true},
        {"stack, already at the end", SegmentDisplayMode::Stack, 1, 1, true, 1, false},
        {"stack, already at the start", SegmentDisplayMode::Stack, 0, 0, false, 0, false},
        {"matrix, end", SegmentDisplayMode::Matrix, 0, 0, true, 4, true},
        {"matrix, start", SegmentDisplayMode::Matrix, 0, 2, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewColumn column(2);
        RecordingSegment segment;
        Show(segment, c.mode, column);
        // These three sizes are what the expected rows are worked out from, so a change of layout
        // fails here and not as a puzzling scroll position. In matrix mode the short column is as
        // long as the table.
        ASSERT_EQ(segment.GetTableRows(), 6);
        ASSERT_EQ(segment.GetColumnLength(1), c.mode == SegmentDisplayMode::Stack ? 3 : 6);
        ASSERT_EQ(segment.GetGridSize().row, 2);
        segment.SetScroll({c.column, c.startRow});
        // Drops whatever the set-up recorded. An empty list after the jump then means that a
        // window already at its target is left alone.
        segment.updated.clear();

        if (c.toEnd)
            segment.ScrollToEnd();
        else
            segment.ScrollToStart();
        EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(c.column, c.expectedRow));
        // A move brings every view up to date.
        EXPECT_EQ(segment.updated.size(), c.moves ? 2u : 0u);
    }
}

// Only the view that is playing is suspended, and each suspension is matched by one resumption, so
// the cine runs on after the jump.
TEST_F(SegmentEnds, TheCineOfThePlayingViewsRestsDuringAJump)
{
    ViewColumn column(2);
    RecordingSegment segment;
    Show(segment, SegmentDisplayMode::Stack, column);
    column.views[1]->cinePlaying = true;
    column.views[1]->cineRunning = true;
    // Row 0 leaves the jump a real way to go, to row 4. The counters run from the creation of the
    // views, so exactly one suspension also means that this call added none.
    segment.SetScroll({0, 0});

    segment.ScrollToEnd();
    EXPECT_EQ(column.views[1]->suspensions, 1);
    EXPECT_EQ(column.views[1]->resumptions, 1);
    EXPECT_EQ(column.views[0]->suspensions, 0);
}

// The selected flag belongs to a view, but the trade keeps it with the first cell. The jump
// therefore ends with another view selected, and the segment has to compare the selected view
// before and after the move to notice it.
TEST_F(SegmentEnds, AnotherSelectedViewAfterAMoveIsAnnounced)
{
    struct Case {
        const char* name;
        bool trade;
        std::size_t announcements;
    };
    for (const Case c : {Case{"the pane trades its views", true, 1}, Case{"the views stay", false, 0}}) {
        SCOPED_TRACE(c.name);
        ViewColumn column(2);
        column.pane.trade = c.trade;
        RecordingSegment segment;
        Show(segment, SegmentDisplayMode::Stack, column);
        segment.SetScroll({0, 0});
        // Created after the first SetScroll, so only what the jump announces is counted.
        const ActiveViewRecorder recorder;

        segment.ScrollToEnd();
        ASSERT_EQ(segment.GetScrollPosition(), PackedPosition(0, 4));
        EXPECT_EQ(recorder.received.size(), c.announcements);
        if (!recorder.received.empty()) {
            EXPECT_EQ(recorder.received.front(), std::make_pair(UINT_PTR{0}, UINT_PTR{0}));
        }
        // The column's own list is not reordered, so views[1] is the view that took over the first
        // cell. An even number of trades would bring views[0] back, so this also requires an odd
        // number of them.
        EXPECT_EQ(segment.GetSelectedView(nullptr, false), column.views[c.trade ? 1 : 0].get());
    }
}

// The row told is the new scroll row plus the cell of the selected view. At the end the window is
// at row 4, so the first view gets row 4 and the second 4 + 1 = 5; at the start the second view
// gets 0 + 1 = 1. Without a move nothing is told.
TEST_F(SegmentEnds, TheMeasurementsOfTheSelectedViewLearnTheImageAtItsNewCell)
{
    struct Case {
        const char* name;
        std::size_t selected;
        std::int32_t startRow;
        bool toEnd;
        // The row of the image told, or -1 when nothing is told.
        std::int32_t toldRow;
    };
    const Case cases[] = {
        {"the first view, to the end", 0, 0, true, 4},
        {"the second view, to the end", 1, 0, true, 5},
        {"the second view, to the start", 1, 3, false, 1},
        {"already at the end", 0, 4, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const workspacetest::BridgedMeasurements bridged;
        ViewColumn column(2);
        // Replaces the column's default of selecting the first view, leaving exactly one view
        // selected.
        column.views[0]->selected = c.selected == 0;
        column.views[1]->selected = c.selected == 1;
        RecordingSegment segment;
        Show(segment, SegmentDisplayMode::Stack, column);
        segment.SetScroll({0, c.startRow});

        if (c.toEnd)
            segment.ScrollToEnd();
        else
            segment.ScrollToStart();
        // Takes its type from the recorded list, so the two can be compared whole. At most one
        // entry is expected, so the SetScroll before the jump must not have told anything.
        decltype(workspacetest::RecordingMeasurements::images) expected;
        if (c.toldRow >= 0)
            expected.emplace_back(workspacetest::AsBridgedView(*column.views[c.selected]),
                                  segment.GetImageAtPosition({0, c.toldRow}));
        EXPECT_EQ(workspacetest::RecordingMeasurements::images, expected);
        if (c.toldRow >= 0) {
            // Two null images would compare equal above; this makes sure that the cell really
            // holds an image.
            EXPECT_TRUE(expected.front().second);
        }
    }
}

// ------------------------------------------------------------------ replacing a view

class ReplacingView : public ::testing::Test {
protected:
    // All three views first get the same pane and the segment `previous`; the lines after the loop
    // then set the exceptions. newView thus shares its pane with oldView but still belongs to
    // another segment, which makes it the valid replacement.
    ReplacingView()
    {
        for (PinnableView* view : {&oldView, &newView, &otherPaneView}) {
            view->pane = &pane;
            view->segment = &previous;
        }
        // oldView is the one in use: it belongs to `segment`, is pinned and sits in the second
        // grid row, below keptView.
        oldView.segment = &segment;
        oldView.pinState = PinState::ByUser;
        otherPaneView.pane = &otherPane;
        segment.Place(oldView, {0, 1});
        segment.Place(keptView, {0, 0});
    }

    workspacetest::StandInPane pane;
    workspacetest::StandInPane otherPane;
    RecordingSegment previous;
    RecordingSegment segment;
    PinnableView oldView;
    PinnableView newView;
    PinnableView otherPaneView;
    workspacetest::StandInView keptView;
};

TEST_F(ReplacingView, AViewOfAnotherPaneOrNoneChangesNothing)
{
    // `auto` makes a copy, so the comparison in the loop is against the grid as it was before the
    // first call.
    const auto grid = segment.GetViewGrid();
    struct Case {
        const char* name;
        ISegmentView* oldOne;
        PinnableView* newOne;
    };
    const Case cases[] = {
        {"views of two panes", &oldView, &otherPaneView},
        {"no new view", &oldView, nullptr},
        {"an old view outside the grid", &newView, &otherPaneView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An update is asked for in each case, so the empty `updated` list at the end shows that a
        // refusal comes before anything is shown.
        EXPECT_FALSE(segment.ReplaceView(c.oldOne, c.newOne, true));
        EXPECT_EQ(segment.GetViewGrid(), grid);
        if (c.newOne) {
            EXPECT_EQ(c.newOne->pinState, PinState::NotPinned);
            EXPECT_EQ(c.newOne->pinnedTo, nullptr);
        }
    }
    // Checked after the loop because the lists gather the calls of all the cases.
    EXPECT_TRUE(previous.pinnedAway.empty());
    EXPECT_TRUE(segment.updated.empty());
}

// The replacement runs without and with showing the new view. The pin state is copied from the old
// view, while the segment pinned to is the one that now holds the view.
TEST_F(ReplacingView, TheNewViewTakesTheOldOnesPlaceAndPinAndLeavesItsSegment)
{
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        // The second pass finds oldView out of the grid and newView in its cell, so both are put
        // back. In the first pass newView is not in the grid yet and its removal has nothing to
        // do.
        segment.Place(oldView, {0, 1});
        segment.RemoveViewFromGrid(&newView);
        previous.pinnedAway.clear();
        segment.updated.clear();
        newView.pinState = PinState::NotPinned;

        EXPECT_TRUE(segment.ReplaceView(&oldView, &newView, show));
        EXPECT_FALSE(segment.HasView(&oldView));
        ASSERT_TRUE(segment.HasView(&newView));
        EXPECT_EQ(segment.GetViewGridPosition(&newView), PackedPosition(0, 1));
        EXPECT_EQ(segment.GetViewGridPosition(&keptView), PackedPosition(0, 0));
        EXPECT_EQ(newView.pinState, PinState::ByUser);
        EXPECT_EQ(newView.pinnedTo, &segment);
        // PinnableView does not touch its `segment` member when pinned, so newView still names
        // `previous` in the second pass and that segment is told again.
        EXPECT_EQ(previous.pinnedAway, std::vector<ISegmentView*>{&newView});
        EXPECT_EQ(segment.updated, show ? std::vector<ISegmentView*>{&newView} : std::vector<ISegmentView*>{});
    }
}

// ------------------------------------------------------------------ the closest image

TEST_F(SegmentNavigation, TheClosestImageCountsTiesAndWritesItsDistance)
{
    workspacetest::TestSegment segment;
    ShowCT5N(segment);
    // The position falls as the slice index rises, so slice 1 is the upper neighbour of slice 2.
    const auto z = [this](std::size_t slice) { return images[slice]->GetImagePosition().value.z; };
    // The expected distances rest on this spacing: half of it is the 1.25 of the ties, and 10.0 +
    // 2.5 gives the 12.5 of the last case.
    ASSERT_NEAR(z(1) - z(2), 2.5, 1e-9);
    struct Case {
        const char* name;
        double pointZ;
        std::size_t slice;
        bool closest;
        double distance;
    };
    // Both neighbours lie 2.5 / 2 = 1.25 from this point, and each counts as closest, so a tie
    // does not depend on the order of the images.
    const double midway = (z(1) + z(2)) / 2.0;
    const Case cases[] = {
        {"on the slice", z(2), 2, true, 0.0},
        {"midway, the upper one", midway, 1, true, 1.25},
        {"midway, the lower one", midway, 2, true, 1.25},
        {"nearer the upper one", z(2) + 2.0, 2, false, 2.0},
        {"below the stack", z(4) - 10.0, 4, true, 10.0},
        {"below the stack, another slice", z(4) - 10.0, 3, false, 12.5},
    };
    // The distance written is that of the image asked about, even when the answer is false. At
    // z(2) + 2.0, slice 2 is 2.0 away and slice 1 only 0.5, so the answer is false with 2.0. The x
    // and y of the point add nothing, as the 0.0 on the slice shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = -1.0;
        EXPECT_EQ(segment.IsClosestImageToPoint({3.0, -4.0, c.pointZ}, images[c.slice], distance), c.closest);
        EXPECT_NEAR(distance, c.distance, 1e-9);
    }
}

TEST(SegmentClosestImage, NoImageOrNoPlaneIsNeverTheClosest)
{
    workspacetest::SeriesKeeper keeper;
    // The second image is given no position and so has no plane to measure from.
    const SeriesPtr series = keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid("122.7", 1), 1, 0.0),
                                              workspacetest::Axial(workspacetest::Uid("122.7", 2), 2, std::nullopt)});
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 2u);
    workspacetest::TestSegment empty;
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series);
    // No distance can be negative, so -1.0 shows after the refused calls that none of them wrote
    // to it.
    double distance = -1.0;
    // The image has a plane, but a segment without images has none to compare it with, and the
    // answer is false.
    EXPECT_FALSE(empty.IsClosestImageToPoint({0.0, 0.0, 1.0}, images[0], distance));
    EXPECT_FALSE(segment.IsClosestImageToPoint({0.0, 0.0, 1.0}, nullptr, distance));
    EXPECT_FALSE(segment.IsClosestImageToPoint({0.0, 0.0, 1.0}, images[1], distance));
    EXPECT_EQ(distance, -1.0);
    // The image without a plane does not compete.
    EXPECT_TRUE(segment.IsClosestImageToPoint({0.0, 0.0, 1.0}, images[0], distance));
    // The point at z 1 lies exactly 1 from the plane at 0, so no tolerance is needed.
    EXPECT_EQ(distance, 1.0);
}

TEST(SegmentClosestImage, AnImageOutsideTheSegmentCompetesWithAllOfItsImages)
{
    // The segment shows slices at 0, 5 and 10 mm; the image asked about lies at 2 mm in another
    // series and is none of them.
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr shown = keeper.SeriesOf(workspacetest::AxialStack("122.10", 3, 5.0));
    const SeriesPtr other = keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid("122.11", 1), 1, 2.0)});
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(shown)), shown);
    const ImagePtr outside = workspacetest::ImagesOf(other).front();
    struct Case {
        const char* name;
        double pointZ;
        bool closest;
        double distance;
    };
    // At 1.5 the image is 0.5 away and the slice at 0 is 1.5 away, so the image wins. At 4.0 it is
    // 2.0 away but the slice at 5 only 1.0. At 14.0 it is 12.0 away and the slice at 10 only 4.0.
    const Case cases[] = {
        {"on its plane", 2.0, true, 0.0},
        {"nearer to it than to the slice at 0", 1.5, true, 0.5},
        {"the slice at 5 nearer", 4.0, false, 2.0},
        {"beyond the last slice", 14.0, false, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = -1.0;
        EXPECT_EQ(segment.IsClosestImageToPoint({1.0, 2.0, c.pointZ}, outside, distance), c.closest);
        EXPECT_NEAR(distance, c.distance, 1e-9);
    }
}

// ------------------------------------------------------------------ the row of a paired view

TEST(SegmentPairedViewRow, CellsOppositeThePrimarysPinnedViewsAreNotCounted)
{
    // Two panes on each side; the primary pins the second cell of its first pane and the first
    // cell of its second.
    workspacetest::StandInPane primaryPanes[2];
    workspacetest::StandInPane secondaryPanes[2];
    workspacetest::StandInView primaryViews[2][3];
    workspacetest::StandInView secondaryViews[2][3];
    workspacetest::TestSegment primary;
    workspacetest::TestSegment secondary;
    // Pairs the sides by index: a secondary cell lies opposite the primary cell with the same pane
    // and cell number. The secondary's views get grid rows 10 to 15, the primary's none.
    for (std::size_t p = 0; p < 2; ++p) {
        for (std::size_t cell = 0; cell < 3; ++cell) {
            primaryPanes[p].views.push_back(&primaryViews[p][cell]);
            secondaryPanes[p].views.push_back(&secondaryViews[p][cell]);
            // Grid positions apart from the answers, so that an untouched position shows.
            secondary.Place(secondaryViews[p][cell], {0, static_cast<std::int32_t>(10 + 3 * p + cell)});
        }
        primary.AddPane(primaryPanes[p]);
        secondary.AddPane(secondaryPanes[p]);
    }
    // The two pins use different states on purpose: a view pinned by the user and one pinned by
    // another view are both left out of the count.
    primaryViews[0][1].pinState = PinState::ByUser;
    primaryViews[1][0].pinState = PinState::ByOtherView;
    secondary.Follow(primary, true);

    struct Case {
        std::size_t pane;
        std::size_t cell;
        std::int32_t row;
    };
    // The row is the number of unpinned primary cells before the opposite one, counted across the
    // panes in order. In the first pane, cell 1 has one before it, and cell 2 still has one
    // because cell 1 is pinned. The second pane starts at 2, stays at 2 after its pinned first
    // cell and reaches 3 at its last.
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{0, 2, 1}, Case{1, 0, 2}, Case{1, 1, 2}, Case{1, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.pane << ", " << c.cell);
        // The position goes in to find the view and comes back with its row replaced.
        PackedPosition position = secondary.GetViewGridPosition(&secondaryViews[c.pane][c.cell]);
        secondary.GetPairedViewRow(position);
        EXPECT_EQ(position, PackedPosition(0, c.row));
    }
    // No view at the position: it stays.
    PackedPosition nowhere{0, 99};
    secondary.GetPairedViewRow(nowhere);
    EXPECT_EQ(nowhere, PackedPosition(0, 99));
}

// ------------------------------------------------------------------ the frames' image navigation

using workspacetest::OneViewBridge;

// Runs the whole way from start to end and back, and asks at each end both the segment itself and
// one frame view. The flag of CanScroll is the direction: true steps back, false steps forward.
TEST_F(SegmentEnds, TheFramesStepAndJumpThroughTheSegment)
{
    ViewColumn column(2);
    RecordingSegment segment;
    Show(segment, SegmentDisplayMode::Stack, column);
    segment.SetScroll({0, 0});
    // The last view: at the end of the stack it shows the last image.
    IFrameView& frameView = OneViewBridge::FrameViewOf(*column.views[1]);

    EXPECT_FALSE(segment.CanScrollBack());
    EXPECT_TRUE(segment.CanScrollForward());
    // Until the view folders register their bridge the frame's view cannot step.
    EXPECT_FALSE(segment.CanScroll(frameView, false));
    // Lives until the end of the test, so the later CanScroll calls on the frame's view find the
    // bridge registered.
    const workspacetest::RegisteredBridge bridge(*column.views[1]);
    EXPECT_TRUE(segment.CanScroll(frameView, false));

    segment.ScrollToEnd();
    // With the window at row 4 the second view shows row 5, the last of six, so only the way back
    // is open.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 4));
    EXPECT_TRUE(segment.CanScrollBack());
    EXPECT_FALSE(segment.CanScrollForward());
    EXPECT_FALSE(segment.CanScroll(frameView, false));
    EXPECT_TRUE(segment.CanScroll(frameView, true));
    segment.ScrollToStart();
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 0));
}

}
