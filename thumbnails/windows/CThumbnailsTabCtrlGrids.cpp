// The grid records the tab strip shows and the tabs they need: one tab per series or waveforms
// record, one for all key-object records and, in signature mode, one per signature status.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/SeriesLabel.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>
#include <cstddef>

namespace {

// The first entry, in key order, whose record equals `record`.
CThumbnailsTabCtrl::RecordMap::iterator FindRecord(CThumbnailsTabCtrl::RecordMap& grids,
                                                   const CThumbnailsTabCtrl::RecordPtr& record)
{
    // An entry with a null record is passed over, so EqualsRecord is only called on a record that
    // exists.
    return std::find_if(grids.begin(), grids.end(), [&](const auto& entry) {
        return entry.second != nullptr && entry.second->EqualsRecord(record);
    });
}
}

std::wstring CThumbnailsTabCtrl::SeriesTabText(const odm::SeriesBase_C* series)
{
    return thumbnails::SeriesLabel(series);
}

// Returns what InsertTabItem returns for a new tab and -1 when none was inserted. A -1 does not
// mean that the record was dropped: a second key-object record, for example, is stored and shares
// the tab already there.
int CThumbnailsTabCtrl::AddGrid(RecordPtr record)
{
    if (record == nullptr)
        return -1;
    const std::int32_t subKind = record->GetSubKind();
    const std::int32_t kind = record->GetKind();
    // One counter numbers the records of all the maps, so a key is not shared between them. For a
    // series or waveforms record the key also becomes the tab's param, the only link from the tab
    // back to its record.
    const auto store = [&](RecordMap& grids) {
        const int key = ++m_lastGridId;
        grids.emplace(key, record);
        return key;
    };
    // A signature status gets its tab with its first record, at its place among the statuses.
    const auto addSignatureRecord = [&](RecordMap& grids, UINT textId, int param, int index) {
        // Only this branch of AddGrid looks for an equal record; for the other kinds UpdateGrid
        // does so before it calls AddGrid.
        if (FindRecord(grids, record) != grids.end())
            return -1;
        store(grids);
        // The size is read after storing: 1 means this record opened the group and needs the tab,
        // more means the tab stands already.
        if (grids.size() != 1)
            return -1;
        return InsertTabItem(index, LoadResourceStringPart(textId, -1), param);
    };
    switch (subKind) {
    case 1:
        return addSignatureRecord(m_validSignatureGrids, IDS_SIGN_TAB_VALID, TabParamSignatureValid, 0);
    case 2:
        return addSignatureRecord(m_failedSignatureGrids, IDS_SIGN_TAB_FAILED, TabParamSignatureFailed,
                                  m_validSignatureGrids.empty() ? 0 : 1);
    case 3:
        // Each non-empty group before this one holds one tab, so the two flags add up to the
        // index: 2 with valid and failed records present, 1 with only one of them, 0 with neither.
        return addSignatureRecord(m_unsignedGrids, IDS_SIGN_TAB_NOT_SIGNED, TabParamNotSigned,
                                  static_cast<int>(!m_validSignatureGrids.empty()) +
                                      static_cast<int>(!m_failedSignatureGrids.empty()));
    default:
        break;
    }
    // In signature mode only the signature tabs exist.
    if (!m_validSignatureGrids.empty() || !m_failedSignatureGrids.empty() || !m_unsignedGrids.empty())
        return -1;

    const bool keyObjectsFirst = Settings::GetThumbnailsKOTabFirst();
    if (kind == CThumbGridInfo::kKeyObjectGrid && subKind == CThumbGridInfo::kNoSubKind) {
        // Each entry of m_seriesGrids has its own tab, so its size is the place just behind them:
        // with three series the key-object tab goes to index 3.
        const int index = keyObjectsFirst ? 0 : static_cast<int>(m_seriesGrids.size());
        store(m_keyObjectGrids);
        if (m_keyObjectGrids.size() != 1)
            return -1;
        return InsertTabItem(index, L"KOS", TabParamKeyObjects);
    }

    // Series and waveforms tabs keep the grid order among themselves; the key-object tab counts
    // only where it stands first.
    int index = 0;
    // Counts the tabs that stay in front of the new one. With a leading key-object tab and series
    // tabs A and C, a record B that sorts between them counts the key-object tab and A, stops at C
    // and gets index 2. A record that sorts level with an existing one goes in front of it.
    for (const TabItem& tab : m_items) {
        if (tab.param == TabParamKeyObjects) {
            if (keyObjectsFirst)
                ++index;
            continue;
        }
        const auto found = m_seriesGrids.find(tab.param);
        if (found == m_seriesGrids.end())
            continue;
        if (found->second == nullptr || !CThumbGridInfo::Less(*found->second, *record))
            break;
        ++index;
    }
    // Without a series only a plain waveforms record gets a tab. The test comes before store, so a
    // refused record leaves no entry without a tab in the map.
    if (record->GetSeries() == nullptr) {
        if (kind != CThumbGridInfo::kWaveformsGrid || subKind != CThumbGridInfo::kNoSubKind)
            return -1;
        const int key = store(m_seriesGrids);
        return InsertTabItem(index, LoadResourceStringPart(IDS_WAVEFORM, -1), key);
    }
    const int key = store(m_seriesGrids);
    return InsertTabItem(index, SeriesTabText(record->GetSeries().get()), key);
}

