#pragma once
// Layered windows: a constant alpha or a colour key for what the window draws, or a picture of
// its own with per-pixel premultiplied alpha. The window manager keeps the state; the display
// hosts compose it.
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/LayerBlend.h"

inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;

inline constexpr DWORD ULW_COLORKEY = 0x00000001;
inline constexpr DWORD ULW_ALPHA = 0x00000002;
inline constexpr DWORD ULW_OPAQUE = 0x00000004;

// The window must have WS_EX_LAYERED (else ERROR_INVALID_PARAMETER).
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags);
// Copies `size` pixels at `sourcePoint` of `source` into the window's own 32-bit picture and
// blends it with `blend` (ULW_ALPHA: the picture holds premultiplied alpha), `key`
// (ULW_COLORKEY) or not at all (ULW_OPAQUE). Moves the window to `position` and sizes it to
// `size` when given. `screen` is not used. Fails for a window without WS_EX_LAYERED.
BOOL UpdateLayeredWindow(HWND window, HDC screen, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);

namespace platform {

// What a host composes for a layered window.
struct LayeredWindowState {
    bool layered = false;        // WS_EX_LAYERED with attributes or a picture set
    LayerBlending blending;
    HBITMAP picture = nullptr;   // the window's own 32-bit picture, or null: what the window draws
};
LayeredWindowState GetLayeredWindowState(HWND window);

// A window going: its picture goes with it.
void ForgetLayeredWindow(HWND window);

}
