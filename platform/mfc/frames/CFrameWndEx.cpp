#include "platform/mfc/frames/CFrameWndEx.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/frames/FrameDocking.h"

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

LRESULT CFrameWndEx::OnPressCloseButton(WPARAM, LPARAM)
{
    return 0;
}

void CFrameWndEx::OnWindowPosChanged(WINDOWPOS* position)
{
    Default();
    FrameDocking::WindowPosChanged(*m_dockManager, *position);
    // The frame's shadows follow it: shown, hidden and placed after every change.
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->UpdateShadows();
}

void CFrameWndEx::RecalcLayout(BOOL)
{
    m_dockManager->LayoutFrame();
}

BOOL CFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*)
{
    return TRUE;
}

void CFrameWndEx::OnClosePopupMenu(CMFCPopupMenu* popup)
{
    if (CMFCMenuBar* menuBar = CMFCMenuBar::FromFrame(this))
        menuBar->OnPopupMenuClosed(popup);
}

BOOL CFrameWndEx::OnCloseMiniFrame(CPaneFrameWnd*)
{
    return TRUE;
}
