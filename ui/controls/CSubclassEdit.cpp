/*
 * Draws the frame of an edit control in its non-client area and keeps it in step with focus and
 * pointer. WindowProc turns focus and mouse messages into two flags; when one changes, RefreshLook
 * runs DrawFrame at once, and WM_NCPAINT runs it when the system asks. DrawFrame paints the border
 * and then hands the native procedure the remaining region. An edit inside a combo box also
 * reports its hot changes to the box, and one with a buddy window leaves that window's place out
 * of its drawing.
 */
#include "ui/controls/CSubclassEdit.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowProperties.h"
#include "platform/window/WindowStyleBits.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/LeaveTracking.h"
#include "ui/controls/NonClientBorder.h"
#include "ui/controls/ParentControlColor.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/SubclassFactory.h"
#include "ui/controls/WindowClassName.h"
#include "ui/themes/ActiveDarkTheme.h"
#include "ui/themes/CVisualManagerDark.h"

#include <utility>

const CRuntimeClass CSubclassEdit::kRuntimeClass = RuntimeClassFor<CSubclassEdit, CSubclassWnd>("CSubclassEdit");

namespace {

using platform::ExStyleOf;
using platform::StyleOf;

constexpr COLORREF kWhite = RGB(255, 255, 255);
}

CSubclassEdit::~CSubclassEdit() = default;

CSubclassEdit* CSubclassEdit::Subclass(HWND window)
{
    return SubclassOnce<CSubclassEdit>(window);
}

int CSubclassEdit::FrameState() const
{
    return FrameStateOf(m_hWnd, m_focused, m_hot);
}

// Read-only and disabled edits share state 3, which wins over focus and hover. The result also
// indexes the four plain outlines in DrawFrame, so it must stay within 0 to 3.
int CSubclassEdit::FrameStateOf(HWND edit, bool focused, bool hot)
{
    if (!IsWindowEnabled(edit) || (StyleOf(edit) & ES_READONLY) != 0)
        return 3;
    if (focused)
        return 2;
    return hot ? 1 : 0;
}

HWND CSubclassEdit::Buddy() const
{
    // The property holds a bare handle that can outlast its window, so it is checked at each use.
    const auto buddy = reinterpret_cast<HWND>(GetPropW(m_hWnd, kBuddyProperty));
    return buddy != nullptr && IsWindow(buddy) ? buddy : nullptr;
}

// DrawFrame calls this once for each kind, since the parent may colour editable and read-only
// fields differently and the renderer is given both colours.
COLORREF CSubclassEdit::GetBackgroundColor(HDC dc, bool forStatic)
{
    // Where the parent gives no solid brush, an edit in a dark-look window under the dark theme
    // takes the theme's edit field rather than white.
    COLORREF fallback = kWhite;
    if (CVisualManagerDark* dark = ActiveDarkEditTheme(); dark != nullptr && IsDarkLook(CWnd::FromHandle(m_hWnd)))
        fallback = dark->GetDarkEditBackgroundColor();
    return ParentControlColor(m_hWnd, dc, forStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, fallback);
}

