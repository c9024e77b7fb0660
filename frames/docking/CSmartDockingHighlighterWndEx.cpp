/*
 * Shows the place a dragged pane would take, in one of two ways fixed when the window is made. On
 * more than 8 bits a pixel the window is layered, and Paint fills it with one colour that the
 * system blends. Otherwise Paint composes the windows beneath into a bitmap and inverts it with a
 * pattern. ShowAt and Hide keep m_bShown and m_rectLast in step with the window, and Paint draws
 * nothing unless m_bShown is set.
 */
#include "frames/docking/CSmartDockingHighlighterWndEx.h"

#include "platform/base/BitmapInfo.h"
#include "platform/display/ScreenComposition.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

CSmartDockingHighlighterWndEx::~CSmartDockingHighlighterWndEx()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CSmartDockingHighlighterWndEx::IsTrueColourDisplay()
{
    return platform::GetScreenFormat().bitsPerPixel > 8;
}

COLORREF CSmartDockingHighlighterWndEx::BaseColour() const
{
    return CSmartDockingHighlighterWnd::BaseColour(m_bUseThemeColor != FALSE);
}

COLORREF CSmartDockingHighlighterWndEx::BlendedFill() const
{
    return FillColour(m_bUseThemeColor != FALSE);
}

COLORREF CSmartDockingHighlighterWndEx::InvertingPattern() const
{
    const COLORREF base = BaseColour();
    // Integer arithmetic rounds down: a channel of 55 gives 200 * 50 / 100 = 100, 0 gives 127, and
    // 255 gives 0, which leaves the screen's channel as it is under PATINVERT.
    const auto half = [](int channel) { return (255 - channel) * 50 / 100; };
    return RGB(half(GetRValue(base)), half(GetGValue(base)), half(GetBValue(base)));
}

BOOL CSmartDockingHighlighterWndEx::Create(CWnd* owner)
{
    // A second call keeps the window as it was made, with its first owner, display mode and theme
    // switch.
    if (m_hWnd != nullptr)
        return TRUE;
    m_pOwner = owner;
    // Asked only here. Paint later goes by the window's WS_EX_LAYERED style, so a change of colour
    // depth does not switch an existing window to the other way of drawing.
    const bool blended = IsTrueColourDisplay();
    const LPCWSTR className = AfxRegisterWndClass(0);
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | (blended ? WS_EX_LAYERED : 0), className, L"", WS_POPUP, 0, 0, 0, 0,
                        owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    if (blended)
        SetLayeredWindowAttributes(m_hWnd, 0, kOpacity, LWA_ALPHA);
    m_bUseThemeColor = CSmartDockingInfo::Get().m_bUseThemeColorInShading;
    return TRUE;
}

void CSmartDockingHighlighterWndEx::ShowAt(const CRect& rect)
{
    // A drag asks for the same place many times over; only a new rectangle or a hidden highlight
    // leads to any work, which avoids flicker.
    if (m_hWnd == nullptr || (m_bShown && rect == m_rectLast))
        return;
    ShowWindow(SW_HIDE);
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
    m_rectLast = rect;
    // Must be set before RedrawWindow: RDW_UPDATENOW sends WM_PAINT within the call, and Paint
    // would return without drawing.
    m_bShown = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CSmartDockingHighlighterWndEx::Hide()
{
    if (!m_bShown || m_hWnd == nullptr)
        return;
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    // What the highlight covered shows again at once, before the drag goes on.
    for (HWND window : {m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr, m_hDockingWnd}) {
        // The dragged frame may be gone by now, its handle outliving it, hence the IsWindow test.
        if (window != nullptr && ::IsWindow(window))
            ::UpdateWindow(window);
    }
    m_rectLast.SetRectEmpty();
}

void CSmartDockingHighlighterWndEx::Paint()
{
    // Made before the test of m_bShown, since it is the paint DC that validates the update region;
    // without it Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_bShown)
        return;
    CRect client;
    GetClientRect(&client);
    if ((::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
        dc.FillSolidRect(&client, BlendedFill());
        return;
    }
    // Without blending the highlight shows the screen beneath, inverted under a pattern: the
    // windows below it composed into its own picture first.
    CRect window;
    GetWindowRect(&window);
    std::vector<platform::TopLevelView> views = platform::SnapshotTopLevelWindows();
    const auto self = std::find_if(views.begin(), views.end(),
                                   [this](const platform::TopLevelView& view) { return view.window == m_hWnd; });
    // Takes the views listed ahead of this window, leaving out the highlight itself and what
    // follows it. If the window is not in the list, `self` is the end and all views are taken.
    std::vector<platform::TopLevelView> beneath(views.begin(), self);
    // The negative height makes a top-down bitmap, whose first row is the top one.
    BITMAPINFO info = platform::DibInfo(client.Width(), -client.Height(), 32);
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Without a bitmap, for instance for an empty client area, the copy is skipped and the pattern
    // goes over what the DC already holds.
    if (picture) {
        platform::ComposeViews(picture.Get(), window.TopLeft(), beneath);
        platform::GdiHandle<HDC, &DeleteDC> source(::CreateCompatibleDC(dc.GetSafeHdc()));
        const HGDIOBJ old = ::SelectObject(source.Get(), picture.Get());
        ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), source.Get(), 0, 0, SRCCOPY);
        ::SelectObject(source.Get(), old);
    }
    // Called once, on the full list and only after the composing, because `beneath` holds copies
    // of the same entries.
    platform::DeleteViewShapes(views);
    platform::GdiHandle<HBRUSH> pattern(::CreateSolidBrush(InvertingPattern()));
    const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), pattern.Get());
    ::PatBlt(dc.GetSafeHdc(), client.left, client.top, client.Width(), client.Height(), PATINVERT);
    ::SelectObject(dc.GetSafeHdc(), oldBrush);
}

LRESULT CSmartDockingHighlighterWndEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Paint covers the client area itself, so erasing first would only flicker. The RDW_ERASE of
    // ShowAt ends here too.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        Paint();
        return 0;
    }
    return CSmartDockingHighlighterWnd::WindowProc(message, wParam, lParam);
}
