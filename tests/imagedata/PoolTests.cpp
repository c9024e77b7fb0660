/*
 * Exercises the accounting and eviction of the three pools, first through a table of small
 * single-threaded scenarios and then through eight threads working on shared objects. A scenario
 * usually lays out objects under huge budgets, tightens the budgets, and then lets one more buffer
 * trigger the eviction to be observed. The outcome is read from the release counts of the objects,
 * the pool an object is in, and the byte and buffer counters. Pools and counters are global state
 * shared by the scenarios, so each one has to give back its bytes before the next starts.
 */
#include "PoolTestSupport.h"
#include <atomic>
#include <barrier>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace ImageDataTests {
namespace {

using Objects = std::vector<std::unique_ptr<HeldObject>>;

// Objects of one pool, each holding one buffer of `size` and touched in order, so the first is
// the least recently used one.
Objects MakeTouched(PoolReference pool, int count, std::uint64_t size)
{
    // Hold accounts at once and may evict, so callers widen the budgets first; under tight ones
    // the objects made earlier could be spilled or released while the layout is still being built.
    Objects objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<HeldObject>(pool));
        objects.back()->Hold(size);
        objects.back()->Touch();
    }
    return objects;
}

// Keeps the order of `objects`, so with MakeTouched the leftmost count belongs to the least
// recently used object: {1, 0} means that only the oldest was released.
std::vector<int> ReleaseCounts(const Objects& objects)
{
    std::vector<int> counts;
    for (const auto& object : objects)
        counts.push_back(object->ReleaseCount());
    return counts;
}

// The shared total that Sources and Processing are held to follows from the first two budgets; the
// displayed budget stands apart, as that pool has its own counters.
void SetLimits(std::uint64_t sources, std::uint64_t processing, std::uint64_t displayed)
{
    ImageData::SetMemoryBudgets(sources, processing, displayed);
}

// Budgets large enough to lay out objects without any eviction.
void AllowEverything() { SetLimits(kMiB * kMiB, kMiB * kMiB, kMiB * kMiB); }

// One scenario. `behaviour` becomes the trace text of a failure, and `run` must let go of its
// objects and tokens before it returns, because the loop checks the counters right afterwards.
struct PoolCase {
    const char* behaviour;
    std::function<void()> run;
};

