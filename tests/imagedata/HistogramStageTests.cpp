/*
 * Checks that a histogram stage counts the pixels of its input frame by value, hands the frame on,
 * and reuses its counts until its own frame is released. A phantom stage builds a small frame from
 * a function of column, row and sample, the histogram stage is linked behind it, and the expected
 * counts follow from that function by hand. The later tests release the frame in the middle of a
 * count, or from several threads under small memory budgets, to show when counts may be reused.
 */
#include "PhantomStage.h"
#include "PoolTestSupport.h"
#include "StageTestSupport.h"
#include "TestViewProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/HistogramStage.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::HistogramStage;

struct HistogramChain {
    explicit HistogramChain(const Phantom& phantom) : input(phantom), histogram(nullptr, DataProperties{})
    {
        histogram.SetInput(&input);
    }
    // Unlinks the stages while both are still alive, since a destructor's body runs before its
    // members are destroyed.
    ~HistogramChain() { histogram.SetInput(nullptr); }

    // Declared before the histogram so that it is built first and destroyed last; the histogram is
    // given a pointer to it.
    PhantomStage input;
    HistogramStage histogram;
};

class HistogramStageTest : public StageFixture {};

TEST_F(HistogramStageTest, Bins)
{
    struct Case {
        const char* name;
        Phantom phantom;
        std::uint64_t bins;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> counts;   // (bin, count); all others 0
    };
    const auto uniform = [](std::uint32_t v) {
        return [v](std::uint32_t, std::uint32_t, std::int32_t) { return v; };
    };
    // A colour pixel is counted once, by its luma: 0.299 red + 0.587 green + 0.114 blue, with the
    // samples in the order blue, green, red. A red of 255 gives 76.245 and lands in bin 76. The
    // number of bins follows the sample size, 256 or 65536, not the values in use.
    const Case cases[] = {
        {"8-bit: 10 pixels of 7", Phantom::Make(5, 2, 1, 8, uniform(7)), 256, {{7, 10}}},
        {"12 bits in 16-bit samples", Phantom::Make(4, 3, 1, 16, [](std::uint32_t x, std::uint32_t, std::int32_t) {
             // Columns 0 to 3 give 4095 down to 4092, and three rows give each value three times.
             return 4095u - x;
         }), 65536, {{4095, 3}, {4094, 3}, {4093, 3}, {4092, 3}}},
        {"8-bit colour pixel blue 0, green 0, red 255: bin 76",
         Phantom::Make(1, 1, 3, 8, [](std::uint32_t, std::uint32_t, std::int32_t s) { return s == 2 ? 255u : 0u; }),
         256, {{76, 1}}},
        {"8-bit colour white and pure green",
         Phantom::Make(2, 1, 3, 8, [](std::uint32_t x, std::uint32_t, std::int32_t s) {
             return x == 0 ? 255u : (s == 1 ? 200u : 0u);
         }),
         256, {{255, 1}, {117, 1}}},   // 0.587 x 200 = 117.4
        {"16-bit colour blue 1000", Phantom::Make(3, 1, 3, 16, [](std::uint32_t, std::uint32_t, std::int32_t s) {
             // Sample 0 is blue: 0.114 x 1000 = 114, once for each of the three pixels.
             return s == 0 ? 1000u : 0u;
         }), 65536, {{114, 3}}},
        {"four samples count nothing", Phantom::Make(2, 2, 4, 8, uniform(9)), 256, {}},
        {"two samples count nothing", Phantom::Make(2, 2, 2, 16, uniform(9)), 65536, {}},
    };
    for (const Case& c : cases) {
        HistogramChain chain(c.phantom);
        const HistogramStage::ValueCountsPointer counts = chain.histogram.GetValueCounts();
        ASSERT_TRUE(counts) << c.name;
        ASSERT_EQ(counts->GetBinCount(), c.bins) << c.name;
        // Comparing the whole array also catches a stray count in a bin the case does not name.
        // For two or four samples per pixel the counts exist but are all zero.
        std::vector<std::uint32_t> expected(c.bins, 0);
        for (const auto& [bin, count] : c.counts)
            expected[bin] = count;
        EXPECT_EQ(std::vector<std::uint32_t>(counts->GetCounts(), counts->GetCounts() + c.bins), expected) << c.name;
    }
}

