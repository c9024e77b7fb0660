// The walk over a dialog's children that puts the skinned controls on them.
#include "ui/dialogs/CSkinnedDialog.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CDateTimeCtrlEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CSubclassComboBox.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/CSubclassListBox.h"
#include "ui/controls/CSubclassProgressCtrl.h"
#include "ui/controls/CSubclassStatic.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/dialogs/ChildClassName.h"
#include "ui/dialogs/ChildPlace.h"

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

}

void CSkinnedDialog::AttachSkinnedControls()
{
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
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
                    m_createdControls.push_back(std::move(control));
                break;
            }
        }
        AttachSubclass(m_hWnd, child, className);
        child = next;
    }
}

void CSkinnedDialog::DestroyCreatedControls()
{
    for (const std::unique_ptr<CWnd>& control : m_createdControls) {
        if (control->GetSafeHwnd() != nullptr)
            control->DestroyWindow();
    }
    m_createdControls.clear();
}
