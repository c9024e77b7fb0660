/*
 * Queues requests for image placeholders and loads them in batches, calling back the requesters
 * whose wait is over. RequestQueue keeps entries in service order beside an index of their
 * positions; Queue adds the task handles and the state of the running batch. LoadNextBatch is
 * entered with the lock held, picks a batch from the front entry, loads it unlocked and locks
 * again to collect callbacks. Cancel and PurgeStudy return the batch's event when a callback may
 * still be running, so their caller can wait for it. They take no lock themselves, though they
 * share that state.
 */
#include "studies/ImageRequestQueue.h"

#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandPriority.h"
#include "studies/RemoteObjectFetch.h"
#include "studies/StudiesSourceRegistry.h"

#include <algorithm>

namespace OnDemandLoad::Image::detail {
namespace {

using Callback = OnDemandLoad::detail::Task::Callback;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;

// The disabling switch has no effect outside an active test setup.
bool BatchingDisabled() { return TestSetupActive() && IsImageBatchDisabled(); }

// The same stored object and the same object UID.
bool SameObject(const odm::VirtualImage_C& left, const odm::VirtualImage_C& right)
{
    return left.GetObject() == right.GetObject() && left.GetSopInstanceUid() == right.GetSopInstanceUid();
}

}

std::pair<std::uint64_t, std::uint64_t> BatchSizesOf(const odm::VirtualImage_C* image)
{
    // Stays at its default when there is no image, no stored object or no known source, and the
    // registry is then asked with that default key. Negative sizes become 0, since the cast to
    // unsigned would turn them into huge ones.
    zodcm::StudiesSourceKey key;
    if (image != nullptr && image->GetObject() != nullptr) {
        std::pair<std::string, std::string> identity;
        image->GetObject()->GetStudySourceKey(identity.first, identity.second);
        zodcm::StudiesSource source;
        if (StudiesSourceRegistry::FindSourceByIdentity(identity, source))
            key = source.key;
    }
    const auto [optimal, largest] = StudiesSourceRegistry::GetBatchSizes(key);
    return {static_cast<std::uint64_t>(std::max<std::int64_t>(optimal, 0)),
            static_cast<std::uint64_t>(std::max<std::int64_t>(largest, 0))};
}

bool RequestQueue::Insert(Entry entry)
{
    // Taken before the entry is moved from. It includes the callback holder, so two requesters of
    // one image make two entries, while a repeated key is refused.
    const Key key = KeyOf(entry);
    if (m_keys.count(key) != 0)
        return false;
    const std::int32_t priority = entry.priority;
    // A lower number is served sooner. A new top request goes before older top ones; priorities
    // other than top and high join the end in order of arrival.
    auto position = m_sequence.end();
    if (priority <= PriorityTop) {
        position = m_sequence.begin();
    } else if (priority == PriorityHigh) {
        // A placeholder goes to the front of the "high" group, a whole series to its end.
        const std::int32_t beyond = entry.image != nullptr ? PriorityHigh - 1 : PriorityHigh;
        // In a queue of top, high A, high B and low, a placeholder lands before A and a whole
        // series before low.
        position = std::find_if(m_sequence.begin(), m_sequence.end(),
                                [beyond](const Entry& queued) { return queued.priority > beyond; });
    }
    // The index holds iterators into the sequence, so the sequence must be a container whose
    // iterators survive other insertions and removals.
    m_keys.emplace(key, m_sequence.insert(position, std::move(entry)));
    return true;
}

bool RequestQueue::Erase(const Key& key)
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end())
        return false;
    // The position is read from the index node, so the node has to go last.
    m_sequence.erase(found->second);
    m_keys.erase(found);
    return true;
}

std::vector<const RequestQueue::Entry*> RequestQueue::OfSeries(const void* series) const
{
    std::vector<const Entry*> entries;
    // Entries of a series are neighbours in the index, and the null members make the lowest key it
    // can have. The pointers point into the sequence and hold until their entry is erased. They
    // come in key order, not service order.
    for (auto it = m_keys.lower_bound(Key{series, nullptr, nullptr}); it != m_keys.end() && std::get<0>(it->first) == series;
         ++it)
        entries.push_back(&*it->second);
    return entries;
}