TEST_F(PoolFixture, EdgeCasesOfAccountingAndEviction)
{
    const PoolCase cases[] = {
        {"unset budgets: a new source buffer spills every source object, then one processing release", [] {
             AllowEverything();
             Objects processing = MakeTouched(PoolReference::Processing, 2, kKiB);
             Objects sources = MakeTouched(PoolReference::Sources, 2, kKiB);
             // Writes the limits directly and evicts nothing itself; the objects stay as laid out
             // until the newcomer's buffer is accounted.
             RestoreInitialBudgets();
             HeldObject newcomer(PoolReference::Sources);
             // With a source limit of 0 both older sources spill, which takes Processing from 2 to
             // 4 KiB. One release then leaves 3 KiB there, and with the newcomer's 1 KiB the
             // library total is 4 KiB.
             newcomer.Hold(kKiB);
             EXPECT_EQ(&sources[0]->CurrentPool(), &Pool::Get(PoolReference::Processing));
             EXPECT_EQ(&sources[1]->CurrentPool(), &Pool::Get(PoolReference::Processing));
             // Least recently used of the processing pool is the first processing object.
             EXPECT_EQ(ReleaseCounts(processing), (std::vector<int>{1, 0}));
             // Spilling moves the bytes to another pool without calling Release, so the spilled
             // sources keep their buffers.
             EXPECT_EQ(ReleaseCounts(sources), (std::vector<int>{0, 0}));
             EXPECT_EQ(UsedOf(PoolReference::Sources), kKiB);
             EXPECT_EQ(UsedOf(PoolReference::Processing), 3 * kKiB);
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 4 * kKiB);
             EXPECT_EQ(ImageData::GetManagedBytesLimit(), 64 * kMiB);
         }},
        {"unset budgets: releases go on while the shared total is at or above 64 MiB", [] {
             AllowEverything();
             Objects processing = MakeTouched(PoolReference::Processing, 3, 40 * kMiB);
             Objects sources = MakeTouched(PoolReference::Sources, 1, kKiB);
             RestoreInitialBudgets();
             HeldObject newcomer(PoolReference::Sources);
             newcomer.Hold(kKiB);
             // 120 MiB: the first release leaves 80 MiB (still over), the second 40 MiB.
             EXPECT_EQ(ReleaseCounts(processing), (std::vector<int>{1, 1, 0}));
             EXPECT_EQ(ReleaseCounts(sources), (std::vector<int>{0}));
             // The newest processing object keeps its 40 MiB, and the extra 1 KiB is the spilled
             // source.
             EXPECT_EQ(UsedOf(PoolReference::Processing), 40 * kMiB + kKiB);
         }},
        {"budgets (a, b, c): sources spill until they fit, processing over b releases its oldest", [] {
             AllowEverything();
             Objects processing = MakeTouched(PoolReference::Processing, 2, kKiB);
             Objects sources = MakeTouched(PoolReference::Sources, 2, kKiB);
             SetLimits(2 * kKiB, 2 * kKiB, kKiB);
             HeldObject newcomer(PoolReference::Sources);
             // Sources would hold 3 KiB against 2 KiB, so a single spill of the oldest is enough
             // and the second source stays where it is.
             newcomer.Hold(kKiB);
             EXPECT_EQ(&sources[0]->CurrentPool(), &Pool::Get(PoolReference::Processing));
             EXPECT_EQ(&sources[1]->CurrentPool(), &Pool::Get(PoolReference::Sources));
             // Processing held 3 KiB over its 2 KiB: one release brings it to 2 KiB.
             EXPECT_EQ(ReleaseCounts(processing), (std::vector<int>{1, 0}));
             EXPECT_EQ(UsedOf(PoolReference::Sources), 2 * kKiB);
             EXPECT_EQ(UsedOf(PoolReference::Processing), 2 * kKiB);
         }},
        {"budgets (a, b, c): a spill that keeps processing within b releases nothing", [] {
             AllowEverything();
             Objects processing = MakeTouched(PoolReference::Processing, 2, kKiB);
             Objects sources = MakeTouched(PoolReference::Sources, 2, kKiB);
             SetLimits(2 * kKiB, 4 * kKiB, kKiB);
             HeldObject newcomer(PoolReference::Sources);
             // The spill brings Processing from 2 to 3 KiB, within its 4 KiB, and the library
             // total of 5 KiB is also below 2 + 4 KiB.
             newcomer.Hold(kKiB);
             EXPECT_EQ(&sources[0]->CurrentPool(), &Pool::Get(PoolReference::Processing));
             EXPECT_EQ(ReleaseCounts(processing), (std::vector<int>{0, 0}));
             EXPECT_EQ(UsedOf(PoolReference::Processing), 3 * kKiB);
         }},
        {"budgets (a, b, c): processing over b and the total releases while the total is exceeded", [] {
             AllowEverything();
             Objects processing = MakeTouched(PoolReference::Processing, 4, kKiB);
             // The total is the sum of the first two budgets, 0 + 2 KiB; the 1 KiB for displayed
             // objects does not add to it.
             SetLimits(0, 2 * kKiB, kKiB);
             HeldObject newcomer(PoolReference::Processing);
             newcomer.Hold(kKiB);
             // 5 KiB against a total of 2 KiB: releases until the total is met.
             EXPECT_EQ(ReleaseCounts(processing), (std::vector<int>{1, 1, 1, 0}));
             EXPECT_EQ(UsedOf(PoolReference::Processing), 2 * kKiB);
         }},
        {"the displayed pool releases whenever its own budget c is exceeded", [] {
             AllowEverything();
             Objects displayed = MakeTouched(PoolReference::Displayed, 2, kKiB);
             SetLimits(kMiB, kMiB, 2 * kKiB);
             HeldObject newcomer(PoolReference::Displayed);
             // Displayed goes to 3 KiB against 2 KiB, and releasing the oldest brings it back to
             // exactly its budget, which counts as met.
             newcomer.Hold(kKiB);
             EXPECT_EQ(ReleaseCounts(displayed), (std::vector<int>{1, 0}));
             EXPECT_EQ(UsedOf(PoolReference::Displayed), 2 * kKiB);
             EXPECT_EQ(ManagedMemory::DisplayedCounters().totalUsed.load(), 2 * kKiB);
             // Displayed bytes are counted in DisplayedCounters only, so the library total does
             // not see them.
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 0u);
         }},
        {"releasing more than the pool's used bytes leaves used at 0", [] {
             AllowEverything();
             HeldObject object(PoolReference::Processing);
             object.Hold(kKiB);
             // Understates the pool on purpose: the release then takes 1024 bytes from 100, which
             // would wrap to a huge unsigned value if the subtraction did not stop at 0. The
             // library total was left alone and comes down to 0 by the normal path.
             Pool::Get(PoolReference::Processing).used = 100;
             object.Release();
             EXPECT_EQ(UsedOf(PoolReference::Processing), 0u);
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 0u);
         }},
        {"a token moved into another releases its buffer once, from the target", [] {
             AllowEverything();
             // Static so that the release callback can reach it without a capture. A static keeps
             // its value when the test is repeated in one process, hence the reset on the next
             // line.
             static std::atomic<int> frees{0};
             frees = 0;
             HeldObject object(PoolReference::Processing);
             char buffer = 0;
             {
                 // The inner scopes fix the order of destruction: `moved` ends first and must free
                 // nothing, then `target` ends and frees the buffer.
                 Token target;
                 {
                     Token moved = object.CreateToken(kKiB, &buffer, [](void*) { ++frees; });
                     target = std::move(moved);
                     EXPECT_TRUE(moved.IsEmpty());
                 }
                 EXPECT_EQ(frees.load(), 0);
                 EXPECT_EQ(UsedOf(PoolReference::Processing), kKiB);
                 target = std::move(target);   // self-assignment keeps the buffer
                 EXPECT_EQ(frees.load(), 0);
             }
             EXPECT_EQ(frees.load(), 1);
             EXPECT_EQ(ImageData::GetManagedBufferCount(), 0u);
         }},
        {"a displayed node that becomes inner again returns home with its bytes at its next touch", [] {
             AllowEverything();
             HeldObject node(PoolReference::Processing);
             node.Hold(3 * kKiB);
             node.Touch();
             // The move takes the bytes out of one counter set and into the other: 3 KiB leave the
             // library counters and appear in DisplayedCounters.
             node.SetTargetPool(PoolReference::Displayed);
             EXPECT_EQ(UsedOf(PoolReference::Displayed), 3 * kKiB);
             EXPECT_EQ(UsedOf(PoolReference::Processing), 0u);
             EXPECT_EQ(ManagedMemory::DisplayedCounters().totalUsed.load(), 3 * kKiB);
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 0u);
             // The bytes are back in Processing when this call returns, and the buffer is still
             // counted once.
             node.ResetTargetPool();
             EXPECT_EQ(UsedOf(PoolReference::Displayed), 0u);
             EXPECT_EQ(UsedOf(PoolReference::Processing), 3 * kKiB);
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 3 * kKiB);
             EXPECT_EQ(ImageData::GetManagedBufferCount(), 1u);
         }},
        {"a buffer released after its node moved to the displayed pool leaves no library bytes", [] {
             AllowEverything();
             HeldObject node(PoolReference::Processing);
             node.Hold(kKiB);
             node.SetTargetPool(PoolReference::Displayed);
             // The bytes must come off the displayed counters, where they are now. Taking them off
             // the library counters, where they were first accounted, would leave the displayed
             // ones charged.
             node.Release();
             EXPECT_EQ(ImageData::GetManagedBytesUsed(), 0u);
             EXPECT_EQ(ImageData::GetManagedBufferCount(), 0u);
             EXPECT_EQ(ManagedMemory::DisplayedCounters().bufferCount.load(), 0u);
         }},
        {"SetTargetPool with the current target neither relinks nor evicts", [] {
             AllowEverything();
             Objects objects = MakeTouched(PoolReference::Processing, 2, kKiB);
             SetLimits(0, kKiB, kKiB);   // over budget, but nothing accounts or touches
             objects[0]->SetTargetPool(PoolReference::Processing);
             // Back is the least recently used end. Relinking would have moved objects[0] to the
             // front and left objects[1] here.
             EXPECT_EQ(Pool::Get(PoolReference::Processing).Back(), objects[0].get());
             EXPECT_EQ(ReleaseCounts(objects), (std::vector<int>{0, 0}));
             objects[0]->ResetTargetPool();
             EXPECT_EQ(ReleaseCounts(objects), (std::vector<int>{0, 0}));
         }},
        {"an allocating source that is itself spilled accounts its new buffer where it went", [] {
             AllowEverything();
             HeldObject source(PoolReference::Sources);
             source.Hold(kKiB);
             source.Touch();
             SetLimits(kKiB, kMiB, kKiB);
             // The second buffer would bring Sources to 2 KiB against 1 KiB, and the only object
             // to spill is the one allocating. Its old and new KiB must both end up in Processing;
             // splitting them would leave bytes charged to a pool the object has left.
             source.Hold(kKiB);
             EXPECT_EQ(&source.CurrentPool(), &Pool::Get(PoolReference::Processing));
             EXPECT_EQ(UsedOf(PoolReference::Processing), 2 * kKiB);
             EXPECT_EQ(UsedOf(PoolReference::Sources), 0u);
             EXPECT_EQ(source.AccountedBytes(), 2 * kKiB);
         }},
        {"a token outliving its object unaccounts from the pool its bytes were moved to", [] {
             AllowEverything();
             // Declared outside the inner block so that it outlives its object. The token must
             // still find the pool that was charged, Processing, although it was created while the
             // object was in Sources.
             Token survivor;
             {
                 HeldObject source(PoolReference::Sources);
                 survivor = source.AllocateToken(kKiB);
                 source.Touch();
                 source.SetTargetPool(PoolReference::Processing);
             }
             EXPECT_EQ(UsedOf(PoolReference::Processing), kKiB);
             survivor.Release();
             EXPECT_EQ(UsedOf(PoolReference::Processing), 0u);
         }},
        {"a failed or empty allocation gives an empty token and accounts nothing", [] {
             AllowEverything();
             HeldObject object(PoolReference::Processing);
             // The second size is the largest 64-bit value, 2^64 - 1, which no allocation can
             // satisfy; size arithmetic that wrapped would turn it into a small request.
             for (std::uint64_t size : {std::uint64_t{0}, ~std::uint64_t{0}}) {
                 Token token = object.AllocateToken(size);
                 EXPECT_TRUE(token.IsEmpty());
                 EXPECT_EQ(token.Size(), 0u);
             }
             EXPECT_EQ(ImageData::GetManagedBufferCount(), 0u);
             // 100 is not a multiple of 64, so the alignment checked below cannot come from the
             // size itself.
             Token aligned = object.AllocateToken(100);
             ASSERT_FALSE(aligned.IsEmpty());
             EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned.Data()) % 64, 0u);
         }},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The locals of the scenario are gone when this returns, so the check that follows sees
        // what was left accounted, still under the trace of this case.
        c.run();
        ExpectNothingAccounted();
        RestoreInitialBudgets();
    }
}

