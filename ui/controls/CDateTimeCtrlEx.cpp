/*
 * Draws the picker's frame itself and keeps it in step with the mouse, the focus and the enabled
 * state. WindowProc takes WM_NCPAINT and WM_PAINT ahead of the message map: a window with a border
 * is framed by PaintNonClient, one without by PaintInnerFrame, and both end in DrawFrame, which
 * chooses the look by FrameState. The mouse and focus handlers keep two flags and call RefreshLook
 * only when a flag really changes. The enabled state is not stored but asked of the window at
 * paint time.
 */
#include "ui/controls/CDateTimeCtrlEx.h"

#include "app/core/CQuenryApp.h"
#include "platform/controls/DateTimePickerMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/LeaveTracking.h"
#include "ui/controls/NonClientBorder.h"
#include "ui/controls/ParentControlColor.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/WindowClassName.h"

#include <algorithm>

const CRuntimeClass CDateTimeCtrlEx::kRuntimeClass = RuntimeClassFor<CDateTimeCtrlEx, CDateTimeCtrl>("CDateTimeCtrlEx");

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The width of the frame painted inside a borderless picker: systems before 6.0 drew a thicker
// client edge, which the frame has to cover.
int InnerFrameWidth()
{
    return GetWindowsVersion() < 0x60000 ? 2 : 1;
}

}

// WM_NCPAINT, WM_PAINT and WM_NCDESTROY have no entry because WindowProc acts on them before the
// map is searched.
const MessageMap* CDateTimeCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CDateTimeCtrlEx::OnCreate>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CDateTimeCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CDateTimeCtrlEx::OnMouseLeave>(),
        WindowMessageEntry<WM_SETFOCUS, &CDateTimeCtrlEx::OnSetFocus>(),
        WindowMessageEntry<WM_KILLFOCUS, &CDateTimeCtrlEx::OnKillFocus>(),
        NotifyReflectExEntry<static_cast<int>(DTN_DATETIMECHANGE), &CDateTimeCtrlEx::OnDateTimeChange>(),
    };
    static constexpr MessageMap map{&CDateTimeCtrl::GetThisMessageMap, entries};
    return &map;
}

CDateTimeCtrlEx::CDateTimeCtrlEx() = default;

CDateTimeCtrlEx::~CDateTimeCtrlEx() = default;

void CDateTimeCtrlEx::PreSubclassWindow()
{
    // Nothing to attach: the frame is this class's own painting.
}

int CDateTimeCtrlEx::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}

COLORREF CDateTimeCtrlEx::GetBackgroundColor(HDC dc, BOOL forStatic)
{
    return ParentControlColor(m_hWnd, dc, forStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, kWhite);
}

// The order of the tests is the precedence: a disabled picker reports 3 even while m_hot and
// m_focused are both set. DrawFrame uses the number as an array index and as the renderer's state,
// so it has to stay within 0 to 3.
int CDateTimeCtrlEx::FrameState() const
{
    if (!::IsWindowEnabled(m_hWnd))
        return 3;
    if (m_focused)
        return 2;
    return m_hot ? 1 : 0;
}

void CDateTimeCtrlEx::DrawFrame(HDC dc, const CRect& rect, int width)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    SkinnedParameterSet parameters = ChooseSkinnedStyle(window).parameters;
    const COLORREF windowColor = GetSysColor(COLOR_WINDOW);
    // Parameters 1 and 2 are replaced in this local copy, so the style gets the system window
    // colour for them whatever ChooseSkinnedStyle put there.
    parameters[WORD{1}] = windowColor;
    parameters[WORD{2}] = windowColor;
    CSkinnedControlRenderer* renderer =
        GetSkinnedControlRenderer(IsDarkLook(window) ? L"EDIT_EDGE_METRO_BW" : L"EDIT_EDGE_METRO", parameters);
    const int state = FrameState();
    if (renderer == nullptr) {
        // The order must match FrameState: state 2 picks kPlainFocusedFrame. The outline takes one
        // pixel of the width, so a width of 2 leaves 1 for the rings and a width of 1 leaves 0.
        const COLORREF outlines[] = {kPlainNormalFrame, kPlainHotFrame, kPlainFocusedFrame, kPlainDisabledFrame};
        DrawPlainFrame(dc, rect, outlines[state], windowColor, width - 1);
        return;
    }
    // The parent's background shows through the style's rounded corners.
    FillCornerPixels(dc, rect, GetControlBackgroundBrush(window));
    CDC target;
    target.Attach(dc);
    renderer->Draw(&target, rect, static_cast<UINT>(state), 255);
    // The caller obtained the device context and releases it, so the wrapper has to let go of it
    // before it is destroyed.
    target.Detach();
}

