#include "core/events/ThreadLocal.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/ThreadExit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

constexpr DWORD kLongEnough = 10000;

struct Counters {
    int value;
    int other;
};
threadlocal::ThreadLocal<Counters> t_counters;

std::atomic<int> g_destroyed{0};
struct Noted {
    ~Noted() { ++g_destroyed; }
};
threadlocal::ThreadLocal<Noted> t_noted;

// Holds an ending thread after it has parked its block, until the test lets it go.
HANDLE g_holdEnding = nullptr;
HANDLE g_endingHeld = nullptr;
thread_local bool t_holdThisThread = false;
void HoldEndingThread()
{
    if (!t_holdThisThread)
        return;
    SetEvent(g_endingHeld);
    WaitForSingleObject(g_holdEnding, kLongEnough);
}

}

TEST(ThreadStorage, ABlockOfAnEndedThreadIsReusedWithItsDataReset)
{
    Counters* firstAddress = nullptr;
    std::thread([&] {
        firstAddress = &t_counters.Get();
        firstAddress->value = 41;
        firstAddress->other = 9;
    }).join();
    Counters* secondAddress = nullptr;
    Counters seen{-1, -1};
    std::thread([&] {
        secondAddress = &t_counters.Get();
        seen = *secondAddress;
    }).join();
    EXPECT_EQ(secondAddress, firstAddress) << "the block was recycled";
    EXPECT_EQ(seen.value, 0);
    EXPECT_EQ(seen.other, 0);
}

TEST(ThreadStorage, VariablesAreDestroyedWhenTheirThreadEnds)
{
    g_destroyed = 0;
    std::thread([] { t_noted.Get(); }).join();
    EXPECT_EQ(g_destroyed.load(), 1);
    std::thread([] { t_counters.Get(); }).join();
    EXPECT_EQ(g_destroyed.load(), 1) << "a variable never made in a thread is not destroyed there";
}

TEST(ThreadStorage, ABlockParkedByAThreadStillEndingIsNotHandedOut)
{
    g_holdEnding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_endingHeld = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    platform::AddThreadExitCallback(platform::ThreadExitStage::WindowSystem, HoldEndingThread);
    Counters* endingAddress = nullptr;
    std::thread ending([&] {
        t_holdThisThread = true;
        endingAddress = &t_counters.Get();
    });
    ASSERT_EQ(WaitForSingleObject(g_endingHeld, kLongEnough), WAIT_OBJECT_0);
    Counters* freshAddress = nullptr;
    std::thread([&] { freshAddress = &t_counters.Get(); }).join();
    EXPECT_NE(freshAddress, endingAddress);
    SetEvent(g_holdEnding);
    ending.join();
    CloseHandle(g_holdEnding);
    CloseHandle(g_endingHeld);
}

TEST(ThreadStorage, ThreadsMakingTheirFirstAccessTogetherShareOneSlot)
{
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::atomic<long> slots[kThreads];
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            t_counters.Get().value = i;
            slots[i] = threadlocal::ThreadStorage::SlotIndex();
            EXPECT_EQ(t_counters.Get().value, i) << "each thread has its own block";
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_GE(slots[i].load(), 0);
        EXPECT_EQ(slots[i].load(), slots[0].load());
    }
}
