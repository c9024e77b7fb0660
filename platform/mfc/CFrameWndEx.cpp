#include "platform/mfc/CFrameWndEx.h"

#include "platform/mfc/CFrameImpl.h"

const CRuntimeClass CFrameWndEx::kRuntimeClass = RuntimeClassFor<CFrameWndEx, CFrameWnd>("CFrameWndEx");

CFrameWndEx::CFrameWndEx()
{
    CreateFrameImpl();
}

BOOL CFrameWndEx::OnShowPopupMenu(CMFCPopupMenu*)
{
    return TRUE;
}

void CFrameWndEx::OnClosePopupMenu(CMFCPopupMenu*)
{
}
