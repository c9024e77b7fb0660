#pragma once
// A connection of the SDL2 host's own to its X server, held for as long as the host lives. SDL
// closes its connection at each stop and opens a new one at the next start; an X server with no
// other client (no window manager: a plain Xvfb, a kiosk) resets when its last client leaves and
// for a moment refuses new connections, so without this one the host's next start could fail.
// The same moment can meet the very first connection, when the program starts right after the
// server's last other client ended: that one is tried again for a while.
//
// The display thread also restacks the host's X windows through it (Restack), reads the pointer
// and hands the clipboard to the desktop's clipboard manager: requests on it are the host's own,
// apart from SDL's, and only the answers to them are read on it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace platform {

class XConnectionHold {
public:
    // Connects to the display that DISPLAY names, as SDL's X11 driver does, trying again with
    // growing pauses until `patience` has passed. Holds nothing when every try failed; SDL's
    // own start then says why.
    explicit XConnectionHold(std::chrono::milliseconds patience);
    ~XConnectionHold();
    XConnectionHold(const XConnectionHold&) = delete;
    XConnectionHold& operator=(const XConnectionHold&) = delete;

    bool IsHeld() const { return m_connection != nullptr; }
    // How the connection came about, for the log: at the first try, or after how many tries and
    // how long; or that the server refused every try.
    const std::string& Report() const { return m_report; }

    // Whether a window manager runs on the screen (one that announces itself on the root
    // window, as current ones do). False when nothing is held.
    bool HasWindowManager() const;
    // Stacks the X windows `bottomFirst` (of this server, ours) so that each lies directly above
    // the one before it, leaving the first where it is; nothing is raised above other programs'
    // windows and nobody is asked for the focus. A window that a window manager has put into a
    // frame of its own is restacked by asking the manager, as it expects to be asked. Waits
    // until the server has done it. False when nothing is held or the server refused a request.
    bool Restack(const std::vector<std::uint32_t>& bottomFirst) const;
    // Gives `window` (of this server, ours) the keyboard focus, as a window manager does. When
    // the window goes, the focus falls back to the window under the pointer rather than to no
    // window at all: keys typed before the program gives the focus to its next window still
    // reach the program where the pointer is over it. Waits until the server has done it.
    // False when nothing is held or the server refused.
    bool GiveFocus(std::uint32_t window) const;
    // The X window that has the keyboard focus now; 0 for none, 1 for the window under the
    // pointer, as the server names them, and also 0 when nothing is held.
    std::uint32_t FocusWindow() const;
    // Where the pointer is on the screen now, and which of its main buttons are down, as the
    // server answers; false when nothing is held or the pointer is on another screen.
    struct Pointer {
        int x = 0;
        int y = 0;
        bool left = false;
        bool middle = false;
        bool right = false;
    };
    bool QueryPointer(Pointer& pointer) const;
    // Where the server has a window now: its top left on the screen and its size. False when
    // nothing is held or the window is gone.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    bool PlacementOf(std::uint32_t window, Placement& placement) const;
    // The X window that owns the clipboard (the CLIPBOARD selection) now; 0 for none.
    std::uint32_t ClipboardOwner() const;
    // Asks the desktop's clipboard manager, where one runs, to keep what the clipboard holds
    // when its owner goes (the manager's SAVE_TARGETS conversion). `serve` is called over and
    // over meanwhile, so that the owner can answer the manager's requests for the contents; it
    // should wait a little for them. True when the manager answered that it keeps them, within
    // `patience`.
    bool HandClipboardToManager(const std::function<void()>& serve, std::chrono::milliseconds patience) const;
    // The order, bottom first, in which the server stacks those of `windows` that are children
    // of the root window; windows that are not are left out.
    std::vector<std::uint32_t> StackingOf(const std::vector<std::uint32_t>& windows) const;

private:
    xcb_connection_t* m_connection = nullptr;
    std::string m_report;
};

}
