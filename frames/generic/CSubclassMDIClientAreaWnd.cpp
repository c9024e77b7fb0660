/*
 * WindowProc sees the MDI client's messages first: it answers focus and scroll messages itself,
 * redirects horizontal wheels and leaves the rest to CSubclassWnd. The frame is looked up from the
 * window's parent on each use, so no frame pointer is kept that could go stale. For a client with
 * WS_EX_CLIENTEDGE, OnNcPaint draws the edge first and then gives the base class a region without
 * it, so that default painting does not cover the new edge.
 */
#include "frames/generic/CSubclassMDIClientAreaWnd.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/LumaScaling.h"
#include "frames/roles/IFrameView.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "ui/controls/NonClientBorder.h"

#include <algorithm>

const CRuntimeClass CSubclassMDIClientAreaWnd::kRuntimeClass =
    RuntimeClassFor<CSubclassMDIClientAreaWnd, CSubclassWnd>("CSubclassMDIClientAreaWnd");

namespace {

// The class library's button face: its brush's colour, or the system colour when the brush is
// not a solid one.
COLORREF ButtonFaceColor()
{
    // GetObjectW returns the number of bytes it stored, so the description is read only when a
    // whole LOGBRUSH came back.
    const CGlobalData& global = GetGlobalData();
    LOGBRUSH description{};
    if (const HBRUSH brush = static_cast<HBRUSH>(global.brBtnFace.GetSafeHandle());
        brush != nullptr && GetObjectW(brush, sizeof(description), &description) == sizeof(description) &&
        description.lbStyle == BS_SOLID)
        return description.lbColor;
    return global.clrBtnFace;
}

// Climbs the parent chain from the window, which itself counts as inside when it equals the
// ancestor.
bool LiesInside(HWND window, HWND ancestor)
{
    for (HWND at = window; at != nullptr; at = ::GetParent(at)) {
        if (at == ancestor)
            return true;
        // GetParent returns the owner of a popup, so the climb stops at a window without WS_CHILD;
        // otherwise an owned popup would pass as lying inside its owner.
        if ((platform::StyleOf(at) & WS_CHILD) == 0)
            return false;
    }
    return false;
}

}

CGenericFrameWnd* CSubclassMDIClientAreaWnd::GetFrame() const
{
    // FromHandlePermanent finds only windows that already have a lasting object, and the cast
    // turns a missing object or another class into null.
    return m_hWnd != nullptr ? dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)))
                             : nullptr;
}

LRESULT CSubclassMDIClientAreaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    switch (message) {
    case WM_SETFOCUS:
        // Never passed on: the client would keep the focus itself.
        OnSetFocus();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        return 1;
    case WM_MOUSEHWHEEL:
        // Without a frame, a working area or an area window, the wheel message takes the default
        // path below.
        if (CGenericFrameWnd* frame = GetFrame(); frame != nullptr && frame->GetWorkingArea() != nullptr) {
            if (CWnd* area = frame->GetWorkingArea()->GetAreaWindow();
                area != nullptr && area->GetSafeHwnd() != nullptr)
                return ::SendMessageW(area->GetSafeHwnd(), message, wParam, lParam);
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    case WM_NCPAINT:
        // The style is read at each paint, so an edge that is set or removed later counts from the
        // next WM_NCPAINT.
        if ((platform::ExStyleOf(m_hWnd) & WS_EX_CLIENTEDGE) != 0)
            return OnNcPaint(wParam, lParam);
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    default:
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
}

void CSubclassMDIClientAreaWnd::OnSetFocus()
{
    CGenericFrameWnd* frame = GetFrame();
    IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view == nullptr)
        return;
    CWnd* viewObject = view->GetWnd();
    const HWND viewWindow = viewObject != nullptr ? viewObject->GetSafeHwnd() : nullptr;
    // LiesInside accepts the client itself, hence the separate test against m_hWnd; a view whose
    // window lies elsewhere does not get the focus from here.
    if (viewWindow != nullptr && viewWindow != m_hWnd && LiesInside(viewWindow, m_hWnd))
        ::SetFocus(viewWindow);
}

LRESULT CSubclassMDIClientAreaWnd::OnNcPaint(WPARAM wParam, LPARAM lParam)
{
    const auto update = reinterpret_cast<HRGN>(wParam);
    const int edge = BorderThickness(m_hWnd);
    // Held in a member so that the region handle stays valid while the base class paints with it;
    // a negative thickness counts as no edge.
    m_edgeRegion = InsideBorderRegion(m_hWnd, std::max(edge, 0), update);

    if (edge > 0) {
        // Null and kWholeWindowUpdate both mean the whole window and are no region to clip with,
        // so they take the plain window DC, as does a failed GetDCEx.
        const bool whole = update == nullptr || update == kWholeWindowUpdate;
        HDC dc = whole ? nullptr : ::GetDCEx(m_hWnd, update, DCX_WINDOW | DCX_INTERSECTRGN | DCX_USESTYLE);
        if (dc == nullptr)
            dc = ::GetWindowDC(m_hWnd);
        if (dc != nullptr) {
            CRect window;
            ::GetWindowRect(m_hWnd, &window);
            // A window DC has its origin at the window's top left corner, so only the size of the
            // screen rectangle is used.
            CRect ring(0, 0, window.Width(), window.Height());
            const COLORREF face = ButtonFaceColor();
            const COLORREF dark = ScaleLuma(face, kDarkShade);
            const COLORREF light = ScaleLuma(face, kLightShade);
            CDC target;
            target.Attach(dc);
            // Draws one-pixel rings from the outside in, dark at the top and left, light at the
            // bottom and right: an edge of 2 on a 100 by 60 window gives rings of 100 by 60 and 98
            // by 58. The empty test ends the loop early in a tiny window.
            for (int step = 0; step < edge && !ring.IsRectEmpty(); ++step) {
                target.Draw3dRect(&ring, dark, light);
                ring.DeflateRect(1, 1);
            }
            // The wrapper must let go of the DC before ReleaseDC gives it back.
            target.Detach();
            ::ReleaseDC(m_hWnd, dc);
        }
    }
    const HRGN inner = m_edgeRegion ? m_edgeRegion.Get() : update;
    // The class library's default handling reads the message it is dispatching; it must see the
    // region the edge is already out of.
    if (const MSG* current = CWnd::GetCurrentMessage();
        current != nullptr && current->hwnd == m_hWnd && current->message == WM_NCPAINT)
        const_cast<MSG*>(current)->wParam = reinterpret_cast<WPARAM>(inner);
    return CSubclassWnd::WindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(inner), lParam);
}
