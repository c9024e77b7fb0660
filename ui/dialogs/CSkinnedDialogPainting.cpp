// What the dialog paints itself: the colours it answers for its children, and the background
// round them.
#include "ui/dialogs/CSkinnedDialog.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CSubclassStatic.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/dialogs/ChildClassName.h"
#include "ui/dialogs/ChildPlace.h"
#include "ui/themes/ActiveDarkTheme.h"
#include "ui/themes/CVisualManagerDark.h"

namespace {

using platform::StyleOf;

COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH description{};
    if (GetObjectW(brush, sizeof(description), &description) != sizeof(description))
        return kNoControlColor;
    return description.lbColor;
}

// The type the button was made with: a skinned button keeps it in its object, its window being
// owner-drawn.
DWORD ButtonTypeOf(HWND window)
{
    if (auto* button = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(window)))
        return button->GetStoredButtonType() & BS_TYPEMASK;
    return StyleOf(window) & BS_TYPEMASK;
}

// Check boxes and radio buttons paint their text on the dialog's surface; push buttons and
// group boxes erase nothing behind them.
bool StandsOnSurface(DWORD type)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool HasGroupBoxSubclass(HWND window)
{
    for (CSubclassWnd* subclass = FindSubclassWnd(window); subclass != nullptr;
         subclass = subclass->GetNextSubclass()) {
        if (auto* kind = dynamic_cast<CSubclassStatic*>(subclass); kind != nullptr && kind->IsGroupBox())
            return true;
    }
    return false;
}

}

HBRUSH CSkinnedDialog::OnCtlColor(HDC dc, HWND window, UINT type)
{
    CWnd* child = window != nullptr ? CWnd::FromHandle(window) : nullptr;
    const HBRUSH brush = GetControlBrush(child);
    if (brush == nullptr || window == nullptr)
        return CDialogEx::OnCtlColor(dc, window, type);
    const COLORREF color = BrushColor(brush);
    const std::wstring className = UpperCaseClassName(window);
    if (type == CTLCOLOR_STATIC) {
        if (className == L"BUTTON" || className == L"CHECK") {
            if (!StandsOnSurface(ButtonTypeOf(window)))
                return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
            ::SetBkColor(dc, color);
            return brush;
        }
        if (className == L"STATIC") {
            ::SetBkColor(dc, color);
            return brush;
        }
    }
    if (className == L"EDIT") {
        const DWORD style = StyleOf(window);
        if ((style & WS_DISABLED) != 0) {
            ::SetBkColor(dc, color);
            return brush;
        }
        if ((style & ES_READONLY) != 0) {
            ::SetBkColor(dc, color);
            const COLORREF text = GetControlFrameColor(child, 0);
            if (text != kNoControlColor)
                ::SetTextColor(dc, text);
            return brush;
        }
        // An edit field of a dark-look window under the dark theme is the theme's, with the
        // read-only text colour.
        CVisualManagerDark* dark = ActiveDarkEditTheme();
        if (dark != nullptr && IsDarkLook(child)) {
            ::SetBkColor(dc, dark->GetDarkEditBackgroundColor());
            const COLORREF text = GetControlFrameColor(child, 0);
            if (text != kNoControlColor)
                ::SetTextColor(dc, text);
            return static_cast<HBRUSH>(dark->GetDarkEditBackgroundBrush().GetSafeHandle());
        }
        return CDialogEx::OnCtlColor(dc, window, type);
    }
    if (className == L"MSCTLS_TRACKBAR32")
        return brush;
    if (className == L"SYSTREEVIEW32")
        return GetSysColorBrush(COLOR_WINDOW);
    return CDialogEx::OnCtlColor(dc, window, type);
}

BOOL CSkinnedDialog::OnEraseBkgnd(HDC dc)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    CRgn area;
    area.CreateRectRgnIndirect(&client);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((StyleOf(child) & WS_VISIBLE) == 0)
            continue;
        const CRect place = ChildPlace(child, m_hWnd);
        CRgn hole;
        if (UpperCaseClassName(child) == L"BUTTON") {
            // Group boxes enclose other children: only their own lines are theirs.
            if ((StyleOf(child) & BS_TYPEMASK) == BS_GROUPBOX || HasGroupBoxSubclass(child))
                continue;
            if (auto* button = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(child))) {
                if ((button->GetStoredButtonType() & BS_TYPEMASK) == BS_GROUPBOX) {
                    CDC target;
                    target.Attach(dc);
                    const int saved = target.SaveDC();
                    CPoint origin = target.GetViewportOrg();
                    target.SetViewportOrg(origin.x + place.left, origin.y + place.top);
                    button->DrawGroupBox(target, CRect(0, 0, place.Width(), place.Height()));
                    target.RestoreDC(saved);
                    static_cast<void>(target.Detach());
                }
                button->GetEraseRegion(hole);
                hole.OffsetRgn(place.left, place.top);
            }
        }
        if (hole.GetSafeHandle() == nullptr)
            hole.CreateRectRgnIndirect(&place);
        area.CombineRgn(&area, &hole, RGN_DIFF);
    }
    HBRUSH brush = GetControlBrush(nullptr);
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    FillRgn(dc, area, brush);
    return TRUE;
}
