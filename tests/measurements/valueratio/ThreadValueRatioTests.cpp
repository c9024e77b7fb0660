// Each thread's value ratio: the main thread's is made before the tests run; another thread makes
// its own only when it first asks for it, and the object goes when that thread ends (seen by the
// window it had open being closed on that thread), or earlier when the thread releases it.
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "tests/measurements/valueratio/ValueRatioScene.h"

#include <gtest/gtest.h>

#include <thread>

namespace thread_value_ratio_tests {

class ThreadValueRatio : public testing::Test {
protected:
    valueratiotest::RecordingWindowFactory windows;
    app::ServiceOverride<measurements::ValueRatioWindowFactory> windowOverride =
        measurements::OverrideValueRatioWindowFactory(windows);
};

TEST_F(ThreadValueRatio, TheMainThreadsObjectIsMadeBeforeAnyUse)
{
    CMeasurementValueRatio* main = measurements::FindThreadValueRatio();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&measurements::GetThreadValueRatio(), main);
    EXPECT_EQ(measurements::GetThreadValueRatioSlot().get(), main);
}

TEST_F(ThreadValueRatio, AnotherThreadMakesItsOwnOnFirstUseAndItGoesWhenTheThreadEnds)
{
    CMeasurementValueRatio* const main = measurements::FindThreadValueRatio();
    CMeasurementValueRatio* before = main;
    CMeasurementValueRatio* made = nullptr;
    CMeasurementValueRatio* again = nullptr;
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        before = measurements::FindThreadValueRatio();
        made = &measurements::GetThreadValueRatio();
        again = measurements::FindThreadValueRatio();
        made->OpenWindow(nullptr, POINT{5, 6});
    }).join();
    EXPECT_EQ(before, nullptr) << "nothing is made before the thread uses it";
    EXPECT_NE(made, nullptr);
    EXPECT_NE(made, main);
    EXPECT_EQ(again, made);
    ASSERT_EQ(windows.opened.size(), 1u);
    EXPECT_EQ(windows.opened[0].ratio, made);
    ASSERT_EQ(windows.closed.size(), 1u) << "the object was destroyed as its thread ended";
    EXPECT_EQ(windows.closed[0].window, windows.windows[0].get());
    EXPECT_EQ(windows.closed[0].thread, worker);
    EXPECT_EQ(measurements::FindThreadValueRatio(), main) << "the main thread's stays";
}

TEST_F(ThreadValueRatio, TheObjectMadeByTheInitialisationGoesOnceAsItsThreadEnds)
{
    // The main thread's initialisation on a thread of its own: it registers the release beside
    // the slot's own clean-up, and the two destroy the object once between them.
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        measurements::InitMainThreadValueRatio();
        measurements::GetThreadValueRatio().OpenWindow(nullptr, POINT{1, 2});
    }).join();
    ASSERT_EQ(windows.opened.size(), 1u);
    ASSERT_EQ(windows.closed.size(), 1u);
    EXPECT_EQ(windows.closed[0].window, windows.windows[0].get());
    EXPECT_EQ(windows.closed[0].thread, worker);
}

TEST_F(ThreadValueRatio, ReleasingDestroysTheThreadsObjectAndAThreadThatNeverUsedItReleasesNothing)
{
    bool emptied = false;
    std::size_t closedAtRelease = 0;
    std::thread([&] {
        measurements::ReleaseThreadValueRatio();
        measurements::GetThreadValueRatio().OpenWindow(nullptr, POINT{0, 0});
        measurements::ReleaseThreadValueRatio();
        closedAtRelease = windows.closed.size();
        emptied = measurements::FindThreadValueRatio() == nullptr && !measurements::GetThreadValueRatioSlot();
    }).join();
    EXPECT_EQ(closedAtRelease, 1u);
    EXPECT_TRUE(emptied);
    EXPECT_EQ(windows.closed.size(), 1u) << "nothing is left to destroy at the thread's end";
    std::thread([] {}).join();
    EXPECT_EQ(windows.closed.size(), 1u);
}

}
