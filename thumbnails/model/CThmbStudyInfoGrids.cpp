// The grids of a study block: making and finding the series, waveforms and key-object grids,
// their place in the grid order, dropping closed grids, and the views over m_grids.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "localstudies/Studies.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualSlice.h"
#include "studies/StudyContainers.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>

namespace {

using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;

// The sub kind must be unset as well, so a key object grid that has a sub kind does not count. A
// null grid or one without a record gives false.
bool IsKeyObjectGridRecord(const CThumbGrid* grid)
{
    const CThumbGridInfo* record = CThmbStudyInfo::RecordOf(grid);
    return record != nullptr && record->GetKind() == CThumbGridInfo::kKeyObjectGrid &&
           record->GetSubKind() == CThumbGridInfo::kNoSubKind;
}

}

// Null stands for both a missing grid and a grid without a record, which lets callers make one
// check. The pointer carries no ownership, so the grid must be held while the record is in use.
const CThumbGridInfo* CThmbStudyInfo::RecordOf(const CThumbGrid* grid)
{
    return grid != nullptr ? grid->GetGridInfo().get() : nullptr;
}

// The result is a list of its own in the order of m_grids, and its pointers share the grids. A
// caller can therefore change m_grids while it walks the result. The predicate gets the list's
// entries unchecked and must cope with a null one.
CThmbStudyInfo::GridList CThmbStudyInfo::GridsWhere(const std::function<bool(const GridPtr&)>& predicate) const
{
    GridList grids;
    std::copy_if(m_grids.begin(), m_grids.end(), std::back_inserter(grids), predicate);
    return grids;
}

CThmbStudyInfo::GridList CThmbStudyInfo::BaseGrids() const
{
    return GridsWhere(isBaseType);
}

CThmbStudyInfo::GridList CThmbStudyInfo::KeyObjectGrids() const
{
    return GridsWhere([](const GridPtr& grid) { return IsKeyObjectGridRecord(grid.get()); });
}

CThmbStudyInfo::GridList CThmbStudyInfo::SignatureGrids() const
{
    return GridsWhere(isSigType);
}

// Compares by address, not by record. With a null argument it leaves out nothing but null entries.
CThmbStudyInfo::GridList CThmbStudyInfo::GridsExcept(const CThumbGrid* grid) const
{
    return GridsWhere([grid](const GridPtr& candidate) { return candidate.get() != grid; });
}

// The grid is singled out by window handle, for callers that have no pointer to it. A null handle
// leaves out the grids that have no window.
CThmbStudyInfo::GridList CThmbStudyInfo::KeyObjectGridsExcept(HWND window) const
{
    return GridsWhere(
        [window](const GridPtr& grid) { return IsKeyObjectGridRecord(grid.get()) && grid->GetSafeHwnd() != window; });
}

CThmbStudyInfo::GridList CThmbStudyInfo::BaseGridsExcept(HWND window) const
{
    return GridsWhere([window](const GridPtr& grid) { return isBaseType(grid) && grid->GetSafeHwnd() != window; });
}

// As with the other iterator searches, the result is m_grids.end() when there is no match, so it
// must be compared with that before it is used.
CThmbStudyInfo::GridList::iterator CThmbStudyInfo::FindAllImagesGrid()
{
    return std::find_if(m_grids.begin(), m_grids.end(), [](const GridPtr& grid) {
        const CThumbGridInfo* record = RecordOf(grid.get());
        return record != nullptr && record->GetKind() == CThumbGridInfo::kAllImagesGrid &&
               record->GetSubKind() == CThumbGridInfo::kNoSubKind;
    });
}

CThmbStudyInfo::GridList::iterator CThmbStudyInfo::FindAnnotationsGrid()
{
    return std::find_if(m_grids.begin(), m_grids.end(), isAnnotations);
}

CThmbStudyInfo::GridList::iterator CThmbStudyInfo::FindFirstSignatureGrid()
{
    return std::find_if(m_grids.begin(), m_grids.end(), isSigType);
}

// Finds the first grid that sorts after the record. A new grid that ties with existing ones
// therefore goes behind them: among the ranks 1, 2, 2, 4 a new 2 lands before the 4. Grids without
// a record are passed over, as they have nothing to compare.
CThmbStudyInfo::GridList::iterator CThmbStudyInfo::FindInsertionPlace(const CThumbGridInfo& record)
{
    return std::find_if(m_grids.begin(), m_grids.end(), [&record](const GridPtr& grid) {
        const CThumbGridInfo* other = RecordOf(grid.get());
        return other != nullptr && CThumbGridInfo::Less(record, *other);
    });
}

// The first match in grid order wins. The returned pointer shares the grid and is null if none
// matches.
CThmbStudyInfo::GridPtr CThmbStudyInfo::FindGrid(const GridMatch& match) const
{
    const auto found = std::find_if(m_grids.begin(), m_grids.end(),
                                    [&match](const GridPtr& grid) { return match.Matches(grid.get()); });
    return found != m_grids.end() ? *found : nullptr;
}

// The place is worked out once, from the record as it is now. Whatever the order depends on must
// be set before this call, which is why UpdateSeriesGrid sets the series first. A grid without a
// record goes to the end.
void CThmbStudyInfo::InsertGrid(const GridPtr& grid)
{
    const CThumbGridInfo* record = RecordOf(grid.get());
    m_grids.insert(record != nullptr ? FindInsertionPlace(*record) : m_grids.end(), grid);
}

std::int32_t CThmbStudyInfo::CountBaseGrids() const
{
    return static_cast<std::int32_t>(std::count_if(m_grids.begin(), m_grids.end(), isBaseType));
}