std::vector<std::weak_ptr<Callback>> RequestQueue::ExtractOfSeries(const void* series,
                                                                    const std::function<bool(const Entry&)>& satisfied)
{
    // Weak references let the caller call back after unlocking and skip requesters that have gone
    // meanwhile.
    std::vector<std::weak_ptr<Callback>> callbacks;
    auto it = m_keys.lower_bound(Key{series, nullptr, nullptr});
    while (it != m_keys.end() && std::get<0>(it->first) == series) {
        if (!satisfied(*it->second)) {
            ++it;
            continue;
        }
        callbacks.push_back(it->second->callback);
        m_sequence.erase(it->second);
        it = m_keys.erase(it);
    }
    return callbacks;
}

std::size_t RequestQueue::EraseIf(const std::function<bool(const Entry&)>& drop)
{
    std::size_t erased = 0;
    // The predicate runs in the middle of the iteration, so it must not change the queue itself.
    // Callers collect what they want to call and do so afterwards.
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (drop(*it->second)) {
            m_sequence.erase(it->second);
            it = m_keys.erase(it);
            ++erased;
        } else {
            ++it;
        }
    }
    return erased;
}

void RequestQueue::Clear()
{
    m_keys.clear();
    m_sequence.clear();
}

Task Queue::Request(const utility::intrusive_ptr<odm::SeriesBase_C>& series, const Placeholder& image,
                    CompletionCallback callback, std::int32_t priority, std::function<void()> dropped)
{
    if (series == nullptr)
        return {};
    // The returned task owns the holder; the entry has a weak reference, so letting go of the task
    // silences the callback. The raw address serves as identity. A new holder for each request
    // also means that Insert accepts a second request for the same image.
    auto holder = std::make_shared<Callback>(
        Callback{.function = std::move(callback), .dropped = std::move(dropped), .image = nullptr});
    RequestQueue::Entry entry;
    entry.series = series;
    entry.image = image;
    entry.callback = holder;
    entry.holder = holder.get();
    entry.priority = priority;
    m_requests.Insert(std::move(entry));
    return Task{std::move(holder), series, image};
}

bool Queue::SetPriority(const Task& handle, std::int32_t priority)
{
    const RequestQueue::Key key{handle.series.get(), handle.image.get(), handle.callback.get()};
    for (const RequestQueue::Entry& entry : m_requests.InServiceOrder()) {
        if (RequestQueue::Key{entry.series.get(), entry.image.get(), entry.holder} != key)
            continue;
        if (entry.priority != priority) {
            // Position depends on priority, so the entry is removed and inserted anew. It is
            // copied first because Erase destroys the element that the loop refers to, and the
            // return below leaves the loop before its iterator is used again. An unchanged
            // priority keeps its place.
            RequestQueue::Entry moved = entry;
            moved.priority = priority;
            m_requests.Erase(key);
            m_requests.Insert(std::move(moved));
        }
        return true;
    }
    return false;
}

HANDLE Queue::Cancel(Task handle)
{
    if (handle.IsEmpty())
        return nullptr;
    // Tells after the reset whether someone else still holds the callback, such as a batch about
    // to call it. A copy of the handle kept by the caller counts too. The key needs the holder's
    // address, so the entry is erased before the reset.
    const std::weak_ptr<Callback> holder = handle.callback;
    m_requests.Erase(RequestQueue::Key{handle.series.get(), handle.image.get(), handle.callback.get()});
    handle.callback.reset();
    if (holder.expired())
        return nullptr;
    // Without a batch covering this series or image nothing can call back, and null tells the
    // caller not to wait.
    const bool inBatch = (m_batchSeries != nullptr && handle.series == m_batchSeries) ||
                         (handle.image != nullptr && m_batchImages.count(handle.image) != 0);
    return inBatch ? m_batchEvent : nullptr;
}

