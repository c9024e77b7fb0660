// What the dialog paints itself: the colours it answers for its children, and the background
// round them.
#include "ui/dialogs/CSkinnedDialog.h"

#include "ui/dialogs/SkinnedChildren.h"

HBRUSH CSkinnedDialog::OnCtlColor(HDC dc, HWND window, UINT type)
{
    CWnd* child = window != nullptr ? CWnd::FromHandle(window) : nullptr;
    if (const HBRUSH answer = SkinnedChildColor(dc, window, type, GetControlBrush(child)); answer != nullptr)
        return answer;
    return CDialogEx::OnCtlColor(dc, window, type);
}

BOOL CSkinnedDialog::OnEraseBkgnd(HDC dc)
{
    EraseAroundSkinnedChildren(m_hWnd, dc, GetControlBrush(nullptr));
    return TRUE;
}
