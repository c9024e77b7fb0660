// Items leave the section cache under its lock, but their last reference goes only after the
// lock is released: dropping an item unlinks it under the memory lock, which comes before the
// cache's lock, and it may delete what the item holds. Each item here is keyed by a list handle
// of its own whose last release counts itself and asks the cache for its size, which takes the
// cache's lock: a release under that lock would never return. The size is asked on a thread of
// its own and waited for a second, so that such a release fails the test instead of hanging it.
#include "imagedata/CacheItem.h"
#include "imagedata/CacheKey.h"
#include "imagedata/CacheManager.h"
#include "imagedata/ImageListHandle.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <limits>
#include <vector>

namespace mprtest {
namespace {

using Section::CacheKey;
using Section::CacheManager;

// Stand-ins for a volume list and its study, by address.
constexpr int kList = 1;
constexpr int kStudy = 2;
constexpr int kOtherStudy = 3;

// What a release records when the cache's lock was still held a second after it asked.
constexpr std::size_t kLockHeld = std::numeric_limits<std::size_t>::max();

// What each release of a probe saw: the number of sections the cache held at that moment.
struct Releases {
    CacheManager* cache = nullptr;
    std::vector<std::size_t> seen;
    // The asks that waited for the lock; each ends once the lock is left, before the cache goes.
    std::vector<std::future<std::size_t>> waiting;
};

class ReleaseProbe final : public Section::ImageListHandle {
public:
    ReleaseProbe(Section::StudyIdentity study, Releases& releases) : m_study(study), m_releases(releases) {}
    ~ReleaseProbe() override
    {
        CacheManager* cache = m_releases.cache;
        std::future<std::size_t> count = std::async(std::launch::async, [cache] { return cache->GetSectionCount(); });
        if (count.wait_for(std::chrono::seconds(1)) == std::future_status::ready) {
            m_releases.seen.push_back(count.get());
            return;
        }
        ADD_FAILURE() << "a probe was released under the cache's lock";
        m_releases.seen.push_back(kLockHeld);
        // Its end is waited for only after the lock is left.
        m_releases.waiting.push_back(std::move(count));
    }

    const void* GetList() const noexcept override { return &kList; }
    bool BelongsTo(Section::StudyIdentity study) const override { return study == m_study; }

private:
    Section::StudyIdentity m_study;
    Releases& m_releases;
};

// The budgets of the pools for the test's scope, and the ones before it afterwards.
class BudgetScope {
public:
    explicit BudgetScope(std::uint64_t processing)
        : m_total(ManagedMemory::LibraryCounters().totalLimit),
          m_sources(Limit(ManagedMemory::PoolReference::Sources)),
          m_processing(Limit(ManagedMemory::PoolReference::Processing)),
          m_displayed(Limit(ManagedMemory::PoolReference::Displayed))
    {
        ImageData::SetMemoryBudgets(0, processing, 0);
    }
    ~BudgetScope()
    {
        ManagedMemory::LibraryCounters().totalLimit = m_total;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = m_sources;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = m_processing;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Displayed).limit = m_displayed;
    }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    static std::uint64_t Limit(ManagedMemory::PoolReference pool) { return ManagedMemory::Pool::Get(pool).limit; }
    std::uint64_t m_total;
    std::uint64_t m_sources;
    std::uint64_t m_processing;
    std::uint64_t m_displayed;
};

constexpr std::int32_t kSide = 16;
constexpr std::uint64_t kItemBytes = kSide * kSide;

// An axial plane of 16 x 16 one-byte pixels at `depth`, over a probe of the study.
CacheKey ProbeKey(Releases& releases, double depth, Section::StudyIdentity study = &kStudy)
{
    CacheKey key;
    key.imageList = utility::intrusive_ptr<const Section::ImageListHandle>(new ReleaseProbe(study, releases));
    key.centre = {0.0, 0.0, depth};
    key.rowAxis = {1.0, 0.0, 0.0};
    key.columnAxis = {0.0, 1.0, 0.0};
    key.width = key.height = kSide;
    key.bytesPerPixel = 1;
    return key;
}

// Enters a new item of the key, which the cache alone then holds.
void Enter(CacheManager& cache, CacheKey key)
{
    utility::intrusive_ptr<Section::CacheItem> item = cache.CreateSection(key);
    ASSERT_TRUE(item);
    key = CacheKey();
    item->Touch();
}

TEST(SectionCacheRelease, ItemsThatLeaveTheCacheGoAfterItsLock)
{
    const struct {
        const char* what;
        std::uint64_t budget; // of the processing pool, in items
        std::function<void(CacheManager&, Releases&)> leave;
        std::vector<std::size_t> seen;
        std::size_t left;
    } cases[] = {
        {"an equivalent item replaces the cached one",
         16,
         [](CacheManager& cache, Releases& releases) { Enter(cache, ProbeKey(releases, 0.0)); },
         {2},
         2},
        // The oldest goes while the new item's buffer is accounted, before it enters.
        {"the processing budget evicts the oldest item",
         2,
         [](CacheManager& cache, Releases& releases) { Enter(cache, ProbeKey(releases, 5.0)); },
         {1},
         2},
        {"the items of a study are removed",
         16,
         [](CacheManager& cache, Releases&) { cache.RemoveFor(&kStudy); },
         {0, 0},
         0},
        {"the cache is cleared", 16, [](CacheManager& cache, Releases&) { cache.Clear(); }, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BudgetScope budget(c.budget * kItemBytes);
        CacheManager cache;
        Releases releases;
        releases.cache = &cache;
        Enter(cache, ProbeKey(releases, 0.0));
        Enter(cache, ProbeKey(releases, 1.0));
        ASSERT_EQ(cache.GetSectionCount(), 2u);
        ASSERT_TRUE(releases.seen.empty()) << "a key's copies still hold their probes";

        c.leave(cache, releases);
        EXPECT_EQ(releases.seen, c.seen);
        EXPECT_EQ(cache.GetSectionCount(), c.left);
        cache.Clear();
    }

    // An item of another study stays, and its probe with it.
    const BudgetScope budget(16 * kItemBytes);
    CacheManager cache;
    Releases releases;
    releases.cache = &cache;
    Enter(cache, ProbeKey(releases, 0.0, &kOtherStudy));
    cache.RemoveFor(&kStudy);
    EXPECT_TRUE(releases.seen.empty());
    EXPECT_EQ(cache.GetSectionCount(), 1u);
    cache.Clear();
    EXPECT_EQ(releases.seen, (std::vector<std::size_t>{0}));
}

}
}