HANDLE Queue::PurgeStudy(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& studySeries)
{
    const auto ofStudy = [&studySeries](const odm::SeriesBase_C* series) {
        return std::any_of(studySeries.begin(), studySeries.end(),
                           [series](const auto& candidate) { return candidate.get() == series; });
    };
    // A blocked requester cannot cancel its request while the study closes: it is dropped and
    // told, rather than left to read an object of a closed study.
    std::vector<std::shared_ptr<Callback>> blocked;
    m_requests.EraseIf([&](const RequestQueue::Entry& entry) {
        if (!ofStudy(entry.series.get()))
            return false;
        const std::shared_ptr<Callback> callback = entry.callback.lock();
        // Entries whose requester is gone are removed silently. Live ones without a dropped
        // handler stay queued for their owner to cancel, and those with one are removed and told
        // below.
        if (callback == nullptr)
            return true;
        if (!callback->dropped)
            return false;
        blocked.push_back(callback);
        return true;
    });
    // Called after the removal has finished, so a handler cannot disturb the iteration. The shared
    // pointers keep the handlers alive until then.
    for (const std::shared_ptr<Callback>& callback : blocked)
        callback->dropped();
    // Only a batch of this study can still call back for it; another study's batch is not
    // waited for, since its callbacks never concern the requests just removed.
    if (m_batchSeries != nullptr && ofStudy(m_batchSeries.get()))
        return m_batchEvent;
    return nullptr;
}

// False while a batch is running, which keeps a second one from starting over its state.
bool Queue::HasWork() const { return m_requests.Size() != 0 && m_batchEvent == nullptr; }

SteadyTime Queue::LoadNextBatch(std::unique_lock<std::mutex>& lock, HANDLE event, CDICOMServices* services)
{
    // The lock must be held on entry and is released on both return paths. The result is the time
    // the load ended, or kNoTime when nothing was loaded.
    m_batchEvent = nullptr;
    m_batchSeries = nullptr;
    m_batchImages.clear();
    if (m_requests.Size() == 0 || m_requests.InServiceOrder().front().series == nullptr) {
        lock.unlock();
        return OnDemandLoad::detail::kNoTime;
    }
    // A reference into the sequence, valid while the lock is held. Series and image are copied
    // from it because the entry may be cancelled during the load.
    const RequestQueue::Entry& front = m_requests.InServiceOrder().front();
    const utility::intrusive_ptr<odm::SeriesBase_C> series = front.series;
    Placeholder lead = front.image;
    m_batchSeries = series;
    m_batchEvent = event;

    std::vector<Placeholder> batch;
    std::pair<std::uint64_t, std::uint64_t> sizes{0, 0};
    bool wholeSeries = lead == nullptr;
    if (lead != nullptr) {
        sizes = BatchSizesOf(lead.get());
        batch.push_back(lead);
        std::vector<std::pair<std::int32_t, Placeholder>> companions;
        // Collects other queued parts of the lead's object, to be loaded with it, and notes
        // whether someone waits for the whole series.
        for (const RequestQueue::Entry* entry : m_requests.OfSeries(series.get())) {
            if (entry->image == nullptr)
                wholeSeries = true;
            else if (entry->image != lead && SameObject(*entry->image, *lead))
                companions.emplace_back(entry->priority, entry->image);
        }
        if (!BatchingDisabled()) {
            // More urgent companions come first; equal ones keep the order of the index.
            std::stable_sort(companions.begin(), companions.end(),
                             [](const auto& left, const auto& right) { return left.first < right.first; });
            for (auto& [priority, image] : companions)
                batch.push_back(std::move(image));
        }
        m_batchImages.insert(batch.begin(), batch.end());
    }
    // Fills the batch from the series' own placeholders when the front request names no image, or
    // when a whole-series request is queued and the batch is below the optimal size.
    if (batch.empty() || (wholeSeries && batch.size() < sizes.first)) {
        const utility::intrusive_ptr<odm::VirtualImageList> list = series->GetVirtualImages(true);
        std::vector<Placeholder> candidates = list != nullptr ? list->GetItems() : std::vector<Placeholder>{};
        if (lead == nullptr && !candidates.empty()) {
            lead = candidates.front();
            batch.push_back(lead);
            sizes = BatchSizesOf(lead.get());
        }
        if (lead != nullptr && !BatchingDisabled()) {
            // One placeholder stands for a whole stored object here, so the fill finds further
            // parts of the lead only when several placeholders share its object and UID.
            std::erase_if(candidates, [&](const Placeholder& candidate) {
                return candidate == lead || !SameObject(*candidate, *lead) || m_batchImages.count(candidate) != 0 ||
                       std::find(batch.begin(), batch.end(), candidate) != batch.end();
            });
            // With optimal 10, largest 20 and one image in the batch, 12 candidates make 13 and
            // are kept, while 25 would make 26 and are cut to 9, giving 10. The signed difference
            // keeps a batch beyond the optimal size from wrapping round.
            if (batch.size() + candidates.size() >= sizes.second) {
                const auto room = static_cast<std::int64_t>(sizes.first) - static_cast<std::int64_t>(batch.size());
                candidates.resize(room > 0 ? std::min(candidates.size(), static_cast<std::size_t>(room)) : 0);
            }
            batch.insert(batch.end(), candidates.begin(), candidates.end());
        }
    }
    m_batchImages.insert(batch.begin(), batch.end());
    // Reset before unlocking, so that nobody can obtain the event from Cancel or PurgeStudy while
    // it is still signalled from an earlier batch.
    ResetEvent(event);
    lock.unlock();

    SteadyTime result = OnDemandLoad::detail::kNoTime;
    if (!batch.empty()) {
        // What a device has still to send of the batch comes by one request.
        std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
        for (const Placeholder& image : batch)
            if (image != nullptr && image->GetObject() != nullptr)
                objects.push_back(image->GetObject());
        RemoteObjectFetch::Fetch(services, objects);
        for (const Placeholder& image : batch)
            m_load(services, series, image);
        result = m_clock();
        m_lastLoad = result;
    }

    lock.lock();
    // Asked after the load, so requests that arrived during it are answered too. A whole-series
    // request stays queued until the series has no placeholders left; a request for a batch image
    // is finished now.
    const bool stillPlaceholders = series->HasVirtualImages();
    const auto callbacks = m_requests.ExtractOfSeries(series.get(), [&](const RequestQueue::Entry& entry) {
        return !stillPlaceholders || (entry.image != nullptr && m_batchImages.count(entry.image) != 0);
    });
    lock.unlock();
    // Runs unlocked, so a callback may use the queue. The event is signalled afterwards, so
    // whoever waits on it wakes when these callbacks have returned.
    OnDemandLoad::detail::CallLiveCallbacks(callbacks);
    SetEvent(event);
    lock.lock();
    // Cleared under the lock, after which HasWork can report the remaining requests.
    m_batchSeries = nullptr;
    m_batchEvent = nullptr;
    m_batchImages.clear();
    lock.unlock();
    return result;
}

