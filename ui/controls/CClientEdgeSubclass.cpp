#include "ui/controls/CClientEdgeSubclass.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "ui/controls/NonClientBorder.h"

#include <utility>

const CRuntimeClass CClientEdgeSubclass::kRuntimeClass =
    RuntimeClassFor<CClientEdgeSubclass, CSubclassWnd>("CClientEdgeSubclass");

namespace {

// The region value WM_NCPAINT passes for the whole window.
const HRGN kWholeWindow = reinterpret_cast<HRGN>(1);

}

LRESULT CClientEdgeSubclass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    if (message != WM_NCPAINT || (platform::ExStyleOf(m_hWnd) & WS_EX_CLIENTEDGE) == 0)
        return CSubclassWnd::WindowProc(message, wParam, lParam);

    const auto update = reinterpret_cast<HRGN>(wParam);
    const int border = BorderThickness(m_hWnd);
    m_borderRegion = InsideBorderRegion(m_hWnd, border, update);
    const HRGN inner = m_borderRegion ? m_borderRegion.Get() : update;
    if (border > 0) {
        CRect windowOnScreen;
        GetWindowRect(m_hWnd, &windowOnScreen);
        // The client area measured from the window's corner, with its sides swapped where the
        // layout runs from the right, as the edit's frame does.
        CRect client = WindowRectInClient(m_hWnd);
        client.NormalizeRect();
        const CPoint origin(-client.left, -client.top);
        CRect own;
        GetClientRect(m_hWnd, &own);
        const bool whole = update == nullptr || update == kWholeWindow;
        HDC dc = whole ? nullptr : GetDCEx(m_hWnd, update, DCX_WINDOW | DCX_INTERSECTRGN | DCX_USESTYLE);
        if (dc == nullptr)
            dc = GetWindowDC(m_hWnd);
        if (dc != nullptr) {
            ExcludeClipRect(dc, origin.x, origin.y, origin.x + own.Width(), origin.y + own.Height());
            DrawPlainFrame(dc, CRect(0, 0, windowOnScreen.Width(), windowOnScreen.Height()), kFrameColor,
                           GetSysColor(COLOR_WINDOW), border - 1);
            ReleaseDC(m_hWnd, dc);
        }
    }
    // The class library's own default handling of this WM_NCPAINT reads the message it is
    // dispatching; it must see the region the border is already out of.
    if (const MSG* current = CWnd::GetCurrentMessage();
        current != nullptr && current->hwnd == m_hWnd && current->message == WM_NCPAINT)
        const_cast<MSG*>(current)->wParam = reinterpret_cast<WPARAM>(inner);
    return CSubclassWnd::WindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(inner), lParam);
}
