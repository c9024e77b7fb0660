// The state's count of measured value changes: readings on several paint threads at once each
// count once, and the count goes on past the largest 32-bit value.
#include "app/state/Global_C.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

TEST(MeasurementValueCounter, IncrementsFromManyThreadsAllCount)
{
    std::atomic<std::int32_t>& counter = Global_C::Instance().measurementValueCounter;
    const std::int32_t before = counter.load();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&counter] {
            for (int i = 0; i < kPerThread; ++i)
                counter.fetch_add(1);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter.load() - before, kThreads * kPerThread);
}

TEST(MeasurementValueCounter, WrapsPastTheLargestValue)
{
    std::atomic<std::int32_t>& counter = Global_C::Instance().measurementValueCounter;
    const std::int32_t before = counter.exchange(std::numeric_limits<std::int32_t>::max());
    counter.fetch_add(1);
    EXPECT_EQ(counter.load(), std::numeric_limits<std::int32_t>::min());
    counter.store(before);
}

}
