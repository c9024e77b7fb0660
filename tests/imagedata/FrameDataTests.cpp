/*
 * Exercises shared frame buffers and the stages that cache them: when a buffer is released, which
 * memory pool it is accounted to, and when a stage computes again. The first two tests run tables
 * of lambdas in order under shared budgets and, after each, require that nothing is left
 * accounted. A case must therefore keep its stages and frames local and put back any budget it
 * changes. The last test mixes the same requests, releases and invalidations over several threads,
 * while the settings test stands apart from the pools.
 */
#include "PoolTestSupport.h"
#include "StageTestSupport.h"
#include "imagedata/DefaultSettingsProvider.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameDataRefCounter.h"
#include "imagedata/FrameDataRelease_Generic.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Source.h"
#include <barrier>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::FrameData;

// A hook owned by the test: it names a counter (its own or a shared one) and records what it
// was asked to release instead of deleting itself.
class RecordingHook final : public ImageData::FrameDataRelease_Generic {
public:
    // The hook has to outlive the frames built on it, since their last release calls back into it.
    // The cases declare hooks before frames, so that frames are destroyed first.
    explicit RecordingHook(ImageData::FrameDataRefCounter* sharedCounter = nullptr)
        : m_counter(sharedCounter != nullptr ? sharedCounter : &m_ownCounter)
    {
    }
    // Recording the address shows both which buffer was released and how often: a second release
    // would add a second entry and fail the comparison with a one-element vector.
    void Release(FrameData& frame) override { released.push_back(frame.pixels); }
    // The arguments are ignored, so every frame built on this hook counts on the same counter
    // whatever its buffer is. A test with two separate buffers therefore needs two hooks.
    ImageData::FrameDataRefCounter* GetRefCounter(const ImageData::Data*, void*, std::uint64_t) override
    {
        return m_counter;
    }
    std::vector<void*> released;

private:
    ImageData::FrameDataRefCounter m_ownCounter;
    // Never null: it points to m_ownCounter unless the constructor was given a shared counter.
    ImageData::FrameDataRefCounter* m_counter;
};

// An 8 x 8 frame of 8-bit samples: rows of 8 bytes padded to 16.
constexpr std::uint64_t kEightByEightBytes = 16 * 8;

struct FrameCase {
    const char* behaviour;
    std::function<void()> run;
};

