// The section cache: key equivalence, buffer shapes, entering, replacing, removing by study,
// eviction by the processing budget, and all of it from several threads at once.
#include "imagedata/CacheItem.h"
#include "imagedata/CacheKey.h"
#include "imagedata/CacheManager.h"
#include "imagedata/MemoryBudgets.h"
#include "tests/imagedata/PoolTestSupport.h"
#include "tests/imagedata/SectionTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace ImageDataTests {
namespace {

using Section::CacheItem;
using Section::CacheKey;
using Section::CacheManager;
using ItemPtr = utility::intrusive_ptr<CacheItem>;

// Addresses standing for two volumes of two studies and a third volume of the first study.
constexpr int kStudyA = 1;
// Only the addresses of these constants are used, never their values. Distinct objects have
// distinct addresses, so a key's list and study can be named without a real image list behind
// them.
constexpr int kStudyB = 2;
constexpr int kListA = 3;
constexpr int kListA2 = 4;
constexpr int kListB = 5;

// Fixture of all the cache tests. Each test builds its own CacheManager, while the memory budgets
// are set through a free function and so apply to every manager; a test of eviction therefore sets
// its budgets before it enters anything.
class SectionCacheTest : public PoolFixture {
protected:
    // Before the budgets are set, every pool's own limit is 0 and a touched item would be
    // evicted at once; tests of eviction set smaller budgets of their own.
    void SetUp() override
    {
        PoolFixture::SetUp();
        // The second argument is the budget that bounds cached items: the eviction tests lower it
        // alone and then measure the Processing pool. 64 MiB is far more than the small items here
        // need, so by default nothing is evicted.
        ImageData::SetMemoryBudgets(64 * kMiB, 64 * kMiB, 0);
    }

    // Creates a section item of `key`, fills it with `fill` and enters it.
    ItemPtr Enter(CacheManager& cache, const CacheKey& key, std::uint8_t fill)
    {
        // Creating an item does not enter it. Until Touch below, no lookup finds it, which leaves
        // time to write its pixels.
        ItemPtr item = cache.CreateSection(key);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer. The failure is recorded here and null is handed back, so a caller that goes on
        // to dereference the result should assert it first.
        EXPECT_TRUE(item);
        if (!item)
            return item;
        // The pixels are written before Touch, because from then on any lookup may hand the item
        // out and would see a half-filled buffer.
        std::memset(item->GetPixels(), fill, static_cast<std::size_t>(item->GetByteSize()));
        item->Touch();
        return item;
    }
};

// The accepted shifts of 5e-7 and 9e-7 and the refused one of 2e-6 bracket the tolerance. Each
// case alters a single field of a copy of the base key, so a failure points to the comparison of
// that field.
TEST_F(SectionCacheTest, KeysOfOnePlaneAreEquivalentWithinTheTolerance)
{
    struct Case {
        const char* name;
        std::function<void(CacheKey&)> change;
        bool equivalent;
    };
    const Case cases[] = {
        {"unchanged", [](CacheKey&) {}, true},
        {"centre x by 5e-7", [](CacheKey& k) { k.centre.x += 5e-7; }, true},
        {"centre z by 2e-6", [](CacheKey& k) { k.centre.z += 2e-6; }, false},
        {"row axis y by 9e-7", [](CacheKey& k) { k.rowAxis.y += 9e-7; }, true},
        {"row axis x by 1e-3", [](CacheKey& k) { k.rowAxis.x += 1e-3; }, false},
        {"column axis y by 5e-7", [](CacheKey& k) { k.columnAxis.y += 5e-7; }, true},
        // The last component is compared exactly.
        {"column axis z by 5e-7", [](CacheKey& k) { k.columnAxis.z += 5e-7; }, false},
        {"mode 0 ignores its parameter", [](CacheKey& k) { k.modeParameter = 3.0; }, true},
        {"mode 1 against mode 0", [](CacheKey& k) { k.mode = 1; }, false},
        {"width", [](CacheKey& k) { ++k.width; }, false},
        {"height", [](CacheKey& k) { --k.height; }, false},
        {"bytes per pixel", [](CacheKey& k) { k.bytesPerPixel = 1; }, false},
        {"another handle on the same list", [](CacheKey& k) { k.imageList = MakeList(&kListA, &kStudyA); }, true},
        {"another list of the same study", [](CacheKey& k) { k.imageList = MakeList(&kListA2, &kStudyA); }, false},
        {"no list", [](CacheKey& k) { k.imageList.reset(); }, false},
    };
    const CacheKey base = MakeKey(MakeList(&kListA, &kStudyA));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps the changes from adding up; two shifts of 5e-7 on one key
        // could otherwise leave the tolerance.
        CacheKey other = base;
        c.change(other);
        // Equivalence is checked in both directions, since a lookup may have the cached key on
        // either side of the comparison.
        EXPECT_EQ(base.IsEquivalent(other), c.equivalent);
        EXPECT_EQ(other.IsEquivalent(base), c.equivalent);
        // Keys that differ are ordered one way only; equivalent ones neither way.
        const int less = int{CacheKey::IsLess(base, other)} + int{CacheKey::IsLess(other, base)};
        EXPECT_EQ(less, c.equivalent ? 0 : 1);
    }
}

