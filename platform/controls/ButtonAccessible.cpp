#include "platform/controls/ButtonAccessible.h"

#include "platform/controls/ButtonControl.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/window/MessageFunctions.h"

namespace platform {

namespace {

ButtonControl::Kind KindOfWindow(HWND window)
{
    return ButtonControl::KindOf(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)));
}

}

LONG ButtonAccessible::Role() const
{
    switch (KindOfWindow(Window())) {
    case ButtonControl::Kind::Check:
        return ROLE_SYSTEM_CHECKBUTTON;
    case ButtonControl::Kind::Radio:
        return ROLE_SYSTEM_RADIOBUTTON;
    case ButtonControl::Kind::GroupBox:
        return ROLE_SYSTEM_GROUPING;
    default:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
}

LONG ButtonAccessible::State() const
{
    const auto state = static_cast<UINT>(SendMessageW(Window(), BM_GETSTATE, 0, 0));
    LONG bits = 0;
    if ((state & BST_PUSHED) != 0)
        bits |= STATE_SYSTEM_PRESSED;
    if ((state & 3) == BST_CHECKED)
        bits |= STATE_SYSTEM_CHECKED;
    else if ((state & 3) == BST_INDETERMINATE)
        bits |= STATE_SYSTEM_MIXED;
    if ((SendMessageW(Window(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0)
        bits |= STATE_SYSTEM_DEFAULT;
    return bits;
}

std::optional<std::wstring> ButtonAccessible::DefaultAction() const
{
    const auto check = static_cast<UINT>(SendMessageW(Window(), BM_GETCHECK, 0, 0));
    switch (KindOfWindow(Window())) {
    case ButtonControl::Kind::GroupBox:
        return std::nullopt;
    case ButtonControl::Kind::Check:
        return check == BST_CHECKED ? L"Uncheck" : L"Check";
    case ButtonControl::Kind::Radio:
        return L"Check";
    default:
        return L"Press";
    }
}

bool ButtonAccessible::DoDefaultAction()
{
    if (KindOfWindow(Window()) == ButtonControl::Kind::GroupBox)
        return false;
    // Posted: what the click opens (a dialog, a menu) must not hold the caller up.
    return PostMessageW(Window(), BM_CLICK, 0, 0) != FALSE;
}

}