TEST_F(PoolFixture, LentFramesShareAndReleaseTheirBuffers)
{
    const FrameCase cases[] = {
        {"copying an empty frame gives an empty frame; releasing it does nothing", [] {
             FrameData empty;
             FrameData copy(empty);
             EXPECT_FALSE(copy.IsValid());
             EXPECT_EQ(copy.owner, nullptr);
             copy = empty;
             copy.Reset();
             EXPECT_FALSE(copy.IsValid());
         }},
        {"a frame without hook has no owner and releases nothing", [] {
             char buffer[16] = {};
             // The buffer is a local array and must not be freed. With a null hook there is
             // nothing to call at the end, so both copies merely point at the same storage.
             FrameData frame(nullptr, buffer, sizeof buffer, 8, nullptr);
             EXPECT_TRUE(frame.IsValid());
             EXPECT_EQ(frame.owner, nullptr);
             FrameData copy = frame;
             EXPECT_EQ(copy.pixels, buffer);
         }},
        {"two copies: the buffer goes with the second release, once", [] {
             char buffer[16] = {};
             RecordingHook hook;
             FrameData first(nullptr, buffer, sizeof buffer, 8, &hook);
             FrameData second(first);
             first.Reset();
             EXPECT_TRUE(hook.released.empty());
             EXPECT_EQ(second.pixels, buffer);
             second.Reset();
             EXPECT_EQ(hook.released, std::vector<void*>{buffer});
         }},
        {"copy and move assignment onto a frame release what it held", [] {
             char a[16] = {}, b[16] = {};
             RecordingHook hookA, hookB;
             FrameData frameA(nullptr, a, sizeof a, 8, &hookA);
             FrameData frameB(nullptr, b, sizeof b, 8, &hookB);
             frameA = frameA;   // self-assignment keeps the buffer
             EXPECT_TRUE(hookA.released.empty());
             // frameA held the only reference to a, so hookA gets it back during the assignment.
             // Buffer b now has two references, frameA and frameB.
             frameA = frameB;
             EXPECT_EQ(hookA.released, std::vector<void*>{a});
             // The move hands frameB's reference on without adding one, so b still has two: frameA
             // and moved.
             FrameData moved(std::move(frameB));
             EXPECT_FALSE(frameB.IsValid());
             // Both sides hold b here. The assignment drops one of the two references, so hookB
             // must stay silent until frameA.Reset() gives up the last one.
             frameA = std::move(moved);
             EXPECT_TRUE(hookB.released.empty());
             frameA.Reset();
             EXPECT_EQ(hookB.released, std::vector<void*>{b});
         }},
        {"two frames over one counter with different buffers share the first buffer", [] {
             char first[16] = {}, duplicate[16] = {};
             ImageData::FrameDataRefCounter shared;
             // Both hooks answer with the same counter, which makes the two frames below look like
             // two results for one piece of data.
             RecordingHook winner(&shared), loser(&shared);
             FrameData a(nullptr, first, sizeof first, 8, &winner);
             // The counter already holds the first buffer, so this frame gives its own buffer back
             // through its own hook at once and takes over the first buffer together with the
             // winner's hook. The final release thus goes to the hook that owns the buffer.
             FrameData b(nullptr, duplicate, sizeof duplicate, 8, &loser);
             EXPECT_EQ(loser.released, std::vector<void*>{duplicate});
             EXPECT_EQ(b.pixels, static_cast<void*>(first));
             EXPECT_EQ(b.hook, &winner);
             EXPECT_EQ(shared.count.load(), 2);
             a.Reset();
             b.Reset();
             EXPECT_EQ(winner.released, std::vector<void*>{first});
             EXPECT_EQ(shared.pixels.load(), nullptr);
         }},
        {"a computed frame's buffer returns to the pool with its last copy", [] {
             TestStage stage(PoolReference::Processing, 10, 4);
             FrameData frame;
             stage.GetFrame(frame);
             ASSERT_TRUE(frame.IsValid());
             // Rows of 10 bytes are padded to 16, so 4 rows take 64 bytes, the same amount that
             // the pool accounts below.
             EXPECT_EQ(frame.byteSize, 16u * 4);
             EXPECT_EQ(frame.bitsPerPixel, 8);
             EXPECT_EQ(frame.node, &stage);
             EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame.pixels) % 64, 0u);
             EXPECT_EQ(UsedOf(PoolReference::Processing), 64u);
             // The cache and the caller hold one reference each. Dropping the cache's leaves the
             // 64 bytes accounted, and only the caller's Reset brings the pool to 0.
             stage.ReleaseCachedFrame();
             EXPECT_EQ(UsedOf(PoolReference::Processing), 64u);   // the caller still holds it
             frame.Reset();
             EXPECT_EQ(UsedOf(PoolReference::Processing), 0u);
         }},
    };
    ImageData::SetMemoryBudgets(kMiB, kMiB, kMiB);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        c.run();
        // Runs after the lambda has returned and its locals are destroyed, so it also covers what
        // the destructors of stages and frames give back.
        ExpectNothingAccounted();
    }
}

