#pragma once
// The non-client area: the frame and caption around a window's client area. Each window keeps
// its client rectangle as its WM_NCCALCSIZE answer gave it, at creation, on every size change
// and on SWP_FRAMECHANGED; the default answer takes off the border, frame and caption that the
// style asks for, by the fixed system measures. Frameless windows keep client = window.
#include "platform/window/Messages.h"
#include "platform/window/ScrollBarFunctions.h"

inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;

inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr WPARAM ICON_SMALL2 = 2;

inline constexpr DWORD DWMWA_NCRENDERING_POLICY = 2;
inline constexpr DWORD DWMNCRP_USEWINDOWSTYLE = 0;
inline constexpr DWORD DWMNCRP_DISABLED = 1;
inline constexpr DWORD DWMNCRP_ENABLED = 2;

// Accepted and without effect: there is no compositor to instruct. 0 (success) for a window.
HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size);

inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;

// What WM_NCCALCSIZE with wParam TRUE carries: rgrc[0] is the new window rectangle (parent
// coordinates) on the way in and the client rectangle on the way out. With wParam FALSE the
// message carries that first RECT alone.
struct WINDOWPOS;
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

namespace platform {

// The client rectangle the frame of the style leaves of `window` (any coordinates): less the
// border or frame, the caption (the small one of a WS_EX_TOOLWINDOW) and the client edge
// (WS_EX_CLIENTEDGE two pixels, WS_EX_STATICEDGE one). The default WM_NCCALCSIZE also takes off the room of the scroll bars.
RECT DefaultClientRect(DWORD style, DWORD exStyle, const RECT& window);

// Draws the edge the extended style asks for around `inner` (window coordinates, through a DC
// on the whole window): WS_EX_CLIENTEDGE two sunken pixels, else WS_EX_STATICEDGE one.
void PaintClientEdge(HDC windowDc, DWORD exStyle, const RECT& inner);

// Sends WM_NCCALCSIZE for the window's current rectangle and keeps the answer as its client
// area. `resized` sends the NCCALCSIZE_PARAMS form.
void RecalculateClientArea(HWND window, bool resized);

// DefWindowProc of WM_NCHITTEST: where a screen point lies in the window's frame. HTNOWHERE
// outside the window; HTCLIENT in the client area; in a sizing frame the side or corner codes
// (corners reach a caption's height along each side); HTBORDER in another border; in the
// caption HTSYSMENU over its icon with WS_SYSMENU, else HTCAPTION.
LRESULT DefaultHitTest(HWND window, POINT screen);

// The sizing cursor the default WM_SETCURSOR shows for a hit code; null for other codes.
HCURSOR SizingCursor(LRESULT hit);

// The next message of a modal loop that tracks the mouse with the capture held by `window`;
// false once the window lost the capture or went, or a quit message came (posted again for the
// thread's own loop).
bool NextCaptureLoopMessage(HWND window, MSG& message);
// The same for a loop that a left press began: once the queue is empty and the delivered input
// has the left button already up (its release, delivered before the capture was taken, went to
// another window or to none), a WM_LBUTTONUP for `window` where that input left the pointer
// ends the drag.
bool NextDragLoopMessage(HWND window, MSG& message);
// Whether `message` is a client or non-client mouse message. A drag loop takes every one of
// them as its own, whatever window it names.
bool IsMouseMessage(UINT message);

// The move or size loop of a top-level window: a modal loop that keeps serving the queue with
// the capture held, moving the window by the cursor's travel from `start` (screen) for
// HTCAPTION, or sizing it by the edges that the sizing code names, within the tracking sizes of
// WM_GETMINMAXINFO. It ends on the left button's release, Esc (which restores the start
// rectangle) or the loss of the capture. Every mouse message of the thread's queue during the
// loop is its own, client or non-client, whatever window it names. A loop started by a press
// takes its messages from NextDragLoopMessage.
enum class MoveSizeStart { Press, Command };
void RunMoveSizeLoop(HWND window, LRESULT hit, POINT start, MoveSizeStart how);

// DefWindowProc of WM_SETICON (returns the previous icon of that size), WM_GETICON
// (ICON_SMALL2: the small icon, else the big one), WM_NCCALCSIZE, WM_NCLBUTTONDOWN (a press on
// the caption or a sizing border runs the move or size loop) and WM_SYSCOMMAND (SC_MOVE and
// SC_SIZE run the loops from the cursor) (SC_CLOSE sends WM_CLOSE; SC_MINIMIZE,
// SC_MAXIMIZE and SC_RESTORE change the show state); false for other messages.
bool DefaultNonClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Opens a window's system menu at a screen point. The menus register it; without one the
// default procedure ignores the messages that open the system menu (0x0313, SC_KEYMENU).
using SystemMenuHandler = void (*)(HWND window, POINT screen);
void SetSystemMenuHandler(SystemMenuHandler handler);

}
