// Positions of views, clamped scroll positions and scroll bars, column queries and the search for
// the selected point, over synthetic stacks with known positions and a stand-in registration.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "platform/window/ScrollBarFunctions.h"
#include "settings/CachedGetters.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;
using workspacetest::Uid;

// Only MapPoint applies the shift. Planes pass through unchanged and the transformation is a
// default-constructed one, so a test that uses this class learns about carried points and nothing
// about carried planes.
class ShiftCorrelation : public odm::CorrelationBase_C {
public:
    explicit ShiftCorrelation(zolib::Point3 shift) : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1), m_shift(shift) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override
    {
        // With a shift of (0, 0, 10), the point (0, 0, -4) becomes (0, 0, 6).
        return {point.x + m_shift.x, point.y + m_shift.y, point.z + m_shift.z};
    }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    zolib::Point3 m_shift;
};

using StandInRegistrations = workspacetest::OneCorrelationRegistrations;

// Fixture that owns one segment, one view and the series they show. Tests change process-wide
// state (the slab setting, the registered maker, the application state), so the constructor saves
// the setting and the destructor restores or clears all of it.
class PositionQueries : public ::testing::Test {
protected:
    PositionQueries() : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice()) {}
    ~PositionQueries() override
    {
        // This body runs before the members are destroyed, so the application state goes away
        // while the segment and the series still exist. The correlation is held in a static and
        // would otherwise outlive the test, and clearing the maker keeps a later test from getting
        // these registrations.
        Settings::SetSlabsSlabOnEachSlice(m_onEachSlice);
        StandInRegistrations::correlation.reset();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // Sets the images first, then the mode, and builds the position table last, because the table
    // depends on both. Tests that need a slab call the same steps themselves, so that SetSlabState
    // comes before the rebuild. The key {1, -1} gives one column per value of the first index; an
    // empty key is used for single-column stacks.
    void Show(const SeriesPtr& series, SegmentDisplayMode mode, std::vector<std::int32_t> key = {})
    {
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, std::move(key));
        segment.SetMode(mode);
        segment.RebuildPositionTable(-1, false);
    }
    // Five axial slices 2.5 mm apart, from z = 0.
    SeriesPtr FiveSlices() { return keeper.SeriesOf(workspacetest::AxialStack("five", 5, 2.5)); }

    // Declared before the segment and therefore destroyed after it, so the series outlast the
    // segment that shows them.
    workspacetest::SeriesKeeper keeper;
    TestSegment segment;
    StandInView view;

private:
    bool m_onEachSlice;
};

TEST_F(PositionQueries, AStackScrollsAboveItsFirstImageAndTheBarCountsFromZero)
{
    Show(keeper.SeriesOf(workspacetest::AxialStack("ten", 10, 1.0)), SegmentDisplayMode::Stack);
    view.selected = true;
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 4});
    // Table row 0 is to stand in grid row 3, so the scroll row is 0 - 3 = -3. Stack mode allows
    // this negative value, unlike matrix mode.
    const PackedPosition scroll = segment.ClampScrollPosition({0, 0}, {0, 3});
    EXPECT_EQ(scroll, PackedPosition(0, -3));
    segment.SetScrollOffset({0, 0}, {0, 3});
    SCROLLINFO horizontal{};
    SCROLLINFO vertical{};
    segment.GetScrollInfo(horizontal, vertical);
    // On Windows, SCROLLINFO has seven 4-byte fields, which makes 28 bytes. The mask 15 joins
    // range (1), page (2), position (4) and disable-no-scroll (8).
    EXPECT_EQ(vertical.cbSize, 28u);
    EXPECT_EQ(vertical.fMask, 15u);
    // Scroll bar positions start at zero while scroll rows start at -3. Rows -3 to 9 are 13
    // values, hence a maximum of 12, and scroll row -3 becomes position -3 + 3 = 0.
    EXPECT_EQ(vertical.nMax, 12);
    EXPECT_EQ(vertical.nPos, 0);
    EXPECT_EQ(horizontal.nMax, 0);
    // The view at (0, 0) now stands above the table.
    EXPECT_EQ(segment.GetViewPosition(&view), PackedPosition::None());
}

