// Opening a row below itself: into the patient's related studies, or into an embedded series
// list lying over spacer rows; closing it again; and placing the embedded lists as the list
// scrolls.
#include "browser/list/CStudiesListCtrl.h"

#include "app/core/LanguagePacks.h"
#include "core/diagnostics/LogFile.h"
#include "browser/list/StudiesListOwner.h"
#include "browser/list/StudyTexts.h"
#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/WaitCursor.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GeneralSwitchSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/StudiesSourceRegistry.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;

// Rows reserved for an embedded list's header and scroll bar when the list cannot measure them.
constexpr int kDefaultReservedRows = 3;

struct SeriesColumn {
    UINT title;
    int format;
};
// The embedded list's columns, in series column order.
constexpr SeriesColumn kSeriesColumns[CStudiesListCtrl::kSeriesColumnCount] = {
    {IDS_SERIES_IDENTIFICATOR, LVCFMT_LEFT}, {IDS_SERIES_DESCRIPTION, LVCFMT_LEFT}, {IDS_SERIES_DATE, LVCFMT_RIGHT},
    {IDS_SERIES_TIME, LVCFMT_LEFT},          {IDS_MODALITY, LVCFMT_LEFT},           {IDS_IMAGES, LVCFMT_LEFT},
};
constexpr int kSeriesColumnWidth = 100;

// The studies source a row's study came from, read under the study's lock; an empty source when
// none is registered for its key.
zodcm::StudiesSource SourceOfStudy(const DicomServices::Study& study)
{
    zodcm::StudiesSourceKey key;
    study.Read([&key](const STUDY& record) {
        key.kind = record.sourceKey.kind;
        key.serial = record.sourceKey.index;
    });
    zodcm::StudiesSource source;
    StudiesSourceRegistry::FindSource(key, source, true);
    return source;
}
}

bool CStudiesListCtrl::ExpandRow(int row)
{
    StudiesListItem* item = GetRow(row);
    if (item == nullptr || item->state != StudiesListItem::kCollapsed || !item->study)
        return false;
    const StudyPtr study = item->study;
    const zodcm::StudiesSource source = SourceOfStudy(*study);
    const bool hideDuplicates = source.isGroup && Settings::GetHideDuplicateStudies();

    if (item->level == 0 && LoadRelatedStudies(row) > 0) {
        const auto at = m_rows.begin() + row + 1;
        m_rows.insert(at, StudiesListItem(study, 1));
        StudiesListItem& expanded = m_rows[static_cast<std::size_t>(row)];
        expanded.childRows = 1;
        expanded.state = StudiesListItem::kExpanded;
        const utility::intrusive_ptr<DicomServices::StudiesList> related = expanded.relatedStudies;
        related->VisitSorted([&](std::span<const StudyPtr> studies) { AddRelatedRows(row, hideDuplicates, studies); });
        ExpandRow(row + 1);
        return true;
    }

    const int reserved = LoadSeries(row);
    // The series query may have sent messages: the row is looked up again.
    item = GetRow(row);
    if (item == nullptr || item->study != study)
        return false;
    int indent = GetColumnWidth(0);
    if (item->level == 1) {
        LoadStateIcons();
        indent += (m_iconWidth + 3) * item->level;
    }
    CRect place;
    GetRowsRect(reserved, &place, row + 1, indent);
    const int lines = static_cast<int>(item->series.size());

    // The embedded list comes before the spacer rows: a row whose list cannot be made stays
    // closed, with no rows reserved under nothing.
    if (item->seriesList && item->seriesList->GetSafeHwnd() != nullptr) {
        CListCtrlPlus& list = *item->seriesList;
        ::MoveWindow(list.GetPlacedWindow(), place.left, place.top, place.Width(), place.Height(), TRUE);
        ::ShowWindow(list.GetPlacedWindow(), SW_SHOWNORMAL);
        list.SetItemCount(lines);
    } else {
        auto list = std::make_unique<CListCtrlPlus>();
        constexpr DWORD kStyle =
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA;
        if (!list->CreateEx(0, L"SysListView32", L"", kStyle, place.left, place.top, place.Width(), place.Height(),
                            GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSeriesListId)))) {
            // The list carries on without the row's series; the log says which row lost them.
            eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                        "studies list: cannot make the series list of row %d (%d series)", row, lines);
            item->childRows = 0;
            return false;
        }
        // Tab moves between the page's controls, never into the embedded list's parts.
        list->ModifyStyleEx(WS_EX_CONTROLPARENT, 0);
        if (list->GetWrapper().GetSafeHwnd() != nullptr)
            list->GetWrapper().ModifyStyleEx(WS_EX_CONTROLPARENT, 0);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        list->SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT, 0, 0)), FALSE);
        for (int column = 0; column < kSeriesColumnCount; ++column) {
            const SeriesColumn& made = kSeriesColumns[column];
            list->InsertColumn(column, LoadResourceStringPart(made.title, -1).c_str(), made.format, kSeriesColumnWidth);
        }
        ApplySeriesListLayout(*list);
        list->SetItemCount(lines);
        list->SetSortArrow(1, 1);
        list->m_ownerRow = row;
        list->SetSortedColumnHighlight(true);
        item->seriesList = std::move(list);
    }

    std::vector<StudiesListItem> spacers(static_cast<std::size_t>(std::max(reserved, 0)));
    m_rows.insert(m_rows.begin() + row + 1, std::make_move_iterator(spacers.begin()),
                  std::make_move_iterator(spacers.end()));
    StudiesListItem& expanded = m_rows[static_cast<std::size_t>(row)];
    if (expanded.level == 1) {
        if (const int parent = FindParentRow(m_rows, row); parent >= 0)
            m_rows[static_cast<std::size_t>(parent)].childRows += reserved;
    }
    SortSeriesRows(row);
    expanded.state = StudiesListItem::kExpanded;
    RememberPosition(nullptr);
    return true;
}

