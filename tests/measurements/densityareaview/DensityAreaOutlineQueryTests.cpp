// The density area as the label boxes see it on the phantom's view: the bounding box of its
// outline in window pixels, its edges and corners, where a box meets or lies inside it, and points
// inside it by fractions; the box follows a move once it is drawn, and an outline without extent
// or without points answers nothing.
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace density_area_outline_query_tests {

using densityareaviewtest::AreaUnderTest;
using densityareaviewtest::AreaViewScene;
using densityareaviewtest::ClientOfPixel;

// Pixels (40, 40) to (49, 49): their centres span client pixels 81 to 99.
const std::vector<zolib::Point2> kSquare = densityareaviewtest::SquareOutline(40, 40, 10);
constexpr double kLeft = 81;
constexpr double kTop = 81;
constexpr double kRight = 99;
constexpr double kBottom = 99;

void ExpectPoint(const zolib::Point2& actual, double x, double y)
{
    EXPECT_DOUBLE_EQ(actual.x, x);
    EXPECT_DOUBLE_EQ(actual.y, y);
}

class AreaOutlineQueries : public AreaViewScene {};

TEST_F(AreaOutlineQueries, TheLabelBoxesSeeTheOutlinesBoundingBoxInWindowPixels)
{
    // A diamond inside the square's box: the box, not the outline, answers.
    const auto area = MakeArea({{44.5, 40.5}, {49.5, 44.5}, {44.5, 49.5}, {40.5, 44.5}, {44.5, 40.5}});

    std::vector<zolib::Point2> polyline;
    ASSERT_TRUE(area->GetScreenPolyline(view, 0, 0, polyline, 0));
    ASSERT_EQ(polyline.size(), 4u);
    ExpectPoint(polyline[0], kLeft, kBottom);
    ExpectPoint(polyline[1], kLeft, kTop);
    ExpectPoint(polyline[2], kRight, kTop);
    ExpectPoint(polyline[3], kRight, kBottom);

    std::vector<CMeasurement::Segment> segments;
    ASSERT_TRUE(area->CollectSegments(view, 0, 0, segments, 0));
    ASSERT_EQ(segments.size(), 4u);
    ExpectPoint(segments[0].first, kLeft, kBottom);
    ExpectPoint(segments[0].second, kLeft, kTop);
    ExpectPoint(segments[3].first, kRight, kBottom);
    ExpectPoint(segments[3].second, kLeft, kBottom);

    const struct {
        const char* name;
        RECT box;
        bool meets;
        zolib::Point2 meetsAt;
        bool inside;
    } rows[] = {
        {"overlapping the lower right", {90, 70, 120, 95}, true, {94.5, 88}, false},
        {"strictly inside", {85, 85, 95, 95}, true, {90, 90}, true},
        {"inside but on the left edge", {81, 85, 95, 95}, true, {88, 90}, false},
        {"apart", {100, 100, 120, 120}, false, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        zolib::Point2 boxPoint{-1, -1};
        zolib::Point2 areaPoint{-1, -1};
        EXPECT_EQ(area->IntersectRect(view, row.box, boxPoint, areaPoint, 0), row.meets);
        if (row.meets) {
            ExpectPoint(boxPoint, row.meetsAt.x, row.meetsAt.y);
            ExpectPoint(areaPoint, row.meetsAt.x, row.meetsAt.y);
        }
        EXPECT_EQ(area->EnclosesRect(view, row.box, boxPoint, areaPoint, 0), row.inside);
        if (row.inside)
            ExpectPoint(boxPoint, (row.box.left + row.box.right) / 2.0, (row.box.top + row.box.bottom) / 2.0);
    }

    // A quarter across and half down the box, and back.
    ExpectPoint(area->GetPointAlong(view, {0.25, 0.5}, 0, 0, 0), 85.5, 90);
    ExpectPoint(area->GetRatioAlong(view, {85.5, 90}, 0, 0, 0), 0.25, 0.5);
}

TEST_F(AreaOutlineQueries, OnAFlippedViewTheFractionsStayWithTheImage)
{
    // A square about the image's centre keeps its box when the view flips it upside down.
    const auto area = MakeArea(densityareaviewtest::SquareOutline(118, 118, 20));
    lineView->SetOrientationCode(1);
    std::vector<zolib::Point2> polyline;
    ASSERT_TRUE(area->GetScreenPolyline(view, 0, 0, polyline, 0));
    ASSERT_EQ(polyline.size(), 4u);
    ExpectPoint(polyline[1], 237, 237);
    ExpectPoint(polyline[3], 275, 275);
    // Code 1 counts the second fraction from the bottom: (L + u W, T + (1 - v) H).
    ExpectPoint(area->GetPointAlong(view, {0.25, 0.25}, 0, 0, 0), 237 + 0.25 * 38, 237 + 0.75 * 38);
    ExpectPoint(area->GetRatioAlong(view, {237 + 0.25 * 38, 237 + 0.75 * 38}, 0, 0, 0), 0.25, 0.25);
}

TEST_F(AreaOutlineQueries, TheBoxFollowsTheAreaOnceItsMoveIsDrawn)
{
    const auto area = MakeArea(kSquare);
    std::vector<zolib::Point2> before;
    ASSERT_TRUE(area->GetScreenPolyline(view, 0, 0, before, 0));
    ASSERT_EQ(before.size(), 4u);
    ExpectPoint(before[1], kLeft, kTop);

    // Grabbed inside and dragged 2.2 pixels down: two whole pixels, four client pixels.
    const POINT grab = ClientOfPixel(45.5, 45.5);
    std::int32_t flags = densityareaviewtest::Grab(*area, view, grab);
    ASSERT_TRUE(area->Drag(ClientOfPixel(45.5, 45.5 + 2.2), view, flags));
    ellipsetest::RecordShapes([&](CDC& dc) { area->Draw(dc, view, LineDrawing::kDrawActive | flags); });
    ASSERT_FALSE(area->IsMoved());

    std::vector<zolib::Point2> after;
    ASSERT_TRUE(area->GetScreenPolyline(view, 0, 0, after, 0));
    ASSERT_EQ(after.size(), 4u);
    ExpectPoint(after[0], kLeft, kBottom + 4);
    ExpectPoint(after[1], kLeft, kTop + 4);
    ExpectPoint(after[2], kRight, kTop + 4);
}

TEST_F(AreaOutlineQueries, AnOutlineWithoutExtentOrWithoutPointsAnswersNothing)
{
    utility::intrusive_ptr<AreaUnderTest> empty(new AreaUnderTest());
    const auto flat = MakeArea({{40.5, 40.5}, {49.5, 40.5}, {40.5, 40.5}});
    for (CMeasurementDensityArea* area :
         {static_cast<CMeasurementDensityArea*>(empty.get()), static_cast<CMeasurementDensityArea*>(flat.get())}) {
        SCOPED_TRACE(area == empty.get() ? "no points" : "a flat outline");
        std::vector<zolib::Point2> polyline;
        std::vector<CMeasurement::Segment> segments;
        zolib::Point2 boxPoint;
        zolib::Point2 areaPoint;
        EXPECT_FALSE(area->GetScreenPolyline(view, 0, 0, polyline, 0));
        EXPECT_FALSE(area->CollectSegments(view, 0, 0, segments, 0));
        EXPECT_FALSE(area->IntersectRect(view, RECT{0, 0, 500, 500}, boxPoint, areaPoint, 0));
        EXPECT_FALSE(area->EnclosesRect(view, RECT{85, 85, 86, 86}, boxPoint, areaPoint, 0));
        ExpectPoint(area->GetPointAlong(view, {0.5, 0.5}, 0, 0, 0), 0, 0);
        ExpectPoint(area->GetRatioAlong(view, {90, 90}, 0, 0, 0), 0, 0);
        EXPECT_TRUE(polyline.empty());
        EXPECT_TRUE(segments.empty());
    }
}

}
