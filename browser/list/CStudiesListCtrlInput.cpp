// How the studies list answers the keyboard, the mouse and its children: type-ahead on the
// patient name, the expander, opening with a double click, spacer rows kept out of the
// selection, wheel turns over embedded lists, and copying the selected rows as text.
#include "browser/list/CStudiesListCtrl.h"

#include "app/core/LanguagePacks.h"
#include "browser/list/StudiesListOwner.h"
#include "browser/list/StudyTexts.h"
#include "core/dicomtext/TextFolding.h"
#include "platform/base/GlobalMemory.h"
#include "platform/controls/CommonNotifications.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;
// One wheel notch.
constexpr int kWheelNotch = 120;

bool IsNavigationKey(WORD key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

// A click with Shift or Ctrl adds to what is chosen instead of starting anew.
bool ExtendsTheChoice(const NMHDR& header)
{
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    return (click.uKeyFlags & (LVKF_SHIFT | LVKF_CONTROL)) != 0;
}

// Clears every choice but those of `keep`. The embedded lists that lose their lines tell of it as
// of any change of their selection, each naming its row; a click that starts anew leaves no row
// named.
void ForgetSeriesChoices(CStudiesListCtrl& list, HWND keep)
{
    list.ClearSelection(keep);
    list.m_seriesListFocusRow = -1;
}

bool IsSpacerRow(const StudiesListItem* row)
{
    return row != nullptr && !row->study;
}

// A level-1 row with a state draws its expander one icon further right.
bool IsExpandableRelatedRow(const StudiesListItem& row)
{
    return row.level == 1 && row.state != 0;
}

} // namespace

void CStudiesListCtrl::OnDestroy()
{
    if (m_typeAheadTimer != 0) {
        KillTimer(m_typeAheadTimer);
        m_typeAheadTimer = 0;
    }
    m_typedText.clear();
    DestroyRows();
    CListCtrlPlus::OnDestroy();
}

void CStudiesListCtrl::OnSetFocus(HWND previous)
{
    // Focus from any other window, the list's own embedded lists included, forgets the row whose
    // series list had it; an embedded list that takes the focus again names its row anew.
    if (previous != m_hWnd)
        m_seriesListFocusRow = -1;
    Default();
}

void CStudiesListCtrl::OnChar(UINT character, UINT, UINT)
{
    if (m_typeAheadTimer != 0) {
        KillTimer(m_typeAheadTimer);
        m_typeAheadTimer = 0;
    }
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    const int start = focused >= 0 && GetItemState(focused, LVIS_SELECTED) != 0 ? focused : 0;
    CListCtrlPlus::ClearSelection();

    // Every other character, control characters included, extends the prefix as it comes.
    constexpr UINT kBackspace = 8;
    if (character == kBackspace) {
        if (!m_typedText.empty())
            m_typedText.pop_back();
    } else {
        m_typedText.push_back(static_cast<wchar_t>(character));
    }

    // Lower-cased once for every row examined.
    const std::wstring typed = TextFolding::LowerCase(m_typedText);
    const int count = static_cast<int>(m_rows.size());
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const utility::intrusive_ptr<DicomServices::Study>& study = m_rows[static_cast<std::size_t>(row)].study;
        if (!study)
            continue;
        bool found = false;
        study->Read([&typed, &found](const STUDY& record) { found = NameBeginsWith(record, typed); });
        if (!found)
            continue;
        SetItemState(start, 0, LVIS_FOCUSED);
        SetItemState(row, kChosen, kChosen);
        EnsureVisible(row, FALSE);
        Invalidate(FALSE);
        break;
    }
    m_typeAheadTimer = SetTimer(kTypeAheadTimerId, kTypeAheadPeriod, nullptr);
}

void CStudiesListCtrl::OnTimer(UINT_PTR id)
{
    Default();
    if (id != kTypeAheadTimerId)
        return;
    m_typedText.clear();
    KillTimer(kTypeAheadTimerId);
    m_typeAheadTimer = 0;
}

void CStudiesListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    const int row = HitTest(point);
    if (const StudiesListItem* item = GetRow(row)) {
        LoadStateIcons();
        CRect bounds;
        if (GetItemRect(row, &bounds, LVIR_BOUNDS)) {
            const int icons =
                HasLockedOrOnDemandStudies() || m_sourceKey.kind == zodcm::StudiesSourceKey::kWorklist ? 2 : 1;
            const int left = bounds.left + (IsExpandableRelatedRow(*item) ? m_iconWidth : 0);
            const int right = left + icons * m_iconWidth + 3;
            m_pressedOnExpander = point.x >= left && point.x < right;
        }
    }
    CListCtrlPlus::OnLButtonDown(flags, point);
}