void CStudiesListCtrl::CollapseRow(int row)
{
    StudiesListItem* item = GetRow(row);
    if (item == nullptr || item->state != StudiesListItem::kExpanded)
        return;
    const int below = std::clamp(item->childRows, 0, static_cast<int>(m_rows.size()) - row - 1);
    const int removedRows = item->childRows;

    // Destroying an embedded list's window sends messages that may walk the rows: every row that
    // goes, and the row's own list, leave m_rows before any window is destroyed.
    std::vector<StudiesListItem> leaving;
    leaving.reserve(static_cast<std::size_t>(below) + 1);
    leaving.emplace_back();
    leaving.back().seriesList = std::move(item->seriesList);
    item->Collapse();
    if (item->level == 1) {
        if (const int parent = FindParentRow(m_rows, row); parent >= 0)
            m_rows[static_cast<std::size_t>(parent)].childRows -= removedRows;
    }
    const auto first = m_rows.begin() + row + 1;
    const auto last = first + below;
    for (auto moving = first; moving != last; ++moving)
        leaving.push_back(std::move(*moving));
    m_rows.erase(first, last);
}

int CStudiesListCtrl::LoadRelatedStudies(int row)
{
    StudiesListItem* item = GetRow(row);
    if (item == nullptr || !item->study)
        return 0;
    const StudyPtr study = item->study;
    const zodcm::StudiesSource source = SourceOfStudy(*study);
    item->childRows = 0;
    item->relatedStudies = nullptr;
    if (m_owner == nullptr)
        return 0;

    const utility::intrusive_ptr<DicomServices::StudiesList> related(new DicomServices::StudiesList());
    std::int32_t status = 0;
    if (!m_owner->GetServices().FindRelatedStudies(source, study, related, status, true))
        return 0;
    related->SetSortFunction(&CompareRelatedStudies);
    related->VisitSorted([](std::span<const StudyPtr>) {});

    // The services may have sent messages while they searched: the row is looked up again.
    item = GetRow(row);
    if (item == nullptr || item->study != study)
        return 0;
    item->childRows = 1;
    item->relatedStudies = related;
    std::size_t count = 0;
    related->Visit([&count](const DicomServices::ListOfStudies& studies) { count = studies.Count(); });
    return static_cast<int>(count);
}