TEST_F(PoolFixture, StagesCacheTheirOutputAndRecomputeWhenItIsGone)
{
    const FrameCase cases[] = {
        {"a second request is served from the cache", [] {
             TestStage stage(PoolReference::Processing, 8, 8);
             FrameData first, second;
             stage.GetFrame(first);
             stage.GetFrame(second);
             EXPECT_EQ(stage.computeCount.load(), 1);
             EXPECT_EQ(first.pixels, second.pixels);
             EXPECT_TRUE(stage.IsLinked());
         }},
        {"a stage that cannot compute returns empty, caches nothing and tries again", [] {
             TestStage stage(PoolReference::Processing, 8, 8);
             stage.fail = true;
             FrameData frame;
             stage.GetFrame(frame);
             EXPECT_FALSE(frame.IsValid());
             EXPECT_FALSE(stage.HasCachedFrame());
             stage.fail = false;
             stage.GetFrame(frame);
             EXPECT_TRUE(frame.IsValid());
             // The failed attempt counts too: one failure and one success make 2.
             EXPECT_EQ(stage.computeCount.load(), 2);
         }},
        {"Invalidate empties the cache while the view's frame stays valid", [] {
             TestStage stage(PoolReference::Processing, 8, 8);
             FrameData shown;
             stage.GetFrame(shown);
             // Saved before Invalidate, so that the comparison below would notice if the buffer
             // were reused while the view still holds it.
             const auto firstByte = *static_cast<unsigned char*>(shown.pixels);
             stage.Invalidate();
             EXPECT_FALSE(stage.HasCachedFrame());
             EXPECT_FALSE(stage.IsComputed());
             EXPECT_FALSE(stage.IsLinked());
             EXPECT_EQ(*static_cast<unsigned char*>(shown.pixels), firstByte);
             EXPECT_EQ(UsedOf(PoolReference::Processing), kEightByEightBytes);
         }},
        {"an evicted stage recomputes at its next request without being invalidated", [] {
             TestStage older(PoolReference::Processing, 16, 16);
             TestStage newer(PoolReference::Processing, 16, 16);
             // A 16 x 16 frame takes 256 bytes, so one cached frame just fits and a second brings
             // the total to 512.
             ImageData::SetMemoryBudgets(0, 256, 0);
             FrameData frame;
             older.GetFrame(frame);
             // Leaves the stage's cache with the only reference, so that evicting it really frees
             // the 256 bytes.
             frame.Reset();
             newer.GetFrame(frame);   // over b: the older stage's cache goes
             frame.Reset();
             EXPECT_FALSE(older.HasCachedFrame());
             // This is where eviction differs from Invalidate: the stage still counts as computed
             // although its frame is gone.
             EXPECT_TRUE(older.IsComputed());
             older.GetFrame(frame);
             EXPECT_EQ(older.computeCount.load(), 2);
             // The budgets outlive this lambda, so the later cases depend on this line putting the
             // large ones back.
             ImageData::SetMemoryBudgets(kMiB, kMiB, kMiB);
         }},
        {"a cached frame replaced by a concurrent computation is released after the lock", [] {
             // The nested request stands for a second thread that computed and cached first;
             // the outer computation then replaces that frame, whose last reference it is.
             TestStage stage(PoolReference::Processing, 8, 8);
             bool nested = false;
             stage.beforeCompute = [&] {
                 // The first call sets the flag and goes on; the call made from within the nested
                 // request finds it set and returns. Without it the requests would nest without
                 // end.
                 if (std::exchange(nested, true))
                     return;
                 // Destroyed when the hook returns, which leaves the nested frame to the cache
                 // alone. If it lived on, the pool would show 256 bytes at the end instead of 128.
                 FrameData other;
                 stage.GetFrame(other);
             };
             FrameData frame;
             stage.GetFrame(frame);
             EXPECT_EQ(stage.computeCount.load(), 2);
             EXPECT_EQ(*static_cast<unsigned char*>(frame.pixels), 2);
             EXPECT_EQ(UsedOf(PoolReference::Processing), kEightByEightBytes);   // the nested frame is gone
         }},
        {"the input's frame comes with the input's geometry", [] {
             TestStage input(PoolReference::Processing, 5, 3);
             // Starts at 1 x 1, so that matching the input's 5 x 3 can only come from
             // GetInputFrame.
             TestStage stage(PoolReference::Processing, 1, 1);
             stage.SetInput(&input);
             FrameData in;
             stage.GetInputFrame(in, input);
             EXPECT_TRUE(in.IsValid());
             EXPECT_EQ(stage.geometry, input.geometry);
             // A null source must not reset the geometry: the width stays 5.
             stage.CopyGeometry(nullptr);
             EXPECT_EQ(stage.geometry.width, 5u);
         }},
        {"an input that was the displayed output returns to its home pool", [] {
             TestStage output(PoolReference::Processing, 8, 8);
             // Set before the first request, so that the computed buffer is accounted to the
             // displayed pool from the start.
             output.SetTargetPool(PoolReference::Displayed);
             FrameData frame;
             output.GetFrame(frame);
             EXPECT_EQ(UsedOf(PoolReference::Displayed), kEightByEightBytes);
             TestStage appended(PoolReference::Processing, 8, 8);
             // Connecting the stage moves the accounting of a buffer that already exists: the 128
             // bytes change pools while the caller's frame still holds them.
             appended.SetInput(&output);
             EXPECT_EQ(output.TargetPool(), PoolReference::Processing);
             EXPECT_EQ(UsedOf(PoolReference::Displayed), 0u);
             EXPECT_EQ(UsedOf(PoolReference::Processing), kEightByEightBytes);
         }},
        {"a slope of 0 is stored as 1", [] {
             TestStage stage(PoolReference::Processing, 1, 1);
             stage.SetRescaleSlope(0.0);
             EXPECT_EQ(stage.GetRescaleSlope(), 1.0);
             // A negative slope is kept, so the replacement concerns zero and not every value that
             // is not positive.
             stage.SetRescaleSlope(-2.5);
             EXPECT_EQ(stage.GetRescaleSlope(), -2.5);
         }},
    };
    ImageData::SetMemoryBudgets(kMiB, kMiB, kMiB);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        c.run();
        ExpectNothingAccounted();
    }
}