// Mode 0 ignores modeParameter, as the test above shows. With mode 1 it takes part in the
// comparison, under a tolerance that accepts a difference of 5e-7 and refuses one of 1e-5.
TEST_F(SectionCacheTest, SlabKeysCompareTheirParameter)
{
    struct Case {
        double parameter;
        bool equivalent;
    };
    const Case cases[] = {{2.0, true}, {2.0 + 5e-7, true}, {2.0 + 1e-5, false}, {1.0, false}};
    CacheKey base = MakeKey(MakeList(&kListA, &kStudyA));
    base.mode = 1;
    base.modeParameter = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        CacheKey other = base;
        other.modeParameter = c.parameter;
        EXPECT_EQ(base.IsEquivalent(other), c.equivalent);
    }
}

// Pins down the precedence of the fields in IsLess: mode comes before width, and width before the
// centre.
TEST_F(SectionCacheTest, TheFirstDifferingFieldDecidesTheOrder)
{
    const CacheKey base = MakeKey(MakeList(&kListA, &kStudyA));
    // Width 15 against 16 makes this key the lesser, although its centre x of 110 against 10 would
    // make it the greater.
    CacheKey narrowerFurther = base;
    narrowerFurther.width -= 1;
    narrowerFurther.centre.x += 100.0;   // a later field, outweighed by the width
    EXPECT_TRUE(CacheKey::IsLess(narrowerFurther, base));
    EXPECT_FALSE(CacheKey::IsLess(base, narrowerFurther));

    // Mode 1 against 0 makes the slab the greater key, although its width of 6 against 16 would
    // make it the lesser.
    CacheKey slab = base;
    slab.mode = 1;
    slab.width -= 10;
    EXPECT_TRUE(CacheKey::IsLess(base, slab));
}

