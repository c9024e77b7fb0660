#include "platform/mfc/frames/DockingFrame.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/frames/CMDIFrameWnd.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/frames/FrameDocking.h"

template <class Frame>
DockingFrame<Frame>::~DockingFrame() = default;

template <class Frame>
BOOL DockingFrame<Frame>::EnableDocking(DWORD alignment)
{
    return m_dockManager->EnableDocking(alignment);
}

template <class Frame>
BOOL DockingFrame<Frame>::DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect)
{
    return m_dockManager->DockPane(pane, dockSiteId, rect);
}

template <class Frame>
BOOL DockingFrame<Frame>::AddPane(CBasePane* pane, BOOL tail)
{
    return m_dockManager->AddPane(pane, tail);
}

template <class Frame>
BOOL DockingFrame<Frame>::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                                    CBasePane* replacement)
{
    return m_dockManager->RemovePaneFromDockManager(pane, destroy, adjustLayout, autoHide, replacement);
}

template <class Frame>
void DockingFrame<Frame>::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate)
{
    FrameDocking::ShowPane(pane, show, delay, activate);
}

template <class Frame>
void DockingFrame<Frame>::AdjustDockingLayout()
{
    this->RecalcLayout();
}

template <class Frame>
BOOL DockingFrame<Frame>::OnCloseDockingPane(CDockablePane*)
{
    return TRUE;
}

template <class Frame>
BOOL DockingFrame<Frame>::PreTranslateMessage(MSG* message)
{
    const UINT kind = message->message;
    const bool keyOrPress = (kind >= WM_KEYFIRST && kind <= WM_KEYLAST) || kind == WM_LBUTTONDOWN ||
                            kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN || kind == WM_NCLBUTTONDOWN ||
                            kind == WM_NCRBUTTONDOWN;
    if (keyOrPress)
        if (CMFCMenuBar* menuBar = CMFCMenuBar::FromFrame(this); menuBar != nullptr && menuBar->TranslateMenuKey(*message))
            return TRUE;
    // The keys of an open popup menu are the popup's: it holds the capture, not the focus.
    if (kind >= WM_KEYFIRST && kind <= WM_KEYLAST)
        if (CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu(); popup != nullptr && popup->GetSafeHwnd() != nullptr)
            if (popup->PreTranslateMessage(message))
                return TRUE;
    return Frame::PreTranslateMessage(message);
}

template class DockingFrame<CFrameWnd>;
template class DockingFrame<CMDIFrameWnd>;
