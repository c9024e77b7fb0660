// Where label boxes go on mapped views: dragged on one frame of a multi-frame image, dragged on a
// section whose plane lies off the stored one, kept at a fixed screen distance while the view
// zooms, and attached at the same corner of the image when the view turns.
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

namespace {

using gditest::MemorySurface;
using measurementtest::TestMeasurementKind;

// What the automation record tells of a drawn box.
struct DrawnBox {
    RECT rect{};
    zolib::Point2 measurementPoint;
    zolib::Point2 boxPoint;
    bool anchored = false;
};

DrawnBox DrawAndRead(CMeasurementText& box, CBaseView* view, CMeasurement& measurement)
{
    frames::EnableDrawContext();
    Json::Value element(Json::objectValue);
    MemorySurface surface(512, 512);
    {
        ShadowDrawing::CPrimitivesRecorder recorder;
        recorder.AttachTo(element, "drawPrimitives");
        CDC dc;
        dc.Attach(surface.Dc());
        EXPECT_EQ(box.Draw(&dc, view, measurement, 0, 0), S_OK);
        dc.Detach();
    }
    DrawnBox drawn;
    const Json::Value& record = element["texts"][0];
    drawn.rect = RECT{record["rect"]["left"].asInt(), record["rect"]["top"].asInt(), record["rect"]["right"].asInt(),
                      record["rect"]["bottom"].asInt()};
    drawn.anchored = record.isMember("measurementAnchorPoint");
    drawn.measurementPoint = {record["measurementAnchorPoint"]["x"].asDouble(),
                              record["measurementAnchorPoint"]["y"].asDouble()};
    drawn.boxPoint = {record["textAnchorPoint"]["x"].asDouble(), record["textAnchorPoint"]["y"].asDouble()};
    return drawn;
}

class LabelPlacement : public labeltest::LabelScene {};

TEST_F(LabelPlacement, DraggingOnOneFrameMovesTheBoxOnEveryFrame)
{
    const labeltest::ImagePtr image = ImportFourFrames();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetFrameCount(false), 4);
    labeltest::LabelImageView* view = MakeImageView(image, 2);
    ASSERT_NE(view, nullptr);
    TestMeasurementKind measurement;
    measurement.SetAllowsFixedFont(false);
    measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
    CMeasurementText box(0, L"12 mm", CMeasurementText::TEXT);

    // The default place: point 0 at (206, 206) plus 0.1 of the image (20 pixels) each way.
    POINT topLeft{};
    ASSERT_TRUE(box.GetTopLeft(view, measurement, 0, 0, topLeft));
    EXPECT_EQ(topLeft.x, 226);
    EXPECT_EQ(topLeft.y, 226);
    // Grabbed 4 pixels inside the corner and pulled to (270, 250): the corner follows to (266, 246).
    box.MoveTo(POINT{230, 230}, view, measurement, 0, 0, 0);
    box.MoveTo(POINT{270, 250}, view, measurement, 0, 0, 0);
    box.ResetDragOrigin();

    ASSERT_EQ(box.GetImagePositions().size(), 1u);
    const auto& [key, position] = *box.GetImagePositions().begin();
    EXPECT_EQ(key.frame, 2);
    EXPECT_NEAR(position.offset.x, 0.3, 1e-9);
    EXPECT_NEAR(position.offset.y, 0.2, 1e-9);
    for (std::int32_t frame : {0, 1, 2, 3}) {
        view->Show(image, frame);
        ASSERT_TRUE(box.GetTopLeft(view, measurement, 0, 0, topLeft)) << frame;
        EXPECT_EQ(topLeft.x, 266) << frame;
        EXPECT_EQ(topLeft.y, 246) << frame;
    }
    EXPECT_EQ(box.GetImagePositions().size(), 1u);
}

TEST_F(LabelPlacement, ADragOnASectionTakesThePlaneOnlyWithinHalfTheSlab)
{
    // The box was placed on z = 10; the view shows the plane given.
    const zolib::Plane stored(0, 0, 1, -10);
    struct Row {
        const char* name;
        zolib::Plane viewPlane;
        double tolerance;
        bool moved;
    };
    const Row rows[] = {
        {"6 mm off, slab 10", {0, 0, 1, -16}, 10, false},
        {"6 mm off, slab 14", {0, 0, 1, -16}, 14, true},
        {"6 mm off turned round, slab 14", {0, 0, -1, 16}, 14, true},
        {"6 mm off turned round, slab 10", {0, 0, -1, 16}, 10, false},
        {"6 mm off, no slab", {0, 0, 1, -16}, 0, true},
        {"another direction, slab 14", {0, 1, 0, -10}, 14, false},
    };
    TestMeasurementKind measurement;
    measurement.SetAllowsFixedFont(false);
    measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        labeltest::LabelSectionView* view = MakeSectionView(row.viewPlane);
        ASSERT_NE(view, nullptr);
        CMeasurementText box(0, L"12 mm", CMeasurementText::TEXT);
        box.SetSectionPlane(stored);

        box.MoveTo(POINT{230, 230}, view, measurement, 0, row.tolerance, 0);

        const zolib::Plane& now = box.GetSectionPlane();
        const zolib::Plane& expected = row.moved ? row.viewPlane : stored;
        EXPECT_EQ(now.A(), expected.A());
        EXPECT_EQ(now.B(), expected.B());
        EXPECT_EQ(now.C(), expected.C());
        EXPECT_EQ(now.D(), expected.D());
        EXPECT_EQ(box.GetSectionPosition().hasOffset, row.moved);
    }
}

