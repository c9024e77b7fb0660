// The tab strip's tooltips: one tool at a time, over the tab under the mouse, in the block's
// tooltip control, with its text asked for when the control shows it.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/SeriesToolTipText.h"

#include <cstddef>
#include <string>

namespace {

// The longest tooltip text the strip hands to the control.
constexpr std::size_t kLongestTabToolTip = 255;

// The tooltip string of a group tab; 0 for any other parameter.
UINT GroupTabToolTipId(int param)
{
    switch (param) {
    case CThumbnailsTabCtrl::TabParamKeyObjects:
        return IDS_KOS_THMB_TAB;
    case CThumbnailsTabCtrl::TabParamSignatureValid:
        return IDS_SIGN_TAB_VALID_LONG;
    case CThumbnailsTabCtrl::TabParamSignatureFailed:
        return IDS_SIGN_TAB_FAILED_LONG;
    case CThumbnailsTabCtrl::TabParamNotSigned:
        return IDS_SIGN_TAB_NOT_SIGNED_LONG;
    default:
        return 0;
    }
}

}

// The control finds the tool by window and identifier together, so m_toolId is reset only after
// the delete message has used it. An identifier of 0 means that no tool is registered.
void CThumbnailsTabCtrl::ClearHotTab()
{
    const HWND tooltip = ToolTipWindow();
    if (tooltip == nullptr || m_toolId == 0)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = static_cast<UINT_PTR>(m_toolId);
    ::SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    m_hotTab = -1;
    m_toolId = 0;
}

void CThumbnailsTabCtrl::UpdateHotTab(CPoint point)
{
    const HWND tooltip = ToolTipWindow();
    if (tooltip == nullptr)
        return;
    // A point outside the tabs removes the tool. Over a tab, the tool is kept as long as index,
    // rectangle and param are unchanged, so moving within one tab does not restart the tooltip.
    TCHITTESTINFO info{};
    info.pt = point;
    const int hit = HitTestTabs(&info);
    if (hit < 0) {
        ClearHotTab();
        return;
    }
    RECT rect{};
    (void)GetTabRect(hit, &rect);
    const int param = m_items[static_cast<std::size_t>(hit)].param;
    // A fresh identifier per tool, so that the control never shows an old tool's text.
    if (m_toolId == 0 || hit != m_hotTab || CRect(rect) != CRect(m_rcHotTab) || param != m_hotParam) {
        // Has to come before the new values are set, since it resets m_toolId and m_hotTab.
        ClearHotTab();
        m_toolId = ++m_lastToolId;
        m_hotTab = hit;
        m_hotParam = param;
        m_rcHotTab = rect;
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = static_cast<UINT_PTR>(m_toolId);
        tool.rect = rect;
        // Makes the control ask for the text when it is about to show the tip; OnGetDispInfo
        // answers.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ::SendMessageW(tooltip, TTM_ACTIVATE, TRUE, 0);
}

void CThumbnailsTabCtrl::RelayToolTipEvent(UINT message, WPARAM keys, CPoint point)
{
    const HWND tooltip = ToolTipWindow();
    if (tooltip == nullptr)
        return;
    // Packs the point as a mouse message does, x in the low word and y in the high one: (5, 3)
    // becomes 0x00030005. The mask keeps a negative x from spilling into y.
    const auto packed =
        static_cast<LPARAM>((static_cast<DWORD>(point.x) & 0xFFFFu) | ((static_cast<DWORD>(point.y) & 0xFFFFu) << 16));
    MSG relayed{.hwnd = m_hWnd, .message = message, .wParam = keys, .lParam = packed, .time = 0, .pt = {}};
    ::SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void CThumbnailsTabCtrl::OnGetDispInfo(NMTTDISPINFOW& info)
{
    info.hinst = nullptr;
    // Emptied first, so that an early return offers no text. A request for a tool other than the
    // current one ends that way.
    info.szText[0] = L'\0';
    if (m_toolId == 0 || static_cast<std::uint64_t>(info.hdr.idFrom) != m_toolId || m_hotParam < 0)
        return;
    const auto found = m_seriesGrids.find(m_hotParam);
    if (found == m_seriesGrids.end()) {
        if (const UINT id = GroupTabToolTipId(m_hotParam); id != 0) {
            // The text is kept in a member because the control reads the pointer after this
            // handler has returned.
            m_toolTipText = LoadResourceStringPart(id, -1);
            info.lpszText = m_toolTipText.data();
        }
        return;
    }
    const auto series = found->second != nullptr ? found->second->GetSeries() : nullptr;
    if (series == nullptr)
        return;
    std::wstring text = thumbnails::SeriesToolTipText(series.get());
    // A text of 300 characters, for example, is cut to its first 255.
    if (text.size() > kLongestTabToolTip)
        text.resize(kLongestTabToolTip);
    m_toolTipText = std::move(text);
    info.lpszText = m_toolTipText.data();
}