LRESULT CDateTimeCtrlEx::PaintNonClient(HRGN region)
{
    const int border = BorderThickness(m_hWnd);
    if (border <= 0)
        return ::DefWindowProcW(m_hWnd, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    // Held in a member because the default painting at the end receives this handle. It confines
    // that painting to the area inside the border, which keeps it off the frame drawn here.
    m_innerRegion = InsideBorderRegion(m_hWnd, border, region);

    HDC dc = ::GetDCEx(m_hWnd, region, DCX_WINDOW | DCX_INTERSECTRGN | DCX_USESTYLE);
    // This fallback is not clipped to `region`, so the whole frame is drawn instead of its invalid
    // part.
    if (dc == nullptr)
        dc = ::GetWindowDC(m_hWnd);
    if (dc != nullptr) {
        CRect windowOnScreen;
        ::GetWindowRect(m_hWnd, &windowOnScreen);
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        // A window device context has its origin at the window's top left corner, so the client
        // corners go to the screen and the window's position is subtracted. With the window at x
        // 100 and the client from 102 to 298, left becomes 2; mirrored, the corners arrive as 298
        // and 102, and the minimum is still 102.
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        ::MapWindowPoints(m_hWnd, nullptr, corners, 2);
        // A right-to-left layout maps the client's left edge to its right on the screen.
        const int left = std::min(corners[0].x, corners[1].x) - windowOnScreen.left;
        const int top = corners[0].y - windowOnScreen.top;
        // With the client area cut out of the clipping, DrawFrame can take the whole window
        // rectangle and still leave the content untouched.
        ExcludeClipRect(dc, left, top, left + client.Width(), top + client.Height());
        DrawFrame(dc, CRect(0, 0, windowOnScreen.Width(), windowOnScreen.Height()), border);
        ::ReleaseDC(m_hWnd, dc);
    }
    // The scroll bars and whatever else lies inside the border are the default painting's.
    ::DefWindowProcW(m_hWnd, WM_NCPAINT, reinterpret_cast<WPARAM>(m_innerRegion.Get()), 0);
    return 0;
}

// Has to run before the picker handles WM_PAINT, because validating the strips only helps while
// the update region has not been taken yet. GetDC does not clip to that region, so the frame comes
// out complete even when a small part was invalid.
void CDateTimeCtrlEx::PaintInnerFrame()
{
    const int width = InnerFrameWidth();
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    if (const HDC dc = ::GetDC(m_hWnd); dc != nullptr) {
        CRect inside = client;
        inside.DeflateRect(width, width);
        ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
        DrawFrame(dc, client, width);
        ::ReleaseDC(m_hWnd, dc);
    }
    // The picker's own painting fills its whole client area; taking the strips out of the
    // update region keeps it off the frame.
    const RECT strips[] = {{client.left, client.top, client.right, client.top + width},
                           {client.left, client.top, client.left + width, client.bottom},
                           {client.right - width, client.top, client.right, client.bottom},
                           {client.left, client.bottom - width, client.right, client.bottom}};
    // For a client area of 100 by 24 and a width of 1 the strips are row 0, column 0, column 99
    // and row 23. They overlap in the corners, which does no harm.
    for (const RECT& strip : strips)
        ::ValidateRect(m_hWnd, &strip);
}

void CDateTimeCtrlEx::RefreshLook()
{
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // Paints a bordered picker's frame at once. Without a border this call only reaches the
    // default painting, and the frame follows with the WM_PAINT that the invalidation brings.
    static_cast<void>(PaintNonClient(kWholeWindowUpdate));
}

LRESULT CDateTimeCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCPAINT:
        // Returns without the base class, since PaintNonClient already calls the default painting
        // with its own, smaller region.
        return PaintNonClient(reinterpret_cast<HRGN>(wParam));
    case WM_PAINT:
        if (m_hWnd != nullptr && BorderThickness(m_hWnd) == 0)
            PaintInnerFrame();
        break;
    case WM_NCDESTROY:
        // The object may get a window again, as a dialog's member does each time the dialog is
        // shown: that window starts neither hot nor focused, whatever this one was at its end.
        m_hot = false;
        m_focused = false;
        break;
    default:
        break;
    }
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
}

void CDateTimeCtrlEx::OnMouseMove(UINT, CPoint point)
{
    Default();
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    // Moves can come from outside the client area while the mouse is captured, so the point
    // decides and not the mere arrival of the message.
    const bool hot = client.PtInRect(point) != FALSE;
    if (hot != m_hot) {
        m_hot = hot;
        RefreshLook();
    }
    // Windows drops a leave request once WM_MOUSELEAVE has been posted, so it is renewed on each
    // move; otherwise the frame could stay hot.
    RenewLeaveTracking(m_hWnd);
}

void CDateTimeCtrlEx::OnMouseLeave()
{
    if (m_hot) {
        m_hot = false;
        RefreshLook();
    }
    Default();
}

void CDateTimeCtrlEx::OnSetFocus(CWnd*)
{
    Default();
    if (!m_focused) {
        m_focused = true;
        RefreshLook();
    }
}

void CDateTimeCtrlEx::OnKillFocus(CWnd*)
{
    Default();
    if (m_focused) {
        m_focused = false;
        RefreshLook();
    }
}

BOOL CDateTimeCtrlEx::OnDateTimeChange(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(header);
    // The up-down child steps the date's fields; without a date there is nothing to step.
    const HWND upDown = ::GetWindow(m_hWnd, GW_CHILD);
    // GW_CHILD yields just the first child, which may be absent or of another kind, hence the test
    // of its class.
    if (upDown != nullptr && IsWindowOfClass(upDown, L"msctls_updown32")) {
        const bool enabled = ::IsWindowEnabled(upDown) != FALSE;
        if (change->dwFlags == static_cast<DWORD>(GDT_VALID) && !enabled)
            ::EnableWindow(upDown, TRUE);
        else if (change->dwFlags == static_cast<DWORD>(GDT_NONE) && enabled)
            ::EnableWindow(upDown, FALSE);
    }
    // The parent gets the notification as well.
    return FALSE;
}
