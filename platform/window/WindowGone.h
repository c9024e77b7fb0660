#pragma once
// The layers above the window manager keep records of their own per window (its menus); this
// tells them when a window is gone, whether destroyed or ended with its thread.
#include "platform/base/Types.h"

namespace platform {

using WindowGoneHandler = void (*)(HWND window);
// Any thread: `handler` is called for every window gone from now on, replacing the one before.
void SetWindowGoneHandler(WindowGoneHandler handler);
// The window manager, once a window's handle names it no more.
void TellWindowGone(HWND window);

}
