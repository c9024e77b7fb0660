// The millimetre scale's points: each edge ends at the first point beyond it, and a step that does
// not bring the point closer (a zero step, a step of no screen length, points that are not
// finite) ends it too, with at most the edge's length plus two points. Each case runs on a thread
// of its own under a generous bound, so that a scale that never ends fails instead of hanging.
#include "views/drawers/CRulerDrawer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <thread>

namespace rulertest {
namespace {

struct ScaleCase {
    const char* name;
    zolib::Point3 step;
    // Screen pixels per patient millimetre along y (the left edge runs up, towards y = 0).
    double pixelsPerMillimetre;
    bool finite;
    std::size_t points;
};

// The left edge of a 400-pixel rectangle, from y = 399 up to the top at 0.
std::vector<POINT> LeftEdgeUnderWatchdog(const ScaleCase& c, bool& finished)
{
    auto promise = std::make_shared<std::promise<std::vector<POINT>>>();
    std::future<std::vector<POINT>> result = promise->get_future();
    // Detached: a scale that never ends must not keep the test from reporting it.
    std::thread([promise, c] {
        const auto toScreen = [c](const zolib::Point3& patient) {
            if (!c.finite)
                return zolib::Point2{std::numeric_limits<double>::quiet_NaN(), 0};
            return zolib::Point2{10, 399 + patient.y * c.pixelsPerMillimetre};
        };
        promise->set_value(views::MillimetreScalePoints(toScreen, zolib::Point3{}, c.step, true, 0, 400));
    }).detach();
    finished = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    return finished ? result.get() : std::vector<POINT>{};
}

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
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool finished = false;
        const std::vector<POINT> points = LeftEdgeUnderWatchdog(c, finished);
        ASSERT_TRUE(finished) << "the scale did not end";
        EXPECT_EQ(points.size(), c.points);
        if (c.finite && !points.empty()) {
            EXPECT_EQ(points.front().y, 399);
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
