// Sorting 20,000 image-set entries of two series in image order (each entry's keys read once,
// linked images looked up, a stable merge sort, whole entries moved), beside a stable sort of
// the same keys taken out before the run, in the same run: the second is the floor the first
// cannot go below.
#include <benchmark/benchmark.h>

#include "frames/main/SeriesOrders.h"
#include "objectmodel/CompareImages.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEntryCount = 20000;

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Shaped as an image set's entry: the image and two owned records.
struct Entry {
    ImagePtr image;
    std::unique_ptr<int> initial;
    std::unique_ptr<int> current;
};

// Two series sorted by plane position within the tolerance, their images in shuffled order.
// Series and images hold each other, so the series are emptied when the program ends.
struct TwoSeries {
    TwoSeries()
    {
        for (std::size_t i = 0; i < 2; ++i) {
            series.push_back(odm::SeriesBase_C::Create(nullptr));
            series[i]->SetModality("CT");
            series[i]->SetSeriesNumber(static_cast<std::int32_t>(i + 1));
            series[i]->SetOrdering(odm::SortMode::kPlaneWithTolerance);
        }
        std::mt19937 random(142);
        std::uniform_int_distribution<int> number(0, kEntryCount);
        images.reserve(kEntryCount);
        for (int i = 0; i < kEntryCount; ++i) {
            seriesstandin::ImageSpec wanted;
            wanted.uid = "1.2.826.0.1.3680043.10.543.142." + std::to_string(i + 1);
            wanted.instanceNumber = number(random);
            wanted.position = zolib::Point3{0.0, 0.0, 0.5 * number(random)};
            const SeriesPtr& owner = series[static_cast<std::size_t>(i % 2)];
            ImagePtr image = seriesstandin::AsImage(seriesstandin::MakeImage(wanted, owner));
            owner->AddImage(image, false);
            images.push_back(image);
        }
        std::shuffle(images.begin(), images.end(), random);
    }
    ~TwoSeries()
    {
        images.clear();
        for (const SeriesPtr& one : series)
            one->Clear();
    }
    TwoSeries(const TwoSeries&) = delete;
    TwoSeries& operator=(const TwoSeries&) = delete;

    std::vector<SeriesPtr> series;
    std::vector<ImagePtr> images;
};

const std::vector<ImagePtr>& Images()
{
    static const TwoSeries made;
    return made.images;
}

std::vector<Entry> MakeEntries()
{
    std::vector<Entry> entries;
    entries.reserve(Images().size());
    for (const ImagePtr& image : Images())
        entries.push_back({image, std::make_unique<int>(1), std::make_unique<int>(2)});
    return entries;
}

void SortEntriesInImageOrder(benchmark::State& state)
{
    std::vector<Entry> entries;
    for (auto _ : state) {
        // The entries of the previous run go while the clock stands.
        state.PauseTiming();
        entries = MakeEntries();
        state.ResumeTiming();
        frames::SortImageSetEntries(entries, frames::ImageOrder::kForward);
        benchmark::DoNotOptimize(entries.front().image.get());
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}
BENCHMARK(SortEntriesInImageOrder)->Unit(benchmark::kMillisecond);

// The same order over keys read before the timing: the series' place as a number, the image's
// keys, and a stable sort of their positions.
void StableSortOfExtractedKeys(benchmark::State& state)
{
    struct Keys {
        std::size_t rank;
        odm::ImageSortKeys image;
    };
    std::vector<Keys> keys;
    keys.reserve(Images().size());
    for (const ImagePtr& image : Images())
        keys.push_back(
            {static_cast<std::size_t>(image->GetSeries()->GetSeriesNumber()), odm::GetSortKeys(image.get())});
    for (auto _ : state) {
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
            if (keys[a].rank != keys[b].rank)
                return keys[a].rank < keys[b].rank;
            return odm::CompareSortKeys(odm::SortMode::kPlaneWithTolerance, keys[a].image, keys[b].image);
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}
BENCHMARK(StableSortOfExtractedKeys)->Unit(benchmark::kMillisecond);

}
