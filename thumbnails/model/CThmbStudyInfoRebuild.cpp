// Rebuilding the item lists of a study block's grids by its display mode.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/model/ThumbItemOrders.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

namespace {

using GridPtr = CThmbStudyInfo::GridPtr;
using ItemList = CThmbStudyInfo::ItemList;
using GroupEnds = CThmbStudyInfo::GroupEnds;

void HandItems(CThumbGrid& grid, ItemList& items, GroupEnds& groupEnds)
{
    grid.SetItems(items, groupEnds);
    grid.Invalidate(false);
}

// What building the items of one grid found out about the block's single flags.
enum class Check {
    Passed,
    // A flag was cleared and the block rebuilt again in the mode that follows from it.
    RebuiltAgain,
};

// The single-image and single-grid flags describe what the block holds; items that contradict
// them clear them (they are never set again here, so the rebuild recurses at most twice), and the
// rebuild starts over because the effective display mode may follow them.
Check CheckItems(CThmbStudyInfo& block, const GridPtr& grid, const ItemList& items)
{
    if (items.size() > 1 && block.m_singleImageSeries) {
        block.m_singleImageSeries = false;
        if (block.CountShownGrids() != 1)
            block.m_singleSeries = false;
        block.RebuildGridItems(grid);
        return Check::RebuiltAgain;
    }
    if (block.CountShownGrids() != 1 && block.m_singleSeries) {
        block.m_singleSeries = false;
        block.RebuildGridItems(grid);
        return Check::RebuiltAgain;
    }
    return Check::Passed;
}

// Builds the items of `target` and hands them over when the check passes; `passed` is what the
// caller passed, for the rebuild the check may start. Whether the check rebuilt the block instead.
bool BuildAndHand(CThmbStudyInfo& block, const GridPtr& target, const GridPtr& passed)
{
    ItemList items;
    GroupEnds groupEnds;
    block.BuildItems(target, items, groupEnds);
    if (CheckItems(block, passed, items) == Check::RebuiltAgain)
        return true;
    HandItems(*target, items, groupEnds);
    return false;
}

// Each grid in turn gets its items while the check passes. Whether the check rebuilt the block.
bool RebuildEach(CThmbStudyInfo& block, const CThmbStudyInfo::GridList& grids, const GridPtr& passed)
{
    for (const GridPtr& each : grids) {
        if (BuildAndHand(block, each, passed))
            return true;
    }
    return false;
}

// Tabbed: the key-object grids when their tab is selected or one of them was passed, else the
// passed grid or the selected tab's grid. Whether the rebuild changed what the strip shows.
bool RebuildTabbed(CThmbStudyInfo& block, const GridPtr& grid)
{
    const bool keyObjectTab = block.m_tabs.GetCurrentKind().first == CThumbGridInfo::kKeyObjectGrid;
    if (keyObjectTab || (grid && grid->HasKindAndSubKind(CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind)))
        return RebuildEach(block, block.KeyObjectGrids(), grid);

    const CThmbStudyInfo::RecordPtr selected = block.m_tabs.GetCurrentGrid();
    const GridPtr target = grid ? grid : block.FindGrid(GridMatch(selected));
    if (!target)
        return false;
    if (BuildAndHand(block, target, grid))
        return true;
    return grid && grid->GetGridInfo() && grid->GetGridInfo()->EqualsRecord(selected);
}

// All: one list for the all-images grid, then each key-object grid its own.
void RebuildAll(CThmbStudyInfo& block)
{
    ItemList items;
    GroupEnds groupEnds;
    block.BuildItems(nullptr, items, groupEnds);
    if (const auto allImages = block.FindAllImagesGrid(); allImages != block.m_grids.end())
        HandItems(**allImages, items, groupEnds);
    for (const GridPtr& keyObjects : block.KeyObjectGrids()) {
        ItemList keyObjectItems;
        GroupEnds keyObjectGroupEnds;
        block.BuildItems(keyObjects, keyObjectItems, keyObjectGroupEnds);
        HandItems(*keyObjects, keyObjectItems, keyObjectGroupEnds);
    }
}

// Signature mode builds nothing: the signed series' grids only take their items' order again.
void ResortSignatureSeries(CThmbStudyInfo& block)
{
    const thumbnails::ThumbItemLess less = thumbnails::LessThumbItems();
    for (const GridPtr& each : block.SignatureGrids()) {
        if (each->HasKind(CThumbGridInfo::kSeriesGrid))
            each->SortItems(less);
    }
}

}

void CThmbStudyInfo::RebuildGridItems(const GridPtr& grid)
{
    if (CountShownGrids() == 0)
        return;
    bool rebuilt = !grid;

    if (IsAnnotationsFilterOn()) {
        ItemList items;
        GroupEnds groupEnds;
        BuildItems(grid, items, groupEnds);
        if (const auto annotations = FindAnnotationsGrid(); annotations != m_grids.end())
            HandItems(**annotations, items, groupEnds);
    } else {
        switch (GetSeriesDisplayMode()) {
        case kTabbedMode:
            rebuilt = RebuildTabbed(*this, grid) || rebuilt;
            break;
        case kSeparatedMode:
            rebuilt = RebuildEach(*this, BaseGrids(), grid) || rebuilt;
            break;
        case kAllMode:
            RebuildAll(*this);
            break;
        case kSignatureMode:
            ResortSignatureSeries(*this);
            break;
        default:
            break;
        }
    }

    // Tabbed and signature mode show one grid at a time in the strip's place: only a change of
    // the shown grid moves the blocks below.
    const std::int32_t mode = GetSeriesDisplayMode();
    if (m_palette != nullptr && (rebuilt || (mode != kTabbedMode && mode != kSignatureMode)))
        m_palette->InvalidateFrom(0);
}
