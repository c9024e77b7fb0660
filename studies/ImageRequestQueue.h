#pragma once
// The loader's queue of pixel-data loads: requests for placeholders of a series, or for a whole
// series, served in batches of the placeholders of one stored object. Every operation runs with
// the loader's mutex held unless it says it releases it.
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/LoaderTask.h"

#include <json/value.h>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

class Study_C;

class CDICOMServices;

namespace OnDemandLoad::Image::detail {

using OnDemandLoad::detail::SteadyTime;

// A request handle: the strong reference to the callback, the series and the placeholder (none
// for the whole series). Empty when the request was refused.
struct Task {
    std::shared_ptr<OnDemandLoad::detail::Task::Callback> callback;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<odm::VirtualImage_C> image;
    // Set instead of the three above when a request for a real image became the whole-object
    // load of its object, because its series holds no placeholder to load in its stead.
    RequestHandle object;

    bool IsEmpty() const noexcept { return callback == nullptr && series == nullptr && object.IsEmpty(); }
};

class RequestQueue {
public:
    struct Entry {
        utility::intrusive_ptr<odm::SeriesBase_C> series;
        utility::intrusive_ptr<odm::VirtualImage_C> image;
        std::weak_ptr<OnDemandLoad::detail::Task::Callback> callback;
        const void* holder = nullptr;
        std::int32_t priority = 0;
    };
    using Sequence = std::list<Entry>;
    // Series, image, callback holder, each by address.
    using Key = std::tuple<const void*, const void*, const void*>;

    virtual ~RequestQueue() = default;
    // False when an entry of the same key exists.
    bool Insert(Entry entry);
    bool Erase(const Key& key);
    const Sequence& InServiceOrder() const { return m_sequence; }
    std::size_t Size() const { return m_sequence.size(); }
    // The entries of `series` in key order.
    std::vector<const Entry*> OfSeries(const void* series) const;
    // Removes the entries of `series` that `satisfied` accepts; their callbacks in key order.
    std::vector<std::weak_ptr<OnDemandLoad::detail::Task::Callback>> ExtractOfSeries(
        const void* series, const std::function<bool(const Entry&)>& satisfied);
    // Removes the entries `drop` accepts; how many.
    std::size_t EraseIf(const std::function<bool(const Entry&)>& drop);
    void Clear();

private:
    static Key KeyOf(const Entry& entry) { return {entry.series.get(), entry.image.get(), entry.holder}; }

    Sequence m_sequence;
    std::map<Key, Sequence::iterator> m_keys;
};

class Queue {
public:
    using Clock = std::function<SteadyTime()>;
    // Loads one placeholder, outside the loader's mutex, through the services of the worker that
    // runs the batch (null for workers that only stand in for real ones).
    using LoadPlaceholder = std::function<void(CDICOMServices*, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                               const utility::intrusive_ptr<odm::VirtualImage_C>&)>;

    Queue(Clock clock, LoadPlaceholder load) : m_clock(std::move(clock)), m_load(std::move(load)) {}
    virtual ~Queue() = default;

    // An empty handle without a series: such a request could never leave the front. `dropped`
    // is called instead of the callback when the request is dropped unrun, for a requester that
    // is blocked on it.
    Task Request(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                 const utility::intrusive_ptr<odm::VirtualImage_C>& image, CompletionCallback callback,
                 std::int32_t priority, std::function<void()> dropped = {});
    bool SetPriority(const Task& handle, std::int32_t priority);
    // The batch event to wait for while the worker calls the request back, or null.
    HANDLE Cancel(Task handle);
    // Drops the study's requests whose requesters let go, and those of requesters blocked on
    // them (who are told); the batch event to wait for, or null. The other requests stay: their
    // requesters cancel them.
    HANDLE PurgeStudy(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& studySeries);
    bool HasWork() const;
    // Releases `lock` before loading and returns with it released; the load's end or kNoTime.
    SteadyTime LoadNextBatch(std::unique_lock<std::mutex>& lock, HANDLE event, CDICOMServices* services);
    // Drops every request; blocked requesters are told.
    void Clear();
    HANDLE RunningEvent() const { return m_batchEvent; }
    SteadyTime LastLoadTime() const { return m_lastLoad; }
    // {"batchSize":null or {"max","optimal"},"current":{"imagesUID","seriesUID"},"list":[...]}
    Json::Value GetStatusJson() const;

private:
    struct AddressOrder {
        bool operator()(const utility::intrusive_ptr<odm::VirtualImage_C>& left,
                        const utility::intrusive_ptr<odm::VirtualImage_C>& right) const
        {
            return std::less<const void*>()(left.get(), right.get());
        }
    };

    Clock m_clock;
    LoadPlaceholder m_load;
    HANDLE m_batchEvent = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> m_batchSeries;
    std::set<utility::intrusive_ptr<odm::VirtualImage_C>, AddressOrder> m_batchImages;
    RequestQueue m_requests;
    std::atomic<SteadyTime> m_lastLoad{OnDemandLoad::detail::kNoTime};
};

// The optimal and the largest batch of the placeholder's studies source.
std::pair<std::uint64_t, std::uint64_t> BatchSizesOf(const odm::VirtualImage_C* image);
}
