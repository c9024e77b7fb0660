// The lengths and angle of a line's first group on CT_small (0.661468 mm pixels): in patient
// millimetres on the image's plane geometry, in pixels times the pixel spacing (or the own
// calibration) on a copy without one; and the line's shape in client coordinates.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/line/LineScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using linetest::LineScene;
using linetest::TestLine;

// Half of CT_small's 128 columns, a line of 100 client pixels on the view.
constexpr double kHalfWidthMm = 64 * 0.661468;

// A stand-in bitmap view that shows a plane geometry when the test gives it one.
class PlaneStandInView : public editingtest::StandInView {
public:
    using StandInView::StandInView;
    const ImagePlaneGeometry* GetImagePlaneGeometry() override { return plane; }
    // Not owned. Null, the default, makes the view answer that it shows no plane geometry.
    const ImagePlaneGeometry* plane = nullptr;
};

// Measures the same clicks on two images: the scene's own, whose points are in patient
// millimetres, and flat, whose points are fractions of the image.
class LineGeometry : public LineScene {
protected:
    // A copy of CT_small in a series of its own without position and orientation: no plane
    // geometry, its points kept as fractions of the image.
    void ImportBeforeMainFrame() override
    {
        const std::vector<labeltest::ImagePtr> copies = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            data.findAndDeleteElement(DCM_ImagePositionPatient);
            data.findAndDeleteElement(DCM_ImageOrientationPatient);
            data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.178.4");
        });
        ASSERT_EQ(copies.size(), 1u);
        flat = copies.front();
        // Checked here because the two images give the same uncalibrated lengths: if the copy
        // still had a plane geometry, the three-point test would pass without ever measuring in
        // pixels.
        ASSERT_FALSE(flat->HasPlaneGeometry());
    }

    struct Lengths {
        bool computed = false;
        double first = 0;
        double second = 0;
        double angle = 0;
    };
    Lengths Measure(CMeasurement2DLine& line)
    {
        // The results start at 0, so the -1 the tests expect for a value that is not measured is
        // known to be written by the call.
        Lengths out;
        out.computed = line.ComputeLengthsAndAngle(out.first, out.second, out.angle, view, 0);
        return out;
    }

    labeltest::ImagePtr flat;
};