TEST_F(PositionQueries, AMatrixScrollPositionIsNeverNegative)
{
    std::vector<seriesstandin::ImageSpec> specs;
    // Two columns of three rows: i = 4 gives the indexes {2, 2} and z = 1.0, which is column 1,
    // row 1 of the table counted from zero.
    for (std::int32_t i = 0; i < 6; ++i)
        specs.push_back(Axial(Uid("matrix", i + 1), i + 1, (i % 3) * 1.0, {i / 3 + 1, i % 3 + 1}));
    Show(keeper.SeriesOf(specs), SegmentDisplayMode::Matrix, {1, -1});
    ASSERT_EQ(segment.GetTableColumns(), 2);
    ASSERT_EQ(segment.GetTableRows(), 3);
    segment.SetGrid({1, 4});
    struct Case {
        PackedPosition table;
        PackedPosition grid;
        PackedPosition expected;
    };
    // In the last case the column 5 is cut to 1, the last one, and row 9 - 1 = 8 falls back to 0
    // because three rows fit into a grid of four.
    const Case cases[] = {
        {{0, 0}, {0, 3}, {0, 0}}, // would be row -3
        {{1, 2}, {0, 0}, {1, 0}}, // a table smaller than the grid starts at row 0
        {{5, 9}, {0, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.column * 10 + c.table.row);
        EXPECT_EQ(segment.ClampScrollPosition(c.table, c.grid), c.expected);
    }
}

TEST_F(PositionQueries, AViewOutsideTheGridHasNoPosition)
{
    Show(FiveSlices(), SegmentDisplayMode::Stack);
    segment.Place(view, {0, 3});
    // The grid has rows 0 and 1 only. Row 3 exists in the table of five slices, so it is the grid,
    // not the table, that leaves the view without a position.
    segment.SetGrid({1, 2});
    EXPECT_EQ(segment.GetViewPosition(&view), PackedPosition::None());
    EXPECT_EQ(segment.GetImageOfView(&view), nullptr);
    EXPECT_EQ(segment.FindColumnOfSelection(), -1);
}

TEST_F(PositionQueries, ColumnEndImagesNeedTwoDifferentImages)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::int32_t i = 0; i < 4; ++i) {
        // The first three images form column 1 at z = 0, 1 and 2. The fourth goes alone into
        // column 2 at z = 0.
        auto spec = Axial(Uid("ends", i + 1), i + 1, (i < 3 ? i : 0) * 1.0, {i < 3 ? 1 : 2, i < 3 ? i + 1 : 1});
        spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
        specs.push_back(spec);
    }
    const SeriesPtr series = keeper.SeriesOf(specs);
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    // The slab state has to be set before the table is rebuilt, which is why this test does not
    // use Show.
    segment.SetSlabState(1, 1.0);
    segment.RebuildPositionTable(-1, false);
    segment.SetGrid({2, 1});
    StandInView second;
    segment.Place(view, {0, 0});
    segment.Place(second, {1, 0});
    ImagePtr first;
    ImagePtr last;
    EXPECT_TRUE(segment.GetColumnEndImages(&view, first, last));
    EXPECT_NE(first, last);
    // The second view shows the column with a single image, where the first and the last image
    // would be the same one.
    EXPECT_FALSE(segment.GetColumnEndImages(&second, first, last));
}