// Holds only while nothing else in the same process has installed a provider beforehand.
TEST(GlobalSettingsProvider, AnswersTheDefaultsUntilOneIsInstalled)
{
    ImageData::GlobalSettingsProvider& provider = ImageData::GetGlobalSettingsProvider();
    EXPECT_NE(dynamic_cast<ImageData::DefaultSettingsProvider*>(&provider), nullptr);
    EXPECT_TRUE(provider.ExtendiGray());
    EXPECT_TRUE(provider.AirSuppression("CT"));
    EXPECT_TRUE(provider.SmartInvert("MG"));
    EXPECT_EQ(provider.DefaultShapeVal("CT"), 0);
    EXPECT_EQ(provider.TypeGrayScale("CT"), "Linear");
    EXPECT_EQ(provider.InterpolationMode("CT"), 2);
    EXPECT_TRUE(provider.Supersampling("CT"));
    EXPECT_TRUE(provider.AnatomicBackgroundInDSA());
}

// Threads ask shared stages for frames, drop their caches and invalidate them while budgets
// far below the frames' size evict on every request: caches are replaced by concurrent
// computations and released by evictions that hold the memory lock. Run under the thread
// sanitizer, any lock-order inversion between the memory lock and a node lock is reported.
TEST_F(PoolFixture, ConcurrentRecomputationUnderEvictionLeavesNothingAccounted)
{
    // A 32 x 32 frame takes 1 KiB, so the three stages of a pool can cache 3 KiB, more than any of
    // these budgets.
    ImageData::SetMemoryBudgets(2 * kKiB, 2 * kKiB, kKiB);
    // Filled before the threads start and cleared after they have ended, so the threads can read
    // the vector itself without a lock.
    std::vector<std::unique_ptr<TestStage>> stages;
    for (PoolReference pool : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
        for (int i = 0; i < 3; ++i)
            stages.push_back(std::make_unique<TestStage>(pool, 32, 32));
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    {
        // Declared before the threads, so it is destroyed after their destructors have joined
        // them. Its count must equal the number of threads started: with fewer, all would wait
        // forever.
        std::barrier start(kThreads);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Fixed seeds, 11 to 18, repeat each thread's choices in every run; only the
                // interleaving differs.
                std::minstd_rand random(static_cast<unsigned>(t + 11));
                start.arrive_and_wait();
                // Local to the thread, so the frames still held are released before the thread
                // ends and thus before the stages are destroyed.
                std::vector<FrameData> held;
                for (int round = 0; round < kRounds; ++round) {
                    TestStage& stage = *stages[random() % stages.size()];
                    FrameData frame;
                    // Half of the draws request a frame, and half of those drop the cache first. A
                    // quarter invalidate, and a quarter give up the oldest held frame.
                    switch (random() % 4) {
                    case 0:
                        stage.ReleaseCachedFrame();
                        [[fallthrough]];
                    case 1:
                        stage.GetFrame(frame);
                        // The copy adds a reference for about one valid frame in three; the others
                        // are let go at the end of the round.
                        if (frame.IsValid() && random() % 3 == 0)
                            held.push_back(frame);   // a view keeps it a while
                        break;
                    case 2:
                        stage.Invalidate();
                        break;
                    default:
                        // Erasing the first element shifts the rest down by assignment, so this
                        // also exercises assignment between frames while other threads use the
                        // same counters.
                        if (!held.empty())
                            held.erase(held.begin());
                        break;
                    }
                }
            });
        }
    }
    // The block above has joined the threads and their frames are gone, so destroying the stages
    // drops the references that remain in the caches.
    stages.clear();
}

}
}
