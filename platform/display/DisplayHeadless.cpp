/*
 * Keeps monitors, pixel format, cursor and attention requests in memory under one mutex. Changes
 * to the monitors or the format are checked first, stored under the lock, and then passed to the
 * drawing module if this host is the installed one. Reading the screen composes a fresh bitmap
 * from a snapshot of the top-level windows; the pixel reader and the screenshot writer each make
 * one and delete it. Injected input and clipboard text go straight on to the window manager's
 * functions.
 */
#include "platform/display/DisplayHeadless.h"

#include "platform/display/ScreenComposition.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LayerBlend.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"

namespace platform {
namespace {

bool IsProper(const RECT& rect)
{
    return rect.left < rect.right && rect.top < rect.bottom;
}

// Edges may coincide, so a work area equal to its whole monitor passes.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

}

DisplayHeadless::DisplayHeadless()
{
    const RECT screen{0, 0, 1920, 1080};
    m_layout.generation = NewMonitorGeneration();
    m_layout.monitors.push_back(MonitorDescription{screen, screen, true});
}

MonitorLayout DisplayHeadless::GetMonitorLayout() const
{
    std::lock_guard guard(m_lock);
    return m_layout;
}

bool DisplayHeadless::SetMonitors(std::vector<MonitorDescription> monitors)
{
    // A monitor handle holds its index in one byte.
    if (monitors.size() > 255)
        return false;
    bool primaryFound = false;
    for (MonitorDescription& monitor : monitors) {
        if (!IsProper(monitor.bounds) || !IsProper(monitor.workArea) || !Inside(monitor.workArea, monitor.bounds))
            return false;
        // Keeps only the first mark: false, true, true becomes false, true, false. The list is
        // this function's own copy, so a refusal later in the loop leaves m_layout as it was.
        monitor.primary = monitor.primary && !primaryFound;
        primaryFound = primaryFound || monitor.primary;
    }
    if (!primaryFound && !monitors.empty())
        monitors.front().primary = true;
    {
        std::lock_guard guard(m_lock);
        // The new generation and the new list are stored under one lock, so GetMonitorLayout never
        // pairs new monitors with an old number.
        m_layout.generation = NewMonitorGeneration();
        m_layout.monitors = std::move(monitors);
    }
    // The lock is released by now, because ApplyScreenFormat takes the same non-recursive mutex. A
    // host that is not the installed one leaves the drawing module's format alone.
    if (GetDisplayHost().get() == this)
        ApplyScreenFormat();
    return true;
}

bool DisplayHeadless::SetScreenFormat(int bitsPerPixel, int dotsPerInch)
{
    if ((bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) || dotsPerInch < 1 || dotsPerInch > 960)
        return false;
    {
        std::lock_guard guard(m_lock);
        m_bitsPerPixel = bitsPerPixel;
        m_dotsPerInch = dotsPerInch;
    }
    if (GetDisplayHost().get() == this)
        ApplyScreenFormat();
    return true;
}

void DisplayHeadless::ApplyScreenFormat() const
{
    // Without monitors, the width and height keep ScreenFormat's own defaults.
    ScreenFormat format;
    {
        std::lock_guard guard(m_lock);
        format.bitsPerPixel = m_bitsPerPixel;
        format.dotsPerInch = m_dotsPerInch;
        for (const MonitorDescription& monitor : m_layout.monitors) {
            if (monitor.primary) {
                format.width = monitor.bounds.right - monitor.bounds.left;
                format.height = monitor.bounds.bottom - monitor.bounds.top;
            }
        }
    }
    // The qualifier reaches the drawing module's function; without it the name would find the
    // member that takes two numbers.
    platform::SetScreenFormat(format);
}

bool DisplayHeadless::Inject(const InputRecord& record)
{
    return DeliverInput(record);
}

HBITMAP DisplayHeadless::ComposeScreen(POINT& origin) const
{
    RECT span{};
    {
        std::lock_guard guard(m_lock);
        if (!SpanOfMonitors(m_layout, span))
            return nullptr;
    }
    origin = POINT{span.left, span.top};
    // The negative height makes the bitmap top-down: row 0 is the top of the span, which
    // ReadScreenPixel relies on when it indexes rows.
    const BITMAPINFO info = DibInfo(span.right - span.left, -(span.bottom - span.top), 32);
    void* bits = nullptr;
    // A new DIB section is all zero: black where no window lies.
    HBITMAP screen = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (screen == nullptr)
        return nullptr;
    std::vector<TopLevelView> views = SnapshotTopLevelWindows();
    ComposeViews(screen, origin, views);
    // The shape regions in the snapshot are the caller's to delete, even though the back buffers
    // are not.
    DeleteViewShapes(views);
    return screen;
}

bool DisplayHeadless::ReadScreenPixel(POINT point, COLORREF& color) const
{
    POINT origin{};
    HBITMAP screen = ComposeScreen(origin);
    if (screen == nullptr)
        return false;
    BITMAP description{};
    GetObjectW(screen, sizeof description, &description);
    // With an origin of (-1280, 0), the point (-1000, 10) is column 280 of row 10.
    const int x = point.x - origin.x;
    const int y = point.y - origin.y;
    // A point in a gap between monitors still counts as inside, because the bitmap covers the
    // whole span.
    const bool inside = x >= 0 && y >= 0 && x < description.bmWidth && y < description.bmHeight;
    if (inside) {
        const BYTE* pixel = static_cast<const BYTE*>(description.bmBits)
                            + static_cast<std::size_t>(y) * static_cast<std::size_t>(description.bmWidthBytes)
                            + static_cast<std::size_t>(x) * 4;
        // A 32-bit DIB pixel lies in memory as blue, green, red and a fourth byte, so red is read
        // from index 2.
        color = RGB(pixel[2], pixel[1], pixel[0]);
    }
    DeleteObject(screen);
    return inside;
}

bool DisplayHeadless::ReadWindowPixel(HWND window, POINT point, COLORREF& color) const
{
    return ReadBackBufferPixel(window, point, color);
}

HCURSOR DisplayHeadless::CurrentCursor() const
{
    std::lock_guard guard(m_lock);
    return m_cursor;
}

void DisplayHeadless::CursorSet(HCURSOR cursor)
{
    std::lock_guard guard(m_lock);
    m_cursor = cursor;
}

void DisplayHeadless::CursorShown(bool shown)
{
    std::lock_guard guard(m_lock);
    m_cursorShown = shown;
}

bool DisplayHeadless::IsCursorShown() const
{
    std::lock_guard guard(m_lock);
    return m_cursorShown;
}

void DisplayHeadless::SetRefusesForegroundChanges(bool refuses)
{
    std::lock_guard guard(m_lock);
    m_refusesForeground = refuses;
}

// The answer is the same whichever window asks.
bool DisplayHeadless::AllowsForegroundChange(HWND)
{
    std::lock_guard guard(m_lock);
    return !m_refusesForeground;
}

void DisplayHeadless::FlashRequested(const FLASHWINFO& request)
{
    std::lock_guard guard(m_lock);
    // Requests pile up until ClearFlashRequests; FlashRequests copies the list and removes
    // nothing.
    m_flashRequests.push_back(request);
}

std::vector<FLASHWINFO> DisplayHeadless::FlashRequests() const
{
    std::lock_guard guard(m_lock);
    return m_flashRequests;
}

void DisplayHeadless::ClearFlashRequests()
{
    std::lock_guard guard(m_lock);
    m_flashRequests.clear();
}

bool DisplayHeadless::SaveScreenshot(const std::filesystem::path& file, std::string& error) const
{
    POINT origin{};
    HBITMAP screen = ComposeScreen(origin);
    if (screen == nullptr) {
        error = "there is no monitor to show";
        return false;
    }
    const bool written = WritePng(screen, file, PngAlpha::Opaque, error);
    DeleteObject(screen);
    return written;
}

bool DisplayHeadless::SaveWindowScreenshot(HWND window, const std::filesystem::path& file, std::string& error) const
{
    HBITMAP picture = nullptr;
    // The loop goes on after a match because each view's shape region has to be deleted here. The
    // back buffer is only borrowed, so it is not deleted after writing.
    for (const TopLevelView& view : SnapshotTopLevelWindows()) {
        if (view.window == window)
            picture = view.backBuffer;
        if (view.shape != nullptr)
            DeleteObject(view.shape);
    }
    if (picture == nullptr) {
        error = "the window is not a shown top-level window with a picture";
        return false;
    }
    return WritePng(picture, file, PngAlpha::Opaque, error);
}

std::shared_ptr<DisplayHeadless> UseHeadlessDisplay(std::vector<MonitorDescription> monitors)
{
    auto host = std::make_shared<DisplayHeadless>();
    if (!host->SetMonitors(std::move(monitors)))
        return nullptr;
    InstallDisplayHost(host);
    // SetMonitors ran before this host was the installed one and so did not pass the format on;
    // that has to happen after the install.
    host->ApplyScreenFormat();
    return host;
}

void DisplayHeadless::SetDesktopClipboardText(std::wstring_view text)
{
    ReceiveDesktopClipboardText(text);
}

}
