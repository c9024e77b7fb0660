// What the studies list does with the notifications of its header: the state and expander
// column stays first and keeps its width, dragged orders and changed widths are taken over, and
// a right click opens the columns menu. The headers of embedded series lists share their layout;
// the embedded lists' own notifications go to the list's input handling first.
#include "browser/list/CStudiesListCtrl.h"

#include "platform/controls/CommonNotifications.h"
#include "platform/controls/HeaderMessages.h"

namespace {

bool IsHeaderNotification(UINT code)
{
    return code <= HDN_FIRST && code >= HDN_LAST;
}

}

BOOL CStudiesListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CHeaderCtrl* ownHeader = GetHeaderCtrl();
    const HWND ownHeaderWindow = ownHeader != nullptr ? ownHeader->GetSafeHwnd() : nullptr;
    if (header == nullptr || header->hwndFrom == nullptr)
        return CListCtrlPlus::OnNotify(wParam, lParam, result);
    if (header->hwndFrom != ownHeaderWindow && OnSeriesListNotify(*header, result))
        return TRUE;

    if (header->hwndFrom != ownHeaderWindow) {
        if (IsHeaderNotification(header->code)) {
            const UINT code = header->code;
            if (code == HDN_ENDTRACKW || code == HDN_DIVIDERDBLCLICKW || code == HDN_BEGINDRAG || code == HDN_ENDDRAG)
                StoreSeriesListLayout(*reinterpret_cast<const NMHEADERW*>(lParam));
        }
        return CListCtrlPlus::OnNotify(wParam, lParam, result);
    }

    // The common notifications carry no item.
    if (header->code == NM_RCLICK) {
        ShowHeaderMenu();
        *result = TRUE;
        return TRUE;
    }
    if (header->code == NM_RELEASEDCAPTURE) {
        SyncColumnPositions();
        return CListCtrlPlus::OnNotify(wParam, lParam, result);
    }
    if (!IsHeaderNotification(header->code))
        return CListCtrlPlus::OnNotify(wParam, lParam, result);

    const auto* notification = reinterpret_cast<const NMHEADERW*>(lParam);
    const int item = notification->iItem;
    if (item < 0 || item >= m_columnCount)
        return CListCtrlPlus::OnNotify(wParam, lParam, result);

    switch (header->code) {
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA: // a header of the other character set
    case HDN_ENDTRACKW:
    case HDN_ENDTRACKA:
    case HDN_BEGINDRAG:
        if (item == 0) {
            *result = TRUE;
            return TRUE;
        }
        break;
    case HDN_ENDDRAG:
        // Column 0 is neither moved nor displaced from the far left.
        if (item == 0 || (notification->pitem != nullptr && notification->pitem->iOrder == 0)) {
            *result = TRUE;
            return TRUE;
        }
        m_columnsReordered = true;
        break;
    case HDN_DIVIDERDBLCLICKW: {
        // Handled, so that the list view fits no column to its texts; column 0 holds the icons.
        const bool twoIcons = HasLockedOrOnDemandStudies() || m_sourceKey.kind == zodcm::StudiesSourceKey::kWorklist;
        SetColumnWidth(0, (twoIcons ? 2 : 1) * m_iconWidth + 3);
        *result = 0;
        return TRUE;
    }
    case HDN_ITEMCHANGEDW: {
        const int kind = VisibleToColumn(item);
        // The header holds the new width already; the list view takes it over only after this.
        const int width = HeaderItemWidth(item);
        if (kind > 0 && width >= 0)
            m_columns[static_cast<std::size_t>(kind)].width = width;
        break;
    }
    default:
        break;
    }
    return CListCtrlPlus::OnNotify(wParam, lParam, result);
}
