// How a synchronised follower shows what its primary shows: its slices in plane order and the
// slice nearest to a plane, its views laid out opposite the primary's, its cells filled one at a
// time from the primary's images and its scroll position taken from its group.
#include "settings/BehaviourSettings.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/CSegmentSyncGroup.h"
#include "workspace/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace syncfollowingtest {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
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
        (void)RebuildPositionTable(-1, false);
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
    [[nodiscard]] const std::vector<ImagePtr>& SliceOrder() const { return m_sliceOrder; }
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

// An axial plane at height z.
zolib::Plane AxialPlane(double z)
{
    return zolib::Plane(0.0, 0.0, 1.0, -z);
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
            specs.push_back(Axial(Uid("near", static_cast<std::int32_t>(i) + 1), static_cast<std::int32_t>(i) + 1,
                                  heights[i]));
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
    (void)primary.RebuildPositionTable(-1, false);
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
        EXPECT_EQ(found != nullptr, c.found) << "nearest " << c.nearest << ", all views " << c.allViews << ", at "
                                             << c.planeHeight;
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
    (void)follower.FindSliceNearPlane(AxialPlane(0.0), &slab);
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
    primaryViews[0].pinState = ISegmentView::kPinnedByUser;
    primaryViews[0].segment = &section;
    primaryViews[1].pinState = ISegmentView::kPinnedByUser;
    primaryViews[1].segment = &pinnedTo;
    followerViews[2].pinState = ISegmentView::kPinnedByUser;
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
    (void)follower.RebuildPositionTable(-1, false);
    follower.Follow(primary, false);
    follower.RebuildViewMap(false);
    ASSERT_EQ(follower.GetViewGridPosition(&followerViews[2]), PackedPosition(0, 2));
    // The cell facing the primary's pinned first view has no row of the pair: the third view
    // stands at row 1 of the pair.
    primaryViews[0].pinState = ISegmentView::kPinnedByUser;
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

}
