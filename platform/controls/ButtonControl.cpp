#include "platform/controls/ButtonControl.h"

#include "platform/controls/ButtonAccessible.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

bool IsSplit(DWORD type)
{
    return type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON;
}

}

ButtonControl::Kind ButtonControl::KindOf(DWORD type)
{
    switch (type & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::GroupBox;
    case BS_OWNERDRAW:
        return Kind::OwnerDraw;
    default:
        // Push, default push, user, push box and split types; the unused types 0xE and 0xF draw
        // as push buttons too.
        return Kind::Push;
    }
}

UINT ButtonControl::DialogCode(const MSG* message) const
{
    const DWORD type = Type();
    switch (type) {
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_SPLITBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
    case BS_DEFSPLITBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        // The box takes the characters that set it, and only those.
        if (message != nullptr && message->message == WM_CHAR
            && (message->wParam == L'+' || message->wParam == L'=' || message->wParam == L'-'))
            return DLGC_BUTTON | DLGC_WANTCHARS;
        return DLGC_BUTTON;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Kind kind = KindOf(Type());
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_NCHITTEST:
        // A group box frames other controls; the mouse goes to what lies beneath it.
        if (kind == Kind::GroupBox)
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        // Every kind paints its own background; a group box leaves its inside to its parent.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (HDC dc = BeginPaint(Window(), &paint)) {
            Paint(dc, ODA_DRAWENTIRE);
            EndPaint(Window(), &paint);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam), ODA_DRAWENTIRE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PressWithMouse(PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (m_mousePress)
            TrackMouse(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_mousePress) {
            TrackMouse(PointFromLParam(lParam));
            EndPress(true);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the press ends without a click.
        if ((m_mousePress || m_keyPress) && reinterpret_cast<HWND>(lParam) != Window()) {
            m_mousePress = false;
            m_keyPress = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_SPACE && m_keyPress) {
            OnKeyUp(wParam);
            return 0;
        }
        break;
    case WM_CHAR:
        OnCharacter(static_cast<wchar_t>(wParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_ENABLE:
        // A disabled button cannot stay pushed.
        if (wParam == FALSE && (m_mousePress || m_keyPress))
            EndPress(false);
        Redraw();
        return 0;
    case WM_UPDATEUISTATE: {
        const LRESULT result = Default(message, wParam, lParam);
        Redraw();
        return result;
    }
    case BM_GETCHECK:
        return kind == Kind::Check || kind == Kind::Radio ? (m_state & 3) : 0;
    case BM_SETCHECK:
        if (kind == Kind::Check || kind == Kind::Radio)
            SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return m_state;
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetStyle(static_cast<DWORD>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)) != 0);
        return 0;
    case BM_CLICK:
        ClickMessage();
        return 0;
    case BM_GETIMAGE:
        return m_image != nullptr && m_imageType == wParam ? reinterpret_cast<LRESULT>(m_image) : 0;
    case BM_SETIMAGE:
        return SetImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

void ButtonControl::PressWithMouse(POINT point, bool doubleClick)
{
    const DWORD type = Type();
    const Kind kind = KindOf(type);
    if (kind == Kind::GroupBox)
        return;
    if (doubleClick
        && (kind == Kind::Radio || kind == Kind::OwnerDraw || type == BS_USERBUTTON)) {
        SendCommandToParent(Window(), BN_DOUBLECLICKED);
        return;
    }
    const HWND window = Window();
    m_takingFocus = true;
    SetFocus(window);
    m_takingFocus = false;
    // What the focus change set off may have destroyed or disabled the button.
    if (!IsWindow(window) || !IsWindowEnabled(window))
        return;
    if (IsSplit(type) && InDropDownPart(point)) {
        DropDown();
        return;
    }
    m_keyPress = false;
    m_mousePress = true;
    SetCapture(window);
    SetPushed(true);
}

void ButtonControl::TrackMouse(POINT point)
{
    RECT client{};
    GetClientRect(Window(), &client);
    SetPushed(RectHolds(client, point));
}

void ButtonControl::EndPress(bool click)
{
    const bool pushed = (m_state & BST_PUSHED) != 0;
    m_mousePress = false;
    m_keyPress = false;
    if (GetCapture() == Window())
        ReleaseCapture();
    SetPushed(false);
    if (click && pushed)
        Click();
}

void ButtonControl::OnKeyDown(WPARAM key, LPARAM flags)
{
    const DWORD type = Type();
    if (m_mousePress || KindOf(type) == Kind::GroupBox)
        return;
    if (key == VK_SPACE) {
        if ((flags & KF_REPEAT_BIT) != 0 && m_keyPress)
            return;
        m_keyPress = true;
        SetCapture(Window());
        SetPushed(true);
        return;
    }
    if (IsSplit(type) && (key == VK_UP || key == VK_DOWN)) {
        DropDown();
        return;
    }
    // Another key ends a space press without a click.
    if (m_keyPress)
        EndPress(false);
}

void ButtonControl::OnKeyUp(WPARAM)
{
    EndPress(true);
}

void ButtonControl::OnCharacter(wchar_t character)
{
    const DWORD type = Type();
    if (m_mousePress || (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX))
        return;
    UINT wanted;
    if (character == L'+' || character == L'=')
        wanted = BST_CHECKED;
    else if (character == L'-')
        wanted = BST_UNCHECKED;
    else
        return;
    if ((m_state & 3) == wanted)
        return;
    // A plain check box leaves its state to the parent, which hears of the wish by the click.
    if (type == BS_AUTOCHECKBOX)
        SetCheck(wanted);
    SendCommandToParent(Window(), BN_CLICKED);
}

void ButtonControl::OnSetFocus()
{
    const HWND window = Window();
    const DWORD type = Type();
    m_state |= BST_FOCUS;
    ShowChange(ODA_FOCUS);
    if ((Style() & BS_NOTIFY) != 0)
        SendCommandToParent(window, BN_SETFOCUS);
    if (!IsWindow(window))
        return;
    if (KindOf(type) == Kind::Push)
        UpdateDefaultButtonForFocus(GetParent(window), window);
    // A radio button reached by the keyboard is chosen; one reached by the mouse is chosen by
    // the click that follows.
    if (KindOf(type) == Kind::Radio && !m_takingFocus && (m_state & 3) == 0 && !KeyHeld(VK_LBUTTON)
        && IsWindowEnabled(window))
        Click();
}

void ButtonControl::OnKillFocus(HWND next)
{
    const HWND window = Window();
    if (m_mousePress) {
        EndPress(false);
    } else if (m_keyPress) {
        // A space press that loses the focus still clicks.
        EndPress(true);
    }
    if (!IsWindow(window))
        return;
    m_state &= ~BST_FOCUS;
    ShowChange(ODA_FOCUS);
    if ((Style() & BS_NOTIFY) != 0)
        SendCommandToParent(window, BN_KILLFOCUS);
    if (IsWindow(window) && KindOf(Type()) == Kind::Push)
        UpdateDefaultButtonForFocus(GetParent(window), next);
}

void ButtonControl::ClickMessage()
{
    if (m_clicking || !IsWindowEnabled(Window()))
        return;
    m_clicking = true;
    const HWND window = Window();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
    // A subclass that swallowed the release leaves no press behind.
    if (IsWindow(window) && (m_mousePress || (m_state & BST_PUSHED) != 0))
        EndPress(false);
    m_clicking = false;
}

void ButtonControl::Click()
{
    const HWND window = Window();
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        SetCheck((m_state & 3) != 0 ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        SetCheck(((m_state & 3) + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON: {
        SetCheck(BST_CHECKED);
        const HWND parent = GetParent(window);
        for (const HWND other : DialogGroupOf(parent, window)) {
            if (other != window
                && (SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
                SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        break;
    }
    default:
        break;
    }
    if (IsWindow(window))
        SendCommandToParent(window, BN_CLICKED);
}

bool ButtonControl::InDropDownPart(POINT point) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    return RectHolds(client, point) && point.x >= client.right - width;
}

void ButtonControl::DropDown()
{
    const HWND window = Window();
    m_dropDownPushed = true;
    ShowChange(ODA_SELECT);
    NMBCDROPDOWN record{};
    record.hdr.code = BCN_DROPDOWN;
    GetClientRect(window, &record.rcButton);
    SendNotifyToParent(window, record.hdr);
    if (!IsWindow(window))
        return;
    m_dropDownPushed = false;
    ShowChange(ODA_SELECT);
}

void ButtonControl::SetCheck(UINT check)
{
    // Only the low two bits count; 3 is taken as the indeterminate state.
    check &= 3;
    if (check == 3)
        check = BST_INDETERMINATE;
    if ((m_state & 3) == check)
        return;
    m_state = (m_state & ~3u) | check;
    ShowChange(ODA_SELECT);
}

void ButtonControl::SetPushed(bool pushed)
{
    if (((m_state & BST_PUSHED) != 0) == pushed)
        return;
    m_state ^= BST_PUSHED;
    ShowChange(ODA_SELECT);
}

void ButtonControl::SetStyle(DWORD type, bool redraw)
{
    type &= BS_TYPEMASK;
    const DWORD style = Style();
    // Making a split button the default or not keeps it a split button.
    if (IsSplit(style & BS_TYPEMASK)) {
        if (type == BS_PUSHBUTTON)
            type = BS_SPLITBUTTON;
        else if (type == BS_DEFPUSHBUTTON)
            type = BS_DEFSPLITBUTTON;
    }
    const DWORD changed = (style & ~BS_TYPEMASK) | type;
    if (changed != style)
        SetWindowLongPtrW(Window(), GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (redraw)
        Redraw();
}

LRESULT ButtonControl::SetImage(UINT type, HANDLE image)
{
    const HANDLE previous = m_image;
    if ((type != IMAGE_ICON && type != IMAGE_BITMAP) || (image != nullptr && !IsImageHandle(type, image)))
        return reinterpret_cast<LRESULT>(previous);
    m_image = image;
    m_imageType = image != nullptr ? type : 0;
    Redraw();
    return reinterpret_cast<LRESULT>(previous);
}

ControlAccessible* ButtonControl::CreateAccessible()
{
    return new ButtonAccessible(Window());
}

LRESULT ButtonWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ButtonControl>(window, message, wParam, lParam);
}

}
