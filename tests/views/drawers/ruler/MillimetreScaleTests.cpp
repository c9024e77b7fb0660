// The millimetre scale's points: each edge ends at the first point beyond it, and a step that does
// not bring the point closer (a zero step, a step of no screen length, points that are not
// finite) ends it too, with at most the edge's length plus two points. The test's screen mapping
// counts its calls and, should a scale run away, answers a point far beyond the edge after a
// thousand of them, so that such a scale fails on its count instead of hanging.
#include "views/drawers/CRulerDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rulertest {
namespace {

// Calls after which the mapping stops a runaway scale.
constexpr int kRunaway = 1000;

struct ScaleCase {
    const char* name;
    zolib::Point3 step;
    // Screen pixels per patient millimetre along y (the left edge runs up, towards y = 0).
    double pixelsPerMillimetre;
    bool finite;
    std::size_t points;
    // The rectangle's bottom row and its top: 399 and 0 for a 400-pixel rectangle.
    int bottom = 399;
    int top = 0;
};

TEST(MillimetreScalePoints, EndsBeyondItsEdgeOrWhenAStepGainsNothing)
{
    const ScaleCase cases[] = {
        // 399, 398, ..., 0 and the first beyond, -1.
        {"one pixel per millimetre", {0, -1, 0}, 1, true, 401},
        // 399, 397, ..., 1 and -1.
        {"two pixels per millimetre", {0, -1, 0}, 2, true, 201},
        {"a zero step", {0, 0, 0}, 1, true, 1},
        {"a step away from the edge", {0, 1, 0}, 1, true, 1},
        {"points that are not finite", {0, -1, 0}, 1, false, 1},
        // Each step moves a billionth of a pixel: closer, but only the edge's length plus two.
        {"a step of almost no screen length", {0, -1, 0}, 1e-9, true, 402},
        // A rectangle of no height has no direction up: the view's scale steps by nothing.
        {"a rectangle of no height", {0, 0, 0}, 1, true, 1, 100, 100},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        const auto toScreen = [&c, &calls](const zolib::Point3& patient) {
            if (++calls > kRunaway)
                return zolib::Point2{10, c.top - 1e6};
            if (!c.finite)
                return zolib::Point2{std::numeric_limits<double>::quiet_NaN(), 0};
            return zolib::Point2{10, c.bottom + patient.y * c.pixelsPerMillimetre};
        };
        const int height = c.bottom + 1 - c.top;
        const std::vector<POINT> points =
            views::MillimetreScalePoints(toScreen, zolib::Point3{}, c.step, true, c.top, height);
        EXPECT_LE(calls, height + 2) << "the scale ran away";
        EXPECT_EQ(points.size(), c.points);
        if (c.finite && !points.empty()) {
            EXPECT_EQ(points.front().y, c.bottom);
        }
    }
}

TEST(MillimetreScalePoints, TheBottomEdgeRunsRightToTheFirstPointBeyondIt)
{
    const auto toScreen = [](const zolib::Point3& patient) { return zolib::Point2{patient.x * 3, 50}; };
    const std::vector<POINT> points = views::MillimetreScalePoints(toScreen, {}, {1, 0, 0}, false, 10, 10);
    // 0, 3, 6, 9 and 12, beyond the right edge at 10.
    ASSERT_EQ(points.size(), 5U);
    EXPECT_EQ(points.back().x, 12);
    EXPECT_EQ(points.back().y, 50);
}

}
}