class FixedScalePlacement : public labeltest::LabelScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
        // A level line from (206, 306) to (306, 306); the default box, 20 pixels below point 0,
        // hangs from the middle of its top edge, 20 pixels under the line.
        measurement.SetLine({0.25, 0.75}, {0.75, 0.75});
        ASSERT_TRUE(IsFixedScale(measurement));
    }

    labeltest::ImagePtr image;
    labeltest::LabelImageView* view = nullptr;
    TestMeasurementKind measurement;
    CMeasurementText box{0, L"12 mm", CMeasurementText::TEXT};
};

TEST_F(FixedScalePlacement, TheBoxAttachesAtTheNearestPairOfLineAndBoxPoints)
{
    // The line runs from (206, 306) to (306, 306); each box is given in client pixels.
    struct Row {
        const char* name;
        RECT box;
        zolib::Point2 fraction; // where the box attaches, as fractions of its size
        double parameter;       // where the line attaches, 0 to 1 along it
        zolib::Point2 screen;   // from the line's point to the box's
    };
    const Row rows[] = {
        // Every corner lies over the line: the middle of the top edge, 20 below the line.
        {"under the line", {226, 326, 266, 346}, {0.5, 0}, 0.4, {0, 20}},
        // No corner lies over the line: the line's end meets the nearest corner.
        {"beside the line's end", {320, 280, 360, 300}, {0, 1}, 1, {14, -6}},
        {"far up and left", {100, 100, 140, 120}, {1, 1}, 0, {-66, -186}},
        // The top-left corner lies 14 under the line, and so does the foot of the line's end on
        // the top edge: the end's foot wins, the corner being no strictly nearer.
        {"under the line's end", {290, 320, 330, 340}, {0.4, 0}, 1, {0, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LabelPosition record;
        ASSERT_TRUE(box.ComputeFixedAnchor(view, measurement, 0, row.box, 0, &record));
        EXPECT_TRUE(record.hasFixedAnchor);
        EXPECT_NEAR(record.boxFraction.x, row.fraction.x, 1e-9);
        EXPECT_NEAR(record.boxFraction.y, row.fraction.y, 1e-9);
        EXPECT_NEAR(record.measurementParameter.x, row.parameter, 1e-9);
        EXPECT_NEAR(record.screenOffset.x, row.screen.x, 1e-9);
        EXPECT_NEAR(record.screenOffset.y, row.screen.y, 1e-9);
        // 200 pixels are the image's width and height.
        EXPECT_NEAR(record.imageOffset.x, row.screen.x / 200, 1e-9);
        EXPECT_NEAR(record.imageOffset.y, row.screen.y / 200, 1e-9);
    }
}

TEST_F(FixedScalePlacement, ZoomingInKeepsTheScreenDistanceAndZoomingOutShrinksIt)
{
    const DrawnBox atOne = DrawAndRead(box, view, measurement);
    ASSERT_TRUE(atOne.anchored);
    EXPECT_NEAR(zolib::Point2::Distance(atOne.boxPoint, atOne.measurementPoint), 20, 1e-6);
    EXPECT_NEAR(atOne.boxPoint.y, 326, 1e-6);
    EXPECT_NEAR(atOne.boxPoint.x, (atOne.rect.left + atOne.rect.right) / 2.0, 1e-6);

    view->zoom = 2;
    const DrawnBox atTwo = DrawAndRead(box, view, measurement);
    EXPECT_NEAR(zolib::Point2::Distance(atTwo.boxPoint, atTwo.measurementPoint), 20, 1);

    view->zoom = 0.5;
    const DrawnBox atHalf = DrawAndRead(box, view, measurement);
    EXPECT_NEAR(zolib::Point2::Distance(atHalf.boxPoint, atHalf.measurementPoint), 10, 1);
}

TEST_F(FixedScalePlacement, AQuarterTurnKeepsTheAttachmentOnTheSameSideOfTheImage)
{
    const DrawnBox upright = DrawAndRead(box, view, measurement);
    ASSERT_TRUE(upright.anchored);

    // Turned so that the image's top shows on the right: the box hangs from its right edge's
    // middle, and the vector from the line to the box turns with the image.
    view->SetOrientationCode(2);
    const DrawnBox turned = DrawAndRead(box, view, measurement);
    ASSERT_TRUE(turned.anchored);
    EXPECT_NEAR(turned.boxPoint.x, turned.rect.right, 1e-6);
    EXPECT_NEAR(turned.boxPoint.y, (turned.rect.top + turned.rect.bottom) / 2.0, 1e-6);
    const zolib::Point2 expected = LabelOrientation::VectorToView(2, upright.boxPoint - upright.measurementPoint);
    const zolib::Point2 vector = turned.boxPoint - turned.measurementPoint;
    EXPECT_NEAR(vector.x, expected.x, 1);
    EXPECT_NEAR(vector.y, expected.y, 1);

    // Code 8 is no orientation: the box is where it is upright.
    view->SetOrientationCode(8);
    const DrawnBox eight = DrawAndRead(box, view, measurement);
    EXPECT_NEAR(eight.boxPoint.x, upright.boxPoint.x, 1e-6);
    EXPECT_NEAR(eight.boxPoint.y, upright.boxPoint.y, 1e-6);
}

}
