// Loading the 2,000 placeholders of a stored study through the loader's image queue: the study's
// objects are listed as to be fetched later, so each becomes a placeholder of its series, and
// the loader's workers then read and file every one of them from the local store. Once with one
// request per placeholder, as views ask, and once with one whole-series request per series, as
// the background feeder asks. Beside it, in the same run, the toolkit reads the same 2,000
// files with their pixel data.
#include "bench/studies/BenchStoredStudy.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CDICOMServices.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/Study_C.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchstudy::kObjects;
using benchstudy::StoredStudy;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

std::int64_t PendingPlaceholders(const std::vector<SeriesPtr>& series)
{
    std::int64_t pending = 0;
    for (const SeriesPtr& one : series) {
        if (const auto list = one->GetVirtualImages(true))
            pending += static_cast<std::int64_t>(list->size());
    }
    return pending;
}

// `wholeSeries`: one request per series; otherwise one per placeholder.
void LoadPlaceholders(benchmark::State& state, bool wholeSeries)
{
    StoredStudy& study = benchstudy::SharedStudy();
    OnDemandLoad::detail::Loader loader(
        OnDemandLoad::detail::Loader::Options{.loadPlaceholder = OnDemandLoad::detail::LoadPlaceholderOfStudy});
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<SeriesPtr> series = benchstudy::OpenWithPlaceholders(*study.store, study.studyUid, study.uids);
        if (series.size() != 2 || PendingPlaceholders(series) != kObjects) {
            state.SkipWithError("the placeholders were not made");
            break;
        }
        std::vector<std::pair<SeriesPtr, utility::intrusive_ptr<odm::VirtualImage_C>>> requests;
        for (const SeriesPtr& one : series) {
            if (wholeSeries) {
                requests.emplace_back(one, nullptr);
                continue;
            }
            for (const auto& placeholder : one->GetVirtualImages(true)->GetItems())
                requests.emplace_back(one, placeholder);
        }
        ResetEvent(done);
        std::atomic<std::size_t> remaining{requests.size()};
        std::vector<OnDemandLoad::Image::detail::Task> handles;
        handles.reserve(requests.size());
        state.ResumeTiming();

        for (const auto& [one, placeholder] : requests) {
            handles.push_back(loader.LoadImage(
                one, placeholder,
                [&remaining, done] {
                    if (--remaining == 0)
                        SetEvent(done);
                },
                OnDemandLoad::PriorityMiddle));
        }
        OnDemandLoad::detail::WaitWithMessageDispatch({done});

        state.PauseTiming();
        const std::int64_t left = PendingPlaceholders(series);
        std::int64_t images = 0;
        for (const SeriesPtr& one : series)
            images += one->GetImageCount();
        for (OnDemandLoad::Image::detail::Task& handle : handles)
            loader.WaitForImage(handle);
        if (left != 0 || images != kObjects) {
            state.SkipWithError("not every placeholder was replaced by its image");
            break;
        }
        state.ResumeTiming();
    }
    loader.Stop();
    CloseHandle(done);
    OpenStudies().RemoveAllStudies();
    state.counters["placeholders/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}

void LoadEachPlaceholder(benchmark::State& state) { LoadPlaceholders(state, false); }
BENCHMARK(LoadEachPlaceholder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void LoadWholeSeries(benchmark::State& state) { LoadPlaceholders(state, true); }
BENCHMARK(LoadWholeSeries)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The toolkit alone: each file read whole, pixel data included.
void ToolkitLoadWithPixelData(benchmark::State& state)
{
    StoredStudy& study = benchstudy::SharedStudy();
    for (auto _ : state) {
        for (const std::filesystem::path& path : study.paths) {
            DcmFileFormat file;
            if (file.loadFile(path.c_str(), EXS_Unknown, EGL_noChange, 0xFFFFFFFFu).bad()) {
                state.SkipWithError("cannot read");
                return;
            }
            const Uint8* pixels = nullptr;
            benchmark::DoNotOptimize(file.getDataset()->findAndGetUint8Array(DCM_PixelData, pixels).good());
            benchmark::DoNotOptimize(pixels);
        }
    }
    state.counters["files/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ToolkitLoadWithPixelData)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}