// Takes one record out of a group. The group's tab goes only with its last record, so that it
// stays as long as there is something to show under it.
void CThumbnailsTabCtrl::RemoveGroupRecord(RecordMap& grids, const RecordPtr& record, int param)
{
    const auto found = FindRecord(grids, record);
    if (found == grids.end())
        return;
    // Read before the tab is deleted, while m_curSel and m_items still describe the strip with
    // that tab in it.
    const bool wasCurrent = IsValidIndex(m_curSel) && m_items[static_cast<std::size_t>(m_curSel)].param == param;
    grids.erase(found);
    if (!grids.empty())
        return;
    DeleteTabByParam(param, -1);
    if (wasCurrent)
        SendMessage(TCM_SETCURSEL, 0);
}

// The key-object and signature groups are tried first, because their records are not in
// m_seriesGrids. Without a live window nothing is removed, as the tabs could not follow the maps.
void CThumbnailsTabCtrl::RemoveGrid(RecordPtr record)
{
    if (record == nullptr || ::IsWindow(m_hWnd) == FALSE)
        return;
    const std::int32_t subKind = record->GetSubKind();
    if (record->GetKind() == CThumbGridInfo::kKeyObjectGrid && subKind == CThumbGridInfo::kNoSubKind) {
        RemoveGroupRecord(m_keyObjectGrids, record, TabParamKeyObjects);
        return;
    }
    switch (subKind) {
    case 1:
        RemoveGroupRecord(m_validSignatureGrids, record, TabParamSignatureValid);
        return;
    case 2:
        RemoveGroupRecord(m_failedSignatureGrids, record, TabParamSignatureFailed);
        return;
    case 3:
        RemoveGroupRecord(m_unsignedGrids, record, TabParamNotSigned);
        return;
    default:
        break;
    }
    const auto found = FindRecord(m_seriesGrids, record);
    if (found == m_seriesGrids.end())
        return;
    // The tab index and the current record are both taken before the deletion: FindTab needs the
    // key of the entry erased below, and GetCurrentGrid reads m_curSel, m_items and that same
    // entry.
    const int index = FindTab(found->first);
    const RecordPtr current = GetCurrentGrid();
    SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index));
    m_seriesGrids.erase(found);
    // The selection moves to the first tab only if the removed record was the selected one. With a
    // group tab selected, current is null and the selection is left alone.
    if (current != nullptr && current->EqualsRecord(record))
        SendMessage(TCM_SETCURSEL, 0);
}

