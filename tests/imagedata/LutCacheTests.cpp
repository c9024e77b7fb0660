/*
 * Checks how LUT descriptors are ordered and how the LUTs made from them are shared, kept after
 * release and evicted. Most tests fill a descriptor with Grey8, ask it for its LUT and compare the
 * pointers that come back: the same pointer means the cache answered. Eviction and deletion are
 * followed with a LUT kind defined here, whose constructor, destructor and Compute count in
 * g_counters. These counters and the caches outlive a single test, so the tests use windows of
 * their own and, where leftovers matter, compare with counts taken beforehand.
 */
#include "imagedata/CachedLut.h"
#include "imagedata/DataLut.h"
#include "imagedata/HistogramLut.h"
#include "imagedata/WindowShapeLuts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <latch>
#include <limits>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace ImageDataLut;

// A template because the class of a descriptor is its kind: the same window in another class must
// order differently and give another LUT. Gamma, inversion and the override fields keep their
// defaults.
template <class Descriptor>
Descriptor Grey8(double width, double centre)
{
    Descriptor descriptor;
    descriptor.inputBits = 8;
    descriptor.inputSamples = 1;
    descriptor.outputBits = 8;
    descriptor.outputSamples = 1;
    descriptor.outputMax = 255;
    descriptor.width = width;
    descriptor.centre = centre;
    return descriptor;
}

// A kind of its own, so that its cache starts empty and its computations can be counted and
// held back.
class CountingLut;
// Adds no fields to the linear descriptor and replaces only GetLut, so that a look-up goes to the
// cache of CountingLut.
class CountingDescriptor : public LinearLutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
};

// The counts are atomic because LUTs are computed and deleted on several threads at once in the
// tests below.
struct Counters {
    std::atomic<int> computed{0};
    std::atomic<int> alive{0};
    // Runs inside each Compute when set. It has no lock, so it may be set or cleared only while no
    // other thread computes.
    std::function<void()> duringCompute;
};
Counters g_counters;

// The 10 is the number of released LUTs this cache keeps; the tens expected in the tests below
// come from it.
class CountingLut : public CachedLut<CountingLut, CountingDescriptor, 10> {
public:
    // Counts objects, whether in use, idle or a duplicate that was not indexed, so the difference
    // from the idle count gives the LUTs still held.
    explicit CountingLut(const CountingDescriptor& descriptor) : CachedLut(descriptor) { ++g_counters.alive; }
    ~CountingLut() override { --g_counters.alive; }
    bool Compute()
    {
        // Counted before the hook, so a thread held back there is already included.
        ++g_counters.computed;
        if (g_counters.duringCompute)
            g_counters.duringCompute();
        return true;
    }
};

// Defined only here because the call needs CountingLut as a complete class.
utility::intrusive_ptr<Lut> CountingDescriptor::GetLut() const
{
    return CountingLut::Get(*this);
}

