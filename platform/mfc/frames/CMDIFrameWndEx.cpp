#include "platform/mfc/frames/CMDIFrameWndEx.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/frames/FrameDocking.h"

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

LRESULT CMDIFrameWndEx::OnPressCloseButton(WPARAM, LPARAM)
{
    return 0;
}

void CMDIFrameWndEx::OnWindowPosChanged(WINDOWPOS* position)
{
    Default();
    FrameDocking::WindowPosChanged(*m_dockManager, *position);
    // The frame's shadows follow it: shown, hidden and placed after every change.
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->UpdateShadows();
}

void CMDIFrameWndEx::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    m_dockManager->LayoutFrame();
    if (m_hWndMDIClient != nullptr)
        AdjustClientArea();
}

void CMDIFrameWndEx::AdjustClientArea() {}

BOOL CMDIFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*)
{
    return TRUE;
}

void CMDIFrameWndEx::OnClosePopupMenu(CMFCPopupMenu* popup)
{
    if (CMFCMenuBar* menuBar = CMFCMenuBar::FromFrame(this))
        menuBar->OnPopupMenuClosed(popup);
}

BOOL CMDIFrameWndEx::OnCloseMiniFrame(CPaneFrameWnd*)
{
    return TRUE;
}
