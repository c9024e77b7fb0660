/*
 * Passes an MDI frame's docking calls on to the dock manager that the constructor obtains for it,
 * and informs that manager of position changes of the window. RecalcLayout is where a layout runs,
 * and AdjustDockingLayout leads there too. The handlers for popups, closing panes and mini frames
 * are plain defaults that let the action go ahead and record nothing.
 */
#include "platform/mfc/CMDIFrameWndEx.h"

#include "platform/mfc/CBasePane.h"
#include "platform/mfc/CDockablePane.h"
#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CFrameImpl.h"
#include "platform/mfc/FrameDocking.h"

const CRuntimeClass CMDIFrameWndEx::kRuntimeClass = RuntimeClassFor<CMDIFrameWndEx, CMDIFrameWnd>("CMDIFrameWndEx");

const MessageMap* CMDIFrameWndEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CMDIFrameWndEx::OnWindowPosChanged>(),
        RegisteredMessageEntry<&CMDIFrameWndEx::OnPressCloseButton>(AFX_WM_ON_PRESS_CLOSE_BUTTON),
    };
    static constexpr MessageMap map{&CMDIFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CMDIFrameWndEx::CMDIFrameWndEx()
{
    CreateFrameImpl();
    m_dockManager = FrameDocking::ManagerFor(this);
}

CMDIFrameWndEx::~CMDIFrameWndEx() = default;

BOOL CMDIFrameWndEx::EnableDocking(DWORD alignment)
{
    return m_dockManager->EnableDocking(alignment);
}

BOOL CMDIFrameWndEx::DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect)
{
    return m_dockManager->DockPane(pane, dockSiteId, rect);
}

BOOL CMDIFrameWndEx::AddPane(CBasePane* pane, BOOL tail)
{
    return m_dockManager->AddPane(pane, tail);
}

BOOL CMDIFrameWndEx::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                   CBasePane* replacement)
{
    return m_dockManager->RemovePaneFromDockManager(pane, destroy, adjustLayout, autoHide, replacement);
}

void CMDIFrameWndEx::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate)
{
    FrameDocking::ShowPane(pane, show, delay, activate);
}

void CMDIFrameWndEx::AdjustDockingLayout()
{
    RecalcLayout();
}

BOOL CMDIFrameWndEx::OnCloseDockingPane(CDockablePane*)
{
    return TRUE;
}

LRESULT CMDIFrameWndEx::OnPressCloseButton(WPARAM, LPARAM)
{
    return 0;
}

void CMDIFrameWndEx::OnWindowPosChanged(WINDOWPOS* position)
{
    // Default processing comes first, so the window has dealt with its new position before the
    // docking code reacts to it.
    Default();
    FrameDocking::WindowPosChanged(*m_dockManager, *position);
}

void CMDIFrameWndEx::RecalcLayout(BOOL)
{
    // A layout asked for before the window exists is dropped; the manager is not called.
    if (m_hWnd == nullptr)
        return;
    m_dockManager->LayoutFrame();
    // The hook follows the manager's layout because it relies on the finished places, and it is
    // skipped while there is no MDI client.
    if (m_hWndMDIClient != nullptr)
        AdjustClientArea();
}

void CMDIFrameWndEx::AdjustClientArea() {}

BOOL CMDIFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*)
{
    return TRUE;
}

void CMDIFrameWndEx::OnClosePopupMenu(CMFCPopupMenu*)
{
}

BOOL CMDIFrameWndEx::OnCloseMiniFrame(CPaneFrameWnd*)
{
    return TRUE;
}
