#include "toolspanel/pages/SegmentationSeriesLoader.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/threads/Synchronization.h"
#include "studies/CWorkerThread.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"

#include <memory>
#include <utility>

namespace toolspanel {

namespace {

constexpr std::int32_t kLoadPriority = 0;
constexpr DWORD kPauseMilliseconds = 100;

bool IsEmpty(const SegmentationSeriesLoader::ImageRequest& request)
{
    return request.IsEmpty();
}

bool IsEmpty(const SegmentationSeriesLoader::GroupedRequest& request)
{
    return request == nullptr;
}

// Follows one request until its callback has set the flag. False when the worker was cancelled:
// the request is then withdrawn and waited for. A request the stopped loader refused (an empty
// handle) is not waited for.
template <class Request, class Wait>
bool Follow(Request& request, const SegmentationLoadDone& flag, CWorkerThread& worker,
            const SegmentationSeriesLoader& loader, const Wait& wait)
{
    while (!flag.done.load()) {
        if (IsEmpty(request))
            return true;
        loader.pause(worker);
        if (flag.done.load())
            return true;
        if (worker.cancelRequested.load()) {
            wait(request);
            return false;
        }
    }
    return true;
}

OnDemandLoad::CompletionCallback SettingDone(const std::shared_ptr<SegmentationLoadDone>& flag)
{
    return [flag] { flag->done.store(true); };
}

}

SegmentationSeriesLoader ProcessSegmentationSeriesLoader()
{
    SegmentationSeriesLoader loader;
    loader.loadPlaceholders = [](const SegmentationSeriesLoader::SeriesPtr& series,
                                 OnDemandLoad::CompletionCallback callback) {
        return OnDemandLoad::LoadImagesOfSeries(series, std::move(callback), kLoadPriority);
    };
    loader.waitForPlaceholders = [](SegmentationSeriesLoader::ImageRequest& request) {
        OnDemandLoad::WaitForImage(request);
    };
    loader.loadGrouped = [](SegmentationSeriesLoader::Images images, OnDemandLoad::CompletionCallback callback) {
        return OnDemandLoad::detail::Loader::Instance().LoadGrouped(std::move(images), std::move(callback),
                                                                    kLoadPriority);
    };
    loader.waitForGrouped = [](const SegmentationSeriesLoader::GroupedRequest& request) {
        OnDemandLoad::detail::Loader::Instance().WaitForGrouped(request);
    };
    loader.pause = [](CWorkerThread&) { Sleep(kPauseMilliseconds); };
    return loader;
}

bool LoadSeriesForSegmentation(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWorkerThread& worker,
                               const SegmentationSeriesLoader& loader)
{
    if (series == nullptr)
        return true;
    if (series->HasVirtualImages()) {
        const auto flag = std::make_shared<SegmentationLoadDone>();
        SegmentationSeriesLoader::ImageRequest request = loader.loadPlaceholders(series, SettingDone(flag));
        if (!Follow(request, *flag, worker, loader, loader.waitForPlaceholders))
            return false;
    }
    // A fresh flag for the grouped request: a late callback of the first request cannot mark it
    // done.
    const auto flag = std::make_shared<SegmentationLoadDone>();
    SegmentationSeriesLoader::Images images;
    if (const utility::intrusive_ptr<odm::ImageList_C> list = series->GetGeometricImageList(false))
        images.assign(list->begin(), list->end());
    if (images.empty())
        return true;
    const SegmentationSeriesLoader::GroupedRequest request = loader.loadGrouped(std::move(images), SettingDone(flag));
    return Follow(request, *flag, worker, loader, loader.waitForGrouped);
}

}
