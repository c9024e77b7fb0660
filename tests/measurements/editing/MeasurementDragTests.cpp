// Dragging a measurement's points: every snapshot point follows the mouse by the same vector on
// CT_small's view (in patient millimetres), the points go back to the snapshot while the mouse is
// outside the view, and on a straightened curved reformation a distance's single point snaps
// against its partner and a line along the path stays on it.
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

namespace {

using editingtest::EditingKind;
using editingtest::kPatientStepOfTenth;

// One tolerance serves both coordinate systems used below: patient millimetres on the CT view and
// image fractions on the curved reformation.
constexpr double kNear = 1e-6;

class MeasurementDrag : public editingtest::EditingScene {
protected:
    // Grabs the measurement at the image's middle with the hit flags; the grab's answer.
    bool Grab(EditingKind& measurement, std::int32_t& hitFlags, CBaseView* on, const zolib::Point2& at = {0.5, 0.5})
    {
        bool changed = false;
        // The hit test stores the snapshot and the anchor that Drag measures from, so a Drag needs
        // a successful Grab before it. It takes the flags by reference, and the tests pass on to
        // Drag whatever it leaves in them.
        return measurement.HitTest(ClientOf(at), on, changed, hitFlags);
    }
};

TEST_F(MeasurementDrag, EverySnapshotPointFollowsTheMouseAndOnlyAMovedPointComputesValuesAgain)
{
    struct Row {
        const char* name;
        std::int32_t type;
        std::int32_t hitFlags;
        int valueUpdates;
    };
    // The values are computed again only in the first row. The second differs from it in the
    // measurement's type alone, the last two in the hit flags alone.
    const Row rows[] = {
        {"a point of a distance", frames::DISTANCE, 0x2, 1},
        {"a point of a profile, which computes its curve itself", frames::PROFILE, 0x2, 0},
        {"a segment", frames::DISTANCE, 0x1, 0},
        {"a point being created", frames::DISTANCE, 0x1000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditingKind measurement(row.type);
        measurement.SetPoints({{10, 20}, {30, 40}});
        // The kind reports this index as hit wherever the mouse is, so the points need not lie
        // under the image's middle.
        measurement.hitIndex = 1;
        std::int32_t hitFlags = row.hitFlags;
        ASSERT_TRUE(Grab(measurement, hitFlags, view));
        // A tenth of the image to the right and a twentieth up.
        EXPECT_TRUE(measurement.Drag(ClientOf({0.6, 0.45}), view, hitFlags));
        // The mouse goes from (0.5, 0.5) to (0.6, 0.45), which is one step of a tenth in x and
        // minus half a step in y. Both points move by it, although only point 1 was hit.
        EXPECT_NEAR(measurement.Point(0).x, 10 + kPatientStepOfTenth, kNear);
        EXPECT_NEAR(measurement.Point(0).y, 20 - kPatientStepOfTenth / 2, kNear);
        EXPECT_NEAR(measurement.Point(1).x, 30 + kPatientStepOfTenth, kNear);
        EXPECT_NEAR(measurement.Point(1).y, 40 - kPatientStepOfTenth / 2, kNear);
        // The points are shifted by the mouse's movement and not placed at the mouse, so their own
        // z of 0 is kept even though the slice lies at another height.
        EXPECT_NEAR(measurement.Point(1).z, 0, kNear);
        EXPECT_EQ(measurement.valueUpdates, row.valueUpdates);
        EXPECT_EQ(measurement.GetLastDragView(), view);
    }
}

TEST_F(MeasurementDrag, OutsideTheViewThePointsAreWhereTheDragStartedAndComingBackResumesIt)
{
    // One position past each of the four sides. kCellSize itself is already outside, so the last
    // client pixel inside is kCellSize - 1.
    const POINT outside[] = {{-1, 100}, {kCellSize, 100}, {100, kCellSize}, {100, -1}};
    for (const POINT& point : outside) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        EditingKind measurement;
        measurement.SetPoints({{10, 20}, {30, 40}});
        measurement.hitIndex = 0;
        std::int32_t hitFlags = 0x2;
        ASSERT_TRUE(Grab(measurement, hitFlags, view));
        // The points must first be away from their start, here by two steps, or going back to the
        // snapshot could not be seen.
        ASSERT_TRUE(measurement.Drag(ClientOf({0.7, 0.5}), view, hitFlags));
        ASSERT_NEAR(measurement.Point(0).x, 10 + 2 * kPatientStepOfTenth, kNear);

        EXPECT_TRUE(measurement.Drag(point, view, hitFlags));
        // Compared exactly, not within kNear: the points are put back from the snapshot, not moved
        // back by an opposite vector that could leave a rounding error.
        EXPECT_EQ(measurement.Point(0), (zolib::Point3{10, 20, 0}));
        EXPECT_EQ(measurement.Point(1), (zolib::Point3{30, 40, 0}));

        // The movement is still measured from the anchor at 0.5, so 0.6 gives one step. Measured
        // from the last inside position, 0.7, it would give one step the other way.
        ASSERT_TRUE(measurement.Drag(ClientOf({0.6, 0.5}), view, hitFlags));
        EXPECT_NEAR(measurement.Point(1).x, 30 + kPatientStepOfTenth, kNear);
        EXPECT_NEAR(measurement.Point(1).y, 40, kNear);
    }
}

TEST_F(MeasurementDrag, AMeasurementNotShownOnTheViewIsNotDragged)
{
    EditingKind measurement;
    measurement.SetPoints({{10, 20}, {30, 40}});
    measurement.hitIndex = 0;
    std::int32_t hitFlags = 0x2;
    ASSERT_TRUE(Grab(measurement, hitFlags, view));
    // Hidden only after the grab, so that snapshot, anchor and flags are in place and the refusal
    // comes from Drag itself.
    measurement.SetVisibleMask(-1);
    EXPECT_FALSE(measurement.Drag(ClientOf({0.7, 0.5}), view, hitFlags));
    // A mouse outside the view answers false as well, where a shown measurement answers true and
    // has its points restored.
    EXPECT_FALSE(measurement.Drag(POINT{-5, -5}, view, hitFlags));
    EXPECT_EQ(measurement.Point(0), (zolib::Point3{10, 20, 0}));
    EXPECT_EQ(measurement.valueUpdates, 0);
}

TEST_F(MeasurementDrag, OnAStraightenedCurvedPathADistancesSinglePointSnapsAgainstItsPartner)
{
    CBaseView* curved = MakeStandIn(frames::ToKind(frames::ViewType::CurvedReformation));
    ASSERT_NE(curved, nullptr);
    struct Row {
        const char* name;
        // No value means that the projection is not known, which must behave like a projection
        // other than the straightened one, mode 1.
        std::optional<int> mode;
        std::int32_t type;
        std::int32_t hitFlags;
        zolib::Point2 mouse;
        zolib::Point2 dragged; // where point 0 ends
        zolib::Point2 partner; // where point 1 ends
    };
    // Point 0 starts at (0.4, 0.4), its partner lies at (0.5, 0.1).
    const Row rows[] = {
        {"far along the path: both on it", 1, frames::DISTANCE, 0x2, {0.8, 0.05}, {0.8, 0}, {0.5, 0}},
        {"close across the path: straight across", 1, frames::RATIO, 0x1000, {0.55, 0.3}, {0.5, 0.3}, {0.5, 0.1}},
        {"another projection", 0, frames::DISTANCE, 0x2, {0.8, 0.05}, {0.8, 0.05}, {0.5, 0.1}},
        {"no projection known", std::nullopt, frames::DISTANCE, 0x2, {0.8, 0.05}, {0.8, 0.05}, {0.5, 0.1}},
        {"an angle", 1, frames::ANGLE, 0x2, {0.8, 0.05}, {0.8, 0.05}, {0.5, 0.1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        projections.mode = row.mode;
        EditingKind measurement(row.type);
        measurement.SetPoints({{0.4, 0.4}});
        measurement.hitIndex = 0;
        std::int32_t hitFlags = row.hitFlags;
        // The grab is exactly on the point, so without snapping the dragged point ends where the
        // mouse is.
        ASSERT_TRUE(Grab(measurement, hitFlags, curved, {0.4, 0.4}));
        // The partner comes after the grab, so that the snapshot holds the dragged point alone.
        measurement.GetGroup(0)->AppendPoint(zolib::Point3{0.5, 0.1, 0});
        // With the partner in the snapshot too, the drag would move both points by the same vector
        // and there would be no single point to snap.
        ASSERT_EQ(measurement.GetSnapshot().size(), 1u);

        EXPECT_TRUE(measurement.Drag(ClientOf(row.mouse), curved, hitFlags));
        EXPECT_NEAR(measurement.Point(0).x, row.dragged.x, kNear);
        EXPECT_NEAR(measurement.Point(0).y, row.dragged.y, kNear);
        // The partner is checked as well because snapping can write a point that is not in the
        // snapshot: in the first row its y goes from 0.1 to 0.
        EXPECT_NEAR(measurement.Point(1).x, row.partner.x, kNear);
        EXPECT_NEAR(measurement.Point(1).y, row.partner.y, kNear);
    }
}

TEST_F(MeasurementDrag, OnAStraightenedCurvedPathALineAlongThePathStaysOnIt)
{
    CBaseView* curved = MakeStandIn(frames::ToKind(frames::ViewType::CurvedReformation));
    ASSERT_NE(curved, nullptr);
    struct Row {
        const char* name;
        int mode;
        double secondY; // the line's second point's vertical coordinate; the first's is 0.5
        double moveY;   // how far the line moves down
    };
    // The mouse moves by (0.1, 0.15) in each row. A level line in mode 1 drops the 0.15 and only
    // slides along, from x = 0.3 to 0.4. A line askew by 0.05 takes the whole movement, and so
    // does a level line in another projection.
    const Row rows[] = {
        {"along the path", 1, 0.5, 0},
        {"askew", 1, 0.55, 0.15},
        {"another projection", 0, 0.5, 0.15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        projections.mode = row.mode;
        EditingKind measurement(frames::DISTANCE);
        measurement.SetPoints({{0.3, 0.5}, {0.6, row.secondY}});
        measurement.hitIndex = 2;
        std::int32_t hitFlags = 0x1;
        ASSERT_TRUE(Grab(measurement, hitFlags, curved, {0.45, 0.5}));
        EXPECT_TRUE(measurement.Drag(ClientOf({0.55, 0.65}), curved, hitFlags));
        EXPECT_NEAR(measurement.Point(0).x, 0.4, kNear);
        EXPECT_NEAR(measurement.Point(0).y, 0.5 + row.moveY, kNear);
        EXPECT_NEAR(measurement.Point(1).x, 0.7, kNear);
        // Both points get the same vertical shift, so the line keeps its slope: the askew one ends
        // at 0.65 and 0.7.
        EXPECT_NEAR(measurement.Point(1).y, row.secondY + row.moveY, kNear);
        EXPECT_NEAR(measurement.Point(1).z, 0, kNear);
    }
}

}
