// A study block building the item list of one series grid of 2,000 images and 200 placeholders in
// the instance-number order (the series' image list and placeholders taken, an item made per
// image and placeholder, the items sorted by the series item order), beside, in the same run, the
// series building its image list in that order afresh (what GetOrderedImageList does when it has
// no list of that order kept: the image set copied and sorted). The ratio counter is the item
// list over the image list; it should stay at 2 or below. Measured in the release build at 1.5
// (1,230 us against 816 us).
#include "bench/imagedata/AlternateTiming.h"
#include "objectmodel/CompareImages.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace itemlistbench {

constexpr int kImages = 2000;
constexpr int kPlaceholders = 200;
constexpr std::int32_t kInstanceNumberOrder = 4;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// A series of images numbered in shuffled order, some numbers repeated, and placeholders numbered
// among them. Series and images hold each other, so the series is emptied when the benchmark
// ends.
struct NumberedSeries {
    NumberedSeries() : series(odm::SeriesBase_C::Create(nullptr))
    {
        series->SetModality("CT");
        series->SetSeriesNumber(1);
        series->SetOrdering(kInstanceNumberOrder);
        std::mt19937 random(2000);
        std::uniform_int_distribution<int> number(1, kImages);
        for (int i = 0; i < kImages; ++i) {
            seriesstandin::ImageSpec wanted;
            wanted.uid = "1.2.826.0.1.3680043.10.543.112." + std::to_string(i + 1);
            wanted.instanceNumber = number(random);
            series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(wanted, series)), false);
        }
        for (int i = 0; i < kPlaceholders; ++i) {
            series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
                seriesstandin::kCtImageStorage, "1.2.826.0.1.3680043.10.543.113." + std::to_string(i + 1),
                number(random), series, nullptr, nullptr)));
        }
    }
    ~NumberedSeries() { series->Clear(); }
    NumberedSeries(const NumberedSeries&) = delete;
    NumberedSeries& operator=(const NumberedSeries&) = delete;

    SeriesPtr series;
};

struct BlockDeleter {
    void operator()(CThmbStudyInfo* block) const
    {
        block->DestroyGrids();
        block->DestroyBlock();
    }
};

void SeriesItemListBesideTheOrderedImageList(benchmark::State& state)
{
    const NumberedSeries numbered;
    const std::unique_ptr<CThmbStudyInfo, BlockDeleter> block(CThmbStudyInfo::CreateBlock(nullptr, nullptr, nullptr));
    block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
    block->m_singleImageSeries = false;
    const utility::intrusive_ptr<CThumbGridInfo> record(
        new CThumbGridInfo(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    record->SetSeries(numbered.series);
    const CThmbStudyInfo::GridPtr grid(new CThumbGrid(block.get(), record, CThumbGrid::kImageModeAll));
    block->m_grids.push_back(grid);
    // The series keeps its list of its own order; the block takes that one as the image view does.
    (void)numbered.series->GetImageList();

    QvBench::Alternate(
        state, "item_list", "image_list",
        [&] {
            CThmbStudyInfo::ItemList items;
            CThmbStudyInfo::GroupEnds groupEnds;
            block->BuildItems(grid, items, groupEnds);
            benchmark::DoNotOptimize(items.data());
            return items.size() == static_cast<std::size_t>(kImages + kPlaceholders) && groupEnds.size() == 1;
        },
        [&] {
            utility::intrusive_ptr<odm::ImageList_C> list;
            {
                const std::lock_guard guard(numbered.series->GetLock());
                list = numbered.series->MakeImageSetListLocked(kInstanceNumberOrder);
            }
            benchmark::DoNotOptimize(list->GetFirst());
            return list->size() == static_cast<std::size_t>(kImages);
        });
}

BENCHMARK(SeriesItemListBesideTheOrderedImageList)->Unit(benchmark::kMicrosecond);

}
