#pragma once
// Named values a window carries for whoever knows the name, such as a control telling its
// buddy who it is. They go with the window: once it is destroyed every lookup finds nothing.
#include "platform/window/Messages.h"

// Adds or replaces the value under `name` (case-insensitive; an atom from MAKEINTATOM stands for
// itself). FALSE with ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
BOOL SetPropW(HWND window, LPCWSTR name, HANDLE value);
// The value under `name`, null when there is none.
HANDLE GetPropW(HWND window, LPCWSTR name);
// Takes the value out and answers it; null when there was none.
HANDLE RemovePropW(HWND window, LPCWSTR name);
