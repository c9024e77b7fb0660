// How a synchronised follower shows what its primary shows: its slices in plane order and the
// slice nearest to a plane, its views laid out opposite the primary's, its cells filled one at a
// time from the primary's images and its scroll position taken from its group.
#include "objectmodel/CorrelationBase_C.h"
#include "settings/BehaviourSettings.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ShiftUpCorrelation.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace syncfollowingtest {

using workspacetest::Axial;
using workspacetest::AxialPlane;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::ShiftUpCorrelation;
using workspacetest::StandInView;
using workspacetest::TestSegment;
using workspacetest::Uid;

// A 2D segment whose image set, slab and link a test sets directly, with its slice order in view.
class FollowerSegment : public CSegment_Image {
public:
    void Show(const std::vector<ImagePtr>& images, const SeriesPtr& series)
    {
        m_selection = ImageSelection(series, {});
        ReplaceImageSet(std::make_unique<CImageSet>(images));
        RebuildPositionTable(-1, false);
    }
    void SetSlabState(std::int32_t mode, double thickness)
    {
        m_slabMode = mode;
        m_slabThickness = thickness;
    }
    void Follow(CSegment& primary, std::int32_t type = SyncLink::kAutomatic)
    {
        primary.LeadSyncGroup().RecordLink(*this, type, true);
    }
    const std::vector<ImagePtr>& SliceOrder() const { return m_sliceOrder; }
};

// The z of an axial image's plane (its position along its normal).
double HeightOf(const ImagePtr& image)
{
    zolib::Plane plane;
    return image && CSegment::GetImagePlane(image, plane) ? -plane.D() : std::nan("");
}

std::vector<double> HeightsOf(const std::vector<ImagePtr>& images)
{
    std::vector<double> heights;
    for (const ImagePtr& image : images)
        heights.push_back(HeightOf(image));
    return heights;
}

// A plane through (0, 0, z) turned by `degrees` about the x axis.
zolib::Plane TiltedPlane(double z, double degrees)
{
    const double angle = degrees * std::numbers::pi / 180.0;
    return zolib::Plane(zolib::Point3{0.0, 0.0, z}, zolib::Point3{0.0, std::sin(angle), std::cos(angle)});
}

// The two switches of the slice search as each test found them.
class SliceSearchSettings {
public:
    SliceSearchSettings() : m_nearest(Settings::GetSyncFindNearest()), m_allViews(Settings::GetSyncAllViews()) {}
    SliceSearchSettings(const SliceSearchSettings&) = delete;
    SliceSearchSettings& operator=(const SliceSearchSettings&) = delete;
    ~SliceSearchSettings()
    {
        Settings::SetSyncFindNearest(m_nearest);
        Settings::SetSyncAllViews(m_allViews);
    }
    static void Set(bool nearest, bool allViews)
    {
        Settings::SetSyncFindNearest(nearest);
        Settings::SetSyncAllViews(allViews);
    }

private:
    bool m_nearest;
    bool m_allViews;
};

// A follower of a primary showing the axial images at the given heights (in that order).
class SliceSearch : public ::testing::Test {
protected:
    SliceSearch() { SliceSearchSettings::Set(false, true); }

    void ShowHeights(const std::vector<double>& heights, double sliceThickness = 1.0)
    {
        std::vector<seriesstandin::ImageSpec> specs;
        for (std::size_t i = 0; i < heights.size(); ++i)
            specs.push_back(
                Axial(Uid("near", static_cast<std::int32_t>(i) + 1), static_cast<std::int32_t>(i) + 1, heights[i]));
        ShowSpecs(specs, sliceThickness);
    }
    void ShowSpecs(const std::vector<seriesstandin::ImageSpec>& specs, double sliceThickness = 1.0)
    {
        const SeriesPtr series = keeper.SeriesOf(specs);
        const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
        for (const ImagePtr& image : images)
            image->SetSliceThickness(sliceThickness);
        follower.Show(images, series);
        follower.Follow(primary);
        follower.UpdateSliceOrder();
    }

