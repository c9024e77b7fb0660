// A series grid of 5,000 items in 50 groups taking over its item list and laying itself out in a
// strip 1,000 pixels wide (the cell order of every group, the retry until the extent fits, the
// flags and maps of every item), beside, in the same run, a plain copy of the items and one pass
// computing the cell rectangle of each. The ratio counter is the grid over the plain pass; it
// should stay at 3 or below. Measured in the release build at 1.5 to 1.6 (69 to 74 us against
// 45 us).
#include "bench/imagedata/AlternateTiming.h"
#include "platform/mfc/core/CGlobalData.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace gridlayoutbench {

constexpr int kItems = 5000;
constexpr int kGroupSize = 100;
constexpr int kStripWidth = 1000;

CThumbGrid::ItemList MakeItems()
{
    CThumbGrid::ItemList items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i)
        items.push_back(CThumbItemInfo(ThumbObject(ThumbMissingObjects{static_cast<std::uint64_t>(i)})));
    return items;
}

CThumbGrid::GroupEnds MakeGroupEnds()
{
    CThumbGrid::GroupEnds ends;
    for (int end = kGroupSize - 1; end < kItems; end += kGroupSize)
        ends.push_back(end);
    return ends;
}

void GridLayoutBesideAPlainRectanglePass(benchmark::State& state)
{
    GetGlobalData().SetInterfaceScale(1.0);
    const CThumbGrid::ItemList source = MakeItems();
    const CThumbGrid::GroupEnds sourceEnds = MakeGroupEnds();
    const utility::intrusive_ptr<CThumbGrid> grid(
        new CThumbGrid(nullptr,
                       utility::intrusive_ptr<CThumbGridInfo>(
                           new CThumbGridInfo(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind)),
                       CThumbGrid::kImageModeAll));
    // The plain pass lays the cells out as the grid does at 66 pixels in the same strip.
    const int side = 66;
    const int columns = kStripWidth / side;
    std::vector<RECT> rectangles(kItems);

    QvBench::Alternate(
        state, "grid_layout", "copy_and_rectangles",
        [&] {
            CThumbGrid::ItemList items = source;
            CThumbGrid::GroupEnds ends = sourceEnds;
            grid->SetItems(items, ends);
            RECT strip{0, 0, kStripWidth, 0};
            grid->Layout(strip, true);
            benchmark::DoNotOptimize(strip);
            return grid->GetShownCount() == kItems;
        },
        [&] {
            CThumbGrid::ItemList items = source;
            benchmark::DoNotOptimize(items.data());
            for (int i = 0; i < kItems; ++i) {
                const int column = i % columns;
                const int row = i / columns;
                rectangles[static_cast<std::size_t>(i)] =
                    RECT{column * side, row * side, (column + 1) * side, (row + 1) * side};
            }
            benchmark::DoNotOptimize(rectangles.data());
            return items.size() == static_cast<std::size_t>(kItems);
        });
}

BENCHMARK(GridLayoutBesideAPlainRectanglePass)->Unit(benchmark::kMicrosecond);

}
