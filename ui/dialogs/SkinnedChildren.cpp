#include "ui/dialogs/SkinnedChildren.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CDateTimeCtrlEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CSubclassComboBox.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/CSubclassListBox.h"
#include "ui/controls/CSubclassProgressCtrl.h"
#include "ui/controls/CSubclassStatic.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/dialogs/ChildClassName.h"
#include "ui/dialogs/ChildPlace.h"
#include "ui/themes/ActiveDarkTheme.h"
#include "ui/themes/CVisualManagerDark.h"

#include <string_view>

namespace {

using platform::StyleOf;

struct ControlMaker {
    std::wstring_view className;
    std::unique_ptr<CWnd> (*make)();
};

template <class Control>
std::unique_ptr<CWnd> Make()
{
    return std::make_unique<Control>();
}

// The skinned object made for a child that has no window object yet.
constexpr ControlMaker kControlMakers[] = {
    {L"BUTTON", &Make<CButtonEx>},
    {L"EDIT", &Make<CEditEx>},
    {L"SYSDATETIMEPICK32", &Make<CDateTimeCtrlEx>},
    {L"MSCTLS_UPDOWN32", &Make<CSpinButtonCtrlEx>},
    {L"MSCTLS_TRACKBAR32", &Make<CSliderCtrlEx>},
    {L"SYSTABCONTROL32", &Make<CTabCtrlEx>},
    {L"SCROLLBAR", &Make<CScrollBarEx>},
    {L"SYSLISTVIEW32", &Make<CListCtrlEx>},
};

void Place(HWND window, const CRect& rect)
{
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// An auto-buddy up-down takes the width of a vertical scroll bar; its buddy, the previous
// sibling in the finished z-order, gives up what the up-down gains, so the pair keeps its size.
void AdjustUpDownBuddy(HWND dialog, HWND upDown)
{
    const DWORD style = StyleOf(upDown);
    if ((style & UDS_AUTOBUDDY) == 0)
        return;
    const HWND buddy = ::GetWindow(upDown, GW_HWNDPREV);
    if (buddy == nullptr)
        return;
    const int width = GetGlobalData().cxVScroll;
    CRect own = ChildPlace(upDown, dialog);
    CRect other = ChildPlace(buddy, dialog);
    const int gained = width - own.Width();
    if ((style & UDS_ALIGNLEFT) != 0) {
        own.right = own.left + width;
        other.left += gained;
    } else if ((style & UDS_ALIGNRIGHT) != 0) {
        other.right -= gained;
        own.left -= gained;
        own.right = own.left + width;
    } else {
        return;
    }
    Place(upDown, own);
    Place(buddy, other);
}

bool IsGroupBoxStyle(HWND window)
{
    return (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The subclasses every child of its class gets, whether it had a window object or not.
void AttachSubclass(HWND dialog, HWND child, const std::wstring& className)
{
    if (className == L"MSCTLS_UPDOWN32") {
        AdjustUpDownBuddy(dialog, child);
    } else if (className == L"BUTTON") {
        CWnd* object = CWnd::FromHandlePermanent(child);
        const bool skinned = object != nullptr && (object->IsKindOf(RuntimeClassOf<CButtonEx>()) ||
                                                   object->IsKindOf(RuntimeClassOf<CStaticEx>()));
        if (IsGroupBoxStyle(child) && !skinned)
            static_cast<void>(CSubclassStatic::Subclass(child));
    } else if (className == L"EDIT") {
        static_cast<void>(CSubclassEdit::Subclass(child));
    } else if (className == L"STATIC") {
        static_cast<void>(CSubclassStatic::Subclass(child));
    } else if (className == L"LISTBOX") {
        static_cast<void>(CSubclassListBox::Subclass(child));
    } else if (className == L"SYSTREEVIEW32") {
        static_cast<void>(CSubclassTreeCtrl::Subclass(child));
    } else if (className == L"MSCTLS_PROGRESS32") {
        static_cast<void>(CSubclassProgressCtrl::Subclass(child));
    } else if (className == L"COMBOBOX") {
        static_cast<void>(CSubclassComboBox::Subclass(child));
    }
}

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

void AttachSkinnedChildren(HWND parent, std::vector<std::unique_ptr<CWnd>>& created)
{
    HWND child = ::GetWindow(parent, GW_CHILD);
    while (child != nullptr) {
        // Taken first: attaching may move the child into a wrapper window.
        const HWND next = ::GetWindow(child, GW_HWNDNEXT);
        const std::wstring className = UpperCaseClassName(child);
        if (CWnd::FromHandlePermanent(child) == nullptr) {
            for (const ControlMaker& maker : kControlMakers) {
                if (maker.className != className)
                    continue;
                std::unique_ptr<CWnd> control = maker.make();
                if (control->SubclassWindow(child))
                    created.push_back(std::move(control));
                break;
            }
        }
        AttachSubclass(parent, child, className);
        child = next;
    }
}

void DestroySkinnedChildren(std::vector<std::unique_ptr<CWnd>>& created)
{
    for (const std::unique_ptr<CWnd>& control : created) {
        if (control->GetSafeHwnd() != nullptr)
            control->DestroyWindow();
    }
    created.clear();
}

HBRUSH SkinnedChildColor(HDC dc, HWND window, UINT type, HBRUSH brush)
{
    if (brush == nullptr || window == nullptr)
        return nullptr;
    CWnd* child = CWnd::FromHandle(window);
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
        return nullptr;
    }
    if (className == L"MSCTLS_TRACKBAR32")
        return brush;
    if (className == L"SYSTREEVIEW32")
        return GetSysColorBrush(COLOR_WINDOW);
    return nullptr;
}

void EraseAroundSkinnedChildren(HWND parent, HDC dc, HBRUSH brush)
{
    CRect client;
    ::GetClientRect(parent, &client);
    CRgn area;
    area.CreateRectRgnIndirect(&client);
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((StyleOf(child) & WS_VISIBLE) == 0)
            continue;
        const CRect place = ChildPlace(child, parent);
        CRgn hole;
        if (UpperCaseClassName(child) == L"BUTTON") {
            // Group boxes enclose other children: only their own lines are theirs.
            if (IsGroupBoxStyle(child) || HasGroupBoxSubclass(child))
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
    FillRgn(dc, area, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
}
