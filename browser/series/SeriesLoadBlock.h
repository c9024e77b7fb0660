#pragma once
// The load a series menu asks the on-demand loader for, and the lock that guards it: a counted
// block shared by the series selection button and the load's completion callback. The callback
// runs on a loader thread and may come after the button went; it then touches only this block,
// which it keeps alive itself.
#include "browser/series/SeriesMenu.h"
#include "studies/ImageRequestQueue.h"
#include "studies/OnDemandImageLoad.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace browser {

using SeriesLoadTask = OnDemandLoad::Image::detail::Task;
// Queues the load of the series' placeholders with the completion callback.
using SeriesLoadRequester = std::function<SeriesLoadTask(const SeriesRef&, OnDemandLoad::CompletionCallback)>;

class SeriesLoadBlock : public std::enable_shared_from_this<SeriesLoadBlock> {
public:
    // The button's requester: the on-demand load of the series' placeholders at priority 0.
    static SeriesLoadTask RequestSeriesLoad(const SeriesRef& series, OnDemandLoad::CompletionCallback callback);

    // Queues the load of `series` through `request` unless a load is pending; whether one was
    // queued. The request is made outside the lock: a loader that calls back at once finds the
    // block free.
    bool Request(const SeriesRef& series, const SeriesLoadRequester& request);
    // The pending load, taken out of the block (empty when none): the caller waits for it or lets
    // it go, outside the lock. A completion that comes later changes nothing.
    SeriesLoadTask Detach();
    // Detach when the pending load is for a series of another study than `study`; empty
    // otherwise.
    SeriesLoadTask DetachUnlessOfStudy(const Study_C& study);
    bool IsPending() const;

private:
    // The completion of the load of request `generation`.
    void Complete(std::uint64_t generation);

    mutable std::mutex m_lock;
    SeriesLoadTask m_pending;       // guarded by m_lock
    std::uint64_t m_generation = 0; // guarded by m_lock: counts the requests made
    std::uint64_t m_completed = 0;  // guarded by m_lock: the last request that completed
};

}