// A row takes width times bytes per pixel, rounded up to a multiple of 16: 100 pixels of 2 bytes
// need 200 bytes and get 208, while 16 pixels of 1 byte fit exactly and stay at 16. A zero or
// negative dimension or sample size yields no item.
TEST_F(SectionCacheTest, ItemRowsAreRoundedUpToSixteenBytes)
{
    struct Case {
        bool mask;
        std::int32_t width;
        std::int32_t height;
        std::int32_t bytesPerPixel;
        std::int32_t rowBytes;   // 0: no item
    };
    // In the last case a row has 1,048,576 × 4 bytes, or 4 MiB, and 4096 such rows make 16 GiB,
    // more than a 32-bit size can express. Creation has to refuse it and not wrap around to a
    // small buffer.
    const Case cases[] = {
        {true, 100, 4, 2, 112},    // masks hold one byte per pixel whatever the sample size
        {false, 100, 4, 2, 208},
        {false, 1, 1, 1, 16},
        {false, 16, 2, 1, 16},
        {false, 17, 2, 1, 32},
        {false, 5, 3, 3, 16},
        {true, 17, 1, 4, 32},
        {false, 0, 4, 2, 0},
        {true, 8, 0, 1, 0},
        {false, -4, 4, 2, 0},
        {false, 4, 4, 0, 0},
        {false, 1 << 20, 1 << 12, 4, 0},   // beyond what one buffer may hold
    };
    // One manager serves all the cases. No item is touched, so none enters a cache and the cases
    // cannot meet there.
    CacheManager cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mask ? "mask " : "section ") << c.width << " x " << c.height << " x "
                                        << c.bytesPerPixel);
        const CacheKey key = MakeKey(MakeList(&kListA, &kStudyA), c.width, c.height, c.bytesPerPixel);
        const ItemPtr item = c.mask ? cache.CreateMask(key) : cache.CreateSection(key);
        // For a refused shape the result must be null, and there is nothing further to inspect.
        if (c.rowBytes == 0) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetRowBytes(), c.rowBytes);
        EXPECT_EQ(item->GetByteSize(), c.rowBytes * c.height);
        // A new item starts zeroed over its whole size, the padding at the end of each row
        // included. The concurrent test below relies on this: it takes a first byte of zero as a
        // sign of pixels that were never written.
        EXPECT_TRUE(AllBytesAre(item->GetPixels(), static_cast<std::size_t>(item->GetByteSize()), 0));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item->GetPixels()) % 64, 0u);
        EXPECT_FALSE(item->IsCached());
    }
}

// Sections and masks live in separate caches under the same type of key, so an item of one kind is
// never found as the other.
TEST_F(SectionCacheTest, ItemsEnterTheirOwnCacheOnlyWhenTouched)
{
    CacheManager cache;
    const CacheKey key = MakeKey(MakeList(&kListA, &kStudyA));
    EXPECT_FALSE(cache.FindSection(key));

    const ItemPtr section = cache.CreateSection(key);
    ASSERT_TRUE(section);
    EXPECT_FALSE(cache.FindSection(key));
    section->Touch();
    EXPECT_EQ(cache.FindSection(key), section);
    EXPECT_TRUE(section->IsLinked());
    // The section just entered under this very key must not answer a lookup for a mask.
    EXPECT_FALSE(cache.FindMask(key));

    const ItemPtr mask = cache.CreateMask(key);
    ASSERT_TRUE(mask);
    mask->Touch();
    EXPECT_EQ(cache.FindMask(key), mask);
    // Entering the mask must not have pushed out the section with the same key.
    EXPECT_EQ(cache.FindSection(key), section);
}

TEST_F(SectionCacheTest, AnEquivalentItemReplacesTheCachedOneAndItsHolderKeepsThePixels)
{
    CacheManager cache;
    const CacheKey key = MakeKey(MakeList(&kListA, &kStudyA));
    const ItemPtr old = Enter(cache, key, 0xAB);
    ASSERT_TRUE(old);

    // Two harmless differences at once: a centre 5e-7 away and a new handle object. The handle
    // names the same list address, and it is the list, not the handle, that counts.
    CacheKey nearby = key;
    nearby.centre.y += 5e-7;
    nearby.imageList = MakeList(&kListA, &kStudyA);
    const ItemPtr replacement = Enter(cache, nearby, 0xCD);
    ASSERT_TRUE(replacement);

    EXPECT_EQ(cache.FindSection(key), replacement);
    // The replaced item has left the cache, but the reference in `old` keeps its buffer alive, and
    // the new item must not have reused that buffer.
    EXPECT_FALSE(old->IsCached());
    EXPECT_TRUE(AllBytesAre(old->GetPixels(), static_cast<std::size_t>(old->GetByteSize()), 0xAB));
}

