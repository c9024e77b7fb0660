// How a three-dimensional line takes points and follows its image view: a new point group only
// on a view that shows the measurement, a drag only where a point shows, the point being placed
// jumping onto the next slice under the cursor, and an image no point can lie on (a localizer,
// one without a plane, one without a pixel size) ending the creation with the points put back.
// Where a point lies on a view, with and without the strict option.
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/lines3d/Line3DKind.h"
#include "tests/measurements/lines3d/Line3DScene.h"

#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace lines3dtest {
namespace line3d_editing_tests {

using measurements::kHitCreating;
using measurements::kStepEditEnds;
using measurements::kStepTaken;

void ExpectNear(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Line3DEditing : public Line3DScene {
protected:
    void SetUp() override
    {
        Line3DScene::SetUp();
        // The manager steps a measurement only while the view scrolls.
        if (lineView != nullptr)
            lineView->actionCode = measurements::kScrollActionCode;
    }

    // The creation a distance starts with: both ends at the press on the shown slice, the second
    // one grabbed, the drag measured from the press.
    void BeginTwoEnds(Line3DKind& line, POINT press)
    {
        std::int32_t flags = line.BeginCreation(view);
        ASSERT_NE(flags & kHitCreating, 0);
        ASSERT_EQ(line.AddGroupAtScreen(press, view, flags), 1);
        ASSERT_EQ(line.AddGroupAtScreen(press, view, flags), 1);
        line.GrabPoint(1);
        line.SetDragAnchor(CMeasurement::ScreenToImagePoint(view, press));
    }

    // The view steps to the image as the manager reports it: the image change, then the step.
    std::int32_t StepTo(Line3DKind& line, const ImagePtr& image, std::int32_t flags)
    {
        ShowImage(image);
        std::int32_t changed = -1;
        line.OnImageChanged(view, image, flags, changed);
        std::int32_t code = -1;
        line.OnCreationStep(view, flags, code);
        return code;
    }
};

TEST_F(Line3DEditing, TheEndBeingPlacedFollowsTheCursorOntoTheNextSliceAndAnImageWithoutPlaceEndsTheCreation)
{
    struct Row {
        const char* name;
        ImagePtr image;
    };
    const Row rows[] = {
        {"a localizer", localizer},
        {"an image without a plane", withoutPlane},
        {"an image without a pixel size", zeroSpacing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(stack[0]);
        Line3DKind line;
        const POINT press = ClientOf({0.4, 0.5});
        BeginTwoEnds(line, press);
        const zolib::Point3 pressed = line.Point(1);
        measurementtest::CreationDriver mouse(line, view);
        const POINT cursor = ClientOf({0.6, 0.45});
        mouse.PlaceCursor(cursor);

        ASSERT_EQ(StepTo(line, stack[1], kHitCreating), kStepTaken);
        // The moving end lies on slice 1 under the cursor; the first end stays on slice 0.
        EXPECT_EQ(line.GetGroupImage(1), stack[1]);
        ExpectNear(line.Point(1), CMeasurement::ScreenToImagePoint(view, cursor), 1e-9);
        EXPECT_NEAR(PlaneOf(stack[1]).DistanceTo(line.Point(1)), 0.0, 1e-9);
        ExpectNear(line.Point(0), pressed, 0.0);
        EXPECT_EQ(line.GetVisiblePoints(view, 0), 2);

        EXPECT_EQ(StepTo(line, row.image, kHitCreating), kStepEditEnds);
        // Each end is back where it was grabbed, on its own group's plane.
        ExpectNear(line.Point(0), pressed, 0.0);
        ExpectNear(line.Point(1), PlaneOf(stack[1]).ProjectPoint(pressed), 1e-9);
    }
}

TEST_F(Line3DEditing, ASectionStepFollowsOnlyWhilePointsMove)
{
    ShowImage(stack[0]);
    Line3DKind line;
    BeginTwoEnds(line, ClientOf({0.4, 0.5}));
    std::int32_t code = -1;
    line.OnSectionStep(view, kHitCreating, code);
    EXPECT_EQ(code, kStepTaken);
    line.OnSectionStep(view, measurements::kHitPoint, code);
    EXPECT_EQ(code, kStepTaken);
    line.OnSectionStep(view, 0, code);
    EXPECT_EQ(code, kStepEditEnds);
}

TEST_F(Line3DEditing, ANewGroupOnlyOnAViewThatShowsTheMeasurement)
{
    ShowImage(stack[0]);
    Line3DKind line;
    std::int32_t flags = line.BeginCreation(view);
    ASSERT_EQ(line.AddPointOnClick(ClientOf({0.4, 0.5}), view, flags), 1);
    struct Row {
        const char* name;
        ImagePtr image;
        bool accepted;
    };
    const Row rows[] = {
        {"another series", nearCopy, false},
        {"the localizer of the series", localizer, false},
        {"the next slice", stack[1], true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(row.image);
        const std::int32_t before = line.GetGroupCount();
        // A click starts a group of its own.
        EXPECT_EQ(line.AddPointOnClick(ClientOf({0.6, 0.5}), view, flags), row.accepted ? 1 : -1);
        EXPECT_EQ(line.GetGroupCount(), before + (row.accepted ? 1 : 0));
    }
    ASSERT_EQ(line.GetGroupCount(), 2);
    EXPECT_EQ(line.GetGroupImage(1), stack[1]);
    EXPECT_EQ(line.GetGroup(0)->GetPointCount(), 1);
    EXPECT_NEAR(PlaneOf(stack[1]).DistanceTo(line.Point(1)), 0.0, 1e-9);
}

TEST_F(Line3DEditing, ADragMovesTheGrabbedEndOnlyOnAViewWhereAPointShows)
{
    Line3DKind line;
    line.AddOnImage(OnSlice(0, {0.4, 0.5}), stack[0]);
    line.AddOnImage(OnSlice(1, {0.5, 0.5}), stack[1]);
    line.GrabPoint(1);
    ShowImage(stack[1]);
    line.SetDragAnchor(CMeasurement::ScreenToImagePoint(view, ClientOf({0.5, 0.5})));
    const zolib::Point3 before = line.Point(1);

    ShowImage(stack[3]);
    std::int32_t hitFlags = measurements::kHitPoint;
    EXPECT_FALSE(line.Drag(ClientOf({0.7, 0.5}), view, hitFlags));
    ExpectNear(line.Point(1), before, 0.0);

    ShowImage(stack[1]);
    EXPECT_TRUE(line.Drag(ClientOf({0.7, 0.5}), view, hitFlags));
    ExpectNear(line.Point(1), CMeasurement::ScreenToImagePoint(view, ClientOf({0.7, 0.5})), 1e-9);
    ExpectNear(line.Point(0), OnSlice(0, {0.4, 0.5}), 0.0);
}

TEST_F(Line3DEditing, AStrictPointNeedsTheGroupsSeriesAndGeometryButNoVisiblePoint)
{
    Line3DKind line;
    const zolib::Point3 first = OnSlice(0, {0.4, 0.5});
    line.AddOnImage(first, stack[0]);
    line.AddOnImage(OnSlice(1, {0.5, 0.5}), stack[1]);
    struct Row {
        const char* name;
        ImagePtr shown;
        bool plain;
        bool strict;
    };
    const Row rows[] = {
        // The second end shows on slice 1, so the first one is given there too, projected.
        {"the slice of the other end", stack[1], true, true},
        {"a tilted image of the series, where no point shows", tilted, false, true},
        {"a slice of another series", nearCopy, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(row.shown);
        const zolib::Point2 expected = row.shown->GetPlaneGeometry()->PatientToImage(first);
        for (const bool strict : {false, true}) {
            zolib::Point3 point{-7, -7, -7};
            const bool answered = line.GetPoint(0, 0, view, point, strict ? measurements::kPointStrict : 0);
            EXPECT_EQ(answered, strict ? row.strict : row.plain) << (strict ? "strict" : "not strict");
            if (answered)
                ExpectNear(point, zolib::Point3{expected.x, expected.y, 0}, 1e-9);
        }
    }
    ShowImage(stack[0]);
    zolib::Point3 point;
    EXPECT_FALSE(line.GetPoint(0, 2, view, point, 0)) << "a group beyond the last";
    EXPECT_TRUE(line.GetPoint(0, -1, view, point, 0)) << "the last group";
    EXPECT_FALSE(line.GetPoint(0, 0, nullptr, point, 0)) << "no view";

    // Without a plane on either side the strict point needs the group's own image on the view.
    Line3DKind flat;
    flat.AddOnImage({0.25, 0.75, 0}, withoutPlane);
    ShowImage(withoutPlane);
    zolib::Point3 stored;
    ASSERT_TRUE(flat.GetPoint(0, 0, view, stored, measurements::kPointStrict));
    ExpectNear(stored, {0.25, 0.75, 0}, 0.0);
    ShowImage(stack[0]);
    EXPECT_FALSE(flat.GetPoint(0, 0, view, stored, measurements::kPointStrict));
}

TEST_F(Line3DEditing, APointThatIsNoNumberHasNoPlaceOnAViewAndMeasuresNothing)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const zolib::Point3& bad : {zolib::Point3{nan, 0, 0}, zolib::Point3{0, inf, 0}, zolib::Point3{0, 0, -inf}}) {
        Line3DKind line;
        line.AddOnImage(OnSlice(1, {0.4, 0.5}), stack[1]);
        line.AddOnImage(bad, stack[1]);
        ShowImage(stack[1]);
        zolib::Point3 point;
        POINT client{};
        EXPECT_FALSE(line.GetPoint(0, 1, view, point, measurements::kPointStrict));
        EXPECT_FALSE(line.GetPoint(0, 1, view, point, 0));
        EXPECT_FALSE(line.GetScreenPoint(0, 1, view, client, 0));
        // The good end keeps its window point.
        EXPECT_TRUE(line.GetScreenPoint(0, 0, view, client, 0));
        double length = 0;
        double second = 0;
        double angle = 0;
        EXPECT_FALSE(line.ComputeValues(length, second, angle, view));
        EXPECT_EQ(length, -1);
        std::vector<zolib::Point2> outline;
        EXPECT_FALSE(line.GetScreenPolyline(view, 0, 0, outline, 0));
        EXPECT_TRUE(outline.empty());
    }
}

TEST_F(Line3DEditing, TheOutlineRunsFromTheGivenEndAndTheLabelHangsFromTheFirst)
{
    Line3DKind line;
    line.AddOnImage(OnSlice(1, {0.4, 0.5}), stack[1]);
    line.AddOnImage(OnSlice(1, {0.6, 0.5}), stack[1]);
    ShowImage(stack[1]);
    const zolib::Point2 a = zolib::Point2(ClientOf({0.4, 0.5}));
    const zolib::Point2 b = zolib::Point2(ClientOf({0.6, 0.5}));
    std::vector<zolib::Point2> outline;
    ASSERT_TRUE(line.GetScreenPolyline(view, 0, 0, outline, 0));
    EXPECT_EQ(outline, (std::vector<zolib::Point2>{a, b}));
    outline.clear();
    ASSERT_TRUE(line.GetScreenPolyline(view, 1, 0, outline, 0));
    EXPECT_EQ(outline, (std::vector<zolib::Point2>{b, a}));
    outline.clear();
    EXPECT_TRUE(line.GetScreenPolyline(view, 2, 0, outline, 0));
    EXPECT_TRUE(outline.empty());
    EXPECT_FALSE(line.GetScreenPolyline(view, 0, 1, outline, 0));
    line.AddOnImage(OnSlice(1, {0.5, 0.6}), stack[1]);
    EXPECT_FALSE(line.GetScreenPolyline(view, 0, 0, outline, 0));

    std::int32_t point = -1;
    std::int32_t group = -1;
    ASSERT_TRUE(line.GetLabelPoint(point, group));
    EXPECT_EQ(point, 0);
    EXPECT_EQ(group, 0);
}

}
}

namespace lines3dtest {
namespace line3d_editing_tests {

TEST_F(Line3DEditing, RestoringPutsEachMovedEndBackOntoItsOwnPlane)
{
    const zolib::Point3 offSlice = OnSlice(1, {0.5, 0.5}, 0.7);
    struct Row {
        const char* name;
        zolib::Plane plane;
        bool onImage;
        zolib::Point3 restored;
    };
    const Row rows[] = {
        {"an end on a slice", {}, true, OnSlice(1, {0.5, 0.5})},
        {"an end on a plane of its own", PlaneOf(stack[2]), false, OnSlice(2, {0.5, 0.5})},
        // The plane of no plane at all lies 100 m away: such an end goes back as it was.
        {"an end on no plane", CMeasurement3DLine::UnplacedPlane(), false, offSlice},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        if (row.onImage)
            line.AddOnImage(offSlice, stack[1]);
        else
            line.AddOnPlane(offSlice, stack[1]->GetSeries(), row.plane);
        line.GrabPoint(0);
        line.GetGroup(0)->SetPoint(0, OnSlice(3, {0.1, 0.1}));
        line.RestorePoints();
        ExpectNear(line.Point(0), row.restored, 1e-9);
    }
}

}
}
