#include "platform/mfc/frames/CMiniFrameWnd.h"

#include "platform/window/InputFunctions.h"

const CRuntimeClass CMiniFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CMiniFrameWnd, CFrameWnd>("CMiniFrameWnd");

CMiniFrameWnd::CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd,
                           UINT id, CCreateContext* context)
{
    return CreateEx(0, className, windowName, style, rect, parentWnd, id, context);
}

BOOL CMiniFrameWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                             CWnd* parentWnd, UINT id, LPVOID parameter)
{
    m_strTitle = windowName != nullptr ? windowName : L"";
    m_nIDHelp = id;
    CWnd* owner = parentWnd != nullptr ? parentWnd->GetTopLevelParent() : nullptr;
    if (owner == nullptr)
        owner = parentWnd;
    const DWORD popupStyle = (style & ~(WS_CHILD | WS_THICKFRAME)) | WS_POPUP;
    return CFrameWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, windowName, popupStyle,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr, parameter);
}

LRESULT CMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
