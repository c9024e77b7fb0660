#include "platform/controls/ComboListControl.h"

#include "platform/controls/ComboBoxControl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

// The box a list belongs to: its owner when it drops down, its parent under a simple field. The
// state is held for the call, as the box may be destroyed by what its parent does on a notice.
std::shared_ptr<ControlState> BoxOf(HWND list)
{
    return GetControlState(NotifiedWindow(list));
}

}

LRESULT ComboListWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ComboListControl>(window, message, wParam, lParam);
}

bool ComboListControl::PopUp() const
{
    return (Style() & WS_CHILD) == 0;
}

int ComboListControl::ItemUnder(POINT client) const
{
    const auto answer = static_cast<DWORD>(SendMessageW(Window(), LB_ITEMFROMPOINT, 0, MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y))));
    return HIWORD(answer) == 0 ? static_cast<int>(LOWORD(answer)) : -1;
}

void ComboListControl::Highlight(POINT client)
{
    const int index = ItemUnder(client);
    if (index >= 0 && index != static_cast<int>(SendMessageW(Window(), LB_GETCURSEL, 0, 0)))
        SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The open list has the capture: a press inside highlights, on its own scroll bar scrolls, and
// anywhere else closes it without a choice.
void ComboListControl::OnPopUpButtonDown(POINT client)
{
    RECT area{};
    GetClientRect(Window(), &area);
    if (RectHolds(area, client)) {
        Highlight(client);
        return;
    }
    POINT screen = client;
    ClientToScreen(Window(), &screen);
    RECT frame{};
    GetWindowRect(Window(), &frame);
    const std::shared_ptr<ControlState> held = BoxOf(Window());
    auto* box = dynamic_cast<ComboBoxControl*>(held.get());
    if (RectHolds(frame, screen)) {
        const LPARAM at = MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
        const LRESULT hit = SendMessageW(Window(), WM_NCHITTEST, 0, at);
        if (hit == HTVSCROLL || hit == HTHSCROLL) {
            m_trackingBar = true;
            SendMessageW(Window(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
            m_trackingBar = false;
            if (IsWindow(Window()) && box != nullptr && box->Dropped())
                SetCapture(Window());
        }
        return;
    }
    if (box != nullptr)
        box->CloseUp(false, false);
}

LRESULT ComboListControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT client = PointFromLParam(lParam);
        if (PopUp()) {
            OnPopUpButtonDown(client);
            return 0;
        }
        const int index = ItemUnder(client);
        const std::shared_ptr<ControlState> held = BoxOf(Window());
        if (auto* box = dynamic_cast<ComboBoxControl*>(held.get())) {
            SetFocus(box->Window());
            if (index >= 0 && IsWindow(Window()))
                box->Pick(index);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (PopUp()) {
            RECT area{};
            GetClientRect(Window(), &area);
            if (RectHolds(area, PointFromLParam(lParam)))
                Highlight(PointFromLParam(lParam));
        }
        return 0;
    case WM_LBUTTONUP:
        // A release over an item chooses it, also after a press on the box that opened the list.
        if (PopUp() && ItemUnder(PointFromLParam(lParam)) >= 0) {
            RECT area{};
            GetClientRect(Window(), &area);
            if (RectHolds(area, PointFromLParam(lParam))) {
                Highlight(PointFromLParam(lParam));
                const std::shared_ptr<ControlState> held = BoxOf(Window());
                if (auto* box = dynamic_cast<ComboBoxControl*>(held.get()))
                    box->CloseUp(true, false);
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Whoever takes the capture away closes the list.
        if (PopUp() && !m_trackingBar) {
            const std::shared_ptr<ControlState> held = BoxOf(Window());
            if (auto* box = dynamic_cast<ComboBoxControl*>(held.get()); box != nullptr && box->Dropped())
                box->CloseUp(false, false);
        }
        return 0;
    case WM_SETFOCUS:
        // The focus stays with the box.
        if (const HWND box = NotifiedWindow(Window()))
            SetFocus(box);
        return 0;
    default:
        return ListBoxControl::Handle(message, wParam, lParam);
    }
}

}
