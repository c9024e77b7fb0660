#include "platform/mfc/frames/CMDIFrameWnd.h"

#include "platform/base/LastError.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"

const CRuntimeClass CMDIFrameWnd::kRuntimeClass = RuntimeClassFor<CMDIFrameWnd, CFrameWnd>("CMDIFrameWnd");

LPCWSTR MdiClientClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = L"MDICLIENT";
        // Where no child covers the client, it shows the desktop's application-workspace colour.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? L"MDICLIENT" : nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext*)
{
    const LPCWSTR className = MdiClientClass();
    if (className == nullptr)
        return FALSE;
    m_hWndMDIClient = CreateWindowExW(WS_EX_CLIENTEDGE, className, nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr,
                                      nullptr);
    return m_hWndMDIClient != nullptr ? TRUE : FALSE;
}
