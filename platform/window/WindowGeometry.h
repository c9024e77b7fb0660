#pragma once
// Where windows are and how they are shown: rectangles, the normal, minimised and maximised
// states, visibility and the placement record that saves and restores all of them.
//
// A top-level window's rectangle is in screen coordinates, a child's in its parent's client
// coordinates. Windows have no non-client area yet, so the client area is the whole window.
// The state lives in the style (WS_VISIBLE, WS_MINIMIZE, WS_MAXIMIZE), as GetWindowLongPtrW
// reports it; the normal rectangle is kept apart so that a restored window returns there.
#include "platform/window/Messages.h"

// The 44-byte record that programs store to bring a window back where it was.
struct WINDOWPLACEMENT {
    UINT length;   // sizeof(WINDOWPLACEMENT)
    UINT flags;    // WPF_*
    UINT showCmd;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED when read
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;   // in screen coordinates for top-level windows
};
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the stored placement record is 44 bytes long");

inline constexpr UINT WPF_SETMINPOSITION = 0x0001;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
inline constexpr UINT WPF_ASYNCWINDOWPLACEMENT = 0x0004;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// WM_SHOWWINDOW's lParam for owned pop-ups of an owner being minimised or restored.
inline constexpr LPARAM SW_PARENTCLOSING = 1;
inline constexpr LPARAM SW_PARENTOPENING = 3;

inline constexpr UINT WM_GETMINMAXINFO = 0x0024;

// What WM_GETMINMAXINFO proposes and the window may change: the maximised size and position
// (relative to the top-left corner of the window's monitor) and the sizes a size loop keeps to.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;

// What WM_WINDOWPOSCHANGING proposes (and the window may change) and WM_WINDOWPOSCHANGED
// reports. Positions are in the parent's client coordinates.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<LONG_PTR>(1));

// The desktop window: no window of the window manager, but GetWindowRect answers for it the
// rectangle that bounds every monitor (empty without monitors).
HWND GetDesktopWindow();
BOOL GetWindowRect(HWND window, RECT* rect);   // screen coordinates
BOOL GetClientRect(HWND window, RECT* rect);   // (0, 0) and the client size

// Moves and sizes a window. Without SWP_NOZORDER it goes to the top (HWND_TOP), the bottom
// (HWND_BOTTOM) or below the given sibling; a top-level window also into or out of the topmost
// band (HWND_TOPMOST, HWND_NOTOPMOST), with the windows it owns above it. Sends
// WM_WINDOWPOSCHANGING, whose WINDOWPOS the window may change, then WM_WINDOWPOSCHANGED, whose
// default sends WM_SIZE and WM_MOVE for what changed. Moving a minimised or maximised window
// leaves its normal rectangle as it was. Raising or showing a top-level window activates it
// unless SWP_NOACTIVATE.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Returns whether the window was visible before. A maximised top-level window covers the work
// area of the monitor that holds most of it, as the presenter answers (without a presenter it
// keeps its rectangle), and a maximised child its parent's client area; a
// minimised top-level window lies off screen at (-32000, -32000) unless a minimised position
// was set. A window that was maximised when minimised is restored maximised. Sends
// WM_SHOWWINDOW when the visibility changes, then WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
// Minimising an owner hides its owned pop-ups (WM_SHOWWINDOW with SW_PARENTCLOSING) and
// restoring it shows them again (SW_PARENTOPENING). SW_SHOWNORMAL, SW_SHOW, SW_SHOWMAXIMIZED,
// SW_RESTORE and SW_SHOWDEFAULT activate a top-level window.
BOOL ShowWindow(HWND window, int command);
// Hides the visible pop-ups that `owner` owns (show FALSE) or shows again those hidden so
// (TRUE), each told first with WM_SHOWWINDOW and SW_PARENTCLOSING or SW_PARENTOPENING. FALSE
// for a window that does not exist.
BOOL ShowOwnedPopups(HWND owner, BOOL show);
BOOL IsWindowVisible(HWND window);   // the window and every parent carry WS_VISIBLE
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);

// Fills the whole record: length, WPF_RESTORETOMAXIMIZED for a minimised window that was
// maximised, the state as a show command (never SW_HIDE: a hidden window reports its state),
// both positions and the normal rectangle.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Fails with ERROR_INVALID_PARAMETER unless `length` is 44. Sets the normal rectangle (where a
// window in the normal state moves at once) and the positions, then shows the window by the
// record's show command, where SW_HIDE hides it without changing its state.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

namespace platform {

struct WindowRecord;

// Sends WM_GETMINMAXINFO with the defaults: the work area of the window's monitor (without a
// presenter, its own rectangle) and the tracking sizes of the metrics table. `monitor`
// receives the monitor's rectangle that ptMaxPosition is relative to.
MINMAXINFO AskMinMaxInfo(HWND window, const WindowRecord& record, RECT& monitor);

// DefWindowProc of WM_WINDOWPOSCHANGED; false for other messages.
bool DefaultGeometryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}
