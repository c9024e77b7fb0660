// The study block's filter, display, image and sort modes, the questions the palette asks about
// its grids, and the grid operations those modes drive: redrawing, tabs and the grid order.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/model/ThumbItemOrders.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>

namespace {

// The images sort modes the item orders know; any other orders nothing.
constexpr std::int32_t kLastImagesSortMode = 11;

// The grids that take the block's image mode: the base grids and the all-images grid.
bool TakesImageMode(const CThmbStudyInfo::GridPtr& grid)
{
    return CThmbStudyInfo::isBaseType(grid) || CThmbStudyInfo::IsGridOfKind(grid, CThumbGridInfo::kAllImagesGrid);
}

}

void CThmbStudyInfo::RedrawGrids(const RecordPtr& record)
{
    GridPredicate shown;
    if (IsAnnotationsFilterOn()) {
        shown = isAnnotations;
    } else {
        switch (GetSeriesDisplayMode()) {
        case kTabbedMode:
        case kSeparatedMode:
            shown = BasePredicateFor(record);
            break;
        case kSignatureMode:
            shown = SignaturePredicateFor(record);
            break;
        case kAllMode:
            // The all-images grid holds every record's items.
            shown = AllModePredicate();
            break;
        default:
            return;
        }
    }
    for (const GridPtr& grid : GridsWhere(shown))
        grid->Invalidate(true);
}

void CThmbStudyInfo::RedrawAll()
{
    RedrawGrids(nullptr);
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.Invalidate(TRUE);
}

bool CThmbStudyInfo::HasGridFor(const RecordPtr& record) const
{
    return record != nullptr && std::any_of(m_grids.begin(), m_grids.end(), BasePredicateFor(record));
}

bool CThmbStudyInfo::HasWaveformGrid() const
{
    return std::any_of(m_grids.begin(), m_grids.end(),
                       [](const GridPtr& grid) { return IsGridOfKind(grid, CThumbGridInfo::kWaveformsGrid); });
}

bool CThmbStudyInfo::HasKeyObjectGrid() const
{
    return std::any_of(m_grids.begin(), m_grids.end(),
                       [](const GridPtr& grid) { return IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid); });
}

bool CThmbStudyInfo::HasKeyObjectGridFor(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const
{
    return FindGrid(GridMatch(selection)) != nullptr;
}

bool CThmbStudyInfo::HasGridWindow(HWND window) const
{
    GridMatch match;
    match.window = window;
    return FindGrid(match) != nullptr;
}

void CThmbStudyInfo::AddGridTab(const RecordPtr& record)
{
    if (record == nullptr)
        return;
    // Signature mode shows one tab per signature status and none per series.
    if (GetSeriesDisplayMode() == kSignatureMode && (record->GetSubKind() < 1 || record->GetSubKind() > 3))
        return;
    (void)m_tabs.AddGrid(record);
}

void CThmbStudyInfo::ShowGrid(const GridPtr& grid)
{
    if (!isBaseType(grid))
        return;
    m_tabs.SelectGridTab(grid);
    RebuildGridItems(grid);
}

void CThmbStudyInfo::SetAnnotationsFilter(bool on)
{
    if (!m_annotationsFilter || on || GetSeriesDisplayMode() == kAllMode || CountShownGrids() == 1) {
        m_annotationsFilter = on;
        if (on) {
            // The annotations grid shows every annotated image, whatever the block's image mode.
            if (const auto annotations = FindAnnotationsGrid(); annotations != m_grids.end())
                (*annotations)->SetImageMode(CThumbGrid::kImageModeAll);
            return;
        }
    } else {
        // Leaving the filter with several grids to show: the block no longer shows one grid.
        m_singleSeries = false;
        m_annotationsFilter = on;
    }
    for (const GridPtr& grid : GridsWhere(TakesImageMode))
        grid->SetImageMode(m_imagesDisplayMode);
}

void CThmbStudyInfo::SetImageMode(std::int32_t mode)
{
    m_imagesDisplayMode = mode;
    if (IsAnnotationsFilterOn())
        return;
    for (const GridPtr& grid : GridsWhere(TakesImageMode))
        grid->SetImageMode(mode);
}

void CThmbStudyInfo::SetDisplayMode(std::int32_t mode)
{
    if (m_seriesDisplayMode == kAllMode && mode != kAllMode) {
        // What All mode showed in one grid decides whether the block is still a single-grid or
        // single-image one once each series has its own grid.
        if (CountShownGrids() != 1)
            m_singleSeries = false;
        const auto allImages = FindAllImagesGrid();
        ItemList items;
        GroupEnds groupEnds;
        BuildItems(allImages != m_grids.end() ? *allImages : nullptr, items, groupEnds);
        if (static_cast<std::size_t>(std::max(CountShownGrids(), 0)) < items.size())
            m_singleImageSeries = false;
    }
    m_seriesDisplayMode = mode;
}

void CThmbStudyInfo::ResortGrids()
{
    std::stable_sort(m_grids.begin(), m_grids.end(), [](const GridPtr& a, const GridPtr& b) {
        const CThumbGridInfo* first = a != nullptr ? a->GetGridInfo().get() : nullptr;
        const CThumbGridInfo* second = b != nullptr ? b->GetGridInfo().get() : nullptr;
        // Closed grids, which leave at the next clean-up, go last.
        return first != nullptr && (second == nullptr || CThumbGridInfo::Less(*first, *second));
    });
    // A copy: the rebuilds below may ask the block about its grids.
    const GridList grids = m_grids;
    for (const GridPtr& grid : grids)
        RenewGridTab(grid);
}

void CThmbStudyInfo::RenewGridTab(const GridPtr& grid)
{
    const RecordPtr record = grid != nullptr ? grid->GetGridInfo() : nullptr;
    if (record == nullptr)
        return;
    const bool selected = record->EqualsRecord(m_tabs.GetCurrentGrid());
    m_tabs.RemoveGrid(record);
    RebuildGridItems(grid);
    AddGridTab(record);
    if (selected)
        m_tabs.SelectGridTab(grid);
}

void CThmbStudyInfo::SetImagesSortMode(std::int32_t mode)
{
    m_imagesSortMode = mode;
    // The series grids follow the new order at once; the other grids keep theirs. A mode the item
    // orders do not know leaves every list as it is.
    if (mode < 0 || mode > kLastImagesSortMode)
        return;
    for (const GridPtr& grid : m_grids) {
        if (!IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid))
            continue;
        grid->SortItems(thumbnails::SeriesItemLess);
        grid->Invalidate(false);
    }
}

bool CThmbStudyInfo::KeyObjectsFirst() const
{
    return Settings::GetThumbnailsKOTabFirst() && HasKeyObjectGrid();
}
