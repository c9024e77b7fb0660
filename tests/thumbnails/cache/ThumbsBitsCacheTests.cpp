// The caption cache of the thumbnail grids: its key order, the misses that follow a change of the
// caption settings, the entries it keeps and the ones its limits drop, on a clock the test moves.
#include "tests/RunThisProgramFor.h"
#include "tests/thumbnails/cache/CaptionCacheScope.h"

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace cachetest {
namespace {

using Thumbs::detail::Key;

// Each pair is compared both ways, since an order that called each key less than the other would
// pass a one-way check. In the first two pairs, 'B' is 0x42 against 0x61 for 'a', and 'z' is 0x7A
// against 0xE9.
TEST(ThumbsCaptionKey, OrdersByTextOrdinallyThenWidthThenHeight)
{
    struct Case {
        const char* what;
        Key less;
        Key greater;
    };
    const Case cases[] = {
        {"capitals before small letters", {L"B", 1, 1}, {L"a", 1, 1}},
        {"by character value beyond ASCII", {L"z", 1, 1}, {L"\u00e9", 1, 1}},
        {"a prefix first, whatever the sizes", {L"a", 9, 9}, {L"ab", 1, 1}},
        {"the text before the width", {L"a", 9, 1}, {L"b", 1, 1}},
        {"the width before the height", {L"a", 1, 9}, {L"a", 2, 1}},
        {"the height last", {L"a", 2, 1}, {L"a", 2, 2}},
        {"the empty text first", {L"", 5, 5}, {L"\u0001", 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.less < c.greater);
        EXPECT_FALSE(c.greater < c.less);
    }
    const Key same{L"Series 3", 62, 14};
    // An ordered container takes two keys as the same when neither is less. Comparing with a copy
    // makes sure that the characters count and not the address of the text.
    EXPECT_FALSE(same < Key(same)) << "equal keys are neither less";
}

// Runs in a process of its own, so that its find is the first the process's cache sees.
constexpr const char* kFirstFindRun = "QV_TEST_CAPTION_CACHE_FIRST_FIND";

class ThumbsBitsCacheFirstFind : public ::testing::TestWithParam<Settings::Colour> {};

TEST_P(ThumbsBitsCacheFirstFind, MissesAndEmptiesTheCacheUnlessTheColourIsZero)
{
    // The body serves two runs. Without the environment variable it just starts this test again
    // and expects an exit code of 0; with it, the checks below run. The cache is process-wide, so
    // a find made by an earlier test would already have changed its stamps.
    if (std::getenv(kFirstFindRun) == nullptr) {
        EXPECT_EQ(qvtest::RunThisTestAgain(kFirstFindRun), 0);
        return;
    }
    const Settings::Colour colour = GetParam();
    Settings::SetDynamicTextFontColor(colour);
    ASSERT_TRUE(Settings::SetDynamicTextStyle(0));
    BitsCache& cache = BitsCache::Instance();
    const BitsCache::Bits bytes = Bytes();
    cache.Add(L"Series 1", CaptionRect(60, 14), bytes);
    cache.Add(L"Series 2", CaptionRect(60, 14), Bytes());

    // This find compares the current settings with the stamps. 0xFFFFFF differs from the initial
    // 0, so both entries go, including the one not asked for; colour 0 matches and the very same
    // bytes come back.
    const BitsCache::Bits found = cache.Find(L"Series 1", CaptionRect(60, 14));
    if (colour == 0) {
        EXPECT_EQ(found, bytes) << "the stamps start at colour 0 and style 0";
        EXPECT_EQ(cache.GetCount(), 2u);
    } else {
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(cache.GetCount(), 0u);
        cache.Add(L"Series 1", CaptionRect(60, 14), bytes);
        EXPECT_EQ(cache.Find(L"Series 1", CaptionRect(60, 14)), bytes) << "only the first find misses";
    }
    cache.Clear();
    StoreDefaultCaptionSettings();
}

INSTANTIATE_TEST_SUITE_P(Colours, ThumbsBitsCacheFirstFind, ::testing::Values(kDefaultCaptionColour, 0u));

using ThumbsBitsCache = CaptionCacheScope;

TEST_F(ThumbsBitsCache, ASettingsChangeMissesEveryKeyOnceAndTheNextAddStoresTheNewBytes)
{
    struct Case {
        const char* what;
        void (*change)();
    };
    // Each case starts from the default white and style 0, which is why black counts as a change
    // in the last one. The lambdas capture nothing, so they convert to plain function pointers.
    const Case cases[] = {
        {"colour", [] { Settings::SetDynamicTextFontColor(0x00FF00); }},
        {"style", [] { EXPECT_TRUE(Settings::SetDynamicTextStyle(1)); }},
        {"colour back to black", [] { Settings::SetDynamicTextFontColor(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT rect = CaptionRect(60, 14);
        const BitsCache::Bits old = Bytes();
        cache.Add(L"Series 1", rect, old);
        cache.Add(L"Series 2", rect, Bytes());
        // A hit here shows that the default settings are already noted, so the miss below can come
        // from the change alone.
        ASSERT_EQ(cache.Find(L"Series 1", rect), old);

        c.change();
        EXPECT_EQ(cache.Find(L"Series 1", rect), nullptr) << "a cached key misses";
        EXPECT_EQ(cache.GetCount(), 0u) << "every entry goes";

        const BitsCache::Bits rendered = Bytes();
        cache.Add(L"Series 1", rect, rendered);
        EXPECT_EQ(cache.Find(L"Series 1", rect), rendered) << "the settings are noted: the next find hits";

        // Going back to the defaults is a change too. The find that follows takes the miss for it;
        // otherwise the first find of the next case would miss.
        StoreDefaultCaptionSettings();
        (void)cache.Find(L"", RECT{});
        cache.Clear();
    }
}

TEST_F(ThumbsBitsCache, AddingACachedKeyKeepsItsBytesAndItsLastUse)
{
    const RECT rect = CaptionRect(60, 14);
    const BitsCache::Bits first = Bytes(16, 1);
    const BitsCache::Bits second = Bytes(16, 2);
    cache.Add(L"Series 1", rect, first);
    Advance(100s);
    cache.Add(L"Series 1", CaptionRect(60, 14), second);
    EXPECT_EQ(cache.GetCount(), 1u);
    // One owner means that the local variable alone holds these bytes: the cache took no share of
    // them.
    EXPECT_EQ(second.use_count(), 1) << "the second bytes are not kept";

    // Aged from the first addition: the second did not count as a use.
    Advance(20s + 1ms);
    // The first addition is now 100 s + 20.001 s = 120.001 s old, just past the limit. Had the
    // second addition counted as a use, the age would be 20.001 s and the entry would stay.
    cache.Purge();
    EXPECT_EQ(cache.GetCount(), 0u);

    cache.Add(L"Series 1", rect, first);
    cache.Add(L"Series 1", rect, second);
    EXPECT_EQ(cache.Find(L"Series 1", rect), first);
}

TEST_F(ThumbsBitsCache, KeysAreTheTextAndTheRectangleSize)
{
    // All four blocks hold the same 16 zero bytes. The shared pointers compare by address, so each
    // lookup must return the exact block stored under its key.
    const BitsCache::Bits lower = Bytes();
    const BitsCache::Bits higher = Bytes();
    const BitsCache::Bits wider = Bytes();
    const BitsCache::Bits untitled = Bytes();
    cache.Add(L"Series 1", RECT{0, 0, 60, 10}, lower);
    cache.Add(L"Series 1", RECT{0, 0, 60, 11}, higher);
    cache.Add(L"Series 1", RECT{0, 0, 61, 10}, wider);
    cache.Add(L"", RECT{0, 0, 60, 10}, untitled);
    EXPECT_EQ(cache.GetCount(), 4u);

    struct Case {
        const char* what;
        std::wstring text;
        RECT rect;
        BitsCache::Bits expected;
    };
    // RECT{300, 500, 360, 510} is 60 x 10 again, so it finds the first entry: the position is not
    // part of the key.
    const Case cases[] = {
        {"the lower one", L"Series 1", RECT{0, 0, 60, 10}, lower},
        {"the higher one", L"Series 1", RECT{0, 0, 60, 11}, higher},
        {"the wider one", L"Series 1", RECT{0, 0, 61, 10}, wider},
        {"the same size elsewhere", L"Series 1", RECT{300, 500, 360, 510}, lower},
        {"the empty text", L"", RECT{0, 0, 60, 10}, untitled},
        {"another text", L"Series 2", RECT{0, 0, 60, 10}, nullptr},
        {"another height", L"Series 1", RECT{0, 0, 60, 12}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cache.Find(c.text, c.rect), c.expected);
    }
}

TEST_F(ThumbsBitsCache, BeyondTheCountTheLeastRecentlyUsedEntryGoes)
{
    const auto text = [](int i) { return L"Image " + std::to_wstring(i); };
    const RECT rect = CaptionRect(60, 14);
    // 1025 entries are one more than the 1024 kept, so a single one is dropped. The steps add up
    // to 1.025 s, far below the 120 s age limit, which leaves the count as the only limit at work.
    for (int i = 0; i < 1025; ++i) {
        cache.Add(text(i), rect, Bytes());
        Advance(1ms);
    }
    EXPECT_EQ(cache.GetCount(), 1024u);
    EXPECT_EQ(cache.Find(text(0), rect), nullptr) << "the first added";
    // The clock no longer moves from here on, so these finds all carry the same time. Which entry
    // was used least recently has to follow from the order of the finds, not from their times.
    for (int i = 1; i < 1025; ++i)
        ASSERT_NE(cache.Find(text(i), rect), nullptr) << i;

    // The finds above used 1 to 1024 in turn: a hit makes an entry the most recently used, so
    // after a hit of 1 the next one out is 2.
    ASSERT_NE(cache.Find(text(1), rect), nullptr);
    // The cache is full again, so this addition pushes one entry out. The second hit of 1 moved it
    // behind 1024, which leaves 2 at the front.
    cache.Add(text(1025), rect, Bytes());
    EXPECT_EQ(cache.GetCount(), 1024u);
    EXPECT_NE(cache.Find(text(1), rect), nullptr);
    EXPECT_EQ(cache.Find(text(2), rect), nullptr);
}

TEST_F(ThumbsBitsCache, AnEntryUnusedForMoreThan120SecondsGoesAtTheNextAddOrPurge)
{
    enum class Then { Purge, AddAnother };
    struct Case {
        const char* what;
        std::chrono::milliseconds usedAgo;
        bool withNewerEntry;
        Then then;
        bool stays;
    };
    // The limit is strict: at exactly 120 s an entry stays, and one millisecond more drops it,
    // whether a purge or the addition of another key applies it.
    const Case cases[] = {
        {"120 s, alone, purged", 120s, false, Then::Purge, true},
        {"120.001 s, alone, purged", 120s + 1ms, false, Then::Purge, false},
        {"120 s, another added", 120s, false, Then::AddAnother, true},
        {"120.001 s, another added", 120s + 1ms, false, Then::AddAnother, false},
        {"120.001 s, beside a newer entry, purged", 120s + 1ms, true, Then::Purge, false},
        {"long ago, alone, purged", 3600s, false, Then::Purge, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT rect = CaptionRect(60, 14);
        cache.Add(L"old", rect, Bytes());
        if (c.withNewerEntry) {
            // The wait is split in two: 60 s, then 120.001 s - 60 s = 60.001 s. The older entry
            // reaches 120.001 s while the newer one is only 60.001 s old, so the purge has to drop
            // one and keep the other.
            Advance(60s);
            cache.Add(L"newer", rect, Bytes());
            Advance(c.usedAgo - 60s);
        } else {
            Advance(c.usedAgo);
        }
        if (c.then == Then::Purge)
            cache.Purge();
        else
            cache.Add(L"another", rect, Bytes());

        // The finds come after the purge or addition, because a hit counts as a use and an earlier
        // one would have made the entry young again.
        EXPECT_EQ(cache.Find(L"old", rect) != nullptr, c.stays);
        if (c.withNewerEntry) {
            EXPECT_NE(cache.Find(L"newer", rect), nullptr);
        }
        if (c.then == Then::AddAnother) {
            EXPECT_NE(cache.Find(L"another", rect), nullptr);
        }
        cache.Clear();
    }
}

TEST_F(ThumbsBitsCache, AHitCountsAsAUse)
{
    const RECT rect = CaptionRect(60, 14);
    cache.Add(L"Series 1", rect, Bytes());
    Advance(100s);
    ASSERT_NE(cache.Find(L"Series 1", rect), nullptr);
    // Exactly 120 s after the hit is the longest an entry may go unused and still stay.
    Advance(120s);
    cache.Purge();
    EXPECT_NE(cache.Find(L"Series 1", rect), nullptr) << "120 s after the hit, 220 s after the addition";
}

TEST_F(ThumbsBitsCache, ClearDropsEveryEntryWhileHandedOutBytesStayWithTheirHolders)
{
    const RECT rect = CaptionRect(4, 2);
    cache.Add(L"Series 1", rect, Bytes(32, 0xAB));
    cache.Add(L"Series 2", rect, Bytes());
    // The block now has two owners, the cache and `held`. Clear gives up the cache's share, so the
    // count falls to 1 and the bytes remain readable.
    const BitsCache::Bits held = cache.Find(L"Series 1", rect);
    ASSERT_NE(held, nullptr);

    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(held.use_count(), 1);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(held[i], std::byte{0xAB}) << i;

    // The settings stay noted, so a caption added after clearing is found at once.
    cache.Add(L"Series 1", rect, held);
    EXPECT_EQ(cache.Find(L"Series 1", rect), held);
}

TEST_F(ThumbsBitsCache, GridsOfSeveralThreadsShareIt)
{
    constexpr int kThreads = 4;
    constexpr int kCaptions = 600;
    {
        // The jthread destructors join at the end of this block, so the count below is read once
        // all threads have finished.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([this, t] {
                for (int i = 0; i < kCaptions; ++i) {
                    // The thread number in the text keeps the threads' keys apart, so no other
                    // thread can add a key between this one's find and its add. With i % 250, the
                    // first 250 rounds add and the remaining 350 find what is there.
                    const std::wstring text = std::to_wstring(t) + L"/" + std::to_wstring(i % 250);
                    const RECT rect = CaptionRect(60, 14);
                    if (cache.Find(text, rect) == nullptr)
                        cache.Add(text, rect, Bytes());
                    // Purges run among the other threads' finds and additions, at rounds 0, 100
                    // and so on up to 500. The clock stands still, so they find nothing too old.
                    if (i % 100 == 0)
                        cache.Purge();
                }
            });
    }
    // 4 * 250 = 1000 entries stay below the limit of 1024, so a smaller number would mean that one
    // was lost. More captions or threads could cross that limit and make this total wrong.
    EXPECT_EQ(cache.GetCount(), static_cast<std::size_t>(kThreads * 250));
}

}
}