LRESULT CSubclassEdit::DrawFrame(HRGN region)
{
    // Without the client-edge style no border is drawn here, and the region goes to the native
    // procedure unchanged.
    HRGN inUse = region;
    if ((ExStyleOf(m_hWnd) & WS_EX_CLIENTEDGE) != 0) {
        CRect client;
        GetClientRect(m_hWnd, &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        MapWindowPoints(m_hWnd, nullptr, corners, 2);
        CRect clientOnScreen(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        CRect windowOnScreen;
        GetWindowRect(m_hWnd, &windowOnScreen);
        if ((ExStyleOf(m_hWnd) & WS_EX_LAYOUTRTL) != 0)
            std::swap(clientOnScreen.left, clientOnScreen.right);
        const int border = BorderThickness(m_hWnd);
        // Kept in a member because the handle is still used after this block, in the current
        // message and in the base call.
        m_innerRegion = InsideBorderRegion(m_hWnd, border, region);
        inUse = m_innerRegion.Get();

        // Ignored locks and kept regions: the flags say what the frame expects of the DC.
        HDC dc = GetDCEx(m_hWnd, region,
                         DCX_WINDOW | DCX_INTERSECTRGN | DCX_LOCKWINDOWUPDATE | DCX_USESTYLE | DCX_NODELETERGN);
        if (dc == nullptr)
            dc = GetWindowDC(m_hWnd);
        if (dc != nullptr) {
            const CRect whole(0, 0, windowOnScreen.Width(), windowOnScreen.Height());
            // A window DC counts from the window's top left corner. A window at (100, 50) whose
            // client area starts at (102, 52) gives the origin (2, 2); excluding the client area
            // from there keeps the frame off the text.
            const CPoint origin(clientOnScreen.left - windowOnScreen.left, clientOnScreen.top - windowOnScreen.top);
            ExcludeClipRect(dc, origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height());
            bool buddyRight = false;
            const HWND buddy = Buddy();
            if (buddy != nullptr) {
                CRect buddyRect;
                GetWindowRect(buddy, &buddyRect);
                // In these coordinates the edit's own left side is 0, so a buddy that starts above
                // 0 counts as standing on the right.
                buddyRect.OffsetRect(-windowOnScreen.left, -windowOnScreen.top);
                ExcludeClipRect(dc, buddyRect.left, buddyRect.top, buddyRect.right, buddyRect.bottom);
                buddyRight = buddyRect.left > 0;
            }

            const int state = FrameState();
            const COLORREF background = GetBackgroundColor(dc, false);
            const COLORREF readOnlyBackground = GetBackgroundColor(dc, true);
            CWnd* window = CWnd::FromHandle(m_hWnd);
            SkinnedParameterSet parameters = ChooseSkinnedStyle(window).parameters;
            parameters[WORD{1}] = background;
            parameters[WORD{2}] = readOnlyBackground;
            CSkinnedControlRenderer* renderer =
                GetSkinnedControlRenderer(IsDarkLook(window) ? L"EDIT_EDGE_METRO_BW" : L"EDIT_EDGE_METRO", parameters);
            if (renderer != nullptr) {
                // The parent's background shows through the style's rounded corners.
                FillCornerPixels(dc, whole, GetControlBackgroundBrush(window));
                CDC target;
                target.Attach(dc);
                // Beside a buddy the first and third flags are opposites, chosen by its side: a
                // buddy on the right gives true, true, false, true.
                if (buddy != nullptr)
                    renderer->DrawState(&target, whole, static_cast<UINT>(state), buddyRight, true, !buddyRight, true);
                else
                    renderer->Draw(&target, whole, static_cast<UINT>(state));
                // The DC came from the window and goes back through ReleaseDC, so the wrapper must
                // let go of it before it is destroyed.
                target.Detach();
            } else {
                const COLORREF outlines[] = {kPlainNormalFrame, kPlainHotFrame, kPlainFocusedFrame,
                                             kPlainReadOnlyFrame};
                DrawPlainFrame(dc, whole, outlines[state], state == 3 ? readOnlyBackground : background, border - 1);
            }
            ReleaseDC(m_hWnd, dc);
        }
    }
    // The class library's own default handling of this WM_NCPAINT reads the message it is
    // dispatching; it must see the region the border is already out of.
    if (const MSG* current = CWnd::GetCurrentMessage();
        current != nullptr && current->hwnd == m_hWnd && current->message == WM_NCPAINT)
        const_cast<MSG*>(current)->wParam = reinterpret_cast<WPARAM>(inUse);
    return CSubclassWnd::WindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(inUse), 0);
}

// The window rectangle includes the border, so with a 2-pixel border a point at x = -1 still
// counts as over the edit. PtInRect needs its sides in order, hence the normalizing.
bool CSubclassEdit::IsOverWindow(POINT client) const
{
    CRect rect = WindowRectInClient(m_hWnd);
    rect.NormalizeRect();
    return rect.PtInRect(client);
}

// Draws directly instead of waiting for a WM_NCPAINT. Callers must set m_focused or m_hot
// beforehand, because DrawFrame reads them through FrameState.
void CSubclassEdit::RefreshLook()
{
    static_cast<void>(DrawFrame(kWholeWindowUpdate));
    if (const HWND buddy = Buddy(); buddy != nullptr)
        InvalidateRect(buddy, nullptr, FALSE);
}

void CSubclassEdit::SetHot(bool hot, POINT client)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    RefreshLook();
    const HWND parent = GetParent(m_hWnd);
    if (parent != nullptr && IsWindowOfClass(parent, L"ComboBox")) {
        // The box gets the point in its own client coordinates, packed as in a mouse message, and
        // works out from it whether the box and its button are hot.
        POINT point = client;
        MapWindowPoints(m_hWnd, parent, &point, 1);
        SendMessageW(parent, WM_PARENTNOTIFY, WM_MOUSEMOVE,
                     static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    }
}

void CSubclassEdit::TrackLeave(bool inClient) const
{
    RenewLeaveTracking(m_hWnd, TME_NONCLIENT);
    // Over the client area the non-client leave comes at once and tracks nothing further; the
    // edit itself watches no leave, so without this a pointer leaving from the text would leave
    // the frame hot.
    if (inClient)
        platform::TrackMouseLeave(m_hWnd);
}

LRESULT CSubclassEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr || !IsWindow(m_hWnd))
        return 0;
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The native edit handles the message first; the handle is tested again below because it
        // may have been cleared by then.
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        const bool focused = message == WM_SETFOCUS;
        if (focused != m_focused && m_hWnd != nullptr) {
            m_focused = focused;
            RefreshLook();
        }
        return result;
    }
    case WM_NCPAINT:
        return DrawFrame(reinterpret_cast<HRGN>(wParam));
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        if (m_hWnd == nullptr)
            return result;
        POINT point = CPoint(lParam);
        // WM_NCMOUSEMOVE gives screen coordinates and WM_MOUSEMOVE client ones; IsOverWindow and
        // SetHot expect client coordinates.
        if (message == WM_NCMOUSEMOVE)
            ScreenToClient(m_hWnd, &point);
        SetHot(IsOverWindow(point), point);
        TrackLeave(message == WM_MOUSEMOVE);
        return result;
    }
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE: {
        // Leave messages carry no position, so the cursor is read. A pointer that went from the
        // border to the text is inside the client area and keeps the frame hot; one that went to
        // the border makes it hot again with its next WM_NCMOUSEMOVE.
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(m_hWnd, &point);
        CRect client;
        GetClientRect(m_hWnd, &client);
        SetHot(client.PtInRect(point), point);
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    default:
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
}
