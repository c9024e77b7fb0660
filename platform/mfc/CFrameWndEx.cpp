#include "platform/mfc/CFrameWndEx.h"

#include "platform/mfc/CBasePane.h"
#include "platform/mfc/CDockablePane.h"
#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CFrameImpl.h"
#include "platform/mfc/FrameDocking.h"

const CRuntimeClass CFrameWndEx::kRuntimeClass = RuntimeClassFor<CFrameWndEx, CFrameWnd>("CFrameWndEx");

const MessageMap* CFrameWndEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CFrameWndEx::OnWindowPosChanged>(),
        RegisteredMessageEntry<&CFrameWndEx::OnPressCloseButton>(AFX_WM_ON_PRESS_CLOSE_BUTTON),
    };
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CFrameWndEx::CFrameWndEx()
{
    CreateFrameImpl();
    m_dockManager = FrameDocking::ManagerFor(this);
}

CFrameWndEx::~CFrameWndEx() = default;

BOOL CFrameWndEx::EnableDocking(DWORD alignment)
{
    return m_dockManager->EnableDocking(alignment);
}

BOOL CFrameWndEx::DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect)
{
    return m_dockManager->DockPane(pane, dockSiteId, rect);
}

BOOL CFrameWndEx::AddPane(CBasePane* pane, BOOL tail)
{
    return m_dockManager->AddPane(pane, tail);
}

BOOL CFrameWndEx::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                   CBasePane* replacement)
{
    return m_dockManager->RemovePaneFromDockManager(pane, destroy, adjustLayout, autoHide, replacement);
}

void CFrameWndEx::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate)
{
    FrameDocking::ShowPane(pane, show, delay, activate);
}

void CFrameWndEx::AdjustDockingLayout()
{
    RecalcLayout();
}

BOOL CFrameWndEx::OnCloseDockingPane(CDockablePane*)
{
    return TRUE;
}

LRESULT CFrameWndEx::OnPressCloseButton(WPARAM, LPARAM)
{
    return 0;
}

void CFrameWndEx::OnWindowPosChanged(WINDOWPOS* position)
{
    Default();
    FrameDocking::WindowPosChanged(*m_dockManager, *position);
}

void CFrameWndEx::RecalcLayout(BOOL)
{
    m_dockManager->LayoutFrame();
}

BOOL CFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*)
{
    return TRUE;
}

void CFrameWndEx::OnClosePopupMenu(CMFCPopupMenu*)
{
}

BOOL CFrameWndEx::OnCloseMiniFrame(CPaneFrameWnd*)
{
    return TRUE;
}
