#pragma once
// Waiting on a worker thread until series no longer hold virtual images (placeholders of images
// not read yet): each series that has some is handed to the on-demand loader, then looked at
// again after each pause until its placeholders are resolved or the worker is cancelled.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/ImageRequestQueue.h"

#include <functional>
#include <vector>

class CWorkerThread;

namespace frames {

// What the wait takes of the loader and the clock.
struct VirtualImageWaitSteps {
    // Queues the load of the series' placeholders; the request's handle.
    std::function<OnDemandLoad::Image::detail::Task(const utility::intrusive_ptr<odm::SeriesBase_C>&)> request;
    // Waits for a queued request (sent messages are answered meanwhile).
    std::function<void(OnDemandLoad::Image::detail::Task&)> wait;
    // The pause between two looks at a series.
    std::function<void()> pause;
};

// The process loader's requests at priority 0 without completion callback, and a pause of 100 ms.
VirtualImageWaitSteps ProcessVirtualImageWaitSteps();

// Whether any of the series still holds virtual images (read under each series' lock).
bool AnyHasVirtualImages(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& series);

// On the worker's thread: the series in order, the worker's position advanced by one for each
// (with or without virtual images). False when the worker was cancelled while a series still
// waited (its request then waited for); true when every series was resolved.
[[nodiscard]] bool WaitForVirtualImages(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& series,
                                        CWorkerThread& worker, const VirtualImageWaitSteps& steps);

}
