// What the block shows now, as the palette and the grids ask it: counts, selected items and
// slices, the item or grid under a point and the series of a tab or grid.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "objectmodel/VirtualSlice.h"
#include "platform/mfc/core/CRect.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <algorithm>
#include <utility>

namespace {

// The first grid of `grids` that passes, alone; none when no grid does.
CThmbStudyInfo::GridList FirstShownGridWhere(const CThmbStudyInfo::GridList& grids,
                                             const CThmbStudyInfo::GridPredicate& predicate)
{
    const auto found = std::find_if(grids.begin(), grids.end(), predicate);
    return found != grids.end() ? CThmbStudyInfo::GridList{*found} : CThmbStudyInfo::GridList{};
}

bool IsAllImagesGrid(const CThmbStudyInfo::GridPtr& grid)
{
    return CThmbStudyInfo::IsGridOfKind(grid, CThumbGridInfo::kAllImagesGrid);
}

}

// Picks the grids that answer a question in the current mode. The order of the tests matters: the
// annotations filter comes first, but only for slices and items, while counts and selection look
// past it. Callers dereference the entries untested, so every branch must leave null grids out.
CThmbStudyInfo::GridList CThmbStudyInfo::GetShownGrids(ShownGridsFor question) const
{
    const bool followsFilter = question == ShownGridsFor::Slices || question == ShownGridsFor::Items;
    if (followsFilter && IsAnnotationsFilterOn())
        return FirstShownGridWhere(m_grids, isAnnotations);
    const std::int32_t mode = GetSeriesDisplayMode();
    // The key-object grids of All mode are shown but not asked: the all-images grid answers for
    // the block.
    if (mode == kAllMode)
        return FirstShownGridWhere(m_grids, IsAllImagesGrid);
    // Comes after the All mode test, so the all-images grid can answer whatever this count is.
    if (followsFilter && CountShownGrids() == 0)
        return {};
    switch (mode) {
    case kTabbedMode:
        // The key-object tab stands for all key-object grids, as it does when painting.
        if (m_tabs.GetCurrentKind().first == CThumbGridInfo::kKeyObjectGrid)
            return KeyObjectGrids();
        if (const GridPtr selected = FindGridForRecord(m_tabs.GetCurrentGrid()))
            return {selected};
        return {};
    case kSeparatedMode:
        return BaseGrids();
    case kSignatureMode:
        // Counts and slices get no grids in signature mode, so CountSelectedItems gives 0 and
        // GetSelectedSlices gives no value.
        if (question == ShownGridsFor::Items || question == ShownGridsFor::Selection)
            return SignatureGrids();
        return {};
    default:
        return {};
    }
}

std::uint32_t CThmbStudyInfo::CountSelectedItems() const
{
    std::uint32_t count = 0;
    for (const GridPtr& grid : GetShownGrids(ShownGridsFor::Counts))
        count += static_cast<std::uint32_t>(grid->GetSelectedCount());
    return count;
}

std::uint32_t CThmbStudyInfo::CountShownImages() const
{
    if (m_grids.empty())
        return 0;
    std::uint32_t count = 0;
    for (const GridPtr& grid : GetShownGrids(ShownGridsFor::Counts))
        count += grid->GetShownItemCount();
    return count;
}

// Tells two cases apart: no value when no grid answers for the block, and a list joined from no
// parts when grids answer but nothing is selected in them.
std::optional<SplicedList<odm::VirtualSlice>> CThmbStudyInfo::GetSelectedSlices() const
{
    const GridList grids = GetShownGrids(ShownGridsFor::Slices);
    if (grids.empty())
        return std::nullopt;
    std::vector<SplicedList<odm::VirtualSlice>> parts;
    for (const GridPtr& grid : grids) {
        std::vector<odm::VirtualSlice> slices = grid->GetSelectedSlices();
        // Grids without a selection add no part: selections of 2, 0 and 3 slices make two parts,
        // in grid order.
        if (!slices.empty())
            parts.emplace_back(std::move(slices));
    }
    return SplicedList<odm::VirtualSlice>::Join(parts);
}