TEST(LutDescriptor, OrdersByKindThenFieldsThenBaseFields)
{
    const auto linear = Grey8<LinearLutDescriptor>(100, 50);
    auto sigmoid = Grey8<SigmoidLutDescriptor>(100, 50);
    auto exponential = Grey8<ExponentialLutDescriptor>(100, 50);
    auto histogram = Grey8<HistogramLutDescriptor>(100, 50);
    DataLutDescriptor data;
    // Kinds first, whatever the fields say.
    const LutDescriptor* kinds[] = {&linear, &sigmoid, &exponential, &histogram, &data};
    // Runs through all 25 ordered pairs, so each order is checked from both sides and each kind
    // against itself.
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        for (std::size_t j = 0; j < std::size(kinds); ++j) {
            SCOPED_TRACE(testing::Message() << i << " against " << j);
            // The kinds stand in the array in their expected order, so the indexes give the
            // answer: 1 against 3 gives -1, 3 against 1 gives 1.
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(kinds[i]->Compare(*kinds[j]), expected);
        }
    }
    using Change = std::function<void(LinearLutDescriptor&)>;
    struct Case {
        const char* what;
        Change change; // makes the right one greater
    };
    // Each case changes one field. The centre moves by a single representable step above 50, so a
    // comparison with a tolerance would wrongly call the two equal.
    const Case cases[] = {
        {"width", [](LinearLutDescriptor& d) { d.width = 101; }},
        {"centre", [](LinearLutDescriptor& d) { d.centre = std::nextafter(50.0, 60.0); }},
        {"input bits", [](LinearLutDescriptor& d) { d.inputBits = 16; }},
        {"output samples", [](LinearLutDescriptor& d) { d.outputSamples = 4; }},
        {"output maximum", [](LinearLutDescriptor& d) { d.outputMax = 1530; }},
        {"override first", [](LinearLutDescriptor& d) { d.overrideFirst = 6; }},
        {"override last", [](LinearLutDescriptor& d) { d.overrideLast = 1; }},
        {"override value", [](LinearLutDescriptor& d) { d.overrideValue = 1; }},
        {"gamma", [](LinearLutDescriptor& d) { d.gamma = 1.001; }},
        {"inverted", [](LinearLutDescriptor& d) { d.inverted = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinearLutDescriptor smaller = linear;
        // Gives the override case a known start, 5 against 6, that does not depend on the default.
        smaller.overrideFirst = 5;
        LinearLutDescriptor greater = smaller;
        c.change(greater);
        EXPECT_LT(smaller.Compare(greater), 0);
        EXPECT_GT(greater.Compare(smaller), 0);
        EXPECT_EQ(greater.Compare(greater), 0);
    }
    // Width decides before the base fields.
    LinearLutDescriptor wide = linear;
    // The two fields pull in opposite directions: this one has the greater width, the other the
    // greater inversion flag. Were the base fields compared first, the result below would turn
    // round.
    wide.width = 200;
    LinearLutDescriptor inverted = linear;
    inverted.inverted = true;
    EXPECT_LT(inverted.Compare(wide), 0);
    EXPECT_EQ(linear.Compare(Grey8<LinearLutDescriptor>(100, 50)), 0);
}

TEST(LutDescriptor, NotANumberSortsAfterEveryNumber)
{
    // A window read from a broken data set must not break the cache's order: a NaN compares
    // equal only to a NaN, and after every number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto number = Grey8<LinearLutDescriptor>(100, 50);
    auto notANumber = Grey8<LinearLutDescriptor>(nan, 50);
    EXPECT_GT(notANumber.Compare(number), 0);
    EXPECT_LT(number.Compare(notANumber), 0);
    // With plain == a NaN differs from itself, so a LUT stored under it could not be found again.
    EXPECT_EQ(notANumber.Compare(Grey8<LinearLutDescriptor>(nan, 50)), 0);
    // Held to the end of the test, so that its address cannot be reused and the pointer
    // comparisons below mean something.
    const auto lut = notANumber.GetLut();
    EXPECT_EQ(Grey8<LinearLutDescriptor>(nan, 50).GetLut().get(), lut.get());
    EXPECT_NE(number.GetLut().get(), lut.get());
}

TEST(LutCache, EqualDescriptorsShareOneLut)
{
    const auto base = Grey8<LinearLutDescriptor>(77, 31);
    // Stays held throughout: a LUT made later cannot get the same address, so a different pointer
    // proves a different LUT.
    const auto first = base.GetLut();
    const auto second = Grey8<LinearLutDescriptor>(77, 31).GetLut();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetDescriptor().Compare(base), 0);

    using Change = std::function<void(LinearLutDescriptor&)>;
    const Change changes[] = {
        [](LinearLutDescriptor& d) { d.inverted = true; },
        [](LinearLutDescriptor& d) { d.gamma = 2; },
        [](LinearLutDescriptor& d) {
            d.overrideFirst = 0;
            d.overrideLast = 3;
        },
        [](LinearLutDescriptor& d) { d.overrideValue = 9; },
    };
    for (const Change& change : changes) {
        // Starts from the base again each time, so the changes do not add up and each one alone
        // must lead to another LUT.
        LinearLutDescriptor other = base;
        change(other);
        EXPECT_NE(other.GetLut().get(), first.get());
    }
    // A sigmoid with the same window is another LUT.
    EXPECT_NE(static_cast<const void*>(Grey8<SigmoidLutDescriptor>(77, 31).GetLut().get()),
              static_cast<const void*>(first.get()));
}

