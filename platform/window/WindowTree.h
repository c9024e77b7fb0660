#pragma once
// The window tree: stacking of top-level windows, walks of the tree, re-parenting and owners.
#include "platform/window/Messages.h"

#include <memory>

inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2));

inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;
inline constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

using WNDENUMPROC = BOOL (*)(HWND window, LPARAM data);

struct HDWP__ {
    int unused;
};
using HDWP = HDWP__*;

// Raises a top-level window to the top of its band with the windows it owns above it; a child
// to the top of its siblings.
BOOL BringWindowToTop(HWND window);
// Siblings in z-order (top-level windows among the top-level ones), the owner or the top child.
HWND GetWindow(HWND window, UINT command);
// The shown window owned by `window` (directly or through its owned windows) that was active
// most recently; `window` itself when it was active since, owns no such window, or that window
// is gone or hidden. Null for no window.
HWND GetLastActivePopup(HWND window);
// The topmost direct child of `parent` under `point` (in the parent's client coordinates) that
// the flags do not skip; the parent itself when the point lies in its client area but on no
// such child; null outside it.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
HWND ChildWindowFromPoint(HWND parent, POINT point);
// Top-level windows from the top of the z-order down, until the callback returns FALSE.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM data);

// Makes `window` a child of `parent` (null: a top-level window) at the top of its new siblings,
// keeping its rectangle in the new parent's coordinates. Returns the parent before; fails with
// ERROR_INVALID_PARAMETER when the window would become its own ancestor.
HWND SetParent(HWND window, HWND parent);

// Positions collected and applied together. DeferWindowPos of a window that does not exist
// drops the whole collection (null, ERROR_INVALID_WINDOW_HANDLE); EndDeferWindowPos applies
// every position, or none when one of the windows has gone meanwhile.
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP positions, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL EndDeferWindowPos(HDWP positions);

namespace platform {

struct WindowRecord;

// Puts a top-level window (with the windows it owns above it, unless `alone`) after
// `insertAfter`: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a top-level window.
// Owned windows stay above their owner and the topmost band above the others. WindowLock()
// held.
void PlaceTopLevelUnlocked(WindowRecord& window, HWND insertAfter, bool alone = false);

}
