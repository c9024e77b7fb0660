// What a click on a line measurement hits on the image view of CT_small with the main frame's
// hit tolerance of 4.8 pixels (a 1920 x 1080 monitor): points within 9.6 pixels, segments within
// 4.8, and the parts of the kinds that are no line of their own.
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/line/LineScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using linetest::LineScene;
using linetest::TestLine;

class LineHitTest : public LineScene {
protected:
    // Two copies of CT_small in one series.
    void ImportBeforeMainFrame() override
    {
        slices = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(slices.size(), 2u);
    }
    std::vector<labeltest::ImagePtr> slices;
};

TEST_F(LineHitTest, TheToleranceIsTheMainFramesLongerMonitorSideOver400)
{
    double tolerance = 0;
    ASSERT_TRUE(CMeasurement2DLine::GetHitTolerance(tolerance));
    EXPECT_DOUBLE_EQ(tolerance, 4.8);
}

TEST_F(LineHitTest, PointsWithinTwiceTheToleranceThenSegmentsWithinIt)
{
    // A distance from (200, 256) to (300, 256): two points, so segment 0 answers 2.
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    const struct {
        POINT click;
        std::int32_t hit;
    } rows[] = {
        {{300, 256}, 1},  {{309, 256}, 1}, {{200, 247}, 0}, // 9 pixels from an end: below 9.6
        {{310, 256}, -1},                                   // 10 beyond the end, and off the segment
        {{250, 260}, 2},  {{250, 252}, 2},                  // 4 pixels from the middle
        {{250, 261}, -1},                                   // 5: beyond 4.8
        {{206, 262}, 0},                                    // 8.5 from point 0, 6 off the segment
        {{205, 259}, 0},                                    // 5.8 from point 0, 3 from the segment: point first
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.click.x) + ", " + std::to_string(row.click.y));
        EXPECT_EQ(line->HitTestPoint(row.click, view, 0), row.hit);
    }
}

TEST_F(LineHitTest, WithoutAMainFrameNothingIsHit)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    WithoutMainFrame();
    double tolerance = 0;
    EXPECT_FALSE(CMeasurement2DLine::GetHitTolerance(tolerance));
    EXPECT_EQ(line->HitTestPoint(POINT{200, 256}, view, 0), -1);
    EXPECT_EQ(line->HitTestPoint(POINT{250, 256}, view, 0), -1);
}

TEST_F(LineHitTest, TheConnectionOfTwoLinesIsNoLine)
{
    // Lines (160, 200)-(260, 200) and (160, 320)-(260, 320); segment 1 joins (260, 200) to (160, 320)
    // and passes through (210, 260).
    const std::vector<POINT> points{{160, 200}, {260, 200}, {160, 320}, {260, 320}};
    const struct {
        std::int32_t type;
        std::int32_t connection;
        std::int32_t secondLine;
    } rows[] = {
        {frames::DISTANCE, 5, 6},
        {frames::COBB, -1, 6},
        {frames::RATIO, -1, 6},
        {frames::CTR, -1, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const auto line = MakeLine(row.type, points);
        EXPECT_EQ(line->HitTestPoint(POINT{210, 260}, view, 0), row.connection);
        EXPECT_EQ(line->HitTestPoint(POINT{210, 322}, view, 0), row.secondLine);
    }
}

TEST_F(LineHitTest, TheCtrsFourthSegmentIsNoLineEither)
{
    // Three lines of a CTR: segment 3 joins (260, 320) to (160, 440), through (210, 380).
    const std::vector<POINT> points{{160, 200}, {260, 200}, {160, 320}, {260, 320}, {160, 440}, {260, 440}};
    EXPECT_EQ(MakeLine(frames::CTR, points)->HitTestPoint(POINT{210, 380}, view, 0), -1);
    EXPECT_EQ(MakeLine(frames::CTR, points)->HitTestPoint(POINT{210, 442}, view, 0), 6 + 4);
    EXPECT_EQ(MakeLine(frames::DISTANCE, points)->HitTestPoint(POINT{210, 380}, view, 0), 6 + 3);
}

TEST_F(LineHitTest, CtrEndsAndAMarkersFirstPointAreTakenFivePixelsInTowardsTheirPartner)
{
    // Point 0 at (200, 256) is hit as (205, 256) and point 1 at (300, 256) as (295, 256) where the
    // pull applies; 9 pixels beyond an end is then 14 from the point and off the segment.
    const struct {
        std::int32_t type;
        POINT click;
        std::int32_t hit;
    } rows[] = {
        {frames::DISTANCE, {191, 256}, 0}, {frames::DISTANCE, {309, 256}, 1}, {frames::CTR, {191, 256}, -1},
        {frames::CTR, {309, 256}, -1},     {frames::CTR, {213, 256}, 0}, // 8 from the pulled point, 13 from the real one
        {frames::MARKER, {191, 256}, -1},  {frames::MARKER, {309, 256}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " at " + std::to_string(row.click.x));
        EXPECT_EQ(MakeLine(row.type, {{200, 256}, {300, 256}})->HitTestPoint(row.click, view, 0), row.hit);
    }
}

TEST_F(LineHitTest, OnAnotherSliceOfTheSeriesTheSegmentIsHitButNotThePoints)
{
    // The line drawn on the first copy is shown on the second (same series, a plane geometry),
    // but its points are marked visible only on its own image.
    view->Show(slices[0], 0);
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    EXPECT_EQ(line->HitTestPoint(POINT{200, 256}, view, 0), 0);
    view->Show(slices[1], 0);
    EXPECT_EQ(line->HitTestPoint(POINT{200, 256}, view, 0), 2);
    EXPECT_EQ(line->HitTestPoint(POINT{250, 258}, view, 0), 2);
}

TEST_F(LineHitTest, OverAPointAloneThePointCursorsShowAndOverTheSegmentTheMoveCursors)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    const HINSTANCE module = AfxGetResourceHandle();
    const auto cursor = [module](UINT number) {
        return ::LoadCursorW(module, MAKEINTRESOURCEW(static_cast<WORD>(number)));
    };
    // 30987 is the tracker's four-way arrow, 142 the point pick-up cursor, 17765 and 823 the
    // cursors while the whole line or one point moves.
    const struct {
        std::int32_t flags;
        UINT hover;
        UINT move;
    } rows[] = {
        {0x1, 30987, 17765}, {0x2, 142, 823}, {0x3, 30987, 17765}, // the segment bit wins over the point bit
        {0x1002, 142, 823},                                        // a point placed during the creation
        {0x0, 30987, 17765},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        const HCURSOR hover = cursor(row.hover);
        const HCURSOR move = cursor(row.move);
        ASSERT_NE(hover, nullptr);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(line->GetHoverCursor(view, module, row.flags), hover);
        EXPECT_EQ(line->GetMoveCursor(view, module, row.flags), move);
    }
    // The point's and the line's cursors are different pictures, so that a swap of them shows.
    EXPECT_NE(cursor(30987), cursor(142));
    EXPECT_NE(cursor(17765), cursor(823));
}

}