void CStudiesListCtrl::OnItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto& change = *reinterpret_cast<const NMLISTVIEW*>(header);
    const int row = change.iItem;
    const StudiesListItem* item = GetRow(row);
    if (item != nullptr && item->study && (change.uOldState & LVIS_FOCUSED) != 0 &&
        (change.uNewState & LVIS_FOCUSED) == 0)
        m_lastStudyRow = row;

    const bool chosen = (change.uNewState & kChosen) != 0;
    bool leftSpacer = false;
    if ((change.uChanged & LVIF_STATE) == 0) {
        if (chosen)
            m_keyboardMove = false;
    } else if (chosen) {
        if (IsSpacerRow(item)) {
            const bool byKey = m_keyboardMove;
            const int from = m_lastStudyRow;
            SetItemState(row, 0, kChosen);
            leftSpacer = true;
            if (byKey && from != -1) {
                // On in the direction of travel to the next study row, or back where the move
                // started when the list ends first.
                const int step = from < row ? 1 : -1;
                int target = from;
                for (int next = row + step; next >= 0 && next < static_cast<int>(m_rows.size()); next += step) {
                    if (m_rows[static_cast<std::size_t>(next)].study) {
                        target = next;
                        break;
                    }
                }
                SetItemState(target, kChosen, kChosen);
            }
        }
        m_keyboardMove = false;
    }
    // A spacer row that was just given the focus has lost it again: the row chosen in its place
    // (told of by its own notification) keeps being the focus row.
    if ((change.uNewState & LVIS_FOCUSED) != 0 && !leftSpacer)
        m_focusRow = row;
    if (const HWND holder = GetHolder())
        ::PostMessageW(holder, kSelectionChangedMessage, 0, 0);
}

void CStudiesListCtrl::OnODStateChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto& change = *reinterpret_cast<const NMLVODSTATECHANGE*>(header);
    if ((change.uNewState & kChosen) == 0)
        return;
    const int first = std::max(change.iFrom, 0);
    for (int row = first; row <= change.iTo && row < static_cast<int>(m_rows.size()); ++row) {
        if (!m_rows[static_cast<std::size_t>(row)].study)
            SetItemState(row, 0, kChosen);
    }
}

void CStudiesListCtrl::OnKeyDown(NMHDR* header, LRESULT* result)
{
    if (IsNavigationKey(reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey))
        m_keyboardMove = true;
    *result = 0;
}

void CStudiesListCtrl::OnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!ExtendsTheChoice(*header))
        ForgetSeriesChoices(*this, m_hWnd);

    const auto& click = *reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int row = click.iItem;
    StudiesListItem* item = GetRow(row);
    if (item == nullptr)
        return;
    if (!item->study) {
        if (m_lastStudyRow != -1)
            SetItemState(m_lastStudyRow, kChosen, kChosen);
        return;
    }

    const utility::intrusive_ptr<DicomServices::Study> study = item->study;
    RememberPosition(study.get());
    bool offline = false;
    study->Read([&offline](const STUDY& record) { offline = record.offline; });
    if (offline)
        return;

    LoadStateIcons();
    CRect bounds;
    if (!GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    const int right = bounds.left + GetColumnWidth(0) + (IsExpandableRelatedRow(*item) ? m_iconWidth : 0);
    const int left = right - m_iconWidth - 3;
    const POINT at = click.ptAction;
    if (at.x < left || at.x >= right || at.y < bounds.top || at.y >= bounds.bottom)
        return;
    if (item->state == StudiesListItem::kCollapsed)
        ExpandRow(row);
    else if (item->state == StudiesListItem::kExpanded)
        CollapseRow(row);
    else
        return;
    // The rows below moved: every embedded list learns its row's new index.
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        if (CListCtrlPlus* lines = m_rows[index].GetSeriesList())
            lines->m_ownerRow = static_cast<int>(index);
    }
    SetItemCount(static_cast<int>(m_rows.size()));
}

void CStudiesListCtrl::OnDblClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto& click = *reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (click.iSubItem == 0 || HasSelection() == 0 || m_pressedOnExpander)
        return;
    if (m_owner != nullptr)
        m_owner->OpenSelected();
}

LRESULT CStudiesListCtrl::OnWheelRows(WPARAM delta, LPARAM)
{
    const int turned = static_cast<int>(static_cast<INT_PTR>(delta)) + m_wheelRemainder;
    // Both keep the sign of the turn: a notch's worth scrolls a row, and what is left adds up.
    const int rows = turned / kWheelNotch;
    m_wheelRemainder = turned % kWheelNotch;
    if (rows == 0)
        return 0;
    CRect first;
    if (!GetItemRect(0, &first, LVIR_BOUNDS) || first.Height() <= 0)
        return 0;
    Scroll(CSize(0, -first.Height() * rows));
    GetWrapper().SyncScrollBars();
    return 0;
}

