/*
 * Checks the state a series keeps about its images: start and reset values, its frame of reference
 * entry, the dimension tables, the cached answer on image references, the counters and the load
 * status event. The tests fill a TestSeries through AddImage, which updates the image set, the key
 * map, the change count and, while they are not dirty, the dimension tables. Modify reaches the
 * protected fields under the series' lock, both to plant values and to read them back. The last
 * test notifies from a loader thread and relies on the emitter waiting for a handler that runs on
 * the subscriber's thread.
 */
#include "objectmodel/Series.h"

#include "objectmodel/ImageReferenceKey.h"
#include "objectmodel/SeriesFrameOfReferenceMap.h"
#include "tests/core/events/EventsTestSupport.h"
#include "tests/objectmodel/SeriesTestSeries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using Index = std::vector<std::int32_t>;
using seriestest::MakeImage;
using seriestest::TestSeries;

namespace {

// Equal numbers give equal UIDs. The tests lean on this when they build an image and then add it
// under the same UID.
std::string Uid(int n)
{
    return "1.2.826.0.1.3680043.10.77.30." + std::to_string(n);
}

}

TEST(Series, StartsWithAnEmptyVolumeAndItsStartValues)
{
    const auto series = TestSeries::Make();
    EXPECT_TRUE(series->Volume());
    EXPECT_EQ(series->GetSubNumber(), -1);
    EXPECT_EQ(series->GetLoadCount(), 0);
    EXPECT_EQ(series->GetClearCount(), 0);
    EXPECT_EQ(series->GetChangeCount(), 0);
    EXPECT_EQ(series->ReferencesCache(), std::nullopt);
    EXPECT_FALSE(series->IsMarked());
    EXPECT_FALSE(series->TablesDirty());
    EXPECT_TRUE(series->GroupKeys().empty());
    EXPECT_EQ(series->GetSeriesNumber(), -1);

    // A reset gives a new volume and takes back what the series accumulated.
    const auto firstVolume = series->Volume();
    // Every field gets a value other than its start value, so a field that the reset forgets shows
    // up in the checks below.
    series->Modify([](TestSeries& s) {
        s.m_subNumber = 2;
        s.m_loadCount = 5;
        s.m_clearCount = 4;
        s.m_changeCount = 3;
        s.m_referencesCache = true;
        s.m_marked = true;
        s.m_multiFrameImageCount = 2;
        s.m_stackValues = {7, 7, 7, 7, 7};
        s.m_stackDisplayDefaults = {0.0, 0.0};
    });
    series->ResetDerivedState();
    // The old volume is still held here, so its address cannot be reused and unequal handles do
    // mean a new object.
    EXPECT_NE(series->Volume(), firstVolume);
    EXPECT_EQ(firstVolume->use_count(), 1) << "the old volume was let go";
    series->Modify([](TestSeries& s) {
        EXPECT_EQ(s.m_subNumber, -1);
        EXPECT_EQ(s.m_loadCount, 0);
        EXPECT_EQ(s.m_clearCount, 0);
        EXPECT_EQ(s.m_changeCount, 0);
        EXPECT_FALSE(s.m_referencesCache.has_value());
        EXPECT_FALSE(s.m_marked);
        EXPECT_EQ(s.m_multiFrameImageCount, 0);
        EXPECT_EQ(s.m_stackValues, (std::array<std::int64_t, 5>{0, 1, 0, 0, 0}));
        EXPECT_EQ(s.m_stackDisplayDefaults, (std::array<double, 2>{5.0, 1.0}));
    });
}

TEST(Series, BuiltFromInformationHoldsItsOwnFrameOfReferenceReference)
{
    odm::SeriesBaseInfo_C information;
    information.SetSeriesUID(Uid(1));
    information.SetFrameOfReferenceUID(Uid(2));
    information.SetModality("MR");
    // The key and the number are taken while the information still has its UIDs, as the lookups
    // below run after the series UID was changed and after the series is gone.
    const odm::MappedUIDKey_C seriesKey = information.GetUIDKey();
    const std::uint32_t frame = information.GetFrameOfReferenceKey().GetMappedNumber();
    {
        const utility::intrusive_ptr<TestSeries> series(new TestSeries(information));
        EXPECT_EQ(series->GetModality(), "MR");
        EXPECT_EQ(series->GetUIDKey(), seriesKey);
        // The information gives up its series UID while the series lives, so the entry found next
        // is held by the series itself.
        information.SetSeriesUID("");
        EXPECT_EQ(SeriesFrameOfReferenceMap::Find(seriesKey.GetMappedNumber()), frame);
    }
    // The information outlives the block, so it is the end of the series that removes the entry.
    // Find answers 0 for a key without one.
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(seriesKey.GetMappedNumber()), 0u);
}

