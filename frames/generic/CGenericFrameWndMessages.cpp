#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CSubclassMDIClientAreaWnd.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/WindowMessageEntries.h"

const MessageMap* CGenericFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CGenericFrameWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CGenericFrameWnd::OnDestroy>(),
        WindowMessageEntry<WM_ACTIVATEAPP, &CGenericFrameWnd::OnActivateApp>(),
        WindowMessageEntry<WM_SYSCOMMAND, &CGenericFrameWnd::OnSysCommand>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CGenericFrameWnd::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CGenericFrameWnd::OnWindowPosChanged>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CGenericFrameWnd::OnInitMenuPopup>(),
        MessageEntry<frames::WM_CLOSE_THUMBNAILS_PALETTE, &CGenericFrameWnd::OnCloseThumbnailsPalette>(),
        MessageEntry<frames::WM_APPLICATION_LOOK_CHANGED, &CGenericFrameWnd::OnApplicationLookChanged>(),
        MessageEntry<frames::WM_QUERY_COMMAND_STATE, &CGenericFrameWnd::OnQueryCommandState>(),
        MessageEntry<frames::WM_RUN_IN_FRAME_THREAD, &CGenericFrameWnd::OnRunInFrameThread>(),
    };
    static constexpr MessageMap map{&CMDIFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

void CGenericFrameWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}

void CGenericFrameWnd::OnEndSession(BOOL) {}

void CGenericFrameWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CGenericFrameWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

void CGenericFrameWnd::OnWindowPosChanged(WINDOWPOS* position)
{
    CMDIFrameWndEx::OnWindowPosChanged(position);
}

void CGenericFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu)
{
    CMDIFrameWndEx::OnInitMenuPopup(popup, index, systemMenu);
}

LRESULT CGenericFrameWnd::OnCloseThumbnailsPalette(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CGenericFrameWnd::OnApplicationLookChanged(WPARAM, LPARAM)
{
    ApplyThreadLook(CQuenryApp::GetThreadLook());
    return 0;
}

LRESULT CGenericFrameWnd::OnQueryCommandState(WPARAM, LPARAM)
{
    return 0;
}

BOOL CGenericFrameWnd::PreTranslateMessage(MSG* message)
{
    return CMDIFrameWndEx::PreTranslateMessage(message);
}

BOOL CGenericFrameWnd::OnShowPopupMenu(CMFCPopupMenu* popup)
{
    return CMDIFrameWndEx::OnShowPopupMenu(popup);
}

void CGenericFrameWnd::OnClosePopupMenu(CMFCPopupMenu* popup)
{
    CMDIFrameWndEx::OnClosePopupMenu(popup);
}

void CGenericFrameWnd::AdjustClientArea()
{
    CMDIFrameWndEx::AdjustClientArea();
}

CSubclassMDIClientAreaWnd* CGenericFrameWnd::SubclassMDIClient(HWND)
{
    return nullptr;
}

void CGenericFrameWnd::ReownWindows(HWND, HWND) {}

void CGenericFrameWnd::HandOwnedWindowsTo(CWnd*) {}

void CGenericFrameWnd::SetTaskbarsTopmost(bool) {}
