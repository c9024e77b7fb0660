#pragma once
// Reading a series completely before its automatic segmentation, on a worker thread that a modal
// progress window watches: first the placeholders the series still holds, then one grouped
// request for every image of its geometric image list. The placeholders' request sets a done
// flag from its completion callback, or a dropped flag when the loader lets it go unrun; the
// worker looks at both every pause. The grouped request is followed as every grouped load behind
// a progress window is. A cancelled worker withdraws the request it is following, waits for a
// running part of it, and reads nothing further.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/OnDemandLoader.h"
#include "studies/ImageRequestQueue.h"
#include "studies/OnDemandLoadWithProgress.h"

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

    // The load of every placeholder of the series, at priority 0; `dropped` runs when the loader
    // lets the queued request go unrun (it stops, or the series' study is withdrawn).
    std::function<ImageRequest(const SeriesPtr& series, OnDemandLoad::CompletionCallback callback,
                               std::function<void()> dropped)>
        loadPlaceholders;
    // Withdraws the request and waits while a part of it is being read.
    std::function<void(ImageRequest& request)> waitForPlaceholders;
    // The time between two looks at the placeholders' flags (100 ms for the process's loader).
    std::function<void(CWorkerThread& worker)> pause;
    // The grouped request of the geometric images and the following of it.
    OnDemandLoad::detail::GroupedTracking grouped;
};

// The process's on-demand loader and a pause of 100 ms.
SegmentationSeriesLoader ProcessSegmentationSeriesLoader();

// On the worker's thread. False when the worker was cancelled before the series was read; true
// when it was read, or when the loader stopped or dropped a request and there was nothing more
// to wait for.
bool LoadSeriesForSegmentation(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWorkerThread& worker,
                               const SegmentationSeriesLoader& loader);

}
