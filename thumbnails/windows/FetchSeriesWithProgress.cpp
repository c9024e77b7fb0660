#include "thumbnails/windows/FetchSeriesWithProgress.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CWorkerThread.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandPriority.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace thumbnails {

void FetchCancelWake::Wake()
{
    {
        // Taken so that a waiter between its look at the flag and its wait cannot miss the call.
        const std::lock_guard lock(m_mutex);
    }
    m_woken.notify_all();
}

void FetchCancelWake::WaitFor(CWorkerThread& worker, std::chrono::milliseconds interval)
{
    std::unique_lock lock(m_mutex);
    (void)m_woken.wait_for(lock, interval, [&] { return worker.cancelRequested.load(); });
}

SeriesFetchLoader ProcessSeriesFetchLoader(std::shared_ptr<FetchCancelWake> wake)
{
    SeriesFetchLoader loader;
    loader.load = [](const utility::intrusive_ptr<odm::SeriesBase_C>& series) {
        return OnDemandLoad::LoadImagesOfSeries(series, {}, OnDemandLoad::PriorityTop);
    };
    loader.wait = [](OnDemandLoad::Image::detail::Task& request) { OnDemandLoad::WaitForImage(request); };
    loader.pause = [wake = std::move(wake)](CWorkerThread& worker, std::chrono::milliseconds interval) {
        wake->WaitFor(worker, interval);
    };
    return loader;
}

namespace {

std::int32_t ToRange(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t VirtualImageCount(odm::SeriesBase_C& series)
{
    const utility::intrusive_ptr<odm::VirtualImageList> placeholders = series.GetVirtualImages(true);
    return placeholders != nullptr ? static_cast<std::int64_t>(placeholders->size()) : 0;
}

}

void FetchSeriesWithProgress::operator()() const
{
    if (series == nullptr || worker == nullptr || *worker == nullptr)
        return;
    CWorkerThread& thread = **worker;
    const std::int64_t total = series->GetListedImageCount();
    thread.indeterminate.store(false);
    thread.progressMaximum.store(ToRange(total));
    OnDemandLoad::Image::detail::Task request = loader.load(series);
    while (!request.IsEmpty()) {
        if (!series->HasVirtualImages())
            break;
        if (thread.cancelRequested.load()) {
            // The load goes on from the loader's side; only the palette stops following it.
            loader.wait(request);
            if (cancelled != nullptr)
                *cancelled = true;
            break;
        }
        loader.pause(thread, kPollInterval);
        // A series that gained placeholders meanwhile can count more virtual images than the
        // total; the position stays within the range.
        thread.progressPosition.store(ToRange(std::clamp<std::int64_t>(total - VirtualImageCount(*series), 0, total)));
    }
    request = {};
}

}