TEST(LutCache, TenReleasedLutsStayAndTheOldestGoes)
{
    // Only this count is reset. The count of living LUTs has to stay true to the objects that
    // exist, or later deletions would take it below zero.
    g_counters.computed = 0;
    std::vector<CountingDescriptor> descriptors(11, Grey8<CountingDescriptor>(10, 0));
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        descriptors[i].centre = static_cast<double>(i);
        // The release order is the descriptor order. Eleven releases meet ten places, so the last
        // one pushes out centre 0 and leaves centres 1 to 10.
        descriptors[i].GetLut(); // computed and released at once
    }
    EXPECT_EQ(g_counters.computed, 11);
    EXPECT_EQ(g_counters.alive, 10);
    EXPECT_EQ(CountingLut::GetIdleCount(), 10u);
    // The ten most recently released are found without computing...
    std::vector<utility::intrusive_ptr<Lut>> held;
    // Starts at 1 because the LUT of descriptor 0 has gone. Holding the results takes all ten out
    // of the idle state, hence the idle count of 0.
    for (std::size_t i = 1; i < descriptors.size(); ++i)
        held.push_back(descriptors[i].GetLut());
    EXPECT_EQ(g_counters.computed, 11);
    EXPECT_EQ(CountingLut::GetIdleCount(), 0u);
    // ...and the first one is computed again; LUTs in use are never evicted.
    const auto again = descriptors[0].GetLut();
    EXPECT_EQ(g_counters.computed, 12);
    // Ten held and the one computed again: more LUTs than idle places may live as long as they are
    // in use.
    EXPECT_EQ(g_counters.alive, 11);
    // Ten releases fill the ten empty places and evict nothing; the eleventh LUT is still held by
    // `again`.
    held.clear();
    EXPECT_EQ(g_counters.alive, 11);
    EXPECT_EQ(CountingLut::GetIdleCount(), 10u);
}

TEST(LutCache, DroppingIdleLutsDeletesThemAndKeepsThoseInUse)
{
    std::vector<CountingDescriptor> descriptors(3, Grey8<CountingDescriptor>(20, 0));
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        descriptors[i].centre = 1000.0 + static_cast<double>(i);
    const auto inUse = descriptors[0].GetLut();
    descriptors[1].GetLut();
    descriptors[2].GetLut();
    // May include idle LUTs left by earlier tests, so the expectations are relative to this number
    // and only the two released here are required.
    const std::size_t idle = CountingLut::GetIdleCount();
    ASSERT_GE(idle, 2u);
    const int aliveBefore = g_counters.alive;

    CountingLut::DropIdle();
    EXPECT_EQ(CountingLut::GetIdleCount(), 0u);
    // Each idle LUT must be deleted, not just taken out of the index, while the one in use stays
    // alive.
    EXPECT_EQ(g_counters.alive, aliveBefore - static_cast<int>(idle));
    // The one in use is still found; a dropped one is computed again.
    const int computed = g_counters.computed;
    EXPECT_EQ(descriptors[0].GetLut().get(), inUse.get());
    EXPECT_EQ(g_counters.computed, computed);
    descriptors[1].GetLut();
    EXPECT_EQ(g_counters.computed, computed + 1);
}

