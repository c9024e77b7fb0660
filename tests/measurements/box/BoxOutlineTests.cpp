// What the label boxes ask of a box's outline on the image view of CT_small: its edges and
// corners in a fixed order whichever way the box was drawn, where a label box meets or lies
// inside it, and points inside it by fractions of the image's own frame on every orientation of
// the view, with the way back.
#include "tests/measurements/box/BoxScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace boxoutlinetests {

using boxtest::BoxScene;

// Checks the geometry a box reports in client pixels once its two corners are on the screen. Each
// box is drawn with MakeBox, and the queries are expected to work from the upright rectangle
// around the corners, not from the order they were drawn in. Outline and label queries return
// edges, points or a yes or no, while GetPointAlong and GetRatioAlong convert between fractions of
// the box and client points and must undo each other. Those two also depend on the view's
// orientation code, so it matters whether a test turns the view before or after drawing.
class BoxOutline : public BoxScene {};

// Gives EXPECT_EQ a plain pair to compare and print. The comparison is exact, so it suits only
// results that are whole or half pixels; the others use EXPECT_NEAR.
std::pair<double, double> Pair(const zolib::Point2& point)
{
    return {point.x, point.y};
}

TEST_F(BoxOutline, EdgesAndCornersGoFromTheBottomLeftUpAndRoundWhicheverWayTheBoxWasDrawn)
{
    // Three drags, down-right, up-left and up-right, that all span x 200 to 300 and y 220 to 250.
    for (const auto& [press, release] :
         {std::pair{POINT{200, 220}, POINT{300, 250}}, std::pair{POINT{300, 250}, POINT{200, 220}},
          std::pair{POINT{200, 250}, POINT{300, 220}}}) {
        SCOPED_TRACE(testing::Message() << press.x << "," << press.y);
        const auto box = MakeBox(press, release);
        std::vector<CMeasurement::Segment> segments;
        ASSERT_TRUE(box->CollectSegments(view, 0, 0, segments, 0));
        // Client y grows downwards, so the bottom left is (200, 250). Each edge starts where the
        // one before ends, and the last returns to the start.
        const std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> expected{
            {{200, 250}, {200, 220}}, {{200, 220}, {300, 220}}, {{300, 220}, {300, 250}}, {{300, 250}, {200, 250}}};
        ASSERT_EQ(segments.size(), expected.size());
        for (std::size_t k = 0; k < segments.size(); ++k) {
            EXPECT_EQ(Pair(segments[k].first), expected[k].first) << k;
            EXPECT_EQ(Pair(segments[k].second), expected[k].second) << k;
        }
        std::vector<zolib::Point2> points;
        ASSERT_TRUE(box->GetScreenPolyline(view, 0, 0, points, 0));
        // The polyline holds the start point of each edge and does not repeat the first point to
        // close itself.
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(Pair(points[0]), (std::pair<double, double>{200, 250}));
        EXPECT_EQ(Pair(points[1]), (std::pair<double, double>{200, 220}));
        EXPECT_EQ(Pair(points[2]), (std::pair<double, double>{300, 220}));
        EXPECT_EQ(Pair(points[3]), (std::pair<double, double>{300, 250}));
    }
}