// The tolerance makes equivalence intransitive: a ~ b and b ~ c while a and c differ. A plain
// list keeps both a and c; b then replaces both, and every later lookup still finds an item.
TEST_F(SectionCacheTest, IntransitiveKeysNeitherLoseNorDuplicateItems)
{
    CacheManager cache;
    const auto list = MakeList(&kListA, &kStudyA);
    CacheKey a = MakeKey(list);
    CacheKey b = a;
    CacheKey c = a;
    // With the centre of a at x = 10, b lies 8e-7 away and c 1.6e-6. Each neighbouring pair is
    // 8e-7 apart and equivalent; a and c are not.
    b.centre.x += 8e-7;
    c.centre.x += 1.6e-6;
    // These three assertions check the premise. If the tolerance changes, the test stops here and
    // does not fail obscurely further down.
    ASSERT_TRUE(a.IsEquivalent(b));
    ASSERT_TRUE(b.IsEquivalent(c));
    ASSERT_FALSE(a.IsEquivalent(c));

    const ItemPtr itemA = Enter(cache, a, 1);
    const ItemPtr itemC = Enter(cache, c, 3);
    EXPECT_EQ(cache.FindSection(a), itemA);
    EXPECT_EQ(cache.FindSection(c), itemC);
    EXPECT_TRUE(itemA->IsCached());

    // Entering b has to remove every equivalent item, not just the first one met. Were a or c left
    // behind, a lookup could return either of two matching items.
    const ItemPtr itemB = Enter(cache, b, 2);
    EXPECT_FALSE(itemA->IsCached());
    EXPECT_FALSE(itemC->IsCached());
    for (const CacheKey* key : {&a, &b, &c})
        EXPECT_EQ(cache.FindSection(*key), itemB);
    EXPECT_TRUE(AllBytesAre(itemA->GetPixels(), static_cast<std::size_t>(itemA->GetByteSize()), 1));
    EXPECT_TRUE(AllBytesAre(itemC->GetPixels(), static_cast<std::size_t>(itemC->GetByteSize()), 3));
}

// Two lists of study A and one of study B are entered, so removal has to go by the study and not
// by the list.
TEST_F(SectionCacheTest, RemoveForDropsOnlyTheStudysItemsFromBothCaches)
{
    CacheManager cache;
    const CacheKey keyA = MakeKey(MakeList(&kListA, &kStudyA));
    const CacheKey keyA2 = MakeKey(MakeList(&kListA2, &kStudyA), 32);
    const CacheKey keyB = MakeKey(MakeList(&kListB, &kStudyB));
    const ItemPtr heldA = Enter(cache, keyA, 0x11);
    // The returned pointer is dropped here and below. That these items can still be found shows
    // that the cache holds a reference of its own.
    Enter(cache, keyA2, 0x12);
    Enter(cache, keyB, 0x22);
    for (const CacheKey* key : {&keyA, &keyB}) {
        const ItemPtr mask = cache.CreateMask(*key);
        ASSERT_TRUE(mask);
        mask->Touch();
    }

    cache.RemoveFor(&kListB);   // not a study: nothing belongs to it
    EXPECT_TRUE(cache.FindSection(keyA));
    EXPECT_TRUE(cache.FindMask(keyB));

    // Both sections of study A go, as does its mask, whichever list they were made from; the items
    // of study B stay.
    cache.RemoveFor(&kStudyA);
    EXPECT_FALSE(cache.FindSection(keyA));
    EXPECT_FALSE(cache.FindSection(keyA2));
    EXPECT_FALSE(cache.FindMask(keyA));
    EXPECT_TRUE(cache.FindSection(keyB));
    EXPECT_TRUE(cache.FindMask(keyB));
    EXPECT_TRUE(AllBytesAre(heldA->GetPixels(), static_cast<std::size_t>(heldA->GetByteSize()), 0x11));
}

TEST_F(SectionCacheTest, ClearEmptiesBothCachesWhichStayInUse)
{
    CacheManager cache;
    const CacheKey keyA = MakeKey(MakeList(&kListA, &kStudyA));
    const CacheKey keyB = MakeKey(MakeList(&kListB, &kStudyB));
    const ItemPtr held = Enter(cache, keyA, 0x33);
    Enter(cache, keyB, 0x44);
    const ItemPtr mask = cache.CreateMask(keyA);
    ASSERT_TRUE(mask);
    mask->Touch();
    EXPECT_EQ(cache.GetSectionCount(), 2u);
    EXPECT_EQ(cache.GetMaskCount(), 1u);

    cache.Clear();
    EXPECT_EQ(cache.GetSectionCount(), 0u);
    EXPECT_EQ(cache.GetMaskCount(), 0u);
    EXPECT_FALSE(cache.FindSection(keyA));
    EXPECT_FALSE(cache.FindMask(keyA));
    EXPECT_FALSE(held->IsCached());
    EXPECT_TRUE(AllBytesAre(held->GetPixels(), static_cast<std::size_t>(held->GetByteSize()), 0x33));

    // Unlike the manager's end, a clear leaves the caches open for new items.
    Enter(cache, keyA, 0x55);
    EXPECT_TRUE(cache.FindSection(keyA));
    EXPECT_EQ(cache.GetSectionCount(), 1u);
}

