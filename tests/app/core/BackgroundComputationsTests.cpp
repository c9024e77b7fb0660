// The stop of the background computations at shut-down: each stopper runs once, whoever calls.
#include "app/core/BackgroundComputations.h"
#include "app/core/CQuenryApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(BackgroundComputations, StoppingTwiceRunsEachStopperOnceAndALateStopperAtOnce)
{
    BackgroundComputations computations;
    std::vector<int> runs(2, 0);
    computations.AddStopper([&] { ++runs[0]; });
    computations.AddStopper([&] { ++runs[1]; });
    // An empty stopper is accepted and must be passed over, since calling an empty std::function
    // throws.
    computations.AddStopper(nullptr);
    EXPECT_FALSE(computations.IsStopped());
    computations.Stop();
    EXPECT_TRUE(computations.IsStopped());
    computations.Stop();
    EXPECT_EQ(runs, (std::vector<int>{1, 1}));

    int late = 0;
    // The stop has already happened, so AddStopper itself runs this one, before it returns, and
    // the later Stop does not run it again.
    computations.AddStopper([&] { ++late; });
    EXPECT_EQ(late, 1);
    computations.Stop();
    EXPECT_EQ(late, 1);
}

TEST(BackgroundComputations, AStopperThatRegistersAnotherDoesNotDeadlock)
{
    BackgroundComputations computations;
    int inner = 0;
    // The inner registration happens while Stop is running the outer stopper; a plain mutex held
    // during that call would block the thread on itself.
    computations.AddStopper([&] { computations.AddStopper([&] { ++inner; }); });
    computations.Stop();
    EXPECT_EQ(inner, 1);
}

TEST(BackgroundComputations, ConcurrentStopsRunAStopperOnce)
{
    BackgroundComputations computations;
    std::atomic<int> runs{0};
    for (int i = 0; i < 50; ++i)
        computations.AddStopper([&] { ++runs; });
    std::vector<std::thread> stoppers;
    for (int i = 0; i < 4; ++i)
        stoppers.emplace_back([&] { computations.Stop(); });
    for (std::thread& stopper : stoppers)
        stopper.join();
    // Four threads compete for 50 stoppers: a stopper run twice gives more than 50, a lost one
    // fewer.
    EXPECT_EQ(runs.load(), 50);
}

TEST(BackgroundComputations, TheApplicationStopsTheProcessComputationsWithoutAnApplicationObject)
{
    int runs = 0;
    // The stopper refers to a local variable, which is fine only because it has run before the
    // test ends.
    GetBackgroundComputations().AddStopper([&] { ++runs; });
    CQuenryApp::StopBackgroundComputations();
    CQuenryApp::StopBackgroundComputations();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(GetBackgroundComputations().IsStopped());
}

}
