// The strip's mouse: a press selects a tab and may start a drag, moves hover over the tabs,
// reorder them while a tab is dragged, and drag a detachable page out of the strip.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "app/tables/RegisteredMessageNames.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "settings/ToolBoxState.h"

#include <cstddef>
#include <utility>

namespace {

const UINT g_toolsTabDetachMessage = RegisterWindowMessageW(kToolsTabDetachMessageName);

}

void CToolsTabCtrl::EndDrag()
{
    m_dragging = false;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CToolsTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    m_moved = false;
    const int pressed = TabIndexAt(point);
    if (pressed >= 0) {
        const bool changed = GetCurSel() != pressed;
        if (changed)
            SelectTab(pressed);
        // Showing the page may have moved the strip, or put another tab under the cursor.
        const int under = TabIndexAt(point);
        EndDrag();
        if (changed)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const ToolsTabPage* record = GetShownPage(pressed);
        if (pressed == under && !m_moved && record != nullptr && GetAsyncKeyState(VK_LBUTTON) < 0) {
            m_dragging = true;
            SetCapture();
            m_dragStart = point;
            m_draggedPage = record->page;
        }
    }
    m_moved = false;
}

void CToolsTabCtrl::OnLButtonUp(UINT, CPoint)
{
    EndDrag();
}

LRESULT CToolsTabCtrl::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    // A double click is two presses to the strip; the tab control's own answer is not wanted.
    return ::DefWindowProcW(m_hWnd, WM_LBUTTONDBLCLK, wParam, lParam);
}

void CToolsTabCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    const int hover = TabIndexAt(point);
    if (hover != m_hover) {
        m_hover = hover;
        Invalidate();
    }
    if (!m_dragging)
        return;
    const ToolsTabPage* dragged = FindPage(m_draggedPage);
    if (dragged == nullptr || !dragged->hasTab) {
        EndDrag();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (dragged->detachable && dragged->window != nullptr && !client.PtInRect(point)) {
        DetachPage(dragged->page);
        return;
    }
    const ToolsTabPage* target = GetShownPage(hover);
    if (target == nullptr || target == dragged || Settings::GetToolBoxTabsOrderLocked())
        return;
    // The dragged page takes the target's place in the order; the pages between move one step
    // towards the dragged page's old place.
    const auto at = static_cast<std::ptrdiff_t>(target - m_pages.data());
    const auto from = static_cast<std::ptrdiff_t>(dragged - m_pages.data());
    ToolsTabPage moved = std::move(m_pages[static_cast<std::size_t>(from)]);
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + at, std::move(moved));
    RebuildTabs();
    SelectTab(hover);
}

void CToolsTabCtrl::DetachPage(int page)
{
    EndDrag();
    HidePage(page);
    const ToolsTabPage* record = FindPage(page);
    CWnd* window = record != nullptr ? record->window : nullptr;
    // A page that does not take itself out of the strip gets its tab back; one without a window
    // cannot answer, and so does not.
    const bool detached = window != nullptr && window->GetSafeHwnd() != nullptr &&
                          window->SendMessage(g_toolsTabDetachMessage, 0, 0) != 0;
    if (!detached)
        ShowPage(page, true);
}

LRESULT CToolsTabCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_hover = -1;
    m_trackingLeave = false;
    Invalidate();
    return 0;
}

LRESULT CToolsTabCtrl::OnWindowPosChanged(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_moved = true;
    return result;
}

LRESULT CToolsTabCtrl::OnCancelMode(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_dragging = false;
    return result;
}

LRESULT CToolsTabCtrl::OnCaptureChanged(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_dragging = false;
    return result;
}
