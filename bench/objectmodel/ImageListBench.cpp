// Building image lists of a 20,000-image series in the position order and the tolerant plane
// order, and asking a loaded list for its load state (the first scan against the kept answer).
#include <benchmark/benchmark.h>

#include "objectmodel/CompareImages.h"
#include "objectmodel/ImageList_C.h"
#include "tests/objectmodel/ListTestImages.h"

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kImageCount = 20000;

// The function-local static is filled on the first call and shared by the benchmarks here, which
// take it before their loops, so making the images is not in their timings. The generator's fixed
// seed repeats the same series on each run with the same standard library.
const std::vector<utility::intrusive_ptr<odm::Image>>& Series()
{
    static const std::vector<utility::intrusive_ptr<odm::Image>> images = [] {
        std::mt19937 random(7);
        // Both ends count: 20,001 possible values for 20,000 images, so expect ties in either key.
        // The two keys are drawn separately, which leaves them unrelated: a draw of 7 puts a plane
        // at z = 3.5 whatever the instance number.
        std::uniform_int_distribution<int> number(0, kImageCount);
        std::vector<utility::intrusive_ptr<odm::Image>> made;
        made.reserve(kImageCount);
        for (int i = 0; i < kImageCount; ++i) {
            auto image = listtest::MakeImage();
            image->SetInstanceNumber(number(random));
            image->SetPlaneGeometry(listtest::MakePlane({0.0, 0.0, 0.5 * number(random)}));
            made.push_back(image);
        }
        return made;
    }();
    return images;
}

void BuildList(benchmark::State& state)
{
    const auto& images = Series();
    const auto mode = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        odm::ImageList_C list(images, mode);
        benchmark::DoNotOptimize(list.GetFirst());
    }
    state.SetItemsProcessed(state.iterations() * kImageCount);
}
BENCHMARK(BuildList)->Arg(odm::SortMode::kPosition)->Arg(odm::SortMode::kPlaneWithTolerance)->Unit(benchmark::kMillisecond);

void FirstLoadStateScan(benchmark::State& state)
{
    const auto& images = Series();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh list for each iteration, since a list that was asked before would answer from
        // what it kept.
        const odm::ImageList_C list(images, odm::SortMode::kNone);
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.GetLoadState());
    }
}
BENCHMARK(FirstLoadStateScan)->Unit(benchmark::kMicrosecond);

void KeptLoadState(benchmark::State& state)
{
    const odm::ImageList_C list(Series(), odm::SortMode::kNone);
    // Takes the scan out of the loop below.
    list.GetLoadState();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetLoadState());
}
BENCHMARK(KeptLoadState);

}
