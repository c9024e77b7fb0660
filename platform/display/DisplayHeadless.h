#pragma once
// The display host without a screen: windows stay in memory and the monitors are the ones set
// here. Tests use it to stand for one or several monitors and to unplug them, to read back what
// the screen shows, and to inject input.
//
// The virtual screen spans the monitors. It is composed when read: the shown top-level windows'
// back buffers (or layered windows' own pictures), bottom to top in the stacking order, with
// their constant or per-pixel alpha and colour keys. What no window covers is black.
#include "platform/display/DisplayHost.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowFlash.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayHeadless final : public DisplayHost {
public:
    // One monitor of 1920 x 1080 whose work area is the whole monitor.
    DisplayHeadless();

    MonitorLayout GetMonitorLayout() const override;

    // Replaces the monitors. False, changing nothing, for an empty or inverted rectangle, a
    // work area outside its monitor or more than 255 monitors. Without a monitor marked primary the first one is; of
    // several marked, the first. An empty list leaves the process without monitors.
    [[nodiscard]] bool SetMonitors(std::vector<MonitorDescription> monitors);

    // The screen's colour depth (16, 24 or 32 bits a pixel) and dots per inch (1 to 960); false,
    // changing nothing, for others. While this host is installed, the drawing module's screen
    // format follows it, with the primary monitor's size.
    [[nodiscard]] bool SetScreenFormat(int bitsPerPixel, int dotsPerInch);
    // Hands the drawing module this host's format; done when the host is installed.
    void ApplyScreenFormat() const;

    // Input as the SDL2 host reports it, with the test's times: delivered to the window
    // manager. Returns whether a window got it.
    bool Inject(const InputRecord& record);

    // The colour the screen shows at a virtual-screen point; false outside every monitor's
    // span.
    bool ReadScreenPixel(POINT point, COLORREF& color) const;
    // A pixel of a top-level window's back buffer, window coordinates; false outside it or
    // before anything was drawn.
    bool ReadWindowPixel(HWND window, POINT point, COLORREF& color) const;
    // The cursor the window manager last set.
    HCURSOR CurrentCursor() const;
    // The screen, or one top-level window's back buffer, as a PNG file. False, with `error` the
    // write's, when the file cannot be written; no partial file is left.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    bool SaveWindowScreenshot(HWND window, const std::filesystem::path& file, std::string& error) const;

    // The composed screen as a new 32-bit DIB section (the caller deletes it) and its origin in
    // virtual-screen coordinates; null without monitors.
    HBITMAP ComposeScreen(POINT& origin) const;

    void CursorSet(HCURSOR cursor) override;
    // Whether the cursor shows, as ShowCursor's display count last said (shown at first).
    void CursorShown(bool shown) override;
    bool IsCursorShown() const;

    // Plays a desktop that keeps the foreground from a program it does not think the user is
    // working with: while set, SetForegroundWindow fails for any other window.
    void SetRefusesForegroundChanges(bool refuses);
    bool AllowsForegroundChange(HWND window) override;
    // The attention requests FlashWindowEx handed on, oldest first (the hwnd being the top-level
    // window), kept for the test to read.
    void FlashRequested(const FLASHWINFO& request) override;
    std::vector<FLASHWINFO> FlashRequests() const;
    void ClearFlashRequests();

    // Plays another program setting the desktop's clipboard to this text: the clipboard's
    // contents give way to it, as they do on the desktop. The headless host otherwise keeps the
    // clipboard in the process.
    static void SetDesktopClipboardText(std::wstring_view text);

private:
    mutable std::mutex m_lock; // Guards m_layout, m_bitsPerPixel, m_dotsPerInch, m_cursor and m_cursorShown.
    MonitorLayout m_layout;
    int m_bitsPerPixel = 32;
    int m_dotsPerInch = 96;
    HCURSOR m_cursor = nullptr;
    bool m_cursorShown = true;
    // Guarded by m_lock as well.
    bool m_refusesForeground = false;
    std::vector<FLASHWINFO> m_flashRequests;
};

// Installs a headless host with these monitors and its screen format and returns it; null,
// installing nothing, when SetMonitors refuses them.
std::shared_ptr<DisplayHeadless> UseHeadlessDisplay(std::vector<MonitorDescription> monitors);

}