TEST(Series, DimensionTablesGroupTheImagesThatDifferInOneDimension)
{
    struct Case {
        const char* name;
        std::vector<Index> indexes;
        std::vector<std::vector<Index>> groupKeys; // per dimension, in key order
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    };
    // Each image joins one group per dimension, under its index with that entry set to -1: {1, 2}
    // joins {-1, 2} in dimension 0 and {1, -1} in dimension 1. In the third case {-1, 3, 1}
    // precedes {-1, 1, 2} because the last entries, 1 and 2, are compared first. In the fourth,
    // {7} and the image without an index share {-1}, and only {1, 2} reaches dimension 1, hence
    // its range of 2 to 2.
    const Case cases[] = {
        {"images without an index form one group of the whole series",
         {{}, {}, {}},
         {{{-1}}},
         {}},
        {"a stack over time: the volume at each time and each slice over time",
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}},
         {{{-1, 1}, {-1, 2}}, {{1, -1}, {2, -1}, {3, -1}}},
         {{1, 3}, {1, 2}}},
        {"keys are ordered from their last entry",
         {{1, 2, 1}, {1, 1, 2}, {1, 3, 1}},
         {{{-1, 2, 1}, {-1, 3, 1}, {-1, 1, 2}}, {{1, -1, 1}, {1, -1, 2}}, {{1, 1, -1}, {1, 2, -1}, {1, 3, -1}}},
         {{1, 1}, {1, 3}, {1, 2}}},
        {"indexes of different lengths; one without an index joins dimension 0",
         {{7}, {1, 2}, {}},
         {{{-1}, {-1, 2}}, {{1, -1}}},
         {{1, 7}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = TestSeries::Make();
        int n = 0;
        for (const Index& index : c.indexes) {
            // The tables start out not dirty, so each AddImage extends them at once. The rebuild
            // further down has to reach the same result from the stored images.
            series->AddImage(MakeImage(index, Uid(100 + n)), Uid(100 + n), -1);
            ++n;
        }
        EXPECT_EQ(series->GroupKeys(), c.groupKeys);
        EXPECT_EQ(series->Ranges(), c.ranges);

        // Invalidated tables are empty and dirty but keep their ranges; a rebuild from the
        // images gives the same tables.
        series->InvalidateDimensionTables();
        EXPECT_TRUE(series->TablesDirty());
        EXPECT_TRUE(series->GroupKeys().empty());
        EXPECT_EQ(series->Ranges(), c.ranges);
        series->RebuildDimensionTables();
        EXPECT_FALSE(series->TablesDirty());
        EXPECT_EQ(series->GroupKeys(), c.groupKeys);
        EXPECT_EQ(series->Ranges(), c.ranges);
    }
}

