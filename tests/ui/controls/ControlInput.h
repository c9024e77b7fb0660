#pragma once
// Mouse input for the control tests, injected through the one entry point as the host hands it
// over: presses and releases of the left button, and moves without a button.
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MessageQueue.h"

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

// Drags the divider right of the header's `item` by `dx` pixels with the left button: pressed
// on the item's last pixel column at its middle height, moved with the button held, released;
// `pump` handles the queue after each step. Every record carries `time`.
inline void DragDivider(HWND header, int item, int dx, DWORD time, void (*pump)() = &qvtest::DrainQueue)
{
    RECT bounds{};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&bounds));
    const POINT from = ClientOnScreen(header, POINT{bounds.right - 1, (bounds.top + bounds.bottom) / 2});
    const POINT to{from.x + dx, from.y};
    DeliverMouse(platform::InputKind::ButtonDown, from, time);
    pump();
    platform::InputRecord move;
    move.kind = platform::InputKind::MouseMove;
    move.point = to;
    move.button = platform::MouseButton::Left;
    move.time = time;
    platform::DeliverInput(move);
    pump();
    DeliverMouse(platform::InputKind::ButtonUp, to, time);
    pump();
}
}
