/*
 * Places a single guide tile at the middle of one edge of a frame and tells whether the pointer is
 * on it. Create has to succeed first: without a window ShowAt does nothing and IsPtIn answers
 * FALSE. ShowAt and a changed highlight repaint at once through WindowProc, which leaves the
 * picture to CSmartDockingGroupGuide::DrawTile.
 */
#include "platform/mfc/docking/CSmartDockingEdgeGuideWnd.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/docking/CSmartDockingGroupGuide.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"


CSmartDockingEdgeGuideWnd::~CSmartDockingEdgeGuideWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CSmartDockingEdgeGuideWnd::Create(int side, CWnd* owner)
{
    m_nSide = side;
    const int tile = ScaledPixels(CSmartDockingGroupGuidesManager::kTile);
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, className, L"", WS_POPUP, 0, 0, tile, tile,
                        owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // Pixels in this colour are not shown. WM_PAINT fills the client area with the same colour
    // before the tile is drawn, so the rim around the tile stays see-through. The 0 has no effect
    // without LWA_ALPHA.
    SetLayeredWindowAttributes(m_hWnd, CSmartDockingInfo::Get().m_clrTransparent, 0, LWA_COLORKEY);
    return TRUE;
}

void CSmartDockingEdgeGuideWnd::ShowAt(const CRect& frame)
{
    if (m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const int margin = CSmartDockingInfo::Get().m_nCentralGroupOffset;
    const CPoint centre = frame.CenterPoint();
    // Starts centred on both axes; the switch then replaces the axis that runs towards the edge.
    // With a frame from (0, 0) to (1000, 600), a 32-pixel window and a margin of 10, side 1 lands
    // at (958, 284).
    CPoint at{centre.x - window.Width() / 2, centre.y - window.Height() / 2};
    switch (m_nSide) {
    case 0: at.x = frame.left + margin; break;
    case 1: at.x = frame.right - margin - window.Width(); break;
    case 2: at.y = frame.top + margin; break;
    default: at.y = frame.bottom - margin - window.Height(); break;
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CSmartDockingEdgeGuideWnd::Hide()
{
    // Cleared without a repaint because the window is being hidden; the next ShowAt draws it
    // plain.
    m_bHighlighted = FALSE;
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

void CSmartDockingEdgeGuideWnd::Highlight(BOOL highlight)
{
    if (m_bHighlighted == highlight)
        return;
    m_bHighlighted = highlight;
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CSmartDockingEdgeGuideWnd::IsPtIn(CPoint screenPoint) const
{
    // A hidden window keeps its rectangle, so without the visibility test the guide would still be
    // hit where it last stood.
    if (m_hWnd == nullptr || !IsWindowVisible())
        return FALSE;
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(screenPoint) ? TRUE : FALSE;
}

LRESULT CSmartDockingEdgeGuideWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, CSmartDockingInfo::Get().m_clrTransparent);
        CSmartDockingGroupGuide::DrawTile(dc, client, m_nSide, m_bHighlighted);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