    SliceSearchSettings settings;
    workspacetest::SeriesKeeper keeper;
    TestSegment primary;
    FollowerSegment follower;
};

TEST_F(SliceSearch, TheSliceOrderRunsAlongThePlanesAndLeavesOutLocalizersAndImagesWithoutPlanes)
{
    std::vector<seriesstandin::ImageSpec> specs = {Axial(Uid("order", 1), 1, 6.0), Axial(Uid("order", 2), 2, -2.0),
                                                   Axial(Uid("order", 3), 3, std::nullopt),
                                                   Axial(Uid("order", 4), 4, 3.0), Axial(Uid("order", 5), 5, 0.5)};
    specs[4].localizer = true;
    ShowSpecs(specs);
    EXPECT_EQ(HeightsOf(follower.SliceOrder()), (std::vector<double>{-2.0, 3.0, 6.0}));

    // The follower's table takes the primary's shape again, its cells waiting to be asked.
    const SeriesPtr primarySeries = keeper.SeriesOf(workspacetest::AxialStack("order-primary", 3, 1.0));
    primary.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(primarySeries)), primarySeries);
    primary.RebuildPositionTable(-1, false);
    follower.UpdateSliceOrder();
    EXPECT_EQ(follower.GetTableColumns(), 1);
    ASSERT_EQ(follower.GetTableRows(), 3);
    EXPECT_EQ(follower.GetColumnLengths(), (std::vector<std::int32_t>{3}));
    for (std::int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(follower.GetPositionTable().At(0, row).imageIndex, PositionCell::kNotFilled) << row;

    // A segment that follows nobody keeps no order.
    primary.LeadSyncGroup().RemoveLinkWithoutUpdate(follower);
    follower.UpdateSliceOrder();
    EXPECT_TRUE(follower.SliceOrder().empty());
    EXPECT_EQ(follower.FindSliceNearPlane(AxialPlane(3.0), nullptr), nullptr);
}

TEST_F(SliceSearch, OfTwoSlicesEquallyNearThePlaneTheFirstInPlaneOrderIsFound)
{
    // 1.0 and 2.0 away on both sides of z = 5, in no order in the set.
    ShowHeights({7.0, 4.0, 3.0, 6.0});
    const ImagePtr found = follower.FindSliceNearPlane(AxialPlane(5.0), nullptr);
    EXPECT_DOUBLE_EQ(HeightOf(found), 4.0);
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(AxialPlane(6.4), nullptr)), 6.0);
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(AxialPlane(9.0), nullptr)), 7.0) << "past the last slice";
}

TEST_F(SliceSearch, TheNearestSliceCountsOnlyWithinHalfTheLargestThicknessUnlessEverySliceMayStand)
{
    // Slice thickness 5 with slices 10 mm apart: half of max(5, 5.7) is 2.85.
    ShowHeights({0.0, 10.0}, 5.0);
    struct Case {
        bool nearest;
        bool allViews;
        double planeHeight;
        bool found;
    };
    const Case cases[] = {
        {false, true, 3.0, false}, {false, true, 2.8, true}, {true, true, 3.0, true},
        {false, false, 3.0, true}, {true, false, 4.9, true},
    };
    for (const Case& c : cases) {
        SliceSearchSettings::Set(c.nearest, c.allViews);
        const ImagePtr found = follower.FindSliceNearPlane(AxialPlane(c.planeHeight), nullptr);
        EXPECT_EQ(found != nullptr, c.found)
            << "nearest " << c.nearest << ", all views " << c.allViews << ", at " << c.planeHeight;
        if (found) {
            EXPECT_DOUBLE_EQ(HeightOf(found), 0.0);
        }
    }
}

