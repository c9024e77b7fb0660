// What a density area does when a view it shows on was updated: with a recomputation pending it
// computes its values and label again, except while it is being drawn on the very image or plane
// the view still shows; on the phantom's image view, on the image that replaced it, and on a
// section view showing its plane, the same plane turned over, or a plane a little apart.
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/PinState.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/visibility/VisibilityScene.h"
#include "tests/workspace/SegmentStandIns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace density_area_view_update_tests {

using densityareaviewtest::AreaUnderTest;
using densityareaviewtest::AreaViewScene;
using densityareaviewtest::ClientOfPixel;

constexpr double kSectionZ = 12.0;

class AreaViewUpdate : public AreaViewScene {
protected:
    void ImportBeforeMainFrame() override
    {
        AreaViewScene::ImportBeforeMainFrame();
        if (HasFatalFailure())
            return;
        volume.series = utility::downcast<odm::SeriesBase_C>(phantom->GetSeries());
        volume.slices = {phantom};
    }

    // A recomputation pending, as a new own calibration leaves it, and the values counted anew.
    static void MakePending(AreaUnderTest& area, CBaseView* on)
    {
        area.SetOwnCalibration(0.5, 0.5, on, 0);
        ASSERT_TRUE(area.IsRecomputePending());
        area.valueUpdates = 0;
    }

    // Whether the update computed the values again: counted and no longer pending.
    static bool Refreshed(const AreaUnderTest& area)
    {
        EXPECT_EQ(area.valueUpdates > 0, !area.IsRecomputePending());
        return area.valueUpdates > 0;
    }

    static zolib::Plane AtZ(double z) { return zolib::Plane(0, 0, 1, -z); }

    // An area on the plane, made while the section view showed it.
    utility::intrusive_ptr<AreaUnderTest> AreaOnPlane(const zolib::Plane& plane)
    {
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        // The stand-in section view has no data to read values from; the count is what matters.
        area->countOnly = true;
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        const zolib::Point3 origin = plane.ProjectPoint(zolib::Point3{0, 0, 0});
        EXPECT_GT(group->AttachToSection(origin, volume.Section(plane), *area), 0);
        group->AppendPoint(plane.ProjectPoint(zolib::Point3{10, 0, 0}));
        group->AppendPoint(plane.ProjectPoint(zolib::Point3{10, 10, 0}));
        group->AppendPoint(origin);
        area->AddGroup(std::move(group));
        EXPECT_EQ(area->GetStorageMode(), kStoredOnPlanes);
        return area;
    }

    visibilitytest::SectionsWithGeometry volume;
    app::ServiceOverride<measurements::SectionServices> volumeOverride = measurements::OverrideSectionServices(volume);
};

