#pragma once
// Reading a series completely before its automatic segmentation, on a worker thread that a modal
// progress window watches: first the placeholders the series still holds, then one grouped
// request for every image of its geometric image list. Each request's completion callback sets a
// done flag that the worker looks at every pause; a cancelled worker withdraws the request it is
// following, waits for a running part of it, and reads nothing further.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/OnDemandLoader.h"
#include "studies/GroupedRequestQueue.h"
#include "studies/ImageRequestQueue.h"

#include <atomic>
#include <functional>

class CWorkerThread;

namespace odm {
class SeriesBase_C;
}

namespace toolspanel {

// What the reading takes of the on-demand loader and of time. An empty handle means the loader
// was stopped.
struct SegmentationSeriesLoader {
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using ImageRequest = OnDemandLoad::Image::detail::Task;
    using GroupedRequest = OnDemandLoad::Grouped::detail::Handle;
    using Images = OnDemandLoad::Grouped::detail::Content::Images;

    // The load of every placeholder of the series, at priority 0.
    std::function<ImageRequest(const SeriesPtr& series, OnDemandLoad::CompletionCallback callback)> loadPlaceholders;
    // Withdraws the request and waits while a part of it is being read.
    std::function<void(ImageRequest& request)> waitForPlaceholders;
    // One grouped request of the images, at priority 0.
    std::function<GroupedRequest(Images images, OnDemandLoad::CompletionCallback callback)> loadGrouped;
    std::function<void(const GroupedRequest& request)> waitForGrouped;
    // The time between two looks at the done flag (100 ms for the process's loader).
    std::function<void(CWorkerThread& worker)> pause;
};

// The process's on-demand loader and a pause of 100 ms.
SegmentationSeriesLoader ProcessSegmentationSeriesLoader();

// What the completion callbacks and the worker share. The callbacks hold it by count: a
// request that completes after a cancelled worker has returned still sets a flag that exists.
struct SegmentationLoadDone {
    std::atomic<bool> done{false};
};

// On the worker's thread. False when the worker was cancelled before the series was read; true
// when it was read, or when the loader stopped and there was nothing more to wait for.
bool LoadSeriesForSegmentation(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWorkerThread& worker,
                               const SegmentationSeriesLoader& loader);

}
