#pragma once
// Painting: update regions, WM_PAINT and the device contexts of windows.
//
// Each window keeps an update region (client coordinates), an erase flag and a frame flag.
// WM_PAINT is not queued: the retrieval makes it for a window of the thread whose update region
// is not empty, parents before children. Every top-level window has a back buffer that its
// children draw into as well; a window's DC is a DC of the drawing module on that buffer, with
// the origin at the window's client area and clipped to its visible part.
#include "platform/window/Messages.h"

inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_ERASEBKGND = 0x0014;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;   // TRUE when WM_ERASEBKGND did not erase and the painter should
    RECT rcPaint;  // the part to repaint, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

inline constexpr DWORD DCX_WINDOW = 0x00000001;
inline constexpr DWORD DCX_CACHE = 0x00000002;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
inline constexpr DWORD DCX_PARENTCLIP = 0x00000020;
inline constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
inline constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
// Accepted and ignored: nothing here locks window updates, so no DC ever needs to draw past
// such a lock.
inline constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;
inline constexpr DWORD DCX_USESTYLE = 0x00010000;
// The region given with DCX_INTERSECTRGN or DCX_EXCLUDERGN stays the caller's, which GetDCEx
// always does; the flag is declared so callers can say so.
inline constexpr DWORD DCX_NODELETERGN = 0x00040000;

// Adds to the update region; a null rectangle or region means the whole client area. With
// `erase` the next BeginPaint sends WM_ERASEBKGND. Children are included unless the window has
// WS_CLIPCHILDREN (it does not paint over them then).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);   // the region in client coordinates
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
// The bounding box of the update region; whether it is not empty. With `erase` and a pending
// erase, WM_ERASEBKGND is sent at once.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Paints the window, then its children, at once when their update regions are not empty.
BOOL UpdateWindow(HWND window);
// Invalidates or validates (rectangle or region in client coordinates; neither: the whole
// client area, and the frame with RDW_FRAME), then, with RDW_UPDATENOW, paints before it
// returns, or with RDW_ERASENOW only sends the pending WM_NCPAINT and WM_ERASEBKGND.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);

// Validates the update region, sends WM_NCPAINT for a pending frame and WM_ERASEBKGND for a
// pending erase, and gives a DC clipped to the visible part of what was invalid. Fails (null)
// for a window of another thread or a message-only window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Releases BeginPaint's DC; harmless without a BeginPaint.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A DC on the window's client area, clipped to its visible part (minus its children with
// WS_CLIPCHILDREN and overlapping siblings with WS_CLIPSIBLINGS). A null window gives a DC of
// the screen, for GetDeviceCaps. Fails for a window of another thread or a message-only window.
HDC GetDC(HWND window);
// With DCX_WINDOW the DC covers the whole window; DCX_INTERSECTRGN limits it to the region
// (screen coordinates; the value 1 means the whole window), which stays the caller's;
// DCX_USESTYLE clips by the window's styles, else DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS do.
HDC GetDCEx(HWND window, HRGN region, DWORD flags);
HDC GetWindowDC(HWND window);
// Gives the window a shape (window coordinates; null: none). The window owns the region from a
// successful call on and deletes it when it is replaced or the window goes; on failure the
// region stays the caller's. With `redraw` the window repaints.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's shape into `region`; the kind of region, or ERROR without a shape.
int GetWindowRgn(HWND window, HRGN region);

// The window a DC given out by GetDC, GetDCEx, GetWindowDC or BeginPaint belongs to, until it
// is released; null for any other DC.
HWND WindowFromDC(HDC dc);

// 1 when the DC was given out by GetDC, GetDCEx, GetWindowDC or BeginPaint and is released
// now (what was drawn reaches the display); 0, leaving the DC alone, otherwise.
int ReleaseDC(HWND window, HDC dc);
