#pragma once
// The mouse of the headless screen over a view: the cursor put at a client point of the view,
// then the message the view's window procedure gets for it, as a user's hand would give them. And
// the view painted now.
#include "platform/window/InputFunctions.h"
#include "views/base/CBaseView.h"

namespace drawertest {

// The headless cursor at a client point of the view.
inline void PutCursor(CBaseView& view, POINT client)
{
    POINT screenPoint = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screenPoint);
    ::SetCursorPos(screenPoint.x, screenPoint.y);
}

// The cursor there, and the move routed as the view routes its own.
inline void Move(CBaseView& view, POINT client, UINT flags = 0)
{
    PutCursor(view, client);
    view.RouteMouseMove(WM_MOUSEMOVE, flags, client);
}

// The left button's messages at a client point, the cursor put there first. The release carries
// no button: the button is up by then.
inline void Press(CBaseView& view, POINT client)
{
    PutCursor(view, client);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(client.x, client.y));
}
inline void Release(CBaseView& view, POINT client)
{
    PutCursor(view, client);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(client.x, client.y));
}
inline void DoubleClick(CBaseView& view, POINT client)
{
    PutCursor(view, client);
    view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(client.x, client.y));
}
inline void Click(CBaseView& view, POINT client)
{
    Press(view, client);
    Release(view, client);
}

// The whole view painted on the headless screen now, also while cine plays (the view then queues
// its ordinary redraws).
inline void PaintNow(CBaseView& view)
{
    ::RedrawWindow(view.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}