// Eight threads allocate, touch and release real buffers on shared objects of all three pools
// under budgets small enough that every round evicts. The sanitizers see any double free or
// lock-order inversion; afterwards nothing may be left accounted.
TEST_F(PoolFixture, ConcurrentAllocationTouchAndReleaseLeaveNothingAccounted)
{
    SetLimits(8 * kKiB, 8 * kKiB, 4 * kKiB);
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    Objects objects;
    for (PoolReference pool : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
        for (int i = 0; i < 4; ++i)
            objects.push_back(std::make_unique<HeldObject>(pool));
    {
        // Declared before the threads, so it is destroyed after them: the jthread destructors join
        // at the end of this block, while the barrier and the objects are still alive.
        std::barrier start(kThreads);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Fixed seeds repeat the choices of each thread, though not how the threads
                // interleave. Seeds start at 1 because this generator treats seed 0 like seed 1,
                // which would give two threads the same sequence.
                std::minstd_rand random(static_cast<unsigned>(t + 1));
                // Holds the threads until all eight have started, so that their rounds overlap.
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) {
                    HeldObject& object = *objects[random() % objects.size()];
                    switch (random() % 5) {
                    case 0:
                    case 1:
                        // Sizes run from 1024 to 3071 bytes, so a few buffers are enough to exceed
                        // budgets of 4 and 8 KiB.
                        object.HoldAllocated(kKiB + random() % (2 * kKiB));
                        object.Touch();
                        break;
                    case 2:
                        object.Touch();
                        break;
                    case 3:
                        object.Release();
                        break;
                    default:
                        // Moves the object between pools and back while other threads may be
                        // allocating on it, touching it or releasing it.
                        object.SetTargetPool(random() % 2 ? PoolReference::Displayed : PoolReference::Processing);
                        object.ResetTargetPool();
                        break;
                    }
                }
            });
        }
    }
    // Runs after the joins. Destroying the objects drops the buffers they still hold, and TearDown
    // then checks that the counters are at 0.
    objects.clear();
}

}
}