// The frame passes through uncopied; the counts are kept, accounted in the processing pool, until
// the stage's frame is released.
TEST_F(HistogramStageTest, CountsAreKeptUntilReleased)
{
    HistogramChain chain(Phantom::Make(3, 3, 1, 8, [](std::uint32_t x, std::uint32_t, std::int32_t) { return x; }));
    EXPECT_EQ(chain.histogram.GetStageType(), static_cast<std::int32_t>(ImageData::kHistogramStage));
    FrameData in;
    chain.input.GetFrame(in);
    FrameData out;
    chain.histogram.GetFrame(out);
    EXPECT_EQ(out.pixels, in.pixels);
    in.Reset();
    out.Reset();

    const std::uint64_t before = UsedOf(PoolReference::Processing);
    const HistogramStage::ValueCountsPointer first = chain.histogram.GetValueCounts();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCounts()[2], 3u);
    // 256 bins of 4 bytes each add 1024 bytes to the pool.
    EXPECT_EQ(UsedOf(PoolReference::Processing), before + 256 * 4);
    EXPECT_EQ(chain.histogram.GetValueCounts(), first) << "reused";

    chain.histogram.Invalidate();
    const HistogramStage::ValueCountsPointer second = chain.histogram.GetValueCounts();
    ASSERT_TRUE(second);
    // The first counts are still held here, so new ones cannot reuse their address and unequal
    // pointers prove a recount.
    EXPECT_NE(second, first) << "counted again after the release";
    EXPECT_EQ(second->GetCounts()[2], 3u);

    DataProperties record;
    chain.histogram.SaveState(record);
    EXPECT_TRUE(record.HasStage(ImageData::kStageHistogram));
    TestViewProvider view;
    EXPECT_FALSE(chain.histogram.UpdateFromProvider(view));
}

TEST_F(HistogramStageTest, NoFrameNoCounts)
{
    HistogramStage alone(nullptr, DataProperties{});
    EXPECT_FALSE(alone.GetValueCounts());
    FrameData out;
    alone.GetFrame(out);
    EXPECT_FALSE(out.IsValid());

    // An input that is linked but fails to compute must give the same empty result as no input at
    // all.
    TestStage failing(PoolReference::Processing, 4, 4);
    failing.fail = true;
    HistogramStage histogram(nullptr, DataProperties{});
    histogram.SetInput(&failing);
    EXPECT_FALSE(histogram.GetValueCounts());
    histogram.SetInput(nullptr);
}

// Counts taken from a frame that was released while they were counted may describe an older
// frame: the caller gets them, the stage does not keep them.
TEST_F(HistogramStageTest, CountsOfAReleasedFrameAreNotKept)
{
    HistogramChain chain(Phantom::Make(2, 2, 1, 8, [](std::uint32_t, std::uint32_t, std::int32_t) { return 5u; }));
    bool releaseOnce = true;
    chain.input.beforeCompute = [&] {
        if (releaseOnce) {
            // Cleared before the release, so that later computations of the input run undisturbed
            // and the second counts can be kept.
            releaseOnce = false;
            chain.histogram.Invalidate();
        }
    };
    const HistogramStage::ValueCountsPointer first = chain.histogram.GetValueCounts();
    ASSERT_TRUE(first);
    // The released frame was still counted in full: 2 x 2 pixels of value 5.
    EXPECT_EQ(first->GetCounts()[5], 4u);
    const HistogramStage::ValueCountsPointer second = chain.histogram.GetValueCounts();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(chain.histogram.GetValueCounts(), second);
}

// Threads ask one stage for its counts while small budgets evict it and its input over and over.
// Evictions release the counts under the memory lock and take the counts lock inside it; the
// stage never takes the memory lock inside the counts lock.
TEST_F(HistogramStageTest, ConcurrentValueCountsUnderEviction)
{
    // 16-bit counts take 256 KiB; the budgets hold only part of what the threads create.
    ImageData::SetMemoryBudgets(64 * kKiB, 300 * kKiB, 64 * kKiB);
    {
        HistogramChain chain(Phantom::Make(64, 32, 1, 16, [](std::uint32_t x, std::uint32_t y, std::int32_t) {
            return x * 3 + y;
        }));
        // Settle the geometry once; later computations leave it as it is.
        FrameData primed;
        chain.histogram.GetFrame(primed);
        primed.Reset();

        constexpr int kThreads = 4;
        constexpr int kRounds = 150;
        std::barrier start(kThreads);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The barrier lets all threads begin together. It is used only once, so a thread that
            // leaves early on a failed assertion cannot block the others.
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) {
                    const HistogramStage::ValueCountsPointer counts = chain.histogram.GetValueCounts();
                    ASSERT_TRUE(counts);
                    ASSERT_EQ(counts->GetBinCount(), 65536u);
                    EXPECT_EQ(counts->GetCounts()[0], 1u);
                    // The largest value, 3 x 63 + 31 = 220, occurs only at the last column of the
                    // last row, as 0 occurs only at the first pixel; a partly counted frame would
                    // miss one of them.
                    EXPECT_EQ(counts->GetCounts()[3 * 63 + 31], 1u);
                    // Adding the thread number staggers the releases: thread 0 releases in rounds
                    // 0, 7, 14 and thread 1 in rounds 6, 13, 20.
                    if ((round + t) % 7 == 0)
                        chain.histogram.Invalidate();
                }
            });
        }
    }
}

}
}
