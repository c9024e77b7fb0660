#pragma once
// A stand-in for the on-demand loader that reads a series before its automatic segmentation.
#include "studies/CWorkerThread.h"
#include "studies/GroupedRequestQueue.h"
#include "toolspanel/pages/SegmentationSeriesLoader.h"

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace roidrawingtest {

// A loader that takes every request: with `completes` it ends each at once (the placeholders'
// callback runs, the grouped content is done), else it never ends one and only a cancel ends the
// reading. Its looks yield.
inline toolspanel::SegmentationSeriesLoader StandInSeriesLoader(bool completes)
{
    using Loader = toolspanel::SegmentationSeriesLoader;
    using Content = OnDemandLoad::Grouped::detail::Content;
    Loader loader;
    loader.loadPlaceholders = [completes](const Loader::SeriesPtr& series,
                                          const OnDemandLoad::CompletionCallback& callback,
                                          const std::function<void()>&) {
        if (completes)
            callback();
        Loader::ImageRequest request;
        request.series = series;
        return request;
    };
    loader.waitForPlaceholders = [](Loader::ImageRequest& request) { request = {}; };
    loader.pause = [](CWorkerThread&) { std::this_thread::yield(); };
    loader.grouped.loadImages = [completes](Content::Images images) {
        auto content = std::make_shared<Content>(std::move(images), nullptr);
        content->done.store(completes);
        return OnDemandLoad::Grouped::detail::Handle(content);
    };
    loader.grouped.wait = [](const OnDemandLoad::Grouped::detail::Handle&) {};
    loader.grouped.pause = [] { std::this_thread::yield(); };
    return loader;
}

}
