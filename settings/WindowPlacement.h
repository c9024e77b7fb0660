#pragma once
// Where windows were: a window's placement is stored under a name its caller chooses ("MainFrame",
// "Options dialog", ...) in the positions key of the window's top-level frame, and brought back
// onto a monitor that is still attached. Frames keep their full-screen mode beside it as
// "<name>.FullScreenMode".
//
// A placement is stored as text: the 44 bytes of WINDOWPLACEMENT in memory order (each field a
// little-endian 32-bit integer), each byte as two upper-case hexadecimal characters with a space
// in place of a leading zero, 88 characters in all.
#include "platform/window/WindowGeometry.h"
#include "settings/FrameKeys.h"

#include <string>

namespace Settings {

// What a window handle stands for. The class-library layer registers the answer.
struct WindowRole {
    IFrameWindow* frame = nullptr;   // set when the window is a frame window
    bool flatDialog = false;         // a dialog of the program's flat dialog framework
};
using WindowRoleLookup = WindowRole (*)(HWND window);
// Without a lookup no window is a frame or a flat dialog.
void SetWindowRoleLookup(WindowRoleLookup lookup);

// The 88-character text of a placement.
std::wstring EncodeWindowPlacement(const WINDOWPLACEMENT& placement);
// Decodes a stored text into `placement`, which is left alone unless the text (taken in upper
// case) is exactly 88 characters long. Characters other than hexadecimal digits are not
// refused: a space counts as 0 in the high place and any other character c as c - 55.
bool DecodeWindowPlacement(const std::wstring& text, WINDOWPLACEMENT& placement);

// Stores the window's placement; a frame in full screen stores the placement it had before and
// its full-screen mode, any other frame the mode 0. A window that does not exist stores nothing.
void SaveWindowPlacement(const wchar_t* name, HWND window);

enum class RestoreVisibility {
    Show,   // the stored state shows the window (maximised on the first start)
    Hidden  // placed but left hidden; a stored maximised state is kept in WS_MAXIMIZE
};

// Brings the window back to its stored placement. Without one a flat dialog is centred and
// other windows are maximised (hidden when asked). A fixed-size flat dialog only moves to its
// stored corner, or is centred when that corner is on no monitor. Any other window whose stored
// corner is on no monitor gets the primary monitor's work area less 50 pixels on the left and
// on the right; it never comes back minimised; a frame then goes back to its full-screen mode.
void RestoreWindowPlacement(const wchar_t* name, HWND window, RestoreVisibility visibility);

// Reads the stored placement from the positions key of `frame` (null: the main frame) into
// `placement`, changed only when a usable text was found.
bool ReadWindowPlacement(const wchar_t* name, WINDOWPLACEMENT& placement, const IFrameWindow* frame);

// For dialogs that always appear centred: a resizable window takes its stored size (or is
// maximised when it was), and is centred on its owner. The window is hidden when a stored
// size is applied.
void RestoreWindowSize(const wchar_t* name, HWND window);

// Whether the top-left corner of a stored rectangle lies on an attached monitor.
bool IsCornerOnMonitor(const RECT& rect);
// Where a stored rectangle whose corner lies on no monitor goes: the primary monitor's work area
// less 50 pixels on the left and on the right, so that it does not look maximised. False when
// no monitor is attached.
bool GetPrimaryPlacementArea(RECT& area);

// The frame whose positions key holds the window's values: the outermost frame among the window
// and its parents and owners; null (the main frame) when there is none.
IFrameWindow* FindTopLevelFrame(HWND window);
WindowRole GetWindowRole(HWND window);

}