TEST_F(BoxOutline, ALabelBoxMeetsTheBoxAtTheMiddleOfTheOverlapAndLiesInsideOnlyClearOfTheEdges)
{
    const auto box = MakeBox({300, 300}, {200, 220});
    struct Case {
        const char* name;
        RECT label;
        bool meets;
        std::pair<double, double> meetsAt;
        bool inside;
    };
    // The box spans x 200 to 300 and y 220 to 300. The first label overlaps it in x 280 to 300 and
    // y 240 to 260, whose middle is (290, 250). The last two begin exactly on an edge, at x = 300
    // and y = 300: an overlap without width or height is no meeting. For the same reason a label
    // starting at x = 200 meets the box but does not lie inside it.
    const Case cases[] = {
        {"over the right edge", {280, 240, 340, 260}, true, {290, 250}, false},
        {"inside", {210, 230, 250, 251}, true, {230, 240.5}, true},
        {"touching the left edge from inside", {200, 230, 250, 260}, true, {225, 245}, false},
        {"beside the box", {300, 230, 340, 260}, false, {}, false},
        {"below the box", {220, 300, 260, 320}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Point2 boxPoint{-1, -1};
        zolib::Point2 measurementPoint{-1, -1};
        EXPECT_EQ(box->IntersectRect(view, c.label, boxPoint, measurementPoint, 0), c.meets);
        if (c.meets) {
            EXPECT_EQ(Pair(boxPoint), c.meetsAt);
            EXPECT_EQ(Pair(measurementPoint), c.meetsAt);
        }
        boxPoint = zolib::Point2{-1, -1};
        EXPECT_EQ(box->EnclosesRect(view, c.label, boxPoint, measurementPoint, 0), c.inside);
        if (c.inside) {
            // Dividing by 2.0 keeps the half pixel: (230 + 251) / 2.0 is 240.5, where integer
            // division would give 240.
            EXPECT_EQ(Pair(boxPoint), (std::pair<double, double>{(c.label.left + c.label.right) / 2.0,
                                                                 (c.label.top + c.label.bottom) / 2.0}));
            EXPECT_EQ(Pair(measurementPoint), Pair(boxPoint));
        }
    }
}

TEST_F(BoxOutline, PointsAlongTheBoxFollowTheImageOnEveryOrientationAndComeBackToTheirFractions)
{
    // The box on the screen is left 200, top 200, 100 wide and 50 high on every orientation; the
    // fractions (0.2, 0.6) of the image's frame land where each turn and flip puts them.
    const struct {
        // Code 0 gives 200 + 0.2 * 100 = 220 and 200 + 0.6 * 50 = 230. Code 1 counts the second
        // fraction from the bottom, 200 + 0.4 * 50 = 220. Code 2 swaps the axes: x = 200 + 0.4 *
        // 100 = 240 and y = 200 + 0.2 * 50 = 210.
        int code;
        std::pair<double, double> point;
    } rows[] = {
        {0, {220, 230}}, {1, {220, 220}}, {2, {240, 210}}, {3, {260, 210}},
        {4, {280, 220}}, {5, {280, 230}}, {6, {260, 240}}, {7, {240, 240}},
    };
    // Neither fraction equals the other or its complement (0.8 and 0.4), so the eight orientations
    // give eight different points and no two can be confused.
    const zolib::Point2 fractions{0.2, 0.6};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        view->SetOrientationCode(row.code);
        // Drawn after the turn, so the box covers the same client pixels for every code but a
        // different part of the image.
        const auto box = MakeBox({300, 250}, {200, 200});
        const zolib::Point2 along = box->GetPointAlong(view, fractions, 0, 0, 0);
        EXPECT_NEAR(along.x, row.point.first, 1e-9);
        EXPECT_NEAR(along.y, row.point.second, 1e-9);
        const zolib::Point2 back = box->GetRatioAlong(view, along, 0, 0, 0);
        EXPECT_NEAR(back.x, fractions.x, 1e-9);
        EXPECT_NEAR(back.y, fractions.y, 1e-9);
        // Corners and the middle come back too.
        for (const zolib::Point2 corner : {zolib::Point2{0, 0}, zolib::Point2{1, 0}, zolib::Point2{0, 1},
                                           zolib::Point2{1, 1}, zolib::Point2{0.5, 0.5}}) {
            const zolib::Point2 there = box->GetRatioAlong(view, box->GetPointAlong(view, corner, 0, 0, 0), 0, 0, 0);
            EXPECT_NEAR(there.x, corner.x, 1e-9);
            EXPECT_NEAR(there.y, corner.y, 1e-9);
        }
    }
}