bool CStudiesListCtrl::OnSeriesListNotify(NMHDR& header, LRESULT* result)
{
    if (header.idFrom != static_cast<UINT_PTR>(kSeriesListId) || header.hwndFrom == nullptr)
        return false;
    CListCtrlPlus* lines = nullptr;
    for (const StudiesListItem& row : m_rows) {
        if (row.GetSeriesList() != nullptr && row.GetSeriesList()->GetSafeHwnd() == header.hwndFrom) {
            lines = row.GetSeriesList();
            break;
        }
    }
    if (lines == nullptr)
        return false;

    switch (header.code) {
    case LVN_GETDISPINFOW:
        OnSeriesListGetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
        break;
    case LVN_COLUMNCLICK:
        OnSeriesListColumnClick(*lines, reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        break;
    case LVN_ITEMCHANGED: {
        m_seriesListFocusRow = lines->m_ownerRow;
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        CRect item;
        if ((change.uChanged & LVIF_STATE) != 0 && (change.uNewState & kChosen) != 0 && change.iItem >= 0 &&
            lines->GetItemRect(change.iItem, &item, LVIR_BOUNDS)) {
            // The line is brought out from under the header and above the bottom edge by
            // scrolling the studies list, which carries the embedded list along.
            lines->ClientToScreen(&item);
            CRect client;
            GetClientRect(&client);
            ClientToScreen(&client);
            int headerHeight = 0;
            if (CHeaderCtrl* linesHeader = lines->GetHeaderCtrl();
                linesHeader != nullptr && linesHeader->GetSafeHwnd() != nullptr) {
                CRect headerRect;
                linesHeader->GetWindowRect(&headerRect);
                headerHeight = headerRect.Height();
            }
            const int top = client.top + headerHeight;
            int by = 0;
            if (item.top < top)
                by = item.top - top;
            else if (item.bottom > client.bottom)
                by = item.bottom - client.bottom;
            if (by != 0) {
                Scroll(CSize(0, by));
                GetWrapper().SyncScrollBars();
            }
        }
        if (const HWND holder = GetHolder())
            ::PostMessageW(holder, kSelectionChangedMessage, 0, 0);
        break;
    }
    case NM_SETFOCUS:
        m_seriesListFocusRow = lines->m_ownerRow;
        break;
    case NM_DBLCLK:
        if (m_owner != nullptr)
            m_owner->OpenSelected();
        break;
    case NM_CLICK:
        if (!ExtendsTheChoice(header))
            ForgetSeriesChoices(*this, lines->GetSafeHwnd());
        break;
    default:
        return false;
    }
    if (result != nullptr)
        *result = 0;
    return true;
}

bool CStudiesListCtrl::CopySelectionToClipboard()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    const int headerItems = header != nullptr && header->GetSafeHwnd() != nullptr ? header->GetItemCount() : 0;
    if (headerItems > m_columnCount)
        return false;

    // Every title is followed by a tab, so that readers find the cells of a row under the titles
    // by counting tabs.
    std::wstring text;
    for (int position = 0; position < static_cast<int>(m_columns.size()); ++position) {
        const auto shown = std::find_if(m_columns.begin(), m_columns.end(), [&](const ColumnRecord& column) {
            return column.visible && !IsMasked(column) && column.position == position;
        });
        if (shown == m_columns.end() || shown->title == 0 || shown->title == IDS_DATA_SOURCE ||
            shown->title == IDS_STUDIES_SOURCE)
            continue;
        const std::wstring title = LoadResourceStringPart(static_cast<UINT>(shown->title), -1);
        if (title.empty())
            continue;
        text += title;
        text += L'\t';
    }
    text += L'\n';

    std::vector<int> order(static_cast<std::size_t>(headerItems));
    if (headerItems > 0 && !header->GetOrderArray(order.data(), headerItems))
        return false;
    const int lastRow = static_cast<int>(m_rows.size()) - 1;
    for (const int row : GetSelectedItems()) {
        bool firstCell = true;
        for (const int visible : order) {
            if (visible <= 0 || static_cast<std::size_t>(visible) >= m_visibleToColumn.size())
                continue;
            const int kind = m_visibleToColumn[static_cast<std::size_t>(visible)];
            if (kind < 0 || static_cast<std::size_t>(kind) >= m_columns.size() ||
                !m_columns[static_cast<std::size_t>(kind)].visible)
                continue;
            if (!firstCell)
                text += L'\t';
            firstCell = false;
            text += GetCellText(row, kind);
        }
        if (row != lastRow)
            text += L'\n';
    }

    if (!::OpenClipboard(m_hWnd))
        return false;
    ::EmptyClipboard();
    HGLOBAL block = platform::MakeClipboardTextBlock(text);
    if (block == nullptr) {
        ::CloseClipboard();
        return false;
    }
    // The clipboard takes the block only when it could set it; otherwise it is still ours.
    const bool placed = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!placed)
        ::GlobalFree(block);
    ::CloseClipboard();
    return placed;
}

BOOL CStudiesListCtrl::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && m_hWnd != nullptr && message->hwnd == m_hWnd) {
        if (message->message == WM_RBUTTONDOWN && (message->wParam & (MK_SHIFT | MK_CONTROL)) == 0) {
            for (StudiesListItem& row : m_rows) {
                CListCtrlPlus* lines = row.GetSeriesList();
                if (row.state == StudiesListItem::kExpanded && lines != nullptr && lines->GetSafeHwnd() != nullptr)
                    lines->ClearSelection();
            }
        } else if (message->message == WM_KEYDOWN && (message->wParam == 'C' || message->wParam == VK_INSERT) &&
                   GetKeyState(VK_CONTROL) < 0 && HasSelection() != 0 && CopySelectionToClipboard()) {
            return TRUE;
        }
    }
    return CListCtrlPlus::PreTranslateMessage(message);
}