TEST_F(PositionQueries, ThePointSearchTakesTheNearestPlaneWithinItsLimit)
{
    const SeriesPtr series = FiveSlices();
    Show(series, SegmentDisplayMode::All);
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});
    struct Case {
        const char* name;
        double z;
        PackedPosition expected;
    };
    // The slices lie at 0, 2.5, 5, 7.5 and 10. A point at 6.0 is 1 mm from the third and 1.5 mm
    // from the fourth, so row 2 wins. Past the last slice, a distance of exactly 5 mm is still
    // accepted and 6 mm is not.
    const Case cases[] = {
        {"1 mm off slice 3", 6.0, {0, 2}},
        {"6 mm beyond the last slice", 16.0, PackedPosition::None()},
        {"5 mm beyond the last slice", 15.0, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global_C::PointSelection selection;
        selection.series = utility::intrusive_ptr<odm::Series>(series.get());
        selection.flags = Global_C::PointSelection::kPoint3Valid;
        selection.point3 = {0.0, 0.0, c.z};
        EXPECT_EQ(segment.FindPosition(selection), c.expected);
    }

    // The image a view shows answers first.
    Global_C::PointSelection onImage;
    // This selection carries no series and no 3D point, so the image alone has to lead to the
    // cell.
    onImage.image = workspacetest::ImagesOf(series)[0];
    onImage.flags = Global_C::PointSelection::kPoint2Valid;
    EXPECT_EQ(segment.FindPosition(onImage), PackedPosition(0, 0));
}

TEST_F(PositionQueries, WithASlabOnlyTheSlabRangesAnswer)
{
    // With the setting off, slabs follow one another without overlap, so five slices give three
    // rows instead of five.
    Settings::SetSlabsSlabOnEachSlice(false);
    const SeriesPtr series = FiveSlices();
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 5.0);
    segment.RebuildPositionTable(-1, false);
    // Slabs [0, 5), [5, 10), [10, 15): 4.9 mm is nearest to slice 3 but inside the first slab.
    Global_C::PointSelection selection;
    selection.series = utility::intrusive_ptr<odm::Series>(series.get());
    selection.flags = Global_C::PointSelection::kPoint3Valid;
    selection.point3 = {0.0, 0.0, 4.9};
    // The nearest plane is slice 3 at 5.0, only 0.1 mm away, yet the answer is the row of the slab
    // that contains 4.9.
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition(0, 0));
    selection.point3 = {0.0, 0.0, 16.0};
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition::None());
}

TEST_F(PositionQueries, EqualDistancesKeepTheEarlierCellUnlessOnlyTheLaterOneIsShown)
{
    std::vector<seriesstandin::ImageSpec> specs;
    // Both columns hold the same planes, z = 0 and z = 2.5, so each point has two equally near
    // cells.
    for (std::int32_t i = 0; i < 4; ++i)
        specs.push_back(Axial(Uid("equal", i + 1), i + 1, (i % 2) * 2.5, {i / 2 + 1, i % 2 + 1}));
    const SeriesPtr series = keeper.SeriesOf(specs);
    Show(series, SegmentDisplayMode::Stack, {1, -1});
    ASSERT_EQ(segment.GetTableColumns(), 2);
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});
    Global_C::PointSelection selection;
    selection.series = utility::intrusive_ptr<odm::Series>(series.get());
    selection.flags = Global_C::PointSelection::kPoint3Valid;
    selection.point3 = {0.0, 0.0, 0.5};
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition(0, 0));
    // The grid is a single cell, so this scroll leaves (1, 0) as the one visible cell. It now wins
    // the tie at 0.5 mm that column 0 won before.
    segment.SetScroll({1, 0});
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition(1, 0));
}

TEST_F(PositionQueries, APointOfAnotherSeriesIsCarriedThroughItsCorrelation)
{
    const SeriesPtr series = FiveSlices();
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("other", 1, 1.0));
    Show(series, SegmentDisplayMode::All);
    Global_C::PointSelection selection;
    selection.series = utility::intrusive_ptr<odm::Series>(other.get());
    selection.flags = Global_C::PointSelection::kPoint3Valid;
    selection.point3 = {0.0, 0.0, -4.0}; // 6 mm once shifted by 10 mm

    // Start without application state, so that the check below can tell whether the search created
    // one.
    Global_C::Destroy();
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition::None()) << "no registrations";
    EXPECT_EQ(Global_C::Existing(), nullptr) << "looking for a correlation makes no application state";

    Global_C::Destroy();
    StandInRegistrations::from = other.get();
    StandInRegistrations::to = series.get();
    StandInRegistrations::correlation = new ShiftCorrelation({0.0, 0.0, 10.0});
    // The maker is registered before Instance creates the state, and Instance is called explicitly
    // because the search does not create it. The mapped point at z = 6 is then nearest to the
    // slice at 5.0, row 2.
    state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<StandInRegistrations>(); });
    Global_C::Instance();
    EXPECT_EQ(segment.FindPosition(selection), PackedPosition(0, 2));
}