int CStudiesListCtrl::LoadSeries(int row)
{
    StudiesListItem* item = GetRow(row);
    if (item == nullptr || !item->study)
        return 0;
    const StudyPtr study = item->study;
    const STUDY record = study->GetStudy();

    std::vector<SERIES> loaded;
    if (record.sourceKey.kind == zodcm::StudiesSourceKey::kDicomDir) {
        loaded = record.series;
    } else if (m_owner != nullptr) {
        {
            const platform::WaitCursor wait;
            static_cast<void>(m_owner->GetServices().GetStudySeries(record, loaded));
        }
        // Whatever the query answered: a study whose series cannot be listed shows none and no
        // modality. Without an owner no query ran, and the record keeps what it had.
        std::string modalities;
        for (const SERIES& series : loaded)
            modalities = MergeMultiValue(modalities, series.modality);
        study->Modify([&](STUDY& stored) {
            stored.series = loaded;
            stored.modality = modalities;
        });
    }

    item = GetRow(row);
    if (item == nullptr || item->study != study)
        return 0;
    item->series.clear();
    for (SERIES& series : loaded) {
        if (record.seriesFilter.empty() || record.seriesFilter.contains(series.seriesInstanceUID))
            item->series.push_back(std::move(series));
    }
    item->seriesOrder.resize(item->series.size());
    std::iota(item->seriesOrder.begin(), item->seriesOrder.end(), std::int64_t{0});

    // Enough rows for the embedded list's header, a horizontal scroll bar and a margin. Before
    // the list is laid out its rows have no height, and a row height of 0 cannot divide: the
    // reserve is then the one taken without a header.
    int reserved = kDefaultReservedRows;
    const CHeaderCtrl* header = GetHeaderCtrl();
    if (header != nullptr && header->GetSafeHwnd() != nullptr && GetTopIndex() >= 0) {
        CRect headerRect;
        ::GetWindowRect(header->GetSafeHwnd(), &headerRect);
        CRect top;
        const int rowHeight = GetItemRect(GetTopIndex(), &top, LVIR_BOUNDS) ? top.Height() : 0;
        if (rowHeight > 0) {
            const int needed = headerRect.Height() + GetSystemMetrics(SM_CYHSCROLL) + 6;
            reserved = needed / rowHeight + (needed % rowHeight > 0 ? 1 : 0);
        }
    }
    const int rows = reserved + static_cast<int>(item->series.size());
    item->childRows = rows;
    return rows;
}

void CStudiesListCtrl::AddRelatedRows(int row, bool hideDuplicates,
                                      std::span<const utility::intrusive_ptr<DicomServices::Study>> studies)
{
    if (GetRow(row) == nullptr)
        return;
    std::size_t position = static_cast<std::size_t>(row) + 2;
    std::string lastUid;
    for (const StudyPtr& study : studies) {
        if (!study)
            continue;
        std::string uid;
        study->Read([&uid](const STUDY& record) { uid = record.studyInstanceUID; });
        if (hideDuplicates) {
            if (uid == lastUid)
                continue;
            lastUid = uid;
        }
        position = std::min(position, m_rows.size());
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(position), StudiesListItem(study, 1));
        ++position;
        ++m_rows[static_cast<std::size_t>(row)].childRows;
    }
}

void CStudiesListCtrl::GetRowsRect(int n, RECT* out, int row, int indent) const
{
    const int first = row == -1 ? GetTopIndex() : row;
    CRect client;
    GetClientRect(&client);
    const int count = GetItemCount();
    CRect bounds;
    if (first >= 0 && first < count) {
        GetItemRect(first, &bounds, LVIR_BOUNDS);
    } else if (count > 0) {
        GetItemRect(count - 1, &bounds, LVIR_BOUNDS);
        bounds.OffsetRect(0, bounds.Height());
    } else {
        // No row to stand below: the rows would begin at the client's top.
        bounds.SetRect(client.left, client.top, client.left, client.top);
    }
    const int rowHeight = bounds.bottom - bounds.top;
    if (out == nullptr)
        return;
    if (row == -1)
        *out = RECT{0, 0, 0, 0};
    else
        *out = RECT{bounds.left, bounds.top, bounds.left, bounds.top};
    out->left += indent;
    out->right += client.right - client.left;
    out->top += 2;
    out->bottom += n * rowHeight - 2;
    // Rows without height (an empty list, a list not laid out) give a place of no height, never
    // one whose bottom lies above its top.
    out->bottom = std::max(out->bottom, out->top);
}

void CStudiesListCtrl::PlaceSeriesList(int row, const RECT& target, const RECT& client)
{
    StudiesListItem* item = GetRow(row);
    if (item == nullptr || !item->seriesList || item->seriesList->GetSafeHwnd() == nullptr)
        return;
    const HWND placed = item->seriesList->GetPlacedWindow();
    CRect seen;
    if (!seen.IntersectRect(&target, &client)) {
        if (::IsWindowVisible(placed))
            ::ShowWindow(placed, SW_HIDE);
        return;
    }
    CRect now;
    ::GetWindowRect(placed, &now);
    ScreenToClient(&now);
    if (!now.EqualRect(target))
        ::MoveWindow(placed, target.left, target.top, target.right - target.left, target.bottom - target.top, TRUE);
    if (!::IsWindowVisible(placed))
        ::ShowWindow(placed, SW_SHOWNOACTIVATE);
}
