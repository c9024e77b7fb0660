/*
 * Draws the outline that stands for a pane during standard docking. Show creates a topmost popup
 * window on first use, moves it, and cuts its region down to a hollow band, which the window
 * procedure fills with the drag pattern; Hide destroys the window, so a later Show starts anew.
 */
#include "platform/mfc/docking/PaneDragRectangle.h"

#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

LRESULT PaneDragRectangleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claiming the erase avoids a flash of background before WM_PAINT fills everything.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        CDC wrapper;
        wrapper.Attach(dc);
        wrapper.FillSolidRect(&client, RGB(255, 255, 255));
        const SIZE band{PaneDragRectangle::kBand, PaneDragRectangle::kBand};
        wrapper.DrawDragRect(&client, band, nullptr, band);
        wrapper.Detach();
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}

void PaneDragRectangle::Show(const CRect& rect)
{
    if (m_window == nullptr) {
        // Registered once for the process. A failure is remembered as well, and Show then does
        // nothing.
        static const ATOM atom = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = PaneDragRectangleProcedure;
            windowClass.lpszClassName = L"QvPaneDragRectangle";
            return RegisterClassW(&windowClass);
        }();
        if (atom == 0)
            return;
        m_window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                                   L"QvPaneDragRectangle", L"", WS_POPUP, rect.left, rect.top, rect.Width(),
                                   rect.Height(), nullptr, nullptr, nullptr, nullptr);
        if (m_window == nullptr)
            return;
        SetLayeredWindowAttributes(m_window, 0, 255, LWA_ALPHA);
    }
    // A move that leaves the rectangle unchanged needs no new region or repaint.
    if (rect == m_rect && IsWindowVisible(m_window))
        return;
    m_rect = rect;
    SetWindowPos(m_window, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const HRGN band = CreateRectRgn(0, 0, rect.Width(), rect.Height());
    // The hole is never inverted: for a rectangle 6 wide, max(4, 6 - 4) gives 4, so the hole is
    // empty and the band fills the whole rectangle.
    const HRGN inside = CreateRectRgn(kBand, kBand, std::max(kBand, rect.Width() - kBand),
                                      std::max(kBand, rect.Height() - kBand));
    CombineRgn(band, band, inside, RGN_DIFF);
    DeleteObject(inside);
    SetWindowRgn(m_window, band, TRUE);   // The window owns the region now.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void PaneDragRectangle::Hide()
{
    if (m_window != nullptr)
        DestroyWindow(m_window);
    // Null makes the next Show create a window again instead of using the destroyed one.
    m_window = nullptr;
    m_rect.SetRectEmpty();
}