TEST(Series, ImageReferencesAreFoundOnceAndCachedUntilCleared)
{
    struct Case {
        const char* name;
        std::vector<bool> referring; // per image: whether it refers to other instances
        bool expected;
    };
    const Case cases[] = {
        {"no images", {}, false},
        {"no image refers to another", {false, false, false}, false},
        {"one image of three refers to another", {false, true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto series = TestSeries::Make();
        std::vector<utility::intrusive_ptr<qvtest::TestImage>> images;
        for (std::size_t i = 0; i < c.referring.size(); ++i) {
            images.push_back(MakeImage({}, Uid(200 + static_cast<int>(i))));
            if (c.referring[i]) {
                const std::lock_guard guard(images.back()->GetLock());
                images.back()->AddReferencedInstance(odm::ImageReferenceKey{"1.2.840.10008.5.1.4.1.1.7", Uid(299), -1});
            }
            series->AddImage(images.back(), Uid(200 + static_cast<int>(i)), -1);
        }
        EXPECT_EQ(series->HasImageReferences(), c.expected);
        // The question itself fills the cache, which was empty until now, and a negative answer is
        // stored as well.
        EXPECT_EQ(series->ReferencesCache(), std::optional<bool>(c.expected));

        // The cached answer stands until the images change.
        const auto late = MakeImage({}, Uid(250));
        late->AddReferencedInstance(odm::ImageReferenceKey{"1.2.840.10008.5.1.4.1.1.7", Uid(299), -1});
        // TestSeries::AddImage does not touch the cache. The answer therefore stays false in the
        // first two cases, although an image with a reference has now been added.
        series->AddImage(late, Uid(250), -1);
        EXPECT_EQ(series->HasImageReferences(), c.expected);
        series->Clear();
        EXPECT_EQ(series->ReferencesCache(), std::nullopt);
        // The cache is gone and so are the images, so the new search finds nothing, even in the
        // case that answered true before.
        EXPECT_FALSE(series->HasImageReferences());
    }
}

TEST(Series, ClearEmptiesTheImagesAndMovesTheCounters)
{
    const auto series = TestSeries::Make();
    const auto image = MakeImage({1, 2}, Uid(300));
    series->AddImage(image, Uid(300), -1);
    series->AddImage(MakeImage({}, Uid(301)), Uid(301), 0);
    series->Modify([](TestSeries& s) {
        s.m_multiFrameImageCount = 1;
        s.m_geometricImageCount = 2;
        s.m_virtualImagesAdded = 4;
    });
    // One reference is the local handle, the other two are the series' image set and its map by
    // UID and frame. The dimension tables were given only the index values.
    ASSERT_EQ(image->use_count(), 3);

    series->Clear();
    EXPECT_EQ(series->ImageCount(), 0u);
    EXPECT_EQ(series->KeyCount(), 0u);
    EXPECT_EQ(image->use_count(), 1) << "the series let its images go";
    EXPECT_EQ(series->GetClearCount(), 1);
    // Clearing moves the load count along with the clear count, without any image having been
    // loaded.
    EXPECT_EQ(series->GetLoadCount(), 1);
    EXPECT_EQ(series->GetChangeCount(), 2) << "the change count is the concrete series'";
    series->Modify([](TestSeries& s) {
        EXPECT_EQ(s.m_multiFrameImageCount, 0);
        // The geometric count goes back to -1 and not to 0, unlike the other two.
        EXPECT_EQ(s.m_geometricImageCount, -1);
        EXPECT_EQ(s.m_virtualImagesAdded, 0);
    });
    // Clearing a series that is already empty still moves both counters.
    series->Clear();
    EXPECT_EQ(series->GetClearCount(), 2);
    EXPECT_EQ(series->GetLoadCount(), 2);
}

TEST(Series, ALoadStatusChangeOnALoaderThreadReachesTheSubscriberOnItsOwnThread)
{
    eventstest::DomainThread subscriber;
    const auto series = TestSeries::Make();
    const auto image = MakeImage({}, Uid(400));
    series->AddImage(image, Uid(400), -1);

    using Handler = events::handler<decltype(odm::Series::OnDemandLoadStatusChanged)>;
    std::unique_ptr<Handler> handler;
    std::atomic<DWORD> ranOn{0};
    std::atomic<int> calls{0};
    odm::Image* received = nullptr;
    // The handler is created on the subscriber's thread, because that is where its calls are
    // expected to run. Invoke has to be finished before the handler is used for the subscription
    // below.
    events::detail::Invoke(subscriber.Domain(), [&] {
        handler = std::make_unique<Handler>([&](const utility::intrusive_ptr<odm::Image>& changed) {
            received = changed.get();
            ranOn = GetCurrentThreadId();
            ++calls;
        });
    });
    ASSERT_TRUE(series->OnDemandLoadStatusChanged.Subscribe(*handler));

    DWORD loaderId = 0;
    // Two notifications for the same image are not merged: each one calls the handler and moves
    // the load count.
    std::thread loader([&] {
        loaderId = GetCurrentThreadId();
        series->NotifyImageLoadStatusChanged(image);
        series->NotifyImageLoadStatusChanged(image);
    });
    loader.join(); // the emitter returns only once the handler has run
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(ranOn.load(), subscriber.Id());
    EXPECT_NE(ranOn.load(), loaderId);
    // The handler wrote this plain pointer on another thread. It is read only after the join, when
    // both calls are over.
    EXPECT_EQ(received, image.get());
    EXPECT_EQ(series->GetLoadCount(), 2);
    EXPECT_EQ(series->GetClearCount(), 0);

    // The handler is unsubscribed first and then destroyed on the thread that created it, so the
    // notification that follows finds no subscriber.
    handler->Unsubscribe();
    events::detail::Invoke(subscriber.Domain(), [&] { handler.reset(); });
    series->NotifyImageLoadStatusChanged(image);
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(series->GetLoadCount(), 3) << "the count moves without subscribers too";
}
