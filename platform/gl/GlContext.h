#pragma once
// OpenGL rendering contexts: made for a window DC whose window has a pixel format or for a
// pbuffer DC, current on at most one thread at a time, and all sharing one set of textures,
// programs and buffers (framebuffer objects stay each context's own, as GL has it).
//
// A window draws into a drawable of its client size, made at its first make-current and made
// again at the next make-current after the client size changed (the picture is not kept; the
// view redraws). SwapBuffers copies the drawable into the window's part of its top-level back
// buffer, through the DC given, whose clip applies.
#include "platform/base/Types.h"

struct HGLRC__ {
    int unused;
};
using HGLRC = HGLRC__*;
// Any entry point; cast it to its own type before calling.
using PROC = void (*)();

// Null (ERROR_INVALID_PIXEL_FORMAT for a window without a format, ERROR_INVALID_HANDLE for a DC
// of neither kind) when no context can be made.
HGLRC wglCreateContext(HDC dc);
// A context current on the calling thread is released first; one current on another thread is
// refused (ERROR_BUSY).
BOOL wglDeleteContext(HGLRC context);
// Makes the context current on the calling thread with the DC's drawable; (null, null) or a
// null context releases the current one. Refused: a context current on another thread
// (ERROR_BUSY), a DC whose format is not the context's (ERROR_INVALID_PIXEL_FORMAT), unknown
// handles (ERROR_INVALID_HANDLE).
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();   // the calling thread's; null without one
HDC wglGetCurrentDC();
// Every context shares with every other from its creation on: TRUE when both are valid.
BOOL wglShareLists(HGLRC first, HGLRC second);
// GL entry points and the WGL extensions this layer has; null without a current context and for
// unknown names.
PROC wglGetProcAddress(LPCSTR name);
// Lists of `count` bitmaps from character `first` on, at `listBase` on, drawn in the DC's font:
// each a glBitmap with its origin on the baseline that advances by the character's width. FALSE
// without a current context or for a count of 0 or less.
BOOL wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase);

// Finishes the GL work of the window's drawable and copies it into the window through `dc`.
// The drawable must be current on the calling thread (else ERROR_INVALID_HANDLE); a hidden
// window copies nothing. On a pbuffer DC (single-buffered) it does nothing and succeeds.
BOOL SwapBuffers(HDC dc);
