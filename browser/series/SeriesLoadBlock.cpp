#include "browser/series/SeriesLoadBlock.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

#include <utility>

namespace browser {

SeriesLoadTask SeriesLoadBlock::RequestSeriesLoad(const SeriesRef& series, OnDemandLoad::CompletionCallback callback)
{
    return OnDemandLoad::LoadImagesOfSeries(series, std::move(callback), 0);
}

bool SeriesLoadBlock::Request(const SeriesRef& series, const SeriesLoadRequester& request)
{
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(m_lock);
        if (!m_pending.IsEmpty())
            return false;
        generation = ++m_generation;
    }
    // The callback holds the block, never the button: the block outlives a button destroyed
    // while its load runs. The cycle through the pending handle is cut when the load completes
    // or the handle is taken out.
    SeriesLoadTask task = request(series, [block = shared_from_this(), generation] { block->Complete(generation); });
    if (task.IsEmpty())
        return false;
    std::unique_lock guard(m_lock);
    // A load that completed already, or a newer request, leaves the handle with the caller.
    if (m_completed == generation || m_generation != generation) {
        guard.unlock();
        return true;
    }
    m_pending = std::move(task);
    return true;
}

SeriesLoadTask SeriesLoadBlock::Detach()
{
    std::lock_guard guard(m_lock);
    ++m_generation;
    return std::exchange(m_pending, SeriesLoadTask{});
}

SeriesLoadTask SeriesLoadBlock::DetachUnlessOfStudy(const Study_C& study)
{
    std::lock_guard guard(m_lock);
    if (m_pending.IsEmpty() || m_pending.series == nullptr)
        return {};
    if (Study_C::OfSeries(m_pending.series.get()).get() == &study)
        return {};
    ++m_generation;
    return std::exchange(m_pending, SeriesLoadTask{});
}

bool SeriesLoadBlock::IsPending() const
{
    std::lock_guard guard(m_lock);
    return !m_pending.IsEmpty();
}

void SeriesLoadBlock::Complete(std::uint64_t generation)
{
    SeriesLoadTask finished;
    {
        std::lock_guard guard(m_lock);
        m_completed = generation;
        if (m_generation == generation)
            finished = std::exchange(m_pending, SeriesLoadTask{});
    }
    // The handle goes outside the lock: it may hold the last reference to its series.
}

}