// Adds a record that is not held yet and otherwise refreshes its tab's caption. A signature record
// is never found in m_seriesGrids, so it goes on to AddGrid, which ignores it if its group already
// holds an equal one.
void CThumbnailsTabCtrl::UpdateGrid(RecordPtr record)
{
    if (record == nullptr)
        return;
    if (record->GetKind() == CThumbGridInfo::kKeyObjectGrid && record->GetSubKind() == CThumbGridInfo::kNoSubKind) {
        if (FindRecord(m_keyObjectGrids, record) == m_keyObjectGrids.end())
            AddGrid(std::move(record));
        return;
    }
    const auto found = FindRecord(m_seriesGrids, record);
    if (found == m_seriesGrids.end()) {
        AddGrid(std::move(record));
        return;
    }
    // A waveforms tab has a fixed caption from the resources, so only a series tab can need new
    // text.
    if (record->GetKind() != CThumbGridInfo::kSeriesGrid)
        return;
    const std::wstring text = SeriesTabText(record->GetSeries().get());
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (m_items[static_cast<std::size_t>(i)].param != found->first ||
            m_items[static_cast<std::size_t>(i)].text == text)
            continue;
        TCITEMW item{};
        // The mask includes the param, so lParam has to carry the key again; a zero there would
        // cut the tab off from its record.
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPWSTR>(text.c_str());
        item.lParam = found->first;
        SendMessage(TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void CThumbnailsTabCtrl::RemoveAll()
{
    // The maps are emptied along with the tabs, but m_lastGridId is not reset here, so records
    // added afterwards get new keys.
    SendMessage(TCM_DELETEALLITEMS);
    m_seriesGrids.clear();
    m_keyObjectGrids.clear();
    m_validSignatureGrids.clear();
    m_failedSignatureGrids.clear();
    m_unsignedGrids.clear();
}

// newSelection is an index in the strip as it stands after the deletion; -1 sends no selection
// message.
void CThumbnailsTabCtrl::DeleteTabByParam(int param, int newSelection)
{
    const int index = FindTab(param);
    if (index < 0)
        return;
    SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index));
    if (newSelection != -1)
        SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(newSelection));
}

void CThumbnailsTabCtrl::SelectGridTab(const utility::intrusive_ptr<CThumbGrid>& grid)
{
    if (grid == nullptr)
        return;
    const RecordPtr& record = grid->GetGridInfo();
    if (record == nullptr)
        return;
    // The tab is found through its param, the same value AddGrid gave it: a fixed one for a group,
    // the map key for a series or waveforms record.
    int param = -1;
    if (record->GetKind() == CThumbGridInfo::kKeyObjectGrid && record->GetSubKind() == CThumbGridInfo::kNoSubKind) {
        param = TabParamKeyObjects;
    } else if (record->GetSubKind() == 1) {
        param = TabParamSignatureValid;
    } else if (record->GetSubKind() == 2) {
        param = TabParamSignatureFailed;
    } else if (record->GetSubKind() == 3) {
        param = TabParamNotSigned;
    } else {
        const auto found = FindRecord(m_seriesGrids, record);
        if (found == m_seriesGrids.end() || found->first < 0)
            return;
        param = found->first;
    }
    const int index = FindTab(param);
    if (index >= 0)
        SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
}

// Null for a selected group tab as well, since its param is looked up among the series keys. The
// TabParam values must therefore stay apart from those keys.
CThumbnailsTabCtrl::RecordPtr CThumbnailsTabCtrl::GetCurrentGrid() const
{
    if (!IsValidIndex(m_curSel))
        return nullptr;
    const auto found = m_seriesGrids.find(m_items[static_cast<std::size_t>(m_curSel)].param);
    return found != m_seriesGrids.end() ? found->second : nullptr;
}

// A signature tab is told by its sub-kind alone, with kind 0: a selected failed-signature tab
// gives {0, 2}. No selection, or a tab without a record, gives 0 with kNoSubKind.
std::pair<std::int32_t, std::int32_t> CThumbnailsTabCtrl::GetCurrentKind() const
{
    if (!IsValidIndex(m_curSel))
        return {0, CThumbGridInfo::kNoSubKind};
    switch (const int param = m_items[static_cast<std::size_t>(m_curSel)].param) {
    case TabParamKeyObjects:
        return {CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind};
    case TabParamSignatureValid:
        return {0, 1};
    case TabParamSignatureFailed:
        return {0, 2};
    case TabParamNotSigned:
        return {0, 3};
    default: {
        const auto found = m_seriesGrids.find(param);
        if (found == m_seriesGrids.end() || found->second == nullptr)
            return {0, CThumbGridInfo::kNoSubKind};
        return {found->second->GetKind(), found->second->GetSubKind()};
    }
    }
}
