#pragma once
// What every predefined control shares: its state object, owned by its window, with the
// protocol all controls speak (font, text, enabling), the notifications to the parent and the
// colours the parent chooses.
#include "platform/gdi/GdiObjects.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/ControlState.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <memory>
#include <string>

namespace platform {

class ControlAccessible;

class Control : public ControlState {
public:
    explicit Control(HWND window) : m_window(window) {}

    HWND Window() const { return m_window; }
    DWORD Style() const;
    DWORD ExStyle() const;
    // What WM_GETFONT answers; null: the system font, the one a device context starts with.
    HFONT Font() const { return m_font; }
    std::wstring Text() const;

    // The control's handling of one message. What a control leaves goes to Default().
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The protocol every control shares: WM_SETFONT (with its redraw flag) and WM_GETFONT;
    // WM_SETTEXT (a null text is the empty one) and WM_ENABLE repaint; WM_GETOBJECT for the
    // client object answers CreateAccessible()'s object; the rest goes to DefWindowProcW.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    // The control's accessible object, with one reference for the caller; null leaves
    // WM_GETOBJECT to DefWindowProc (the plain window's standard object).
    virtual ControlAccessible* CreateAccessible() { return nullptr; }

    // Repaints the whole control, erased.
    void Redraw() const;
    // WM_PAINT and WM_PRINTCLIENT: `paint` draws the client area into the DC of wParam, or
    // without one into the window's own between BeginPaint and EndPaint.
    template <typename Paint>
    LRESULT PaintClient(WPARAM wParam, Paint paint) const
    {
        if (wParam != 0) {
            paint(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT ps{};
        if (const HDC dc = BeginPaint(m_window, &ps)) {
            paint(dc);
            EndPaint(m_window, &ps);
        }
        return 0;
    }
    // Selects the control's font into `dc` (nothing for the system font); the previous one, to
    // select back.
    HGDIOBJ SelectFont(HDC dc) const;

private:
    HWND m_window;
    HFONT m_font = nullptr;
};

// The window procedure of a control whose state is `State` (a Control made from the window's
// handle). The state is made at WM_NCCREATE and released at WM_NCDESTROY; a message handled
// through it keeps it alive even when the handling destroys the window. Subclasses reach the
// procedure through CallWindowProcW like any other.
template <typename State>
LRESULT ControlWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetControlState(window, std::make_shared<State>(window));
    const std::shared_ptr<ControlState> held = GetControlState(window);
    auto* control = dynamic_cast<State*>(held.get());
    if (control == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = control->Handle(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        ReleaseControlState(window);
    return result;
}

// Whether `point` lies in `rect`, its right and bottom edges outside.
bool RectHolds(const RECT& rect, POINT point);
// Adds a wheel message's `delta` to what a control kept of earlier ones, `remainder`, and takes
// the whole notches (WHEEL_DELTA each) out of it: their number, negative towards the user.
int TakeWheelNotches(int& remainder, short delta);

// Whether `image` is an icon (IMAGE_ICON) or a bitmap (IMAGE_BITMAP) this process made.
bool IsImageHandle(UINT imageType, HANDLE image);

// The window a control notifies: its parent, or for a pop-up its owner; null: no one.
HWND NotifiedWindow(HWND control);
// WM_COMMAND to the parent: the control's id in the low word, `code` in the high word, the
// control in lParam. 0 when the control has no parent.
LRESULT SendCommandToParent(HWND control, UINT code);
// WM_NOTIFY to the parent with `header`, whose hwndFrom and idFrom are filled in here; the
// record may be larger (a notification's own structure starting with its NMHDR). 0 when the
// control has no parent.
LRESULT SendNotifyToParent(HWND control, NMHDR& header);
// Asks the parent for the colours of the control (`message` one of WM_CTLCOLOR*): the parent
// sets the DC's text and background colours and answers the brush to fill with. A control
// without a parent, or a parent that answers no brush, gets DefWindowProc's colours.
HBRUSH ControlColorBrush(HWND control, HDC dc, UINT message);

}
