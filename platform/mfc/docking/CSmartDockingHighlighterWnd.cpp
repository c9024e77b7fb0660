#include "platform/mfc/docking/CSmartDockingHighlighterWnd.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

CSmartDockingHighlighterWnd::~CSmartDockingHighlighterWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

COLORREF CSmartDockingHighlighterWnd::BaseColour(bool useThemeColour)
{
    return useThemeColour ? static_cast<COLORREF>(GetSysColor(COLOR_ACTIVECAPTION)) : kBaseColour;
}

COLORREF CSmartDockingHighlighterWnd::FillColour()
{
    return FillColour(CSmartDockingInfo::Get().m_bUseThemeColorInShading != FALSE);
}

COLORREF CSmartDockingHighlighterWnd::FillColour(bool useThemeColour)
{
    const COLORREF base = BaseColour(useThemeColour);
    const auto lighter = [](int channel) { return std::min(255, channel * 105 / 100); };
    return RGB(lighter(GetRValue(base)), lighter(GetGValue(base)), lighter(GetBValue(base)));
}

BOOL CSmartDockingHighlighterWnd::Create(CWnd* owner)
{
    if (m_hWnd != nullptr)
        return TRUE;
    m_pOwner = owner;
    const LPCWSTR className = AfxRegisterWndClass(0);
    if (!CWnd::CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, className, L"",
                        WS_POPUP, 0, 0, 0, 0, owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    SetLayeredWindowAttributes(m_hWnd, 0, kOpacity, LWA_ALPHA);
    return TRUE;
}

void CSmartDockingHighlighterWnd::ShowAt(const CRect& rect)
{
    if (m_hWnd == nullptr || (m_bShown && rect == m_rectLast))
        return;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_rectLast = rect;
    m_bShown = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CSmartDockingHighlighterWnd::Hide()
{
    if (!m_bShown || m_hWnd == nullptr)
        return;
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    m_rectLast.SetRectEmpty();
}

LRESULT CSmartDockingHighlighterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, FillColour());
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
