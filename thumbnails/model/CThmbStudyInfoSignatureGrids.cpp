// The grids of signature mode: what one signature covers of the study, grouped by status and
// object, and the objects it names that the study lacks.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "objectmodel/SeriesBase_C.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/model/ThumbItemOrders.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

namespace {

using Entry = Study_C::SignatureObject;
using EntryIterator = Study_C::SignatureList::const_iterator;

// The items of the group that `first` begins, in the order of their object type; `first` ends
// at the entry after the group.
CThmbStudyInfo::ItemList TakeGroupItems(EntryIterator& first, const EntryIterator& end)
{
    CThmbStudyInfo::ItemList items;
    const Entry& head = *first;
    do {
        items.emplace_back(*first);
        ++first;
    } while (first != end && CThmbStudyInfo::SameSignatureGroup(head, *first));
    thumbnails::SortThumbItems(items.begin(), items.end(), thumbnails::LessThumbItems());
    return items;
}

// Hands the group's items to the grid as one group.
void GiveGroupItems(const CThmbStudyInfo::GridPtr& grid, CThmbStudyInfo::ItemList items)
{
    CThmbStudyInfo::GroupEnds groupEnds;
    if (!items.empty())
        groupEnds.push_back(static_cast<int>(items.size()) - 1);
    grid->SetItems(items, groupEnds);
}

}

void CThmbStudyInfo::BuildSignatureGrids(GridPtr& out, const StudyPtr& study, const Study_C::SignatureList* list)
{
    std::set<GridPtr> used;
    // An index rather than an iterator: new grids enter m_grids while the cursor is held.
    std::size_t cursor = static_cast<std::size_t>(std::distance(m_grids.begin(), FindFirstSignatureGrid()));
    GridPtr missingGrid;
    std::uint64_t missingCount = 0;
    const auto advanceCursor = [&] {
        if (cursor < m_grids.size())
            ++cursor;
    };

    if (list != nullptr) {
        const EntryIterator end = list->end();
        for (EntryIterator entry = list->begin(); entry != end;) {
            if (entry->status == Entry::kNoStatus) {
                ++missingCount;
                // Every missing object is counted by the one item of the one missing-objects grid.
                if (missingGrid != nullptr) {
                    ++entry;
                    continue;
                }
            }
            const RecordPtr record = MakeSignatureGridRecord(study, *entry);
            if (record->GetKind() == CThumbGridInfo::kSeriesGrid && record->GetSeries() != nullptr)
                m_imagesSortMode = record->GetSeries()->GetOrdering();

            const GridMatch match(record);
            const auto searchFrom = m_grids.begin() + static_cast<std::ptrdiff_t>(std::min(cursor, m_grids.size()));
            auto found = std::find_if(searchFrom, m_grids.end(),
                                      [&match](const GridPtr& grid) { return match.Matches(grid.get()); });
            // The study lists its series in their display order and missing objects before the
            // unsigned ones, while the grids follow the thumbnails' series order and keep the
            // missing objects last; a grid the list reaches out of that order lies behind the
            // cursor and is reused rather than made again.
            bool behindCursor = false;
            if (found == m_grids.end()) {
                found = std::find_if(m_grids.begin(), searchFrom, [&](const GridPtr& grid) {
                    return isSigType(grid) && used.count(grid) == 0 && match.Matches(grid.get());
                });
                behindCursor = found != searchFrom;
                if (!behindCursor)
                    found = m_grids.end();
            }
            if (found == m_grids.end()) {
                const GridPtr grid = CThumbGrid::CreateThumbGrid(this, record, CThumbGrid::kImageModeAll);
                if (record->GetKind() == CThumbGridInfo::kMissingObjectsGrid)
                    missingGrid = grid;
                const auto inserted = m_grids.insert(FindInsertionPlace(*record), grid);
                cursor = static_cast<std::size_t>(std::distance(m_grids.begin(), inserted)) + 1;
                GiveGroupItems(grid, TakeGroupItems(entry, end));
                AddGridTab(record);
                used.insert(grid);
                continue;
            }
            const GridPtr grid = *found;
            used.insert(grid);
            if (record->GetKind() == CThumbGridInfo::kMissingObjectsGrid) {
                AddGridTab(record);
                missingGrid = grid;
                ++entry;
                continue;
            }
            GiveGroupItems(grid, TakeGroupItems(entry, end));
            AddGridTab(record);
            // A grid behind the cursor leaves the grids ahead of it where they are.
            if (!behindCursor)
                advanceCursor();
        }
    }

    if (missingGrid != nullptr) {
        ItemList items;
        items.emplace_back(
            ThumbObject(std::in_place_index<ThumbObject::kMissingObjects>, ThumbMissingObjects{missingCount}));
        GroupEnds groupEnds{0};
        missingGrid->SetItems(items, groupEnds);
    }

    for (const GridPtr& grid : SignatureGrids()) {
        if (used.count(grid) != 0)
            continue;
        m_tabs.RemoveGrid(grid->GetGridInfo());
        grid->Close();
    }
    RemoveClosedGrids();

    if (m_tabs.GetSafeHwnd() != nullptr && m_tabs.GetCurrentKind().first == 0 && m_tabs.GetItemCount() > 0)
        m_tabs.SendMessage(TCM_SETCURSEL, 0);
    out = nullptr;
}

CThmbStudyInfo::RecordPtr CThmbStudyInfo::MakeSignatureGridRecord(const StudyPtr& study,
                                                                  const Study_C::SignatureObject& entry)
{
    if (entry.status == Entry::kNoStatus)
        return RecordPtr(new CThumbGridInfo(study, CThumbGridInfo::kMissingObjectsGrid, 3));
    std::int32_t kind = CThumbGridInfo::kOtherObjectsGrid;
    switch (entry.kind) {
    case Entry::kImage: {
        const RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, entry.status));
        record->SetSeries(entry.GetSeries());
        return record;
    }
    case Entry::kReport:
        kind = CThumbGridInfo::kReportsGrid;
        break;
    case Entry::kWaveform:
        kind = CThumbGridInfo::kWaveformsGrid;
        break;
    default:
        break;
    }
    return RecordPtr(new CThumbGridInfo(study, kind, entry.status));
}

bool CThmbStudyInfo::SameSignatureGroup(const Study_C::SignatureObject& a, const Study_C::SignatureObject& b)
{
    if (a.kind != b.kind || a.status != b.status)
        return false;
    switch (a.kind) {
    case Entry::kImage:
        return a.GetSeries() == b.GetSeries();
    case Entry::kReport:
    case Entry::kWaveform:
    case Entry::kOtherObject:
        return true;
    default:
        // Each missing object is a group of its own; the missing-objects grid counts them.
        return false;
    }
}
