/*
 * Paints a soft black picture once per showing and hands it to a layered window, which the system
 * then keeps on screen without any painting code here. Show builds everything anew: the old window
 * goes, the renderer and window class are set up, the pixels are drawn, and the window is created,
 * given its picture and shown. A failure at any of the checked steps leaves m_window null, so
 * GetSafeHwnd tells whether there is a shadow.
 */
#include "platform/mfc/bars/PopupMenuShadow.h"

#include "platform/mfc/looks/CMFCShadowRenderer.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace {

LRESULT PopupMenuShadowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's picture is all it shows; it never takes the pointer.
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcW(window, message, wParam, lParam);
}

}

void PopupMenuShadow::Show(HWND popup, const CRect& rect, int depth)
{
    // The window of an earlier Show goes first, so its handle is not lost when m_window is
    // overwritten and an early return below leaves no stale shadow.
    Hide();
    CMFCShadowRenderer renderer;
    if (rect.IsRectEmpty() || !renderer.Create(depth, RGB(0, 0, 0), 0, kStrength))
        return;
    // The class is registered once per process. A failed registration is remembered too, and later
    // calls then show nothing.
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PopupMenuShadowProcedure;
        windowClass.lpszClassName = L"QvPopupMenuShadow";
        return RegisterClassW(&windowClass);
    }();
    if (atom == 0)
        return;
    // The picture is drawn straight into a pixel buffer, whose own DC hands it to the window.
    const CSize size = rect.Size();
    platform::PixelBuffer picture(size.cx, size.cy);
    if (!picture.Valid())
        return;
    renderer.Render(picture.Bits(), picture.Width(), picture.Height(), picture.Stride());
    m_window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                               L"QvPopupMenuShadow", L"", WS_POPUP, rect.left + depth, rect.top + depth, size.cx,
                               size.cy, nullptr, nullptr, nullptr, nullptr);
    if (m_window == nullptr)
        return;
    POINT position{rect.left + depth, rect.top + depth};
    SIZE extent{size.cx, size.cy};
    POINT origin{0, 0};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The window was created without WS_VISIBLE, so it appears only once it has its picture.
    // Naming the popup as the window to insert after puts the shadow directly beneath it.
    if (UpdateLayeredWindow(m_window, nullptr, &position, &extent, picture.Dc(), &origin, 0, &blend, ULW_ALPHA))
        SetWindowPos(m_window, popup, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        Hide();
}

void PopupMenuShadow::Hide()
{
    if (m_window != nullptr)
        DestroyWindow(m_window);
    m_window = nullptr;
}