// The vector is not cleared here, so a caller can collect the items of several blocks in one.
void CThmbStudyInfo::AppendSelectedItems(std::vector<CThumbItemInfo>& items) const
{
    for (const GridPtr& grid : GetShownGrids(ShownGridsFor::Items))
        grid->AppendSelectedItems(items);
}

// Asks the windows themselves instead of the display mode: hidden or windowless grids are passed
// over, and the first grid with a non-empty item at the point wins. A miss gives a default item.
CThumbItemInfo CThmbStudyInfo::GetItemAtScreenPoint(POINT screen) const
{
    for (const GridPtr& grid : m_grids) {
        if (grid == nullptr || grid->GetSafeHwnd() == nullptr || grid->IsWindowVisible() == FALSE)
            continue;
        // A fresh copy for each grid, because the conversion overwrites the point with that
        // window's client coordinates.
        POINT client = screen;
        grid->ScreenToClient(&client);
        CThumbItemInfo item = grid->GetItemAt(client);
        if (item.GetObject().index() != ThumbObject::kEmpty)
            return item;
    }
    return {};
}

CThmbStudyInfo::GridPtr CThmbStudyInfo::GetGridAtScreenPoint(POINT screen) const
{
    if (m_palette == nullptr || m_palette->GetSafeHwnd() == nullptr)
        return nullptr;
    POINT point = screen;
    m_palette->ScreenToClient(&point);
    const CPoint scroll = m_palette->GetScrollOffset();
    // Undoes the offset Paint adds: client y 250 with the origin at 300 and a scroll of -120
    // becomes 250 - 180 = 70 in the block.
    point.x -= m_origin.x + scroll.x;
    point.y -= m_origin.y + scroll.y;
    // The strips as laid out: one partly under the header band still answers for its grid.
    for (const auto& [grid, caption] : m_gridCaptionRects) {
        if (CRect(caption).PtInRect(point))
            return grid;
    }
    // Labels are tried only after all caption strips have missed, so a caption wins where the two
    // overlap.
    for (const GridPtr& grid : m_grids) {
        std::int32_t cut = 0;
        const CRect label = GetGridLabelRect(grid, cut);
        if (label.Height() > 0 && label.PtInRect(point))
            return grid;
    }
    return nullptr;
}

CThmbStudyInfo::GridPtr CThmbStudyInfo::FindGridForRecord(const RecordPtr& record) const
{
    // Stops a null record from becoming a search without a record to match.
    if (record == nullptr)
        return nullptr;
    return FindGrid(GridMatch(record));
}

CThmbStudyInfo::SeriesPtr CThmbStudyInfo::GetCurrentTabSeries() const
{
    const RecordPtr record = m_tabs.GetCurrentGrid();
    return record != nullptr ? record->GetSeries() : nullptr;
}

// Gives a series only where a grid can stand for one, so the annotations filter and All mode give
// null. The passed grid serves as a search key: one the block does not find, or one without a
// record, gives null too.
CThmbStudyInfo::SeriesPtr CThmbStudyInfo::GetSeriesOfGrid(const GridPtr& grid) const
{
    if (CountShownGrids() == 0 || grid == nullptr || IsAnnotationsFilterOn() || GetSeriesDisplayMode() == kAllMode)
        return nullptr;
    GridMatch match;
    match.grid = grid;
    const GridPtr found = FindGrid(match);
    const RecordPtr record = found != nullptr ? found->GetGridInfo() : nullptr;
    return record != nullptr ? record->GetSeries() : nullptr;
}

// Only sets the flag. The grids appear at the next Paint, which reads it, and asking for that
// repaint is left to the caller.
void CThmbStudyInfo::Expand()
{
    m_expanded = true;
}
