#pragma once
// Mouse input for the control tests, injected through the one entry point as the host hands it
// over: presses and releases of the left button, and moves without a button.
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowGeometry.h"

namespace uitest {

// Queues a mouse record at a point of the screen; the caller pumps.
inline void DeliverMouse(platform::InputKind kind, POINT screen, DWORD time = 100)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = screen;
    record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
    record.time = time;
    platform::DeliverInput(record);
}

// A client point of `window` on the screen.
inline POINT ClientOnScreen(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    return client;
}

// Queues a move without a button to a client point of `window`; the caller pumps.
inline void MovePointerTo(HWND window, POINT client)
{
    DeliverMouse(platform::InputKind::MouseMove, ClientOnScreen(window, client));
}
}
