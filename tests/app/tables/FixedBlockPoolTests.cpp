/*
 * Exercises a pool that hands out equal, 16-byte aligned elements from blocks it adds on demand.
 * The single-threaded tests fix how size and count are rounded, the order in which a fresh block
 * is used up, and the last-in first-out order of released elements. The threaded test then checks
 * that the free list keeps those elements exclusive under contention. BlockCount and FreeCount
 * show the pool's state from outside.
 */
#include "app/tables/FixedBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The first two fields go to the constructor; the last two are what the pool must make of them.
struct PoolShape {
    std::uint32_t size;
    std::uint32_t count;
    std::uint32_t elementSize;
    std::uint32_t elementsPerBlock;
};

TEST(FixedBlockPool, SizesAndBlockCountsAreRoundedAsConfigured)
{
    // Sizes round up to a multiple of 16 and are at least 16: 88 gives 96, 17 gives 32, 0 gives
    // 16. A count of 0 or 1 becomes 64, while 2 is kept as it is.
    const PoolShape cases[] = {
        {88, 1024, 96, 1024}, {8, 100, 16, 100}, {0, 10, 16, 10},  {16, 10, 16, 10},
        {17, 10, 32, 10},     {48, 1, 48, 64},   {48, 0, 48, 64},  {240, 2, 240, 2},
    };
    for (const PoolShape& shape : cases) {
        SCOPED_TRACE(testing::Message() << "size " << shape.size << ", count " << shape.count);
        FixedBlockPool pool(shape.size, shape.count);
        EXPECT_EQ(pool.ElementSize(), shape.elementSize);
        EXPECT_EQ(pool.ElementsPerBlock(), shape.elementsPerBlock);
        // Consecutive elements of one block lie one element size apart, aligned to 16.
        void* first = pool.Allocate();
        void* second = pool.Allocate();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
        // The difference is positive because the first element handed out lies above the second.
        EXPECT_EQ(static_cast<std::byte*>(first) - static_cast<std::byte*>(second),
                  static_cast<std::ptrdiff_t>(shape.elementSize));
        pool.Release(first);
        pool.Release(second);
    }
}

TEST(FixedBlockPool, ABlockIsHandedOutFromItsLastElementAndGrowsByWholeBlocks)
{
    FixedBlockPool pool(240, 10);
    // Construction alone takes no block; the first Allocate does.
    EXPECT_EQ(pool.BlockCount(), 0u);
    std::vector<std::byte*> elements;
    for (int i = 0; i < 10; ++i)
        elements.push_back(static_cast<std::byte*>(pool.Allocate()));
    EXPECT_EQ(pool.BlockCount(), 1u);
    // The last element of the block first, then down to the first.
    for (std::size_t i = 1; i < elements.size(); ++i)
        EXPECT_EQ(elements[i - 1] - elements[i], 240);
    // The eleventh element needs a second block of ten, which leaves 10 - 1 = 9 free.
    elements.push_back(static_cast<std::byte*>(pool.Allocate()));
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(pool.FreeCount(), 9u);
    for (std::byte* element : elements)
        pool.Release(element);
    // Both blocks stay with the pool after the last release: 2 * 10 = 20.
    EXPECT_EQ(pool.FreeCount(), 20u);
}

TEST(FixedBlockPool, ReleasedElementsComeBackLastInFirstOut)
{
    FixedBlockPool pool(32, 16);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Release(a);
    pool.Release(c);
    pool.Release(b);
    // Releasing null must leave the list alone, or the next Allocate would not give b.
    pool.Release(nullptr);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
}

// Each thread writes its id into every element it holds and checks it is still there before
// giving the element back: an element handed to two threads at once shows up as a foreign id.
TEST(FixedBlockPool, EightThreadsNeverShareAnElement)
{
    FixedBlockPool pool(24, 8);
    constexpr int kThreads = 8;
    constexpr int kRounds = 4000;
    std::atomic<int> clashes{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int id = 1; id <= kThreads; ++id) {
        threads.emplace_back([&, id] {
            // Threads wait here until all have been created, so that they compete from the first
            // round.
            while (!go.load())
                std::this_thread::yield();
            std::vector<std::atomic<int>*> held;
            for (int round = 0; round < kRounds; ++round) {
                // Takes 1 to 5 elements, varying by round and thread: thread 1 takes 2 in round 0
                // and 4 in round 1.
                const int take = 1 + (round * 7 + id) % 5;
                for (int i = 0; i < take; ++i) {
                    auto* slot = static_cast<std::atomic<int>*>(pool.Allocate());
                    // Past the free list's link, which fills the first eight bytes.
                    slot[2].store(id);
                    held.push_back(slot);
                }
                for (std::atomic<int>* slot : held) {
                    // The check has to come before Release, since another thread may own the
                    // element and write its id right afterwards.
                    if (slot[2].load() != id)
                        clashes.fetch_add(1);
                    pool.Release(slot);
                }
                held.clear();
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clashes.load(), 0);
    // With the threads joined, a lost element would make the free count too small and one listed
    // twice would make it too large.
    EXPECT_EQ(pool.FreeCount(), pool.BlockCount() * pool.ElementsPerBlock());
}

}