TEST_F(SliceSearch, APlaneMatchesOnlySlicesWithin5DegreesAndNoneWithoutAUsableNormal)
{
    ShowHeights({0.0, 2.0, 4.0});
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(TiltedPlane(2.0, 4.0), nullptr)), 2.0);
    EXPECT_EQ(follower.FindSliceNearPlane(TiltedPlane(2.0, 6.0), nullptr), nullptr);
    EXPECT_EQ(follower.FindSliceNearPlane(zolib::Plane(0.0, 0.0, 0.0, 1.0), nullptr), nullptr) << "a zero normal";
    EXPECT_EQ(follower.FindSliceNearPlane(zolib::Plane(0.0, 0.0, std::nan(""), -2.0), nullptr), nullptr);

    // The same plane with its normal the other way round lies on the same slice.
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(zolib::Plane(0.0, 0.0, -1.0, 4.0), nullptr)), 4.0);
}

TEST_F(SliceSearch, WithASlabTheListCollectsTheNeighboursWithinHalfTheSlab)
{
    ShowHeights({0.0, 2.0, 4.0, 6.0, 8.0, 10.0});
    std::vector<ImagePtr> slab;
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(AxialPlane(4.2), &slab)), 4.0);
    EXPECT_TRUE(slab.empty()) << "no slab: the list is not touched";

    follower.SetSlabState(1, 5.0);
    EXPECT_DOUBLE_EQ(HeightOf(follower.FindSliceNearPlane(AxialPlane(4.2), &slab)), 4.0);
    EXPECT_EQ(HeightsOf(slab), (std::vector<double>{4.0, 2.0, 6.0})) << "the found slice, then below, then above";

    follower.SetSlabState(1, 4.0);
    follower.FindSliceNearPlane(AxialPlane(0.0), &slab);
    EXPECT_EQ(HeightsOf(slab), (std::vector<double>{0.0, 2.0})) << "bounds included";
}

// ------------------------------------------------------------------ the follower's view grid

// A segment of the section kind, as far as a follower's grid tells kinds apart.
class SectionKindSegment : public TestSegment {
public:
    SectionKindSegment() { m_isMprKind = true; }
};

TEST(FollowerViewGrid, AViewFacingOnePinnedToASegmentOfAnotherKindEndsBelowTheLastGridRow)
{
    const SliceSearchSettings settings;
    Settings::SetSyncAllViews(true);
    // Panes and views outlive the segments that point to them.
    workspacetest::StandInPane primaryPane;
    workspacetest::StandInPane followerPane;
    StandInView primaryViews[4];
    StandInView followerViews[4];
    TestSegment primary;
    TestSegment follower;
    SectionKindSegment section;
    TestSegment pinnedTo;
    for (std::size_t i = 0; i < 4; ++i) {
        primaryViews[i].pane = &primaryPane;
        primaryPane.views.push_back(&primaryViews[i]);
        followerViews[i].pane = &followerPane;
        followerPane.views.push_back(&followerViews[i]);
    }
    primary.AddPane(primaryPane);
    follower.AddPane(followerPane);
    // Opposite view 0 a section view of the primary, opposite view 1 a view pinned into a 2D
    // segment; the follower's own view 2 is pinned away.
    primaryViews[0].pinState = PinState::ByUser;
    primaryViews[0].segment = &section;
    primaryViews[1].pinState = PinState::ByUser;
    primaryViews[1].segment = &pinnedTo;
    followerViews[2].pinState = PinState::ByUser;
    primary.RebuildViewMap(false);
    follower.Follow(primary, true);

    follower.RebuildViewMap(false);
    EXPECT_EQ(follower.GetGridSize(), PackedPosition(1, 3));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[0]), PackedPosition(0, 0));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[2]), PackedPosition::None());
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[3]), PackedPosition(0, 2));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[1]), PackedPosition(0, 3)) << "below the grid";

    // Not synchronised, the follower stacks its views as any segment.
    primary.LeadSyncGroup().RemoveLinkWithoutUpdate(follower);
    follower.Follow(primary, false);
    follower.RebuildViewMap(false);
    EXPECT_EQ(follower.GetGridSize(), PackedPosition(1, 3));
    EXPECT_EQ(follower.GetViewGridPosition(&followerViews[1]), PackedPosition(0, 1));
}

