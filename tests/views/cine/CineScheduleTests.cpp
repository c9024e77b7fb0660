// Which frame cine shows when: the frame due at a clock time for looping and sweeping, forward
// and backward, in step mode and over a wrapping clock; the rate a modality's setting gives; and
// the number of a video sample.
#include "tests/views/cine/CineScene.h"
#include "views/image/CVideoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace cinetest {
namespace {

using CineSchedule = CineScene;

// One schedule with the clock times to ask it at. Entries of clocks, expected and directions
// belong together by index, so expected needs an entry for each clock, and directions either as
// many or none. A sweep of 0 loops and 1 sweeps.
struct ScheduleCase {
    const char* name;
    std::uint32_t frames;
    std::int32_t start;
    std::int32_t state;
    std::int32_t sweep;
    bool stepMode;
    std::uint32_t startTime;
    std::vector<std::uint32_t> clocks;
    std::vector<std::int32_t> expected;
    // The direction field after each; empty when not checked.
    std::vector<std::int32_t> directions;
};

TEST_F(CineSchedule, TheFrameDueAtAClockTime)
{
    // An empty view is enough: the cases write the schedule fields themselves, so no image is
    // imported or played.
    ASSERT_TRUE(MakeView());
    constexpr std::int32_t F = CImageView::kCineForward;
    constexpr std::int32_t B = CImageView::kCineBackward;
    // With a period of 100, looping forward from 2 at clock 250 is 2 steps on: (2 + 2) % 4 = 0. A
    // sweep over 4 frames repeats after 2 * (4 - 1) = 6 steps, showing each end once per round;
    // steps 0 to 3 report the starting direction, 4 and 5 the opposite one. With one frame that
    // round would be 0 steps long, yet the answer must stay 0. Step mode goes one frame on from
    // the start frame, however many periods have passed.
    const ScheduleCase cases[] = {
        {"4 frames looping forward from 2", 4, 2, F, 0, false, 0, {0, 100, 250, 399}, {2, 3, 0, 1}, {F, F, F, F}},
        {"4 frames looping backward from 1", 4, 1, B, 0, false, 0, {0, 100, 200, 300, 400}, {1, 0, 3, 2, 1}, {}},
        {"4 frames sweeping forward from 0",
         4,
         0,
         F,
         1,
         false,
         0,
         {0, 100, 200, 300, 400, 500, 600, 700},
         {0, 1, 2, 3, 2, 1, 0, 1},
         {F, F, F, F, B, B, F, F}},
        {"4 frames sweeping backward from 3",
         4,
         3,
         B,
         1,
         false,
         0,
         {0, 100, 200, 300, 400, 500, 600},
         {3, 2, 1, 0, 1, 2, 3},
         {B, B, B, B, F, F, B}},
        {"step mode after a pause of several periods", 4, 1, F, 0, true, 0, {0, 550, 5000}, {1, 2, 2}, {}},
        {"one frame sweeping", 1, 0, F, 1, false, 0, {0, 100, 12345, 0xffffffffU}, {0, 0, 0, 0}, {}},
        {"one frame looping", 1, 0, B, 0, false, 0, {0, 777}, {0, 0}, {}},
        // The clock runs over 2^32: the unsigned difference still counts 356 ms.
        {"a clock that wraps", 4, 0, F, 0, false, 0xffffff00U, {0xffffff00U, 0x64U}, {0, 3}, {}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes all the fields it relies on, so nothing carries over from the one
        // before. The direction is left out because ComputeCineFrame sets it, and the lock is
        // released before that call.
        WithCine([&](CImageView::CineState& cine) {
            cine.frameCount = c.frames;
            cine.startFrame = c.start;
            cine.state = c.state;
            cine.sweepMode = c.sweep;
            cine.stepMode = c.stepMode;
            cine.startTime = c.startTime;
            cine.framePeriod = 100;
        });
        for (std::size_t i = 0; i < c.clocks.size(); ++i) {
            SCOPED_TRACE("clock " + std::to_string(c.clocks[i]));
            EXPECT_EQ(view->ComputeCineFrame(c.clocks[i]), c.expected[i]);
            if (!c.directions.empty()) {
                EXPECT_EQ(view->GetCineState().direction, c.directions[i]);
            }
        }
    }
    // The playing state was written by hand, so it is taken back by hand before the scene's
    // destructor stops the view's cine.
    WithCine([](CImageView::CineState& cine) {
        cine.state = CImageView::kCineStopped;
        cine.frameCount = 0;
    });
}

TEST_F(CineSchedule, ARateGivesAPeriodOnlyWhenItIsAFiniteNumberAboveZero)
{
    struct Case {
        double rate;
        double period;
    };
    // The period is 1000 / rate: 25 gives 40. Infinity needs its own row because the division
    // would give a period of 0, and a NaN because it compares false with everything.
    const Case cases[] = {
        {25, 40},
        {1000, 1},
        {0, -1},
        {-5, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {std::numeric_limits<double>::infinity(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_DOUBLE_EQ(CImageView::PeriodOfRate(c.rate), c.period);
    }
}

TEST_F(CineSchedule, AVideoSampleIsNumberedByTheAverageTimePerFrame)
{
    struct Case {
        std::int64_t time, offset, average;
        std::int32_t number;
    };
    // The number is (time + offset) / average, rounded down: 799999 / 400000 is still sample 1,
    // and 400000 + 400000 makes 2.
    const Case cases[] = {
        {0, 0, 400000, 0},
        {800000, 0, 400000, 2},
        {799999, 0, 400000, 1},
        {400000, 400000, 400000, 2},
        // A stream without an average time per frame numbers nothing.
        {800000, 0, 0, -1},
        {800000, 0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVideoPlayer::FrameNumberOfSample(c.time, c.offset, c.average), c.number)
            << c.time << " + " << c.offset << " over " << c.average;
}

}
}
