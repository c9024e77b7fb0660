#pragma once
// Mouse and keyboard input as the display hosts report it, and the one entry point that hands
// it to the window manager. Both hosts (headless and SDL2) produce the same records.
#include "platform/base/Types.h"

#include <string>

namespace platform {

enum class InputKind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,   // characters typed without a key press of their own (an input method's)
};

enum class MouseButton {
    None,
    Left,
    Right,
    Middle,
    X1,
    X2,
};

enum class WheelAxis {
    Vertical,
    Horizontal,
};

struct InputRecord {
    InputKind kind = InputKind::MouseMove;
    POINT point{};                      // the cursor on the screen, for every kind
    MouseButton button = MouseButton::None;
    int wheelDelta = 0;                 // in 120ths of a notch; positive away from the user or right
    WheelAxis wheelAxis = WheelAxis::Vertical;
    UINT virtualKey = 0;                // VK_*; the left or right key (VK_LSHIFT...) where the host knows it
    UINT scanCode = 0;
    bool repeat = false;                // a key press that repeats a key already held
    DWORD time = 0;                     // milliseconds, on the clock of GetTickCount
    std::wstring characters;            // what a key press types, or the text of a Text record
};

// Any thread. Finds the target window, queues the message in the queue of the thread that owns
// the target and updates the cursor position and the asynchronous key state. A record aimed at
// no window, or with an unknown key or button, is dropped; returns whether it was queued.
// Hit-testing sends WM_NCHITTEST, so a caller on another thread waits for the owner to answer.
bool DeliverInput(const InputRecord& record);

// The host tells that the program as a whole lost or gained the focus: every top-level window
// gets WM_ACTIVATEAPP; losing it deactivates the active window, and gaining it activates that
// window again.
void DeliverApplicationActivation(bool active);

// Forgets capture, focus, activation, key states and click history: a clean slate for tests
// that share one process.
void ResetInputState();

}