TEST(FollowerViewGrid, TheFilledRowSearchOfAViewWithoutACellStartsFromItsRowAmongThePairedCells)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("paired", 4, 1.0));
    workspacetest::StandInPane primaryPane;
    workspacetest::StandInPane followerPane;
    StandInView primaryViews[3];
    StandInView followerViews[3];
    for (std::size_t i = 0; i < 3; ++i) {
        primaryPane.views.push_back(&primaryViews[i]);
        followerPane.views.push_back(&followerViews[i]);
    }
    TestSegment primary;
    TestSegment follower;
    primary.AddPane(primaryPane);
    follower.AddPane(followerPane);
    follower.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    follower.RebuildPositionTable(-1, false);
    follower.Follow(primary, false);
    follower.RebuildViewMap(false);
    ASSERT_EQ(follower.GetViewGridPosition(&followerViews[2]), PackedPosition(0, 2));
    // The cell facing the primary's pinned first view has no row of the pair: the third view
    // stands at row 1 of the pair.
    primaryViews[0].pinState = PinState::ByUser;
    struct Case {
        std::int32_t direction;
        PackedPosition expected;
    };
    for (const Case& c : {Case{1, {0, 1}}, Case{-1, {0, 0}}}) {
        PackedPosition position = PackedPosition::None();
        follower.FindFilledRow({0, 2}, c.direction, position);
        EXPECT_EQ(position, c.expected) << c.direction;
    }
}

// ------------------------------------------------------------------ following over CT5N and CT2

// A view that shows what the segment's update gives it.
class ShowingView : public StandInView {
public:
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ClearView(bool) override { shown.reset(); }
};

// A segment in a pane of its own with `views` stand-in views, the first one selected.
struct PaneSegment {
    explicit PaneSegment(std::size_t views) : cells(views)
    {
        for (ShowingView& view : cells) {
            view.pane = &pane;
            view.segment = &segment;
            pane.views.push_back(&view);
        }
        cells.front().selected = true;
        segment.SetPanes({&pane});
    }
    void Select(std::size_t index)
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i].selected = i == index;
    }
    void Show(const SeriesPtr& series)
    {
        segment.SetImageSelection(ImageSelection(series, {}), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    }

    // Pane and views outlive the segment.
    workspacetest::StandInPane pane;
    std::vector<ShowingView> cells;
    FollowerSegment segment;
};

// CT5N (2.5 mm apart, z 8.76 down to -1.24) in the primary, CT2 (1.25 mm near z = 104) in a
// follower linked automatically, through a registration that moves CT5N up by 100 mm.
class Following : public workspacetest::SegmentImportFixture {
protected:
    ~Following() override { workspacetest::OneCorrelationRegistrations::Uninstall(); }