TEST(LutCache, ALutComputedTwiceAtOnceIsSharedAfterwards)
{
    // Two threads find no LUT and compute equal ones at the same time: one is indexed, the
    // other serves its caller alone and is deleted at its release, without taking an idle place.
    const auto descriptor = Grey8<CountingDescriptor>(500, 1);
    // Neither Compute returns before both have begun, so neither thread can find the other's LUT.
    // This also needs Compute to run without a lock that the other look-up waits for; otherwise
    // the test would hang.
    std::latch bothComputing(2);
    g_counters.duringCompute = [&] { bothComputing.arrive_and_wait(); };
    const int aliveBefore = g_counters.alive;
    const std::size_t idleBefore = CountingLut::GetIdleCount();
    std::vector<const Lut*> seen(2);
    {
        // Keeps only the address; the LUT itself is released at the end of the statement.
        std::jthread a([&] { seen[0] = descriptor.GetLut().get(); });
        std::jthread b([&] { seen[1] = descriptor.GetLut().get(); });
    }
    // The threads were joined at the end of the block above. The hook refers to the local latch,
    // so it must be gone before the test ends.
    g_counters.duringCompute = nullptr;
    // Both objects were alive together while they waited at the latch, so their addresses must
    // differ.
    EXPECT_NE(seen[0], seen[1]);
    // With 10 idle LUTs before, the new one pushes another out and the living count stays the
    // same; with 3 before, there is one more alive and 4 idle. The duplicate adds nothing in
    // either case.
    const int evicted = idleBefore == 10 ? 1 : 0;
    EXPECT_EQ(g_counters.alive, aliveBefore + 1 - evicted);
    EXPECT_EQ(CountingLut::GetIdleCount(), std::min<std::size_t>(idleBefore + 1, 10));
    const int computed = g_counters.computed;
    const auto found = descriptor.GetLut();
    EXPECT_EQ(g_counters.computed, computed);
    // Which thread's LUT gets indexed depends on timing, so either is right.
    EXPECT_TRUE(found.get() == seen[0] || found.get() == seen[1]);
}

TEST(LutCache, ThreadsAskingAtOnceEndWithOneLutPerDescriptor)
{
    constexpr int kThreads = 8;
    std::vector<LinearLutDescriptor> descriptors;
    for (int i = 0; i < 10; ++i) {
        auto descriptor = Grey8<LinearLutDescriptor>(1000 + i, 3);
        descriptor.inputBits = 16;
        descriptors.push_back(descriptor);
    }
    // Lets all threads start together, so that their look-ups of the same descriptor overlap.
    std::latch start(kThreads);
    // Sized before the threads start. Each thread appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<utility::intrusive_ptr<Lut>>> held(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value because the loop changes it while threads
            // run; everything else outlives them.
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (const auto& descriptor : descriptors)
                    held[static_cast<std::size_t>(t)].push_back(descriptor.GetLut());
            });
        }
    }
    for (std::size_t d = 0; d < descriptors.size(); ++d) {
        const auto first = descriptors[d].GetLut();
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_EQ(descriptors[d].GetLut().get(), first.get());
        // Every thread got a LUT with a table for its descriptor.
        for (const auto& luts : held) {
            // Compares descriptors and not pointers, because threads that computed at the same
            // time may hold different LUTs for one descriptor.
            EXPECT_EQ(luts[d]->GetDescriptor().Compare(descriptors[d]), 0);
            EXPECT_NE(luts[d]->GetTable(), nullptr);
        }
    }
}

