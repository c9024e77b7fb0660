/*
 * Builds and drives a pane whose client area is one tab control with other dockable panes as its
 * tabs. OnCreate makes that control through the derived class, and until it has succeeded the
 * other methods find m_pTabWnd null and return early. AddTab and DetachPane move panes in and out,
 * and both may end by dismantling a group that has lost its last tab. A change of the active tab
 * arrives as a registered message and ends in OnActivateTab, which rewrites the caption.
 */
#include "platform/mfc/docking/CBaseTabbedPane.h"

#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/window/WindowGeometry.h"

#include <memory>
#include <vector>

const CRuntimeClass CBaseTabbedPane::kRuntimeClass = RuntimeClassFor<CBaseTabbedPane, CDockablePane>("CBaseTabbedPane");

namespace {
// The control id of the tab control inside its pane.
constexpr UINT kTabControlId = 1;
}

const MessageMap* CBaseTabbedPane::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CBaseTabbedPane::OnCreate>(),
        RegisteredMessageEntry<&CBaseTabbedPane::OnChangeActiveTab>(AFX_WM_CHANGE_ACTIVE_TAB),
    };
    static constexpr MessageMap map{&CDockablePane::GetThisMessageMap, entries};
    return &map;
}

CBaseTabbedPane::CBaseTabbedPane() = default;

CBaseTabbedPane::~CBaseTabbedPane() = default;

int CBaseTabbedPane::OnCreate(CREATESTRUCTW*)
{
    // The base class handles WM_CREATE first; answering -1 here makes the window's creation fail.
    if (Default() == -1)
        return -1;
    // The unique_ptr owns the control until its window exists, so each early return below frees
    // it.
    std::unique_ptr<CMFCBaseTabCtrl> made(CreateTabControl());
    if (made == nullptr)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!made->Create(client, this, kTabControlId))
        return -1;
    // From here the control's window owns the object: it deletes itself after WM_NCDESTROY.
    m_pTabWnd = made.release();
    // Set only after Create succeeded, so that a failed creation leaves the unique_ptr as the sole
    // owner.
    m_pTabWnd->m_bAutoDelete = TRUE;
    m_pTabWnd->SetOwner(this);
    return 0;
}

void CBaseTabbedPane::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pTabWnd == nullptr || m_pTabWnd->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_pTabWnd->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBaseTabbedPane::CanAcceptPane(const CBasePane* pane) const
{
    return pane != nullptr && pane != this && dynamic_cast<const CDockablePane*>(pane) != nullptr ? TRUE : FALSE;
}

std::vector<CDockablePane*> CBaseTabbedPane::GetTabbedPanes() const
{
    std::vector<CDockablePane*> panes;
    if (m_pTabWnd == nullptr)
        return panes;
    for (int tab = 0; tab < m_pTabWnd->GetTabsNum(); ++tab) {
        if (auto* pane = dynamic_cast<CDockablePane*>(m_pTabWnd->GetTabWnd(tab)))
            panes.push_back(pane);
    }
    return panes;
}

BOOL CBaseTabbedPane::AddTab(CWnd* pane, BOOL visible, BOOL setActive, BOOL detachable)
{
    if (m_pTabWnd == nullptr || pane == nullptr || pane == this || pane->m_hWnd == nullptr)
        return FALSE;
    // Tested before the plain pane case: a group is a CDockablePane too and would otherwise be
    // nested as a single tab.
    if (auto* other = dynamic_cast<CBaseTabbedPane*>(pane)) {
        // A whole group joins tab by tab.
        CMFCBaseTabCtrl* tabs = other->GetUnderlyingWindow();
        if (tabs == nullptr || !CanAcceptPane(other))
            return FALSE;
        // Index 0 is taken each time because removal shifts the rest down, so tabs A, B, C arrive
        // in that order. Visibility and detachability are read before RemoveTab, while the tab
        // still exists. With setActive, each visible tab is activated in turn and the last one
        // stays active.
        while (tabs->GetTabsNum() > 0) {
            CWnd* moved = tabs->GetTabWnd(0);
            const BOOL shown = tabs->GetTabInfo(0)->m_bVisible;
            const BOOL movable = tabs->IsTabDetachable(0);
            tabs->RemoveTab(0, FALSE);
            AddTab(moved, shown, setActive, movable);
        }
        other->UndockPane(TRUE);
        if (CDockingManager* manager = other->GetDockingManager())
            manager->RemovePaneFromDockManager(other, TRUE, TRUE);
        else
            other->DestroyWindow();
        return TRUE;
    }
    auto* dockable = dynamic_cast<CDockablePane*>(pane);
    if (dockable == nullptr || !CanAcceptPane(dockable))
        return FALSE;
    std::wstring label;
    pane->GetWindowText(label);
    m_pTabWnd->AddTab(pane, label.c_str(), -1, detachable);
    // The tab was added at position -1, the end, so the third tab gets index 2.
    const int tab = m_pTabWnd->GetTabsNum() - 1;
    // The pane's caption gives way to the group's.
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (!visible)
        m_pTabWnd->ShowTab(tab, FALSE);
    // A hidden tab is not activated even with setActive; the caption is then refreshed from the
    // tab that is already active, if there is one.
    if (setActive && visible)
        m_pTabWnd->SetActiveTab(tab);
    else if (m_pTabWnd->GetActiveTab() >= 0)
        OnActivateTab(m_pTabWnd->GetActiveTab());
    m_pTabWnd->RecalcLayout();
    return TRUE;
}

BOOL CBaseTabbedPane::DetachPane(CWnd* pane, BOOL hide)
{
    if (m_pTabWnd == nullptr || pane == nullptr)
        return FALSE;
    const int tab = m_pTabWnd->GetTabFromHwnd(pane->m_hWnd);
    if (tab < 0)
        return FALSE;
    // Taken while the pane still lies in the group, since this is the screen rectangle it floats
    // at below.
    CRect screen;
    pane->GetWindowRect(&screen);
    m_pTabWnd->RemoveTab(tab);
    CWnd* frame = GetDockSiteFrameWnd();
    // The pane becomes a child of the frame before the group may be destroyed, because destroying
    // a window destroys its children as well.
    if (frame != nullptr)
        pane->SetParent(frame);
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (auto* dockable = dynamic_cast<CDockablePane*>(pane)) {
        if (!dockable->FloatPane(screen, DM_MOUSE, !hide)) {
            // It could not float: it docks at its own edge instead.
            dockable->DockToFrameWindow(dockable->GetCurrentAlignment());
        }
    }
    if (m_pTabWnd->GetTabsNum() == 0) {
        // An empty group goes.
        UndockPane(TRUE);
        // With m_bAutoDelete set, this object can go together with its window, so no member is
        // touched after this point.
        if (CDockingManager* manager = GetDockingManager())
            manager->RemovePaneFromDockManager(this, TRUE, TRUE);
        else
            DestroyWindow();
    }
    return TRUE;
}

void CBaseTabbedPane::OnActivateTab(int tab)
{
    if (!m_bSetCaptionTextToTabName || m_pTabWnd == nullptr)
        return;
    SetWindowText(m_pTabWnd->GetTabLabel(tab).c_str());
    // The caption lies in the non-client area, which RDW_FRAME repaints only together with
    // RDW_INVALIDATE.
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

LRESULT CBaseTabbedPane::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    OnActivateTab(static_cast<int>(wParam));
    return 0;
}
