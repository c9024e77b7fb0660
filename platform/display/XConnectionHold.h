#pragma once
// A connection of the SDL2 host's own to its X server, held for as long as the host lives. SDL
// closes its connection at each stop and opens a new one at the next start; an X server with no
// other client (no window manager: a plain Xvfb, a kiosk) resets when its last client leaves and
// for a moment refuses new connections, so without this one the host's next start could fail.
// The connection is only held: nothing is sent or read on it.
struct xcb_connection_t;

namespace platform {

class XConnectionHold {
public:
    // Connects to the display that DISPLAY names, as SDL's X11 driver does. Holds nothing when
    // that fails; SDL's own start then says why.
    XConnectionHold();
    ~XConnectionHold();
    XConnectionHold(const XConnectionHold&) = delete;
    XConnectionHold& operator=(const XConnectionHold&) = delete;

private:
    xcb_connection_t* m_connection = nullptr;
};

}