TEST_F(AreaViewUpdate, OnTheImageItIsDrawnOnTheAreaIsLeftAloneUntilItIsDrawn)
{
    const struct {
        const char* name;
        std::int32_t flags;
        bool refreshed;
    } rows[] = {
        {"while it is drawn", measurements::kHitCreating, false},
        {"while its label is placed after drawing", measurements::kHitCreatingLabel, false},
        {"drawn", 0, true},
        {"while it is moved", measurements::kHitHandle, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = MakeArea(densityareaviewtest::SquareOutline(40, 40, 10));
        ASSERT_EQ(area->GetStorageMode(), kStoredOnImages);
        MakePending(*area, view);
        area->OnViewUpdated(view, row.flags);
        EXPECT_EQ(Refreshed(*area), row.refreshed);
    }
}

TEST_F(AreaViewUpdate, NothingIsComputedWithoutAPendingRecomputationOrAVisibleViewShowingTheArea)
{
    const auto area = MakeArea(densityareaviewtest::SquareOutline(40, 40, 10));
    area->OnViewUpdated(view, 0);
    EXPECT_EQ(area->valueUpdates, 0) << "nothing pending";

    MakePending(*area, view);
    area->OnViewUpdated(nullptr, 0);
    EXPECT_FALSE(Refreshed(*area)) << "no view";

    lineView->Show(ctSmall, 0);
    area->OnViewUpdated(view, measurements::kHitCreating);
    EXPECT_FALSE(Refreshed(*area)) << "a view of another image";

    lineView->Show(phantom, 0);
    lineView->ShowWindow(SW_HIDE);
    area->OnViewUpdated(view, 0);
    EXPECT_FALSE(Refreshed(*area)) << "a hidden view";
    lineView->ShowWindow(SW_SHOW);
    area->OnViewUpdated(view, 0);
    EXPECT_TRUE(Refreshed(*area));
}

TEST_F(AreaViewUpdate, WhileDrawnOnAnImageThatWasReplacedOnlyTheReplacementCountsAsWhatItIsDrawnOn)
{
    const auto area = MakeArea(densityareaviewtest::SquareOutline(40, 40, 10));
    // CT_small replaces the phantom in its series: the area lies on CT_small now, and the view that
    // still shows the phantom shows it as well.
    phantom->LinkReplacement(ctSmall);
    ASSERT_EQ(area->GetGroup(0)->GetImage(), ctSmall);
    const struct {
        const char* name;
        const densityareaviewtest::ImagePtr* shown;
        bool refreshed;
    } rows[] = {
        {"the replacement shown", &ctSmall, false},
        {"the replaced image shown", &phantom, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lineView->Show(*row.shown, 0);
        ASSERT_EQ(area->GetVisiblePoints(view, 0), 1);
        MakePending(*area, view);
        area->OnViewUpdated(view, measurements::kHitCreating);
        EXPECT_EQ(Refreshed(*area), row.refreshed);
    }
}

TEST_F(AreaViewUpdate, WhileDrawnOnASectionTheSamePlaneOfTheSameSeriesLeavesItAlone)
{
    auto* sectionView = MakeStandIn(frames::ToKind(frames::ViewType::Section));
    ASSERT_NE(sectionView, nullptr);
    volume.sectionView = sectionView;
    const struct {
        const char* name;
        zolib::Plane drawnOn;
        std::int32_t flags;
        bool refreshed;
    } rows[] = {
        {"the plane shown", AtZ(kSectionZ), measurements::kHitCreating, false},
        {"0.04 mm apart", AtZ(kSectionZ + 0.04), measurements::kHitCreating, false},
        {"the plane shown, turned over", zolib::Plane(0, 0, -1, kSectionZ), measurements::kHitCreating, true},
        {"the plane shown, drawn", AtZ(kSectionZ), 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = AreaOnPlane(row.drawnOn);
        volume.Section(AtZ(kSectionZ));
        ASSERT_EQ(area->GetVisiblePoints(sectionView, 0), 1);
        MakePending(*area, sectionView);
        area->OnViewUpdated(sectionView, row.flags);
        EXPECT_EQ(Refreshed(*area), row.refreshed);
    }

    // A section of another series does not show the area at all.
    const auto area = AreaOnPlane(AtZ(kSectionZ));
    MakePending(*area, sectionView);
    volume.series = utility::downcast<odm::SeriesBase_C>(ctSmall->GetSeries());
    area->OnViewUpdated(sectionView, 0);
    EXPECT_FALSE(Refreshed(*area));
}

TEST_F(AreaViewUpdate, WhileDrawnOnASectionAPlaneApartOrTiltedThatStillShowsTheAreaIsNotWhatItIsDrawnOn)
{
    auto* sectionView = MakeStandIn(frames::ToKind(frames::ViewType::Section));
    ASSERT_NE(sectionView, nullptr);
    volume.sectionView = sectionView;
    // A segment of the series with a slab, pinned to the section view, gives the view its slab.
    workspacetest::TestSegment slabbed;
    slabbed.Show(std::make_unique<CImageSet>(volume.slices), volume.series);
    sectionView->SetPinState(PinState::ByUser, &slabbed);
    const struct Unpin {
        CBaseView* view;
        ~Unpin() { view->SetPinState(PinState::NotPinned, nullptr); }
    } unpin{sectionView};
    const double tilt = 30.0 * std::acos(-1.0) / 180.0;
    const double slightTilt = 3.0 * std::acos(-1.0) / 180.0;
    const struct {
        const char* name;
        zolib::Plane shown;
        zolib::Plane drawnOn;
        double slab;
        // The section's side in mm: a section of 0.1 mm lies within reach of a tilted plane through
        // its centre.
        double extent;
        bool refreshed;
    } rows[] = {
        // Parallel: only the distance terms tell the planes apart.
        {"0.3 mm apart inside a 2 mm slab", AtZ(kSectionZ), AtZ(kSectionZ + 0.3), 2.0, 200.0, true},
        {"0.04 mm apart inside a 2 mm slab", AtZ(kSectionZ), AtZ(kSectionZ + 0.04), 2.0, 200.0, false},
        // Through the origin both distance terms are 0: only the normals tell them apart.
        {"tilted by 30 degrees", AtZ(0), zolib::Plane(std::sin(tilt), 0, std::cos(tilt), 0), 0.0, 0.1, true},
        {"tilted by 3 degrees", AtZ(0), zolib::Plane(std::sin(slightTilt), 0, std::cos(slightTilt), 0), 0.0, 0.1,
         false},
        {"turned over", AtZ(0), zolib::Plane(0, 0, -1, 0), 0.0, 0.1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        volume.extent = row.extent;
        slabbed.SetSlabState(1, row.slab);
        const auto area = AreaOnPlane(row.drawnOn);
        volume.Section(row.shown);
        ASSERT_EQ(area->GetVisiblePoints(sectionView, 0), 1);
        MakePending(*area, sectionView);
        area->OnViewUpdated(sectionView, measurements::kHitCreating);
        EXPECT_EQ(Refreshed(*area), row.refreshed);
    }
}

TEST_F(AreaViewUpdate, ValuesComputedAgainWhileTheAreaIsMovedLetTheMoveGoOnFromWhereTheAreaIs)
{
    const struct {
        const char* name;
        // Whether the view painted the first part of the move before the values were computed.
        bool painted;
        // Computed by a new own calibration rather than by the view's update.
        bool byCalibration;
    } rows[] = {
        {"the first part painted", true, false},
        {"the first part still waiting for the paint", false, false},
        {"a new calibration after the first part was painted", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = MakeArea(densityareaviewtest::kLShape);
        MakePending(*area, view);
        std::int32_t flags = densityareaviewtest::Grab(*area, view, ClientOfPixel(70.5, 70.5));
        // Three pixels to the right, the values computed again by the update, then three more.
        ASSERT_TRUE(area->Drag(ClientOfPixel(73.5, 70.5), view, flags));
        if (row.painted)
            densityareaviewtest::DrawOutlines(*area, view, flags);
        ASSERT_TRUE(area->IsRecomputePending());
        area->valueUpdates = 0;
        if (row.byCalibration) {
            area->SetOwnCalibration(0.25, 0.25, view, flags);
            ASSERT_GT(area->valueUpdates, 0);
        } else {
            area->OnViewUpdated(view, flags);
            ASSERT_TRUE(Refreshed(*area));
        }
        ASSERT_TRUE(area->Drag(ClientOfPixel(76.5, 70.5), view, flags));
        const densityareaviewtest::OutlineDrawing drawing = densityareaviewtest::DrawOutlines(*area, view, flags);
        ASSERT_EQ(drawing.outlines.size(), 1u);
        // Six pixels in all: twelve client pixels.
        const Json::Value& points = drawing.outlines[0]["points"];
        ASSERT_EQ(points.size(), densityareaviewtest::kLShapeClient.size());
        for (Json::ArrayIndex k = 0; k < points.size(); ++k) {
            EXPECT_EQ(points[k]["x"].asInt(), densityareaviewtest::kLShapeClient[k].x + 12) << k;
            EXPECT_EQ(points[k]["y"].asInt(), densityareaviewtest::kLShapeClient[k].y) << k;
        }
    }
}
}