TEST(LutCache, ConcurrentLookUpsAndReleasesKeepTheCacheSound)
{
    // Threads take and drop LUTs of fifteen descriptors in random order, so that LUTs are
    // found again while they are being released and evicted while others ask for them. The
    // sanitizer build reports any LUT used after it was deleted.
    constexpr int kThreads = 8;
    // Fifteen descriptors for ten idle places, so releases keep causing evictions.
    std::vector<CountingDescriptor> descriptors;
    for (int i = 0; i < 15; ++i)
        descriptors.push_back(Grey8<CountingDescriptor>(3000 + i, 0));
    std::latch start(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // A fixed seed per thread repeats the same draws in each run; only the
                // interleaving of the threads varies.
                std::mt19937 random(static_cast<unsigned>(t));
                start.arrive_and_wait();
                std::vector<utility::intrusive_ptr<Lut>> kept;
                for (int round = 0; round < 4000; ++round) {
                    const auto& descriptor = descriptors[random() % descriptors.size()];
                    auto lut = descriptor.GetLut();
                    // A failure here leaves only the lambda and ends this thread's work; the other
                    // threads go on.
                    ASSERT_EQ(lut->GetDescriptor().Compare(descriptor), 0);
                    // About one LUT in four is kept in use for a while, the others are released at
                    // the end of the round. Past three the oldest is dropped, so releases also
                    // come late and out of step with the look-ups.
                    if (random() % 4 == 0)
                        kept.push_back(std::move(lut));
                    if (kept.size() > 3)
                        kept.erase(kept.begin());
                }
            });
        }
    }
    // All threads have ended and dropped what they kept, so the LUTs that are idle, indexed and
    // alive must be the same ones: none leaked and none left in the index after deletion.
    EXPECT_LE(CountingLut::GetIdleCount(), 10u);
    EXPECT_EQ(CountingLut::GetIdleCount(), CountingLut::GetIndexedCount());
    EXPECT_EQ(static_cast<std::size_t>(g_counters.alive), CountingLut::GetIdleCount());
}

TEST(LutCache, FormatsWithoutATableClassGiveALutWithoutTable)
{
    struct Case {
        const char* what;
        int inputBits, inputSamples, outputBits, outputSamples, outputMax;
        bool table;
    };
    const Case cases[] = {
        {"8-bit grey", 8, 1, 8, 1, 255, true},
        {"8-bit RGB per sample", 8, 3, 8, 3, 255, true},
        // The selection gives 8-bit RGB with 16-bit RGB output a per-sample table.
        {"8-bit RGB to 16-bit RGB", 8, 3, 16, 3, 65535, true},
        {"8-bit RGB to 8-bit grey", 8, 3, 8, 1, 255, true},
        {"8-bit RGB to 16-bit grey", 8, 3, 16, 1, 4095, true},
        {"8-bit extended grey", 8, 1, 8, 4, 1530, true},
        {"16-bit extended grey", 16, 1, 8, 4, 1530, true},
        {"32-bit output of another maximum", 16, 1, 8, 4, 255, false},
        {"16-bit RGB to grey", 16, 3, 8, 1, 255, false},
        {"16-bit to 16-bit", 16, 1, 16, 1, 65535, true},
        {"12-bit input", 12, 1, 8, 1, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is the same for each case; only the formats decide whether there is a table.
        auto descriptor = Grey8<LinearLutDescriptor>(400, 200);
        descriptor.inputBits = c.inputBits;
        descriptor.inputSamples = c.inputSamples;
        descriptor.outputBits = c.outputBits;
        descriptor.outputSamples = c.outputSamples;
        descriptor.outputMax = c.outputMax;
        const auto lut = descriptor.GetLut();
        ASSERT_TRUE(lut);
        EXPECT_EQ(lut->GetTable() != nullptr, c.table);
        if (!c.table) {
            EXPECT_EQ(lut->GetValue(300), 0u);
            std::uint8_t pixels[16] = {};
            // Two rows of 4 bytes fit into the 16 bytes, so the refusal does not come from a
            // buffer that is too short.
            const LutFrame frame{pixels, 16, 2, 2, 4, 1, 8};
            EXPECT_FALSE(lut->Apply(frame, frame));
        }
    }
}

}
