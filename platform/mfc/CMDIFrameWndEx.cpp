#include "platform/mfc/CMDIFrameWndEx.h"

#include "platform/mfc/CFrameImpl.h"

const CRuntimeClass CMDIFrameWndEx::kRuntimeClass = RuntimeClassFor<CMDIFrameWndEx, CMDIFrameWnd>("CMDIFrameWndEx");

CMDIFrameWndEx::CMDIFrameWndEx()
{
    CreateFrameImpl();
}

void CMDIFrameWndEx::RecalcLayout(BOOL notify)
{
    CMDIFrameWnd::RecalcLayout(notify);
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