    // False when an import failed.
    bool Link(std::size_t primaryViews = 1, std::size_t followerViews = 1)
    {
        // The series are imported into a new application state, as the registrations are
        // installed into one: a state an earlier case left holds its own selection and lists.
        Global_C::Destroy();
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        if (!ct5n || !ct2)
            return false;
        workspacetest::OneCorrelationRegistrations::Install(
            ct5n.get(), ct2.get(),
            utility::intrusive_ptr<odm::CorrelationBase_C>(
                new ShiftUpCorrelation(ct5n->GetSeriesUID(), ct2->GetSeriesUID(), 100.0)));
        primary = std::make_unique<PaneSegment>(primaryViews);
        follower = std::make_unique<PaneSegment>(followerViews);
        primary->Show(ct5n);
        follower->Show(ct2);
        follower->Select(followerViews);
        return primary->segment.LinkSecondary(SyncLink::kAutomatic, &follower->segment);
    }
    // The primary's image at height z (of its own space) shown in its first view.
    void StepPrimaryTo(double z)
    {
        for (const ImagePtr& image : workspacetest::ImagesOf(ct5n)) {
            if (std::fabs(HeightOf(image) - z) < 0.01)
                primary->segment.SetScrollOffset(primary->segment.GetPositionOfImage(image), {0, 0});
        }
        primary->segment.UpdateAllViews(false, false);
    }
    double FollowerHeight(std::size_t view = 0) const { return HeightOf(follower->cells[view].shown); }
    ImagePtr Ct2At(double z) const
    {
        for (const ImagePtr& image : workspacetest::ImagesOf(ct2))
            if (std::fabs(HeightOf(image) - z) < 0.01)
                return image;
        return nullptr;
    }

    SliceSearchSettings settings;
    SeriesPtr ct5n;
    SeriesPtr ct2;
    // The follower goes first: it leaves its primary's group before the primary goes.
    std::unique_ptr<PaneSegment> primary;
    std::unique_ptr<PaneSegment> follower;
};

TEST_F(Following, TheFollowerShowsTheSliceAtThePrimarysPlaneWithinItsTolerance)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    ASSERT_TRUE(follower->segment.IsSynchronised());

    // 3.76 + 100: CT2's slices lie 0.51 (104.27) and 0.74 (103.02) away, within 2.85.
    StepPrimaryTo(3.7625);
    EXPECT_NEAR(FollowerHeight(), 104.27, 0.01);
    // 8.76 + 100 lies 3.24 from CT2's last slice: nothing is shown.
    StepPrimaryTo(8.7625);
    EXPECT_EQ(follower->cells[0].shown, nullptr);
    const PackedPosition cell = follower->segment.GetViewPosition(&follower->cells[0]);
    EXPECT_EQ(follower->segment.GetImageIndexAt(cell), -1);

    // Always the nearest slice: the follower's cells look again once it is laid out anew.
    Settings::SetSyncFindNearest(true);
    primary->segment.GetSyncGroup()->RelayoutSecondaries(true);
    StepPrimaryTo(8.7625);
    EXPECT_NEAR(FollowerHeight(), 105.52, 0.01);
}

TEST_F(Following, TheFollowersCellsWaitUntilAViewAsksThenHoldTheMatchedImage)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    FollowerSegment& segment = follower->segment;
    // Laid out again: every cell of the primary's column length waits.
    segment.RebuildPositionTable(-1, true);
    ASSERT_EQ(segment.GetTableRows(), primary->segment.GetTableRows());
    for (std::int32_t row = 0; row < segment.GetTableRows(); ++row)
        EXPECT_EQ(segment.GetPositionTable().At(0, row).imageIndex, PositionCell::kNotFilled) << row;

    const PackedPosition primaryCell = primary->segment.GetPositionOfImage([&] {
        for (const ImagePtr& image : workspacetest::ImagesOf(ct5n))
            if (std::fabs(HeightOf(image) - 3.7625) < 0.01)
                return image;
        return ImagePtr();
    }());
    ASSERT_FALSE(primaryCell.IsNone());
    const std::int32_t index = segment.GetImageIndexAt({0, primaryCell.row});
    EXPECT_EQ(index, static_cast<std::int32_t>(segment.GetCurrentImageSetConst().IndexOf(Ct2At(104.27))));
    EXPECT_EQ(segment.GetPositionTable().At(0, primaryCell.row).imageIndex, index) << "kept in the cell";
    for (std::int32_t row = 0; row < segment.GetTableRows(); ++row) {
        if (row != primaryCell.row) {
            EXPECT_EQ(segment.GetPositionTable().At(0, row).imageIndex, PositionCell::kNotFilled) << row;
        }
    }

    // A new layout of the primary lays the follower out again: the filled cell waits once more.
    primary->segment.RebuildPositionTable(-1, false);
    EXPECT_EQ(segment.GetPositionTable().At(0, primaryCell.row).imageIndex, PositionCell::kNotFilled);
}

