// What a density area does when a view it shows on was updated: with a recomputation pending it
// computes its values and label again, except while it is being drawn on the very image or plane
// the view still shows; on the phantom's image view, on the image that replaced it, and on a
// section view showing its plane, the same plane turned over, or a plane a little apart.
#include "frames/neighbours/ViewTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/visibility/VisibilityScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace density_area_view_update_tests {

using densityareaviewtest::AreaUnderTest;
using densityareaviewtest::AreaViewScene;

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

}
