#include "platform/mfc/docking/CSmartDockingGroupGuidesWnd.h"

#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CSmartDockingGroupGuide.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"

CSmartDockingGroupGuidesWnd::~CSmartDockingGroupGuidesWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CSmartDockingGroupGuidesWnd::Create(const RECT& rect, CWnd* owner, CSmartDockingGroupGuidesManager* manager)
{
    m_pOwner = manager;
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, className, L"", WS_POPUP, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, owner != nullptr ? owner->GetSafeHwnd() : nullptr,
                        nullptr))
        return FALSE;
    SetLayeredWindowAttributes(m_hWnd, CSmartDockingInfo::Get().m_clrTransparent, 0, LWA_COLORKEY);
    return TRUE;
}

void CSmartDockingGroupGuidesWnd::OnDraw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, CSmartDockingInfo::Get().m_clrTransparent);
    if (m_pOwner == nullptr)
        return;
    // The diamond base through the middles of the edges of the tiles' box, shrunk by the offset.
    CRect base = client;
    const int offset = CSmartDockingInfo::Get().m_nCentralGroupOffset;
    base.DeflateRect(offset, offset);
    const POINT diamond[] = {{base.left, base.CenterPoint().y},
                             {base.CenterPoint().x, base.bottom},
                             {base.right, base.CenterPoint().y},
                             {base.CenterPoint().x, base.top}};
    CBrush fill;
    fill.CreateSolidBrush(kBackground);
    CBrush frame;
    frame.CreateSolidBrush(kBorder);
    const HRGN region = ::CreatePolygonRgn(diamond, 4, WINDING);
    ::FillRgn(dc.GetSafeHdc(), region, static_cast<HBRUSH>(fill.m_hObject));
    ::FrameRgn(dc.GetSafeHdc(), region, static_cast<HBRUSH>(frame.m_hObject), 1, 1);
    ::DeleteObject(region);
    for (int side = 4; side <= 8; ++side) {
        if (side == 8 && !m_pOwner->IsMiddleOn())
            continue;
        if (const CSmartDockingGroupGuide* guide = m_pOwner->GetGuide(side))
            guide->Draw(dc);
    }
}

LRESULT CSmartDockingGroupGuidesWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        OnDraw(dc);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