TEST_F(BoxOutline, APointAlongTheBoxStaysOnTheSameImagePointWhenTheViewTurns)
{
    // Drawn once on the unturned view; the same box is then shown turned and flipped.
    const auto box = MakeBox({200, 200}, {300, 250});
    const zolib::Point2 fractions{0.2, 0.6};
    // Compared in image coordinates, since the client point moves with each turn. The image's left
    // and top edges lie at 256 - 100 = 156, so the box starts at (200 - 156) / 200 = 0.22 and is
    // 100 / 200 = 0.5 wide and 50 / 200 = 0.25 high; the point is (0.32, 0.37).
    const zolib::Point2 expected = view->ViewToImage(box->GetPointAlong(view, fractions, 0, 0, 0));
    // In the image: 0.2 of the box's width from its left edge, 0.6 of its height from its top.
    EXPECT_NEAR(expected.x, 0.22 + 0.2 * 0.5, 1e-9);
    EXPECT_NEAR(expected.y, 0.22 + 0.6 * 0.25, 1e-9);
    for (int code = 1; code < 8; ++code) {
        SCOPED_TRACE(code);
        view->SetOrientationCode(code);
        const zolib::Point2 shown = view->ViewToImage(box->GetPointAlong(view, fractions, 0, 0, 0));
        EXPECT_NEAR(shown.x, expected.x, 1e-9);
        EXPECT_NEAR(shown.y, expected.y, 1e-9);
    }
}

TEST_F(BoxOutline, WithoutARectangleOrWithAnEmptyOneThePointsAreTheOrigin)
{
    // A box without height still has points along it, here the middle of its line, but no
    // fractions: dividing by the height is impossible, and both values come back as 0, even the
    // one across the width.
    const auto flat = MakeBox({200, 220}, {300, 220});
    EXPECT_EQ(Pair(flat->GetPointAlong(view, {0.5, 0.5}, 0, 0, 0)), (std::pair<double, double>{250, 220}));
    EXPECT_EQ(Pair(flat->GetRatioAlong(view, {250, 220}, 0, 0, 0)), (std::pair<double, double>{0, 0}));

    const auto broken = MakeBox({200, 220}, {300, 300});
    // The box is complete before corner A is spoiled, so the refusals below come from the
    // coordinate and not from a missing group or point.
    broken->GetGroup(0)->SetPoint(0, zolib::Point3{std::numeric_limits<double>::quiet_NaN(), 0, 0});
    EXPECT_EQ(Pair(broken->GetPointAlong(view, {0.5, 0.5}, 0, 0, 0)), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(Pair(broken->GetRatioAlong(view, {250, 260}, 0, 0, 0)), (std::pair<double, double>{0, 0}));
    std::vector<CMeasurement::Segment> segments;
    EXPECT_FALSE(broken->CollectSegments(view, 0, 0, segments, 0));
    EXPECT_TRUE(segments.empty());
    std::vector<zolib::Point2> points;
    EXPECT_FALSE(broken->GetScreenPolyline(view, 0, 0, points, 0));
    zolib::Point2 boxPoint;
    zolib::Point2 measurementPoint;
    // Even a label covering the whole client area meets nothing when the box has no rectangle.
    EXPECT_FALSE(broken->IntersectRect(view, RECT{0, 0, 512, 512}, boxPoint, measurementPoint, 0));
    EXPECT_FALSE(broken->EnclosesRect(view, RECT{250, 250, 251, 251}, boxPoint, measurementPoint, 0));

    // Never pressed on a view, so it has no group at all; the queries must cope with that as well
    // as with bad corners.
    boxtest::TestBox empty;
    EXPECT_EQ(Pair(empty.GetPointAlong(view, {0.5, 0.5}, 0, 0, 0)), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(Pair(empty.GetRatioAlong(view, {250, 260}, 0, 0, 0)), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(empty.HitTestPoint({250, 260}, view, 0), -1);
}

}
