#pragma once
// Modules that keep state per window (the GL drawables, their pixel formats) hear of every
// window's end here, after its WM_NCDESTROY, on the thread that destroys it.
#include "platform/base/Types.h"

namespace platform {

using WindowDestroyListener = void (*)(HWND window);

// Adds a listener for the rest of the process; adding the same one again adds nothing. Any
// thread.
void AddWindowDestroyListener(WindowDestroyListener listener);

// Calls every listener, outside any lock of the window manager. The window manager calls it.
void NotifyWindowDestroyListeners(HWND window);

}
