// Starting a measurement: BeginCreation resets what an earlier edit left for the view it starts
// on, and the first point group made on CT_small's view takes the image's user calibration as the
// measurement's own when it is two finite positive spacings, and only for the first group; views
// the groups cannot be made on add nothing.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using editingtest::FreshKind;

// The fixture adds no state of its own, but the scene's `image` and `view` are shared by the rows
// of a test, so a calibration set on the image lasts until the next SetUserCalibration.
class MeasurementCreation : public editingtest::EditingScene {
protected:
    // Maps the client position of the image's middle through the same view that CreateGroup then
    // receives, since a position is only meaningful on the view it was taken from. The answer is
    // CreateGroup's own: 1 for a group made, 0 for none.
    std::int32_t CreateAtMiddle(CMeasurement& measurement, CBaseView* on)
    {
        return measurement.CreateGroup(CMeasurement::ScreenToImagePoint(on, ClientOf({0.5, 0.5})), on, 0);
    }
};

TEST_F(MeasurementCreation, TheFirstGroupTakesTheImagesUserCalibrationWhenItIsTwoLengths)
{
    // The control case has to run before the loop, while the image has no user calibration yet.
    FreshKind uncalibrated;
    ASSERT_EQ(CreateAtMiddle(uncalibrated, view), 1);
    EXPECT_FALSE(uncalibrated.HasOwnCalibration());
    EXPECT_FALSE(uncalibrated.IsRecomputePending());

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Row {
        double x;
        double y;
        bool taken;
    };
    // Each refused row spoils one axis and leaves the other valid, in turn with NaN, infinity,
    // zero and a negative length, so a check of only one axis or only one kind of bad value fails
    // here.
    const Row rows[] = {
        {0.5, 0.4, true}, {kNaN, 0.4, false}, {0.5, kInfinity, false}, {0, 0.4, false}, {0.5, -0.4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " x " << row.y);
        image->SetUserCalibration(row.x, row.y);
        // A new measurement is needed for each row, because a second group would not take the
        // calibration whatever the spacings are.
        FreshKind measurement;
        // A refused calibration does not refuse the group: it is still made, on the image and
        // linked, and no recompute is left pending.
        EXPECT_EQ(CreateAtMiddle(measurement, view), 1);
        ASSERT_EQ(measurement.GetGroupCount(), 1);
        EXPECT_EQ(measurement.GetGroup(0)->GetImage(), image);
        EXPECT_EQ(measurement.GetLinkState(), kMeasurementLinked);
        EXPECT_EQ(measurement.HasOwnCalibration(), row.taken);
        EXPECT_EQ(measurement.IsRecomputePending(), row.taken);
        if (row.taken) {
            // The size is asserted first so that the index below cannot reach into an empty list.
            ASSERT_EQ(measurement.calibrations.size(), 1u);
            EXPECT_EQ(measurement.calibrations[0], (zolib::Point2{0.5, 0.4}));
        } else {
            EXPECT_TRUE(measurement.calibrations.empty());
        }
    }
}

TEST_F(MeasurementCreation, OnlyTheFirstGroupTakesTheCalibration)
{
    image->SetUserCalibration(0.5, 0.4);
    FreshKind measurement;
    ASSERT_EQ(CreateAtMiddle(measurement, view), 1);
    // The image now offers other spacings. If the second group read them, 0.7 would appear as a
    // second entry or in place of the first.
    image->SetUserCalibration(0.7, 0.7);
    EXPECT_EQ(CreateAtMiddle(measurement, view), 1);
    // CreateGroup answers 1 for the second group too, so its answer is not the number of groups
    // and the count is checked by itself.
    EXPECT_EQ(measurement.GetGroupCount(), 2);
    ASSERT_EQ(measurement.calibrations.size(), 1u);
    EXPECT_EQ(measurement.calibrations[0], (zolib::Point2{0.5, 0.4}));
}

