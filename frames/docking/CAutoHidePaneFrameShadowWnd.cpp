/*
 * Draws a soft shadow beside an auto-hide strip with a layered window whose picture carries its
 * own alpha. Create makes the window empty and hidden; Reposition then gives it the strip's size,
 * which raises WM_SIZE, and WindowProc has Publish render and hand over a picture of that size.
 * The strip and its shadow point at each other, so whichever is destroyed first has to cut the
 * link.
 */
#include "frames/docking/CAutoHidePaneFrameShadowWnd.h"

#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"

const CRuntimeClass CAutoHidePaneFrameShadowWnd::kRuntimeClass =
    RuntimeClassFor<CAutoHidePaneFrameShadowWnd, CMiniFrameWnd>("CAutoHidePaneFrameShadowWnd");

BOOL CAutoHidePaneFrameShadowWnd::Create(CAutoHidePaneFrameWnd* owner, int depth)
{
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    const HDC screen = ::GetDC(nullptr);
    const int bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    if (bitsPerPixel <= 8)
        return FALSE;
    if (!m_renderer.Create(depth, kBaseColor, kMinBrightness, kMaxBrightness))
        return FALSE;
    m_pOwner = owner;
    m_nDepth = depth;
    m_bRightToLeft = (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    LPCWSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS, LoadCursorW(nullptr, IDC_ARROW));
    const CRect none;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, windowClass, L"", WS_POPUP, none, owner->GetParent(), 0)) {
        // A shadow without a window must not go on naming the strip.
        m_pOwner = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CAutoHidePaneFrameShadowWnd::Publish(CSize size)
{
    platform::PixelBuffer picture(size.cx, size.cy);
    if (!picture.Valid())
        return;
    m_renderer.Render(picture.Bits(), picture.Width(), picture.Height(), picture.Stride());
    SIZE extent{size.cx, size.cy};
    POINT origin{0, 0};
    // The constant alpha of 255 leaves the opacity wholly to the picture's own pixels.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &extent, picture.Dc(), &origin, 0, &blend, ULW_ALPHA);
}

void CAutoHidePaneFrameShadowWnd::Reposition()
{
    if (m_hWnd == nullptr || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pOwner->GetWindowRect(&rect);
    // With a depth of 5, a strip at (100, 50) has its shadow at (105, 55), or at (95, 55) when it
    // runs right to left.
    rect.OffsetRect(m_bRightToLeft ? -m_nDepth : m_nDepth, m_nDepth);
    SendMessage(WM_SETREDRAW, FALSE, 0);
    if (IsWindowVisible()) {
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The owner just above its shadow.
        ::SetWindowPos(m_hWnd, m_pOwner->GetSafeHwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CAutoHidePaneFrameShadowWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = CMiniFrameWnd::WindowProc(message, wParam, lParam);
        const CSize size{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // The empty rectangle given at creation publishes nothing; the first picture comes with
        // the first Reposition.
        if (size.cx > 0 && size.cy > 0)
            Publish(size);
        return result;
    }
    case WM_DESTROY:
        if (CAutoHidePaneFrameWnd* owner = m_pOwner) {
            // Cleared before the call, so nothing reached from ForgetShadow finds the strip
            // through this window. A strip that goes first has called ForgetOwner, and this step
            // is skipped.
            m_pOwner = nullptr;
            owner->ForgetShadow();
        }
        break;
    default:
        break;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}
