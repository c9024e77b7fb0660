#pragma once
// The display host on a real screen, through SDL2 on its X11 driver. One display thread owns
// every SDL call; window threads hand it what changed through the presenter calls and never
// touch SDL. Each shown top-level window of ours that is not layered gets a borderless SDL
// window of its rectangle showing its back buffer; layered windows get none and are composed
// into the windows of ours beneath them. Input comes back as input records in screen
// coordinates.
//
// The display thread starts with the first shown top-level window and ends when the last
// top-level window is gone (or at Shutdown); SDL is initialised for each run of it. On X11 the
// host keeps a connection of its own to the server meanwhile (XConnectionHold.h).
#include "platform/display/DisplayHost.h"
#include "platform/display/XConnectionHold.h"
#include "platform/gdi/ScreenFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplaySdl final : public DisplayHost {
public:
    // Opens SDL's video to learn the monitors and the screen format, on `driver` ("x11" for
    // DISPLAY, "offscreen" for tests without a screen). Null, with SDL's error text in `error`,
    // when SDL cannot start. Not installed: see InstallDisplayHost or ChooseDisplayHost.
    static std::shared_ptr<DisplaySdl> Open(const std::string& driver, std::string& error);
    ~DisplaySdl() override;

    // How the host's own connection to the X server came about (XConnectionHold::Report), for
    // the log; empty on drivers other than X11.
    std::string ConnectionReport() const;

    MonitorLayout GetMonitorLayout() const override;
    // The format SDL reported: depth of the display mode, its dots per inch (96 when SDL
    // cannot tell) and the primary display's size.
    ScreenFormat GetSdlScreenFormat() const;
    // Hands the drawing module this host's format; done when it is installed through
    // ChooseDisplayHost, and again when the displays change.
    void ApplyScreenFormat() const;

    // Links the process's clipboard to the desktop's, for text: what the program puts on the
    // clipboard becomes the desktop's text, and text other programs set replaces the clipboard's
    // contents. Done when the host is installed through ChooseDisplayHost. The link works while
    // the display thread runs.
    void ConnectClipboard();

    // Ends the display thread, destroying the SDL windows, and joins it; the next shown window
    // starts it again.
    void Shutdown();
    bool IsDisplayThreadRunning() const;
    // Waits until the display thread has done everything asked of it so far (windows made,
    // damage presented); false when it does not run. For tests and benchmarks.
    bool Flush();
    // Texts of SDL's errors since the last call (a window or texture SDL refused), for the
    // application to log; those windows are not shown, the others go on.
    std::vector<std::string> TakeErrors();

    // The baseline of presentation, for the benchmark: copies the window's whole back buffer to
    // its SDL window with SDL's own calls alone (update the texture, copy, present), on the
    // display thread, and waits. False when the window is not on the screen.
    bool PresentWithSdlAlone(HWND window);
    // Whether SDL shows the desktop's pointer over our windows now, asked on the display thread
    // after everything asked before; false also when the thread does not run. For tests.
    bool IsDesktopCursorShown();

    bool CursorPosition(POINT& position) override;
    bool AsyncKeyState(int virtualKey, SHORT& state) override;
    void WindowCreated(HWND window) override;
    void WindowShown(HWND window) override;
    void WindowHidden(HWND window) override;
    void WindowPlaced(HWND window) override;
    void WindowsRestacked() override;
    void WindowActivated(HWND window) override;
    void WindowDamaged(HWND window, const RECT& area) override;
    void WindowDestroyed(HWND window) override;
    void WindowTitleChanged(HWND window) override;
    void WindowIconChanged(HWND window) override;
    void WindowLayerChanged(HWND window) override;
    void CursorSet(HCURSOR cursor) override;
    void CursorShown(bool shown) override;
    // The display thread warps the desktop's pointer there.
    void CursorMoved(POINT position) override;
    void CaptureChanged(HWND window) override;
    // The desktop is asked, on the display thread, to draw the user's attention to the window
    // until it has the focus (FLASHW_TIMERNOFG), briefly otherwise, or to stop (FLASHW_STOP).
    void FlashRequested(const FLASHWINFO& request) override;

    struct Shared;   // the state window threads and the display thread share

private:
    DisplaySdl(std::shared_ptr<Shared> shared, std::unique_ptr<XConnectionHold> server);
    void Touch(HWND window);
    void EnsureRunning();

    std::shared_ptr<Shared> m_shared;
    // Closed with the host, after ~DisplaySdl has stopped the display thread; null on drivers
    // other than X11.
    std::unique_ptr<XConnectionHold> m_server;
};

}