std::int32_t CThmbStudyInfo::CountSignatureGrids() const
{
    return static_cast<std::int32_t>(std::count_if(m_grids.begin(), m_grids.end(), isSigType));
}

// Returns a grid only if one was made. Null also covers the case where an existing grid was
// refreshed, so it doesn't mean that the series has no grid.
CThmbStudyInfo::GridPtr CThmbStudyInfo::UpdateSeriesGrid(const SeriesPtr& series)
{
    if (series == nullptr)
        return nullptr;
    // The block's image order follows the series even when the series gets no grid below.
    m_imagesSortMode = series->GetOrdering();
    const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
    const utility::intrusive_ptr<odm::Image> first = images != nullptr ? images->GetFirst() : nullptr;
    // Only the first image is looked at. A series without an image list, or with an empty one,
    // passes this test and still gets a grid.
    if (first != nullptr && first->GetSopClassUid() == LocalStudies::Studies::kKeptSOPClassUID)
        return nullptr;

    // Looking for the grid first keeps a repeated update from adding a second grid for the same
    // series. Its items are rebuilt in place and its position and tab are left alone.
    if (const GridPtr existing = FindGrid(GridMatch(series, CThumbGridInfo::kNoSubKind))) {
        RebuildGridItems(existing);
        return nullptr;
    }
    const RecordPtr record(new CThumbGridInfo(m_study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    record->SetSeries(series);
    GridPtr grid = CThumbGrid::CreateThumbGrid(this, record, m_imagesDisplayMode);
    InsertGrid(grid);
    // The count is taken after InsertGrid, so that the new grid can be part of it. The flag is
    // only ever set here, not cleared when a second grid follows.
    if (CountShownGrids() == 1)
        m_singleSeries = true;
    // The items are filled in once the grid has its place in m_grids, and the tab is added last.
    RebuildGridItems(grid);
    AddGridTab(record);
    return grid;
}

CThmbStudyInfo::GridPtr CThmbStudyInfo::UpdateWaveformsGrid()
{
    // Without a study or any waveforms, no grid is made. A waveforms grid that already exists is
    // not touched in that case either.
    if (m_study == nullptr || m_study->GetWaveforms().GetWaveFormList(false).empty())
        return nullptr;
    // The study and the kind together identify the grid, so a block gets one waveforms grid
    // however often this runs.
    GridMatch match;
    match.object = m_study;
    match.kind = CThumbGridInfo::kWaveformsGrid;
    if (const GridPtr existing = FindGrid(match)) {
        RebuildGridItems(existing);
        return nullptr;
    }
    const RecordPtr record(new CThumbGridInfo(m_study, CThumbGridInfo::kWaveformsGrid, CThumbGridInfo::kNoSubKind));
    GridPtr grid = CThumbGrid::CreateThumbGrid(this, record, CThumbGrid::kImageModeAll);
    InsertGrid(grid);
    if (CountShownGrids() == 1)
        m_singleSeries = true;
    RebuildGridItems(grid);
    AddGridTab(record);
    return grid;
}

// Makes one grid for each selection of the study that has none yet and refreshes the others. Grids
// whose selection is gone from the study are not removed here.
CThmbStudyInfo::GridPtr CThmbStudyInfo::UpdateKeyObjectGrids()
{
    if (m_study == nullptr)
        return nullptr;
    GridPtr lastMade;
    // A key-object grid never makes the block a single-series one: the selection is shown beside
    // the series it picks from.
    for (const utility::intrusive_ptr<kos::ObjectSelection>& selection : m_study->GetObjectSelections()) {
        if (const GridPtr existing = FindGrid(GridMatch(selection))) {
            RebuildGridItems(existing);
            continue;
        }
        const RecordPtr record(new CThumbGridInfo(m_study, CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind));
        // The selection has to be in the record before InsertGrid compares it, and it is also what
        // FindGrid looks for on the next update.
        record->SetKeyObjectSelection(selection);
        const GridPtr grid = CThumbGrid::CreateThumbGrid(this, record, CThumbGrid::kImageModeAll);
        InsertGrid(grid);
        RebuildGridItems(grid);
        AddGridTab(record);
        lastMade = grid;
    }
    // If several grids were made, just the last one is returned; the others are reached through
    // m_grids. Null means that none was new.
    return lastMade;
}

// A grid counts as closed when it has no record. Null entries are dropped by the same test, as
// RecordOf gives null for them too.
void CThmbStudyInfo::RemoveClosedGrids()
{
    // Moving the kept grids over the closed ones keeps their order; the erase releases the rest.
    const auto kept = std::stable_partition(m_grids.begin(), m_grids.end(),
                                            [](const GridPtr& grid) { return RecordOf(grid.get()) != nullptr; });
    m_grids.erase(kept, m_grids.end());
}

void CThmbStudyInfo::StopGridAnimations()
{
    // A copy of the list holds every grid while its animation stops.
    const GridList grids = m_grids;
    // The loop runs over the copy, so it stays valid even if m_grids changes on the way.
    for (const GridPtr& grid : grids) {
        if (grid != nullptr)
            grid->StopLoadAnimation();
    }
}

// Adds one item for each slice, in the slices' order, behind whatever items already holds. The
// vector may reallocate, so references into it must not be kept across this call.
void CThmbStudyInfo::KeyObjectItems(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                    const SplicedList<odm::VirtualSlice>& slices, std::vector<CThumbItemInfo>& items,
                                    std::int32_t& virtualImageCount)
{
    for (const odm::VirtualSlice& slice : slices)
        items.emplace_back(selection, slice, virtualImageCount);
}