TEST_F(LineGeometry, PhysicalAndPixelLengthsAgreeUntilAnOwnCalibrationIsSet)
{
    struct Row {
        const char* name;
        bool physical;
        std::vector<POINT> clicks;
        bool calibrated;
        double length;
    };
    // 100 client pixels are half the image, so 64 of its 128 columns: 64 * 0.661468 = 42.333952
    // mm. The own calibration puts 0.5 and 0.25 mm in place of that spacing, giving 32 mm along a
    // row and 16 mm along a column.
    const Row rows[] = {
        {"along a row, millimetres", true, {{200, 256}, {300, 256}}, false, kHalfWidthMm},
        {"along a row, pixels", false, {{200, 256}, {300, 256}}, false, kHalfWidthMm},
        // Points in millimetres know no pixels: the calibration changes nothing.
        {"calibrated, millimetres", true, {{200, 256}, {300, 256}}, true, kHalfWidthMm},
        {"calibrated along a row, pixels", false, {{200, 256}, {300, 256}}, true, 64 * 0.5},
        {"calibrated along a column, pixels", false, {{256, 200}, {256, 300}}, true, 64 * 0.25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->Show(row.physical ? image : flat, 0);
        const auto line = MakeLine(frames::DISTANCE, row.clicks);
        EXPECT_EQ(line->HasPhysicalGeometry(view), row.physical);
        // The calibration's first value is the spacing along a row, the second along a column;
        // being unequal, they would show a swap.
        if (row.calibrated)
            line->SetOwnCalibration(0.5, 0.25, view, 0);
        const Lengths lengths = Measure(*line);
        ASSERT_TRUE(lengths.computed);
        EXPECT_NEAR(lengths.first, row.length, 1e-9);
        EXPECT_EQ(lengths.second, -1);
        EXPECT_EQ(lengths.angle, -1);
    }
}

TEST_F(LineGeometry, APlaneGroupIsInMillimetresUnlessItsPlaneIsTheNoPlaneMarker)
{
    const auto planeLine = [](const zolib::Plane& plane) {
        auto line = std::make_unique<TestLine>(frames::DISTANCE);
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        group->AppendPointOnPlane(zolib::Point3{1, 2, 3}, plane);
        line->AddGroup(std::move(group));
        return line;
    };
    EXPECT_TRUE(planeLine(zolib::Plane{0, 0, 1, -3})->HasPhysicalGeometry(nullptr));
    // In form the marker is an ordinary plane with a unit normal, x = -0.00001, so only its values
    // set it apart.
    EXPECT_FALSE(planeLine(zolib::Plane{1, 0, 0, 1e-5})->HasPhysicalGeometry(nullptr));
    // Not bound to a view either: a transversal view of its own would decide.
    EXPECT_FALSE(TestLine().HasPhysicalGeometry(view));
}

TEST_F(LineGeometry, ALineBoundToATransversalViewIsInMillimetresWhereThatViewHasAPlaneGeometry)
{
    ASSERT_NE(image->GetPlaneGeometry(), nullptr);
    ASSERT_TRUE(image->GetPlaneGeometry()->IsValid());
    const std::uint32_t bitmap = frames::ToKind(frames::ViewType::Bitmap);
    // The first two share id 5 and differ only in having a plane geometry; the third has the
    // geometry but id 6. Each refusal below therefore has one cause.
    PlaneStandInView* withPlane = MakeStandIn<PlaneStandInView>(bitmap, 5);
    PlaneStandInView* withoutPlane = MakeStandIn<PlaneStandInView>(bitmap, 5);
    PlaneStandInView* otherWithPlane = MakeStandIn<PlaneStandInView>(bitmap, 6);
    ASSERT_TRUE(withPlane != nullptr && withoutPlane != nullptr && otherWithPlane != nullptr);
    withPlane->plane = image->GetPlaneGeometry();
    otherWithPlane->plane = image->GetPlaneGeometry();

    // Without groups only the view decides; the line is bound to transversal view 5.
    TestLine line;
    line.BeginCreation(withPlane);
    ASSERT_EQ(line.GetTransversalId(), 5);
    EXPECT_TRUE(line.HasPhysicalGeometry(withPlane));
    EXPECT_FALSE(line.HasPhysicalGeometry(withoutPlane));
    // Another transversal view's plane geometry is not the line's.
    EXPECT_FALSE(line.HasPhysicalGeometry(otherWithPlane));

    // A group on the no-plane marker leaves it to the bound view too.
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    group->AppendPointOnPlane(zolib::Point3{1, 2, 3}, CMeasurementPointGroup::NoPlane());
    // Checked before the move in the next line, which leaves group null.
    ASSERT_FALSE(group->HasPlane());
    line.AddGroup(std::move(group));
    EXPECT_TRUE(line.HasPhysicalGeometry(withPlane));
    EXPECT_FALSE(line.HasPhysicalGeometry(withoutPlane));
}

TEST_F(LineGeometry, ThreePointsGiveBothLegsAndTheAngleAtTheMiddleOne)
{
    for (const bool physical : {true, false}) {
        SCOPED_TRACE(physical ? "millimetres" : "pixels");
        view->Show(physical ? image : flat, 0);
        const Lengths lengths = Measure(*MakeLine(frames::ANGLE, {{200, 256}, {300, 256}, {300, 356}}));
        ASSERT_TRUE(lengths.computed);
        EXPECT_NEAR(lengths.first, kHalfWidthMm, 1e-9);
        EXPECT_NEAR(lengths.second, kHalfWidthMm, 1e-9);
        EXPECT_NEAR(lengths.angle, 90.0, 1e-9);
    }
    // Seen from the middle point the legs run (-100, 0) and (100, 100), whose cosine is about
    // -0.7071: 135 degrees, where the change of direction would be 45. The view still shows flat,
    // left there by the loop's last turn.
    const Lengths obtuse = Measure(*MakeLine(frames::ANGLE, {{200, 256}, {300, 256}, {400, 356}}));
    EXPECT_NEAR(obtuse.angle, 135.0, 1e-9);
}

TEST_F(LineGeometry, ALegOfNoLengthGivesNoAngleButStillLengths)
{
    const Lengths lengths = Measure(*MakeLine(frames::ANGLE, {{200, 256}, {200, 256}, {300, 256}}));
    EXPECT_TRUE(lengths.computed);
    EXPECT_EQ(lengths.first, 0);
    EXPECT_NEAR(lengths.second, kHalfWidthMm, 1e-9);
    // An angle that cannot be formed is 2147483647, while a two-point line gives -1, so a reader
    // of the angle has to know both values. The call still returns true.
    EXPECT_EQ(lengths.angle, 2147483647.0);
}

TEST_F(LineGeometry, OtherPointCountsMeasureNothing)
{
    TestLine empty;
    const Lengths none = Measure(empty);
    EXPECT_FALSE(none.computed);
    EXPECT_EQ(none.first, -1);
    const Lengths one = Measure(*MakeLine(frames::DISTANCE, {{200, 256}}));
    EXPECT_FALSE(one.computed);
    // Four points are not measured as two separate lines: the call fails and sets all three
    // results to -1.
    const Lengths four = Measure(*MakeLine(frames::COBB, {{200, 256}, {300, 256}, {200, 300}, {300, 300}}));
    EXPECT_FALSE(four.computed);
    EXPECT_EQ(four.first, -1);
    EXPECT_EQ(four.second, -1);
    EXPECT_EQ(four.angle, -1);
}

TEST_F(LineGeometry, ABoxMeetsTheLineHalfWayAlongThePartInsideIt)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    // The expected point is the middle of the part of the line inside the box. A box that begins
    // at x = 250 holds 250 to 300, so 275; one from 220 to 280 gives 250. With both ends inside,
    // no edge of the box is crossed and there is no meeting.
    const struct {
        const char* name;
        RECT box;
        bool meets;
        zolib::Point2 middle;
    } rows[] = {
        {"one end inside", {250, 200, 350, 300}, true, {275, 256}},
        {"crossed through", {220, 200, 280, 300}, true, {250, 256}},
        {"both ends inside", {100, 100, 400, 400}, false, {}},
        {"apart", {400, 0, 500, 100}, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zolib::Point2 boxPoint{-1, -1};
        zolib::Point2 linePoint{-1, -1};
        EXPECT_EQ(line->IntersectRect(view, row.box, boxPoint, linePoint, 0), row.meets);
        if (row.meets) {
            EXPECT_EQ(boxPoint, row.middle);
            EXPECT_EQ(linePoint, row.middle);
        }
    }
    zolib::Point2 boxPoint;
    zolib::Point2 linePoint;
    // This box met the two-point line in the first row, so the refusal comes from the third point.
    EXPECT_FALSE(MakeLine(frames::ANGLE, {{200, 256}, {300, 256}, {300, 356}})
                     ->IntersectRect(view, RECT{250, 200, 350, 300}, boxPoint, linePoint, 0));
}

TEST_F(LineGeometry, ATwoPointLineAnswersItsShapeInClientCoordinates)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    std::vector<CMeasurement::Segment> segments;
    ASSERT_TRUE(line->CollectSegments(view, 0, 0, segments, 0));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].first, (zolib::Point2{200, 256}));
    EXPECT_EQ(segments[0].second, (zolib::Point2{300, 256}));
    std::vector<zolib::Point2> polyline;
    ASSERT_TRUE(line->GetScreenPolyline(view, 0, 0, polyline, 0));
    EXPECT_EQ(polyline, (std::vector<zolib::Point2>{{200, 256}, {300, 256}}));

    EXPECT_EQ(line->GetPointAlong(view, {0.25, 0}, 0, 0, 0), (zolib::Point2{225, 256}));
    // The ratio is taken at the foot of the point on the line, (275, 256), so 75 / 100, and is
    // given in both coordinates. The straight distance from the first end would give about 0.87.
    EXPECT_EQ(line->GetRatioAlong(view, {275, 300}, 0, 0, 0), (zolib::Point2{0.75, 0.75}));
    // Before the first end the ratio is the distance from it all the same.
    EXPECT_EQ(line->GetRatioAlong(view, {150, 256}, 0, 0, 0), (zolib::Point2{0.5, 0.5}));

    const auto single = MakeLine(frames::DISTANCE, {{200, 256}});
    EXPECT_EQ(single->GetPointAlong(view, {0.25, 0}, 0, 0, 0), (zolib::Point2{200, 256}));
    EXPECT_EQ(single->GetRatioAlong(view, {275, 300}, 0, 0, 0), (zolib::Point2{}));

    const auto three = MakeLine(frames::ANGLE, {{200, 256}, {300, 256}, {300, 356}});
    EXPECT_FALSE(three->CollectSegments(view, 0, 0, segments, 0));
    // A refused call leaves the vector as it was: the one segment is still that of the two-point
    // line, so callers must look at the return value first.
    EXPECT_EQ(segments.size(), 1u);
    EXPECT_FALSE(three->GetScreenPolyline(view, 0, 0, polyline, 0));
    EXPECT_EQ(three->GetPointAlong(view, {0.25, 0}, 0, 0, 0), (zolib::Point2{}));

    const auto dot = MakeLine(frames::DISTANCE, {{200, 256}, {200, 256}});
    // Both ends coincide, so there is no length to divide by, and the default point is the answer.
    EXPECT_EQ(dot->GetRatioAlong(view, {275, 300}, 0, 0, 0), (zolib::Point2{}));
}

TEST_F(LineGeometry, LineStylesMapToTheEndTypesOfTheShadowedLine)
{
    // Styles 4 and -1 share end type 2, which is also what a new line answers below.
    const std::pair<std::int32_t, std::int32_t> rows[] = {{0, 0}, {1, 4}, {2, 5}, {3, 1}, {4, 2}, {-1, 2}};
    for (const auto& [style, end] : rows)
        EXPECT_EQ(CMeasurement2DLine::MapLineStyleToEndType(style), end) << style;
    TestLine line;
    EXPECT_EQ(line.GetLineEndType(), 2);
    std::int32_t point = -1;
    std::int32_t group = -1;
    // The line has no points yet, so point 1 of group 0 is answered without looking whether it
    // exists.
    ASSERT_TRUE(line.GetLabelPoint(point, group));
    EXPECT_EQ(point, 1);
    EXPECT_EQ(group, 0);
    std::wstring text = L"kept";
    EXPECT_FALSE(line.GetValueText(text, 0, 0));
}

}