TEST_F(Following, WithASlabTheFollowersCellCombinesTheSlicesWithinHalfTheSlab)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    FollowerSegment& segment = follower->segment;
    segment.SetSlabState(1, 3.0);
    segment.UpdateSliceOrder();
    StepPrimaryTo(3.7625);
    const PackedPosition cell = segment.GetViewPosition(&follower->cells[0]);
    ASSERT_GE(segment.GetImageIndexAt(cell), 0);
    const PositionCell& filled = segment.GetPositionTable().At(cell.column, cell.row);
    EXPECT_EQ(HeightsOf(filled.slabImages).size(), 3u) << "104.27 with 103.02 and 105.52";
    ASSERT_TRUE(filled.contains);
    EXPECT_TRUE(filled.contains(104.27 - 1.4));
    EXPECT_FALSE(filled.contains(104.27 + 1.5)) << "the high bound is open";
    ASSERT_TRUE(filled.distance);
    EXPECT_NEAR(filled.distance(100.0).distance, 104.27 - 1.5 - 100.0, 0.01);
    EXPECT_TRUE(filled.source);
}

TEST_F(Following, TheFollowerStandsAtItsGroupsStartPositionUnclamped)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link(2, 2));
    // The primary's first image in its second view: its scroll row is -1.
    primary->segment.SetScrollOffset({0, 0}, {0, 1});
    ASSERT_EQ(primary->segment.GetScrollPosition().row, -1);
    EXPECT_EQ(follower->segment.GetScrollPosition(), PackedPosition(0, -1));
    follower->segment.RebuildViewMap(true);
    EXPECT_EQ(follower->segment.GetScrollPosition(), PackedPosition(0, -1)) << "also after a new view grid";
}

TEST_F(Following, InFirstViewOnlyModeTheFollowerScrollsToTheSliceMatchingTheFollowedView)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    StepPrimaryTo(3.7625);
    EXPECT_EQ(follower->segment.GetSynchronisedScrollPosition({0, 0}), follower->segment.GetScrollPosition())
        << "every view follows: the follower's own position";

    Settings::SetSyncAllViews(false);
    follower->segment.RebuildPositionTable(-1, false);
    const PackedPosition matched = follower->segment.GetPositionOfImage(Ct2At(104.27));
    ASSERT_FALSE(matched.IsNone());
    EXPECT_EQ(follower->segment.GetSynchronisedScrollPosition({0, 0}), matched);
    EXPECT_EQ(follower->segment.GetSynchronisedScrollPosition({0, 5}), PackedPosition(0, 0))
        << "no view of the primary there";
}

TEST_F(Following, ScrollingTheFollowerMakesItThePrimary)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    StepPrimaryTo(3.7625);
    follower->Select(0);
    primary->Select(1);
    follower->segment.Scroll(1, 0, 1);
    EXPECT_NE(follower->segment.GetSyncGroup(), nullptr);
    EXPECT_EQ(primary->segment.GetPrimarySegment(), &follower->segment);
    EXPECT_EQ(follower->segment.GetPrimarySegment(), nullptr);
}

TEST_F(Following, ADisplayModeOfMatrixOnTheFollowerEndsItsFollowingWithoutAMatch)
{
    SliceSearchSettings::Set(false, true);
    ASSERT_TRUE(Link());
    follower->segment.SetDisplayMode(SegmentDisplayMode::Matrix);
    EXPECT_FALSE(follower->segment.IsSynchronised());
    EXPECT_EQ(follower->segment.GetPrimarySegment(), &primary->segment) << "still linked, unsynced";
}

}
