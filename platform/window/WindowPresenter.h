#pragma once
// The one path from the window manager to a display host: what the host answers (the work area
// of a monitor) and what it is told so that it can present top-level windows. The host
// registers itself when it is installed; without one, windows are still painted into their
// back buffers, which stay readable.
#include "platform/base/Types.h"

#include <memory>
#include <vector>

struct FLASHWINFO;

namespace platform {

class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;

    // The monitor holding the largest part of `window`, or the nearest one, and its work area,
    // which a maximised top-level window fills by default. False without monitors. It reads the
    // host's own state and calls no window function.
    virtual bool WorkArea(const RECT& window, RECT& monitor, RECT& workArea) = 0;
    // The rectangle that bounds every monitor (the desktop window's rectangle); false without
    // monitors. Reads the host's own state only.
    virtual bool ScreenBounds(RECT& /*bounds*/) { return false; }

    // A host that knows the cursor and the keys better than the input records it delivered
    // (the SDL2 host asks SDL's global state) answers GetCursorPos and GetAsyncKeyState; false
    // leaves the answer to the records.
    virtual bool CursorPosition(POINT& /*position*/) { return false; }
    virtual bool AsyncKeyState(int /*virtualKey*/, SHORT& /*state*/) { return false; }

    // Presentation calls, about top-level windows only, made without the window manager's lock
    // from the thread that caused them. The host reads what it needs back from the window
    // manager (SnapshotTopLevelWindows).
    virtual void WindowCreated(HWND) {}
    virtual void WindowShown(HWND) {}
    virtual void WindowHidden(HWND) {}
    virtual void WindowPlaced(HWND) {}         // moved or sized
    virtual void WindowsRestacked() {}
    virtual void WindowActivated(HWND) {}     // the active top-level window changed to it
    virtual void WindowDamaged(HWND, const RECT& /*window coordinates*/) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowTitleChanged(HWND) {}
    virtual void WindowIconChanged(HWND) {}
    virtual void WindowLayerChanged(HWND) {}
    virtual void CursorSet(HCURSOR) {}
    // ShowCursor's display count went below 0 (false: the cursor hides) or back to 0 (true).
    virtual void CursorShown(bool /*shown*/) {}
    // SetCursorPos moved the cursor to the screen point, which the window manager now records:
    // a host with a desktop pointer moves it there.
    virtual void CursorMoved(POINT /*position*/) {}
    virtual void CaptureChanged(HWND /*null: released*/) {}

    // SetForegroundWindow asks before it hands the foreground to another top-level window; a
    // host that refuses makes it fail, changing nothing.
    virtual bool AllowsForegroundChange(HWND /*window*/) { return true; }
    // FlashWindowEx hands the request on: the host asks the desktop for the user's attention
    // to the window (the request's hwnd, a top-level window) or stops asking (FLASHW_STOP).
    virtual void FlashRequested(const FLASHWINFO& /*request*/) {}
};

// Registers the presenter (null: none). The display host does this when it is installed.
void SetWindowPresenter(std::shared_ptr<WindowPresenter> presenter);
std::shared_ptr<WindowPresenter> GetWindowPresenter();

}

namespace platform {

// A shown top-level window as a host composes it.
struct TopLevelView {
    HWND window;
    RECT rect;              // screen coordinates
    HBITMAP backBuffer;     // null until something was drawn
    HRGN shape;             // a copy of the window region (window coordinates) that the caller
                            // deletes; null: the whole rectangle
};

// Whether the host hears of the window: a top-level window that is not message-only.
bool IsPresentedWindow(HWND window);

// The shown top-level windows, bottom of the stacking order first. Any thread.
std::vector<TopLevelView> SnapshotTopLevelWindows();

}