void Queue::Clear()
{
    // Requesters with a dropped handler are told once the queue is empty; the others are removed
    // without notice. The state of a running batch is left to LoadNextBatch.
    std::vector<std::shared_ptr<Callback>> blocked;
    m_requests.EraseIf([&blocked](const RequestQueue::Entry& entry) {
        if (const std::shared_ptr<Callback> callback = entry.callback.lock(); callback != nullptr && callback->dropped)
            blocked.push_back(callback);
        return true;
    });
    for (const std::shared_ptr<Callback>& callback : blocked)
        callback->dropped();
}

Json::Value Queue::GetStatusJson() const
{
    Json::Value status(Json::objectValue);
    Json::Value list(Json::arrayValue);
    for (const RequestQueue::Entry& entry : m_requests.InServiceOrder()) {
        Json::Value element(Json::objectValue);
        element["instanceUID"] = entry.image != nullptr ? entry.image->GetSopInstanceUid() : std::string();
        element["seriesUID"] = entry.series->GetUIDKey().GetUID();
        element["priority"] = PriorityToText(entry.priority);
        list.append(element);
    }
    status["list"] = list;
    Json::Value current(Json::objectValue);
    current["seriesUID"] = m_batchSeries != nullptr ? m_batchSeries->GetUIDKey().GetUID() : std::string();
    Json::Value images(Json::arrayValue);
    for (const Placeholder& image : m_batchImages)
        images.append(image->GetSopInstanceUid());
    current["imagesUID"] = images;
    status["current"] = current;
    if (m_batchEvent == nullptr) {
        status["batchSize"] = Json::Value();
    } else {
        // Images of a batch share the lead's stored object, so whichever comes first in the set
        // gives the sizes for all.
        const auto [optimal, largest] = BatchSizesOf(m_batchImages.empty() ? nullptr : m_batchImages.begin()->get());
        Json::Value sizes(Json::objectValue);
        sizes["optimal"] = Json::UInt64(optimal);
        sizes["max"] = Json::UInt64(largest);
        status["batchSize"] = sizes;
    }
    return status;
}

}
