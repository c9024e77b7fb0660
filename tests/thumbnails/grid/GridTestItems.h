#pragma once
// Items and grids for the grid window's tests: items whose kind is all a case needs (missing
// objects told apart by their count, waveforms of a small stand-in), a grid made without a block
// over a record of a chosen kind, and the interface scale held at 1 so that a thumbnail size of
// 64 gives 66-pixel cells.
#include "platform/mfc/core/CGlobalData.h"
#include "studies/Study_C.h"
#include "tests/RectComparison.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <utility>
#include <algorithm>
#include <vector>

namespace gridtest {

using GridPtr = utility::intrusive_ptr<CThumbGrid>;

// An item of kind 7 whose count tells it apart from the others.
inline CThumbItemInfo Counted(std::uint64_t count)
{
    return CThumbItemInfo(ThumbObject(ThumbMissingObjects{count}));
}

// A waveform of no stored object.
class BareWaveform final : public IWaveform {
public:
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return nullptr; }
};

inline CThumbItemInfo Waveform()
{
    return CThumbItemInfo(utility::intrusive_ptr<IWaveform>(new BareWaveform()));
}

inline CThumbItemInfo ImageItem(utility::intrusive_ptr<odm::Image> image)
{
    return CThumbItemInfo(std::move(image));
}

inline CThumbItemInfo VirtualImageItem(utility::intrusive_ptr<odm::VirtualImage_C> virtualImage)
{
    return CThumbItemInfo(ThumbObject(std::move(virtualImage)));
}

// `count` counted items numbered from `first`.
inline CThumbGrid::ItemList CountedItems(int count, int first = 0)
{
    CThumbGrid::ItemList items;
    for (int i = 0; i < count; ++i)
        items.push_back(Counted(static_cast<std::uint64_t>(first + i)));
    return items;
}

// Group ends of consecutive groups of these sizes.
inline CThumbGrid::GroupEnds GroupsOf(std::initializer_list<int> sizes)
{
    CThumbGrid::GroupEnds ends;
    int end = -1;
    for (const int size : sizes)
        ends.push_back(end += size);
    return ends;
}

inline GridPtr MakeGrid(int imageMode, std::int32_t kind = CThumbGridInfo::kSeriesGrid,
                        std::int32_t subKind = CThumbGridInfo::kNoSubKind)
{
    utility::intrusive_ptr<CThumbGridInfo> record(new CThumbGridInfo(nullptr, kind, subKind));
    return GridPtr(new CThumbGrid(nullptr, std::move(record), imageMode));
}

inline void Fill(CThumbGrid& grid, CThumbGrid::ItemList items, CThumbGrid::GroupEnds ends)
{
    grid.SetItems(items, ends);
}

// A grid over `items` (one group unless `ends` says otherwise), made as a child of `parent` in
// `rect`, laid out row by row in the rectangle's width and shown; null when its window could not
// be made.
inline GridPtr MakeShownGrid(CWnd& parent, const RECT& rect, CThumbGrid::ItemList items,
                             int imageMode = CThumbGrid::kImageModeAll, std::int32_t kind = CThumbGridInfo::kSeriesGrid,
                             CThumbGrid::GroupEnds ends = {})
{
    GridPtr grid = MakeGrid(imageMode, kind);
    if (grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, &parent,
                     CThumbGrid::kControlId) == FALSE)
        return nullptr;
    if (ends.empty())
        ends.push_back(static_cast<int>(items.size()) - 1);
    Fill(*grid, std::move(items), std::move(ends));
    RECT strip{0, 0, rect.right - rect.left, 0};
    grid->Layout(strip, true);
    grid->SetColumnMajor(false);
    grid->ShowGrid(SW_SHOW);
    return grid;
}

// An image item of each image, in order.
inline CThumbGrid::ItemList ImageItems(const std::vector<utility::intrusive_ptr<odm::Image>>& images)
{
    CThumbGrid::ItemList items;
    for (const auto& image : images)
        items.push_back(ImageItem(image));
    return items;
}

// The items that have cells, in cell order.
inline std::vector<int> CellItems(const CThumbGrid& grid)
{
    std::vector<int> items;
    items.reserve(static_cast<std::size_t>(std::max(grid.GetShownCount(), 0)));
    for (int cell = 0; cell < grid.GetShownCount(); ++cell)
        items.push_back(grid.GetCellItem(cell));
    return items;
}

// Holds the interface scale at 1 for a test.
class UnitScale {
public:
    UnitScale() : m_explicit(GetGlobalData().GetExplicitScale()) { GetGlobalData().SetInterfaceScale(1.0); }
    ~UnitScale() { GetGlobalData().SetInterfaceScale(m_explicit); }
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

private:
    double m_explicit;
};

}
