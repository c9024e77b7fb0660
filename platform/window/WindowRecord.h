#pragma once
// The window manager's own records of classes and windows, and the process-wide tables that
// find them. Internal to the platform layer.
#include "platform/gdi/LayerBlend.h"
#include "platform/window/ControlState.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowScrollBars.h"

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace platform {

class MessageQueue;

struct WindowClassRecord {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON smallIcon = nullptr;
    int windowCount = 0;   // Under WindowLock().
};

// What a layered window set: attributes for its own drawing, or a picture of its own.
struct LayeredWindowRecord {
    bool attributesSet = false;
    DWORD attributeFlags = 0;   // LWA_*
    COLORREF attributeKey = 0;
    BYTE attributeAlpha = 255;
    HBITMAP picture = nullptr;  // owned: deleted when replaced or when the window goes
    LayerBlending pictureBlending;
};

// A value set with SetPropW: under a name, or under an atom (name empty) when one was given.
struct WindowProperty {
    std::wstring name;
    ATOM atom = 0;
    HANDLE value = nullptr;
};

struct WindowRecord {
    // Fixed at creation.
    HWND handle = nullptr;
    std::shared_ptr<WindowClassRecord> windowClass;
    DWORD threadId = 0;
    std::shared_ptr<MessageQueue> queue;   // the owning thread's
    bool messageOnly = false;

    // Under WindowLock().
    WNDPROC procedure = nullptr;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;   // in z-order, top first
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extraBytes;
    std::wstring text;
    RECT rect{};   // in the parent's client coordinates
    // The client area within the window (window coordinates), as WM_NCCALCSIZE answered.
    RECT client{};
    // Where the window returns when it is restored. Follows `rect` while the window is neither
    // minimised nor maximised (WS_MINIMIZE, WS_MAXIMIZE in `style`, which hold the state).
    RECT normalRect{};
    POINT minimizedPosition{-1, -1};   // (-1, -1): none chosen
    POINT maximizedPosition{-1, -1};
    bool restoreToMaximized = false;   // a minimised window that was maximised before
    bool hiddenWithOwner = false;      // an owned pop-up hidden while its owner is minimised
    // Of a top-level window: the window it owns (directly or further down) that was activated
    // last, null when the window itself was activated since.
    HWND lastActivePopup = nullptr;
    LayeredWindowRecord layer;
    bool destroying = false;

    // Painting, under WindowLock(). The update region is in client coordinates, null when
    // empty, and owned; the flags say whether the next paint erases the background and draws
    // the frame.
    HRGN update = nullptr;
    bool updateErase = false;
    bool updateFrame = false;
    // WM_SETREDRAW FALSE: the window and its children collect no update region, are not
    // painted and draw nothing on the screen until WM_SETREDRAW TRUE.
    bool redrawOff = false;
    // The look of the default frame: active since the last WM_NCACTIVATE said so, and whether
    // the default WM_NCPAINT drew the frame (a window that draws its own is never drawn over).
    bool frameActive = false;
    bool defaultFrame = false;
    // Top-level windows: the 32-bit DIB section that the window and its children draw into,
    // the window's size, made on first use. Owned: deleted with the window.
    HBITMAP backBuffer = nullptr;
    // The window's shape (window coordinates), owned; null: the whole rectangle. Painting, hit
    // testing and the hosts' composition keep to it.
    HRGN windowRegion = nullptr;
    // WM_SETICON's icons, the caller's.
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // The keyboard cues it hides (UISF_HIDEFOCUS, UISF_HIDEACCEL). A top-level window starts
    // with every cue shown; a child starts with its parent's. Under WindowLock().
    WORD uiState = 0;
    // The window's own scroll bars, by SB_HORZ and SB_VERT.
    WindowScrollBar scrollBars[2];
    // SetPropW's values, under WindowLock().
    std::vector<WindowProperty> properties;
    // What a predefined control's procedure keeps for the window (ControlState.h).
    std::shared_ptr<ControlState> control;
};

// Guards every field of the tables and records marked so. Never held while a window
// procedure runs.
std::shared_mutex& WindowLock();

// Atoms travel in a name's place as values below 0x10000.
inline bool IsAtom(LPCWSTR nameOrAtom)
{
    return reinterpret_cast<std::uintptr_t>(nameOrAtom) < 0x10000;
}

// Case-insensitive by name; an atom finds the class registered under it.
std::shared_ptr<WindowClassRecord> LookUpWindowClass(LPCWSTR nameOrAtom);

// A top-level window goes on top of its band (the topmost band for WS_EX_TOPMOST).
HWND InsertWindow(std::shared_ptr<WindowRecord> window);
// Top-level windows (neither children nor message-only) in z-order, top first. Under
// WindowLock().
std::vector<HWND>& TopLevelOrder();
// The top-level window above `window` (itself for a top-level window). Under WindowLock().
std::shared_ptr<WindowRecord> RootOfUnlocked(std::shared_ptr<WindowRecord> window);
std::shared_ptr<WindowRecord> LookUpWindow(HWND handle);
// The same with WindowLock() already held by the caller.
std::shared_ptr<WindowRecord> LookUpWindowUnlocked(HWND handle);
void RemoveWindow(HWND handle);
std::vector<std::shared_ptr<WindowRecord>> WindowsOfThread(DWORD threadId);

// Names are compared the way the window manager compares class names.
bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b);
std::wstring WideFromUtf8(const char* text);

}