TEST_F(SectionCacheTest, TheProcessingBudgetEvictsTheLeastRecentlyUsedItem)
{
    // A row of 16 one-byte pixels needs no rounding, so an item takes exactly 256 bytes and the
    // usage can be compared as a multiple of it.
    constexpr std::uint64_t kItemBytes = 16 * 16;   // 16 × 16 one-byte pixels
    ImageData::SetMemoryBudgets(0, 3 * kItemBytes, 0);
    CacheManager cache;
    const auto list = MakeList(&kListA, &kStudyA);
    std::vector<CacheKey> keys;
    for (int i = 0; i < 5; ++i) {
        keys.push_back(MakeKey(list, 16, 16, 1));
        // The planes lie 1 apart along z, far beyond the tolerance, so the five items never
        // replace one another and can leave only by eviction.
        keys.back().centre.z += i;
    }
    for (int i = 0; i < 3; ++i)
        Enter(cache, keys[i], static_cast<std::uint8_t>(i));
    EXPECT_EQ(UsedOf(PoolReference::Processing), 3 * kItemBytes);

    Enter(cache, keys[3], 3); // over budget: the oldest goes
    EXPECT_FALSE(cache.FindSection(keys[0]));
    // This lookup is part of the set-up as well as a check. It changes the order from 1, 2, 3 to
    // 2, 3, 1, so the next item entered evicts 2. If lookups did not refresh an item, 1 would go
    // instead.
    ASSERT_TRUE(cache.FindSection(keys[1]));   // found, so now the most recent
    Enter(cache, keys[4], 4);
    EXPECT_FALSE(cache.FindSection(keys[2]));
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        const ItemPtr item = cache.FindSection(keys[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(item);
        EXPECT_TRUE(AllBytesAre(item->GetPixels(), kItemBytes, static_cast<std::uint8_t>(i)));
    }
    EXPECT_EQ(UsedOf(PoolReference::Processing), 3 * kItemBytes);
}

TEST_F(SectionCacheTest, AnEvictedItemKeepsItsPixelsForItsHolder)
{
    constexpr std::uint64_t kItemBytes = 16 * 16;
    // There is room for one item only, so entering the second evicts the first even though the
    // test still holds it.
    ImageData::SetMemoryBudgets(0, kItemBytes, 0);
    CacheManager cache;
    const auto list = MakeList(&kListA, &kStudyA);
    CacheKey first = MakeKey(list, 16, 16, 1);
    CacheKey second = first;
    second.centre.z += 1.0;
    const ItemPtr held = Enter(cache, first, 0x5A);
    Enter(cache, second, 0x6B);
    EXPECT_FALSE(held->IsCached());
    EXPECT_FALSE(cache.FindSection(first));
    EXPECT_TRUE(AllBytesAre(held->GetPixels(), kItemBytes, 0x5A));
}

TEST_F(SectionCacheTest, ItemsOutlivingTheManagerKeepTheirPixelsAndNeverEnterAgain)
{
    // The manager is held by pointer so that it can be destroyed while items made by it are still
    // referenced.
    auto cache = std::make_unique<CacheManager>();
    const CacheKey key = MakeKey(MakeList(&kListA, &kStudyA));
    const ItemPtr held = Enter(*cache, key, 0x77);
    // One item has been in the cache and one has never been touched; both kinds must cope with the
    // end of their manager.
    const ItemPtr fresh = cache->CreateMask(key);
    ASSERT_TRUE(held && fresh);
    cache.reset();

    EXPECT_FALSE(held->IsCached());
    // Touch would normally enter an item. With the manager gone it must do so for neither, and
    // must not reach into destroyed state.
    fresh->Touch();
    held->Touch();
    EXPECT_FALSE(fresh->IsCached());
    EXPECT_FALSE(held->IsCached());
    EXPECT_TRUE(AllBytesAre(held->GetPixels(), static_cast<std::size_t>(held->GetByteSize()), 0x77));
    // The fixture's teardown finds every byte returned: no item keeps its cache alive.
}

// Threads enter items under equivalent keys (replacing each other), look them up, remove them by
// study and create masks, while a budget of a few items evicts constantly. Eviction takes the
// cache's lock inside the memory lock; nothing may take them the other way round, and every
// item found must still hold the pixels its creator wrote.
TEST_F(SectionCacheTest, ConcurrentReplacementRemovalAndEvictionKeepItemsIntact)
{
    constexpr std::int32_t kSide = 16;
    constexpr std::uint64_t kItemBytes = kSide * kSide;
    constexpr int kThreads = 4;
    constexpr int kRounds = 1500;
    ImageData::SetMemoryBudgets(0, 7 * kItemBytes, 0);
    CacheManager cache;
    const Section::StudyIdentity studies[] = {&kStudyA, &kStudyB};
    const auto lists = std::vector{MakeList(&kListA, &kStudyA), MakeList(&kListB, &kStudyB)};

    std::atomic<int> damaged{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before those locals end.
        threads.emplace_back([&, t] {
            std::vector<ItemPtr> held;   // a few items kept beyond their time in the cache
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // Gives a repeatable mix without a random generator. Thread 2 in round 1 gets r =
                // 7 + 26 = 33: the second list, plane 0, no shift in x, fill 34 and op 1, which
                // creates a mask.
                const unsigned r = static_cast<unsigned>(round * 7 + t * 13);
                CacheKey key = MakeKey(lists[r % 2], kSide, kSide, 1);
                key.centre.z += static_cast<double>((r / 2) % 2);
                // The shift is at most 6e-7, so keys of one plane stay equivalent without being
                // equal and their items replace each other.
                key.centre.x += static_cast<double>(r % 3) * 3e-7;   // equivalent within a plane
                // Fills run from 1 to 250 and are never zero, so a zero byte cannot be mistaken
                // for written pixels.
                const auto fill = static_cast<std::uint8_t>(1 + (r % 250));
                const unsigned op = r % 16;
                if (op < 6) {
                    ItemPtr item = (op % 2 == 0) ? cache.CreateSection(key) : cache.CreateMask(key);
                    if (item) {
                        // This order matters most here: after Touch other threads may read the
                        // pixels without any lock, so nothing may write to them any more.
                        std::memset(item->GetPixels(), fill, static_cast<std::size_t>(item->GetByteSize()));
                        item->Touch();
                        if (round % 5 == 0)
                            held.push_back(std::move(item));
                    }
                } else if (op < 15) {
                    const ItemPtr item = (op % 2 == 0) ? cache.FindSection(key) : cache.FindMask(key);
                    if (item) {
                        // The reader cannot know which thread made the item, so it takes the first
                        // byte as the fill and expects all the others to match it.
                        const std::uint8_t first = item->GetPixels()[0];
                        if (first == 0 || !AllBytesAre(item->GetPixels(), static_cast<std::size_t>(item->GetByteSize()), first))
                            damaged.fetch_add(1);
                    }
                } else {
                    cache.RemoveFor(studies[(r / 16) % 2]);
                }
                // At most one item is added per round, so removing a single one is enough to keep
                // no more than three.
                if (held.size() > 3)
                    held.erase(held.begin());
            }
            // These items may have been replaced, removed or evicted long ago; holding them must
            // have been enough to keep their pixels unchanged.
            for (const ItemPtr& item : held) {
                const std::uint8_t first = item->GetPixels()[0];
                if (!AllBytesAre(item->GetPixels(), static_cast<std::size_t>(item->GetByteSize()), first))
                    damaged.fetch_add(1);
            }
        });
    }
    // Every thread must be joined before `cache` and `threads` go out of scope, since destroying a
    // joinable std::thread terminates the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged.load(), 0);
}

}
}
