#include "toolspanel/pages/SegmentationSeriesLoader.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/threads/Synchronization.h"
#include "studies/CWorkerThread.h"
#include "studies/GroupedRequestQueue.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"

#include <atomic>
#include <memory>
#include <utility>

namespace toolspanel {

namespace {

constexpr std::int32_t kLoadPriority = 0;
constexpr DWORD kPauseMilliseconds = 100;

// What the placeholders' callbacks and the worker share. The callbacks hold it by count: a
// request that completes, or is dropped, after a cancelled worker has returned still sets a flag
// that exists.
struct SegmentationLoadDone {
    std::atomic<bool> done{false};
    std::atomic<bool> dropped{false};

    bool Ended() const { return done.load() || dropped.load(); }
};

// Follows the placeholders' request until the loader has called it back or dropped it. False
// when the worker was cancelled: the request is then withdrawn and waited for. A request the
// stopped loader refused (an empty handle) is not waited for.
bool FollowPlaceholders(SegmentationSeriesLoader::ImageRequest& request, const SegmentationLoadDone& flag,
                        CWorkerThread& worker, const SegmentationSeriesLoader& loader)
{
    while (!flag.Ended()) {
        if (request.IsEmpty())
            return true;
        loader.pause(worker);
        if (flag.Ended())
            return true;
        if (worker.cancelRequested.load()) {
            loader.waitForPlaceholders(request);
            return false;
        }
    }
    return true;
}
}

SegmentationSeriesLoader ProcessSegmentationSeriesLoader()
{
    SegmentationSeriesLoader loader;
    loader.loadPlaceholders = [](const SegmentationSeriesLoader::SeriesPtr& series,
                                 OnDemandLoad::CompletionCallback callback, std::function<void()> dropped) {
        return OnDemandLoad::detail::Loader::Instance().LoadImage(series, nullptr, std::move(callback), kLoadPriority,
                                                                  std::move(dropped));
    };
    loader.waitForPlaceholders = [](SegmentationSeriesLoader::ImageRequest& request) {
        OnDemandLoad::WaitForImage(request);
    };
    loader.pause = [](CWorkerThread&) { Sleep(kPauseMilliseconds); };
    loader.grouped = OnDemandLoad::detail::ProcessGroupedTracking();
    return loader;
}

bool LoadSeriesForSegmentation(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWorkerThread& worker,
                               const SegmentationSeriesLoader& loader)
{
    if (series == nullptr)
        return true;
    if (series->HasVirtualImages()) {
        const auto flag = std::make_shared<SegmentationLoadDone>();
        SegmentationSeriesLoader::ImageRequest request = loader.loadPlaceholders(
            series, [flag] { flag->done.store(true); }, [flag] { flag->dropped.store(true); });
        if (!FollowPlaceholders(request, *flag, worker, loader))
            return false;
    }
    OnDemandLoad::Grouped::detail::Content::Images images;
    if (const utility::intrusive_ptr<odm::ImageList_C> list = series->GetGeometricImageList(false))
        images.assign(list->begin(), list->end());
    // A stopped loader takes no grouped request: there is nothing to follow, so the refusal
    // counts as a request that ended at once rather than one to wait for until a cancel.
    OnDemandLoad::detail::GroupedTracking grouped = loader.grouped;
    grouped.loadImages = [&loader](OnDemandLoad::Grouped::detail::Content::Images members) {
        OnDemandLoad::Grouped::detail::Handle handle = loader.grouped.loadImages(std::move(members));
        if (handle == nullptr) {
            handle = std::make_shared<OnDemandLoad::Grouped::detail::Content>(
                OnDemandLoad::Grouped::detail::Content::Images{}, nullptr);
            handle->done.store(true);
        }
        return handle;
    };
    return OnDemandLoad::detail::LoadGroupedAndTrack(std::move(images), worker, grouped);
}

}