TEST_F(MeasurementCreation, ViewsWithoutAPlaceForAGroupAddNone)
{
    struct Row {
        const char* name;
        frames::ViewType type;
        std::int32_t viewId;
        std::int32_t measurementId; // the transversal id BeginCreation leaves, 0 for none
        std::int32_t result;
    };
    // The two transversal rows show the same view id, 5, and differ only in the id the measurement
    // is bound to: 6 refuses the group, 5 takes it.
    const Row rows[] = {
        {"a reprojection", frames::ViewType::Reprojection, 0, 0, 0},
        {"a transversal view of another id", frames::ViewType::CprTransversal, 5, 6, 0},
        {"the transversal view it is bound to", frames::ViewType::CprTransversal, 5, 5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshKind measurement;
        if (row.measurementId > 0)
            measurement.BeginCreation(MakeStandIn(frames::ToKind(row.type), row.measurementId));
        CBaseView* on = MakeStandIn<editingtest::ContextStandInView>(frames::ToKind(row.type), row.viewId);
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(CreateAtMiddle(measurement, on), row.result);
        // The measurement starts without groups, so the expected answer, 0 or 1, is also the
        // expected count.
        EXPECT_EQ(measurement.GetGroupCount(), row.result);
    }
    // Without what the application asks of a view, the bound transversal view takes none either.
    FreshKind measurement;
    CBaseView* bare = MakeStandIn(frames::ToKind(frames::ViewType::CprTransversal), 5);
    measurement.BeginCreation(bare);
    EXPECT_EQ(CreateAtMiddle(measurement, bare), 0);
    EXPECT_EQ(measurement.GetGroupCount(), 0);
}

// Before BeginCreation, the state to be reset is given values that differ from the expected ones,
// so a field that is left alone shows up.
TEST_F(MeasurementCreation, BeginCreationResetsWhatAnEarlierEditLeft)
{
    struct Row {
        const char* name;
        frames::ViewType type;
        // Used twice: to make the view, and as the id the measurement must have afterwards.
        std::int32_t transversalId;
    };
    const Row rows[] = {
        {"a transversal view", frames::ViewType::CprTransversal, 7},
        {"a curved reformation, which shows no size", frames::ViewType::CurvedReformation, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CBaseView* on = MakeStandIn(frames::ToKind(row.type), row.transversalId);
        ASSERT_NE(on, nullptr);
        editingtest::EditingKind measurement(frames::ANGLE);
        measurement.GetGroup(0)->SetMainLabelText(0, L"Label");
        std::int32_t hitFlags = 0;
        measurement.SetHotLabel(measurement.GetGroup(0)->GetMainLabel(), 0, hitFlags);
        measurement.SetOwnCalibration(0.5, 0.4, view, 0);
        measurement.SetLinkState(kMeasurementNotLinked);
        measurement.SetStorageMode(kStoredOnImages);
        measurement.GetSettings().SetColor(RGB(1, 2, 3));
        // Size is switched on because a curved reformation's defaults leave it off. A switch that
        // survived would make the comparison of GetSwitches fail in that row.
        measurement.GetSettings().SetShown(CMeasurementSettings::kShowSize, true);
        measurement.MarkLoaded();

        EXPECT_EQ(measurement.BeginCreation(on), 0);
        EXPECT_EQ(measurement.GetTransversalId(), row.transversalId);
        EXPECT_EQ(measurement.GetStorageMode(), kStorageUndecided);
        EXPECT_EQ(measurement.GetLinkState(), kMeasurementLinked);
        EXPECT_FALSE(measurement.HasOwnCalibration());
        EXPECT_FALSE(measurement.IsRecomputePending());
        EXPECT_FALSE(measurement.IsLabelOutdated());
        EXPECT_FALSE(measurement.AreSectionValuesOutdated());
        EXPECT_FALSE(measurement.IsLoaded());
        EXPECT_EQ(measurement.GetHotLabel(), nullptr);
        EXPECT_EQ(measurement.GetHotLabelGroup(), -1);
        // The settings are compared with ones built for the same type and view, because the
        // defaults depend on the view. The type itself survives the reset.
        const CMeasurementSettings expected(frames::ANGLE, on);
        EXPECT_EQ(measurement.GetSettings().GetColor(), expected.GetColor());
        EXPECT_EQ(measurement.GetSettings().GetSwitches(), expected.GetSwitches());
        EXPECT_EQ(measurement.GetSettings().GetType(), frames::ANGLE);
    }
    // The curved reformation's settings differ from a plain view's where the reset is seen.
    CBaseView* curved = MakeStandIn(frames::ToKind(frames::ViewType::CurvedReformation));
    // This guards the second row: if the curved reformation showed the size by default, the
    // leftover switch could not be told from a reset one.
    EXPECT_FALSE(CMeasurementSettings(frames::ANGLE, curved).IsShown(CMeasurementSettings::kShowSize));
}

}