TEST_F(PositionQueries, ScrollingStopsAtTheEndsOfTheColumn)
{
    Show(keeper.SeriesOf(workspacetest::AxialStack("scroll", 10, 1.0)), SegmentDisplayMode::Stack);
    StandInView last;
    segment.Place(view, {0, 0});
    segment.Place(last, {0, 3});
    segment.SetGrid({1, 4});
    struct Case {
        std::int32_t scrollRow;
        bool back;
        bool forward;
        bool lastViewBackward;
        bool lastViewForward;
    };
    // The last view stands in grid row 3. At scroll row 6 it shows table row 9, the final one, so
    // nothing can move forward. At -3 it shows table row 0 and cannot go backward.
    const Case cases[] = {
        {0, false, true, true, true},
        {6, true, false, true, false},
        {-3, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrollRow);
        segment.SetScroll({0, c.scrollRow});
        EXPECT_EQ(segment.CanScrollBack(), c.back);
        EXPECT_EQ(segment.CanScrollForward(), c.forward);
        EXPECT_EQ(segment.CanScroll(&last, true), c.lastViewBackward);
        EXPECT_EQ(segment.CanScroll(&last, false), c.lastViewForward);
    }
    StandInView volume;
    volume.kind = frames::ToKind(frames::ViewType::ThreeD);
    EXPECT_FALSE(segment.CanScroll(&volume, false));
}

TEST_F(PositionQueries, TheFilledRowSearchLandsOnACellWithAnImage)
{
    std::vector<seriesstandin::ImageSpec> specs;
    const std::vector<std::vector<std::int32_t>> indexes = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 4}};
    for (std::size_t i = 0; i < indexes.size(); ++i)
        specs.push_back(Axial(Uid("filled", static_cast<std::int32_t>(i + 1)), static_cast<std::int32_t>(i + 1),
                              i * 1.0, indexes[i]));
    Show(keeper.SeriesOf(specs), SegmentDisplayMode::Matrix, {1, -1});
    // The second column reads -1, entry, -1, entry.
    struct Case {
        std::int32_t row;
        std::int32_t direction;
        std::int32_t expected;
    };
    // A start on a filled row stays there, as with row 3. From row 0 going up there is no filled
    // row, so the search turns round and ends on row 1.
    const Case cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 1, 3}, {2, -1, 1}, {0, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.direction);
        // The position is both input and result: the search replaces its row and keeps its column.
        PackedPosition position{1, c.row};
        segment.FindFilledRow({0, 0}, c.direction, position);
        EXPECT_EQ(position, PackedPosition(1, c.expected));
    }
}

TEST_F(PositionQueries, ANestedViewAsksThroughItsHost)
{
    // With the setting on, each slice has its own slab around it, so row 1 belongs to the slice at
    // 2.5 mm.
    Settings::SetSlabsSlabOnEachSlice(true);
    const SeriesPtr series = FiveSlices();
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 5.0);
    segment.RebuildPositionTable(-1, false);
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});
    segment.SetScroll({0, 1});
    StandInView magnifier;
    // The magnifier is never placed in the grid. Its answers come from the host, which shows row 1
    // after the scroll.
    magnifier.host = &view;
    // The slab [0, 5) of slice 2 (2.5 mm) holds the slice at 0 but not the one on its open
    // high bound.
    EXPECT_EQ(segment.GetImageEntryOfView(&magnifier).size(), 2u);
    EXPECT_EQ(segment.GetViewPosition(&magnifier), PackedPosition(0, 1));
    EXPECT_TRUE(segment.GetCellSourceOfView(&magnifier));
    EXPECT_TRUE(segment.GetImageEntryOfView(nullptr).empty());
}

}
