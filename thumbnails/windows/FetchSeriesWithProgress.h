#pragma once
// The worker body that fetches the virtual images of a series dragged onto the print composer's
// films at the loader's top priority, reporting on the worker how many of the series' images
// are there, while a progress dialog watches the worker.
#include "core/events/intrusive_ptr.h"
#include "studies/ImageRequestQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CWorkerThread;

namespace odm {
class SeriesBase_C;
}

namespace thumbnails {

// Ends a pause of the fetch early once the worker is asked to cancel: the worker's cancel
// callback wakes it.
class FetchCancelWake {
public:
    void Wake();
    // Returns after `interval`, or at once when the worker's cancel request is set or is set
    // meanwhile.
    void WaitFor(CWorkerThread& worker, std::chrono::milliseconds interval);

private:
    std::mutex m_mutex;
    std::condition_variable m_woken;
};

// What the fetch takes of the on-demand loader, and its pause between two looks at the series.
struct SeriesFetchLoader {
    std::function<OnDemandLoad::Image::detail::Task(const utility::intrusive_ptr<odm::SeriesBase_C>& series)> load;
    std::function<void(OnDemandLoad::Image::detail::Task& request)> wait;
    std::function<void(CWorkerThread& worker, std::chrono::milliseconds interval)> pause;
};

// The process's loader: every placeholder of the series at top priority without a completion
// callback, the request withdrawn and waited for on cancel, and pauses on `wake`.
SeriesFetchLoader ProcessSeriesFetchLoader(std::shared_ptr<FetchCancelWake> wake);

// Run on the worker thread that `*worker` names. The worker's range becomes the series' listed
// image count (its images and placeholders) and its position the count of images no longer virtual, looked at every poll interval
// until the series has no virtual image left, the loader holds no request, or the worker is
// cancelled (which sets `*cancelled`).
struct FetchSeriesWithProgress {
    static constexpr std::chrono::milliseconds kPollInterval{100};

    utility::intrusive_ptr<odm::SeriesBase_C> series;
    CWorkerThread* const* worker = nullptr;
    bool* cancelled = nullptr;
    SeriesFetchLoader loader;

    void operator()() const;
};

}
