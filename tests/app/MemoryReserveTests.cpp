// The emergency reserve, in a program of its own: its allocator fails on demand and, as the
// standard allocator must, calls the installed new-handler until the allocation succeeds or the
// handler throws.
#include "app/core/MemoryReserve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

namespace {

// How many more attempts of this thread fail.
thread_local int t_failingAttempts = 0;

void* Allocate(std::size_t size)
{
    for (;;) {
        if (t_failingAttempts > 0) {
            --t_failingAttempts;
        } else if (void* block = std::malloc(size != 0 ? size : 1)) {
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

}

// Never inlined: the compiler would see operator new's block freed and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    return Allocate(size);
}
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

TEST(MemoryReserve, TheFirstFailureIsRetriedAndTheSecondFails)
{
    InstallMemoryReserve();
    ASSERT_TRUE(MemoryReserveHeld());

    t_failingAttempts = 1;
    int* first = new int(1);
    EXPECT_EQ(*first, 1);
    EXPECT_FALSE(MemoryReserveHeld());
    delete first;

    t_failingAttempts = 1;
    EXPECT_THROW((void)new int(2), std::bad_alloc);
    t_failingAttempts = 0;
    // Installing again sets no second reserve aside.
    InstallMemoryReserve();
    EXPECT_FALSE(MemoryReserveHeld());
}

TEST(MemoryReserveRace, ExactlyOneOfEightFailingThreadsGetsTheReserve)
{
    InstallMemoryReserve();
    ASSERT_TRUE(MemoryReserveHeld());
    constexpr int kThreads = 8;
    std::atomic<int> waiting{kThreads};
    std::atomic<int> succeeded{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            --waiting;
            while (waiting.load() > 0) {
            }
            t_failingAttempts = 1;
            try {
                // Passed through an atomic: an optimiser may drop a new and delete pair with
                // nothing between, and the allocation with it.
                std::atomic<int*> block{new int(3)};
                delete block.load();
                ++succeeded;
            } catch (const std::bad_alloc&) {
                ++failed;
            }
            t_failingAttempts = 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(succeeded.load(), 1);
    EXPECT_EQ(failed.load(), kThreads - 1);
}

}
