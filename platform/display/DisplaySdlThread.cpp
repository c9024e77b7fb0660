#include "platform/display/DisplaySdlThread.h"

#include "platform/base/Utf8.h"
#include "platform/display/Monitors.h"
#include "platform/display/ScreenComposition.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowRecord.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::sdlhost {
namespace {

constexpr int kMaxDamageRects = 16;   // beyond it, one rectangle holding them all

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<ViewState> ReadViews()
{
    std::vector<ViewState> states;
    std::vector<TopLevelView> views = SnapshotTopLevelWindows();
    std::shared_lock guard(WindowLock());
    for (const TopLevelView& view : views) {
        const auto record = LookUpWindowUnlocked(view.window);
        if (!record) {
            if (view.shape != nullptr)
                DeleteObject(view.shape);
            continue;
        }
        ViewState state;
        state.view = view;
        state.style = record->style;
        state.exStyle = record->exStyle;
        state.owner = record->owner;
        state.title = record->text;
        state.icon = record->smallIcon != nullptr ? record->smallIcon : record->bigIcon;
        if (state.icon == nullptr && record->windowClass)
            state.icon = record->windowClass->smallIcon != nullptr ? record->windowClass->smallIcon
                                                                   : record->windowClass->icon;
        states.push_back(std::move(state));
    }
    return states;
}

void DeleteShapes(std::vector<ViewState>& states)
{
    for (ViewState& state : states) {
        if (state.view.shape != nullptr)
            DeleteObject(state.view.shape);
        state.view.shape = nullptr;
    }
}

// Whether a top-level window of ours remains, other than those being destroyed.
bool AnyTopLevelWindowLeft(const std::set<HWND>& going)
{
    std::shared_lock guard(WindowLock());
    for (HWND window : TopLevelOrder()) {
        const auto record = LookUpWindowUnlocked(window);
        if (record && !record->destroying && !going.contains(window))
            return true;
    }
    return false;
}

// An icon or cursor of ours as a 32-bit surface with alpha. Monochrome AND/XOR pictures become
// colour: where the XOR mask would invert, black is shown.
SDL_Surface* SurfaceOfIcon(HICON icon, POINT& hotSpot)
{
    const auto object = LookUpGdiObjectOf<Icon>(icon);
    if (!object)
        return nullptr;
    const Icon::Pixels& pixels = object->Image();
    hotSpot = object->HotSpot();
    if (pixels.width <= 0 || pixels.height <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    const std::size_t count = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height);
    for (std::size_t i = 0; i < count; ++i) {
        const bool keep = i < pixels.andMask.size() && pixels.andMask[i] != 0;
        std::uint32_t argb = 0;
        if (pixels.monochrome) {
            const bool invert = i < pixels.xorMask.size() && pixels.xorMask[i] != 0;
            if (!keep)
                argb = invert ? 0xFFFFFFFFu : 0xFF000000u;
            else if (invert)
                argb = 0xFF000000u;
        } else if (i < pixels.color.size()) {
            const std::uint32_t bgra = pixels.color[i];
            argb = pixels.hasAlpha ? bgra : (keep ? 0u : (bgra | 0xFF000000u));
        }
        const int x = static_cast<int>(i % static_cast<std::size_t>(pixels.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(pixels.width));
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &argb, 4);
    }
    return surface;
}

// The SDL system cursor standing for one of ours, if it is one.
std::optional<SDL_SystemCursor> SystemCursorOf(HCURSOR cursor)
{
    const std::pair<LPCWSTR, SDL_SystemCursor> table[] = {
        {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},       {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
        {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE}, {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW},
        {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},     {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},
        {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},   {IDC_NO, SDL_SYSTEM_CURSOR_NO},
    };
    for (const auto& [identifier, sdl] : table) {
        if (GetSystemCursor(identifier) == cursor)
            return sdl;
    }
    return std::nullopt;
}

// A window region as one byte a pixel (1 inside it), drawn by the drawing module; empty for no
// region or one that is the whole rectangle.
std::vector<std::uint8_t> ShapeMask(HRGN shape, int width, int height)
{
    RECT box{};
    if (shape == nullptr || width <= 0 || height <= 0)
        return {};
    const int kind = GetRgnBox(shape, &box);
    if (kind == SIMPLEREGION && box.left <= 0 && box.top <= 0 && box.right >= width && box.bottom >= height)
        return {};
    const BITMAPINFO info = DibInfo(width, -height, 32);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture == nullptr)
        return {};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRgn(dc, shape, white);
    DeleteObject(white);
    SelectObject(dc, old);
    DeleteDC(dc);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> mask(count);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < count; ++i)
        mask[i] = (pixels[i] & 0xFFFFFFu) != 0 ? 1 : 0;
    DeleteObject(picture);
    return mask;
}

// The display thread running on this thread, for calls handed to it.
thread_local DisplayThread* t_displayThread = nullptr;

}

bool Intersect(const RECT& a, const RECT& b, RECT& out)
{
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

RECT Offset(RECT rect, LONG dx, LONG dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

void AddDamage(std::vector<RECT>& list, const RECT& area)
{
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    list.push_back(area);
    if (list.size() <= static_cast<std::size_t>(kMaxDamageRects))
        return;
    RECT all = list.front();
    for (const RECT& rect : list)
        all = RECT{std::min(all.left, rect.left), std::min(all.top, rect.top), std::max(all.right, rect.right),
                   std::max(all.bottom, rect.bottom)};
    list.assign(1, all);
}

void SdlRelease::operator()(SDL_Window* window) const noexcept
{
    SDL_DestroyWindow(window);
}

void SdlRelease::operator()(SDL_Renderer* renderer) const noexcept
{
    SDL_DestroyRenderer(renderer);
}

void SdlRelease::operator()(SDL_Texture* texture) const noexcept
{
    SDL_DestroyTexture(texture);
}

DisplayThread* CurrentDisplayThread()
{
    return t_displayThread;
}

void DisplayThread::Run()
{
    Shared& shared = *m_shared;
    m_forwarder = &TheForwarder();
    t_displayThread = this;
    SetHints(shared);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::string text = std::string("SDL could not start its video: ") + SDL_GetError();
        SDL_Quit();
        std::lock_guard guard(shared.lock);
        shared.errors.push_back(std::move(text));
        shared.run = Shared::Run::Ending;
        shared.changed.notify_all();
        return;
    }
    const Uint32 wakeType = SDL_RegisterEvents(1);
    {
        std::lock_guard guard(shared.lock);
        shared.wakeType = wakeType;
        shared.run = Shared::Run::Running;
        shared.wakePending = false;
        shared.WakeLocked();
        shared.changed.notify_all();
    }
    std::vector<SDL_Event> batch;
    for (;;) {
        batch.clear();
        SDL_Event event;
        if (SDL_WaitEvent(&event) != 0) {
            batch.push_back(event);
            while (SDL_PollEvent(&event) != 0)
                batch.push_back(event);
        }
        HandleEvents(batch);
        Taken taken = Take();
        if (taken.cursorShown) {
            m_cursorHidden = !*taken.cursorShown;
            SDL_ShowCursor(m_cursorHidden || m_cursor == nullptr ? SDL_DISABLE : SDL_ENABLE);
        }
        if (taken.cursor)
            ApplyCursor(*taken.cursor);
        if (taken.pointerWarp)
            SDL_WarpMouseGlobal(taken.pointerWarp->x, taken.pointerWarp->y);
        if (taken.capture)
            SDL_CaptureMouse(*taken.capture != nullptr ? SDL_TRUE : SDL_FALSE);
        Reconcile(taken);
        // After the reconciliation, so that a window shown in the same batch exists on the desktop.
        for (const auto& [handle, operation] : taken.flashes) {
            if (const auto found = m_windows.find(handle); found != m_windows.end() && found->second.window)
                SDL_FlashWindow(found->second.window.get(), static_cast<SDL_FlashOperation>(operation));
        }
        if (taken.clipboardToSet)
            SetDesktopClipboard(*taken.clipboardToSet);
        for (Shared::Call& call : taken.calls)
            call.work();
        {
            // Marked under the lock its waiters read it with.
            std::lock_guard guard(shared.lock);
            for (Shared::Call& call : taken.calls)
                *call.finished = true;
            ++shared.completedBatches;
            shared.changed.notify_all();
        }
        if (taken.stop) {
            HandClipboardToManager();
            break;
        }
        if (ShouldEnd())
            break;
    }
    {
        // Nobody wakes SDL's queue any more: it goes with SDL.
        std::lock_guard guard(shared.lock);
        shared.run = Shared::Run::Ending;
    }
    // The pointer's grab goes before the window it was on, and windows go from the top down, so
    // that owned windows go before the windows they name as their owners.
    SDL_CaptureMouse(SDL_FALSE);
    while (!m_stack.empty()) {
        const HWND top = m_stack.back();
        m_stack.pop_back();
        if (const auto found = m_windows.find(top); found != m_windows.end()) {
            Destroy(found->second);
            m_windows.erase(found);
        }
    }
    for (auto& [handle, window] : m_windows)
        Destroy(window);
    m_windows.clear();
    for (auto& [handle, cursor] : m_cursors)
        SDL_FreeCursor(cursor);
    m_cursors.clear();
    SDL_Quit();
    std::lock_guard guard(shared.lock);
    shared.run = Shared::Run::Ending;
    // Calls that came too late fail.
    shared.calls.clear();
    shared.changed.notify_all();
}

// The last top-level window went: the thread ends, unless a window came meanwhile or the
// desktop's clipboard is still ours to serve.
bool DisplayThread::ShouldEnd()
{
    if (!m_windows.empty() || AnyTopLevelWindowLeft(m_going) || OwnsDesktopClipboard())
        return false;
    Shared& shared = *m_shared;
    std::lock_guard guard(shared.lock);
    if (!shared.touched.empty() || !shared.damage.empty() || !shared.calls.empty())
        return false;
    // From here on, a window shown starts a new thread.
    shared.run = Shared::Run::Ending;
    return true;
}

DisplayThread::Taken DisplayThread::Take()
{
    Shared& shared = *m_shared;
    Taken taken;
    std::lock_guard guard(shared.lock);
    shared.wakePending = false;
    taken.touched = std::exchange(shared.touched, {});
    taken.destroyed = std::exchange(shared.destroyed, {});
    taken.damage = std::exchange(shared.damage, {});
    taken.cursor = std::exchange(shared.cursor, std::nullopt);
    taken.cursorShown = std::exchange(shared.cursorShown, std::nullopt);
    taken.pointerWarp = std::exchange(shared.pointerWarp, std::nullopt);
    taken.capture = std::exchange(shared.capture, std::nullopt);
    taken.flashes = std::exchange(shared.flashes, {});
    taken.calls = std::exchange(shared.calls, {});
    for (const auto& [handle, count] : shared.desktopPlacesPending)
        taken.desktopPlacing.insert(handle);
    taken.clipboardToSet = std::exchange(shared.clipboardToSet, std::nullopt);
    taken.stop = shared.stopRequested;
    return taken;
}

void DisplayThread::Fail(SdlWindow& window, const char* what)
{
    std::string text = std::string(what) + ": " + SDL_GetError();
    Destroy(window);
    std::lock_guard guard(m_shared->lock);
    m_shared->errors.push_back(std::move(text));
}

bool DisplayThread::Create(SdlWindow& window, const ViewState& state)
{
    const RECT& rect = state.view.rect;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if ((state.exStyle & WS_EX_TOOLWINDOW) != 0)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    if ((state.exStyle & WS_EX_TOPMOST) != 0)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    const int width = std::max<LONG>(1, rect.right - rect.left);
    const int height = std::max<LONG>(1, rect.bottom - rect.top);
    std::vector<std::uint8_t> mask = ShapeMask(state.view.shape, width, height);
    if (!mask.empty()) {
        // A region that is not a rectangle shapes the window itself where SDL can (X11's shape
        // extension); elsewhere the window stays rectangular and only the buffer is clipped.
        window.window.reset(SDL_CreateShapedWindow(WideToUtf8(state.title).c_str(), 0, 0, static_cast<unsigned>(width),
                                                   static_cast<unsigned>(height), flags));
        window.shaped = window.window != nullptr;
        if (window.window != nullptr) {
            window.expectedMove = POINT{rect.left, rect.top};
            SDL_SetWindowPosition(window.window.get(), rect.left, rect.top);
        }
    }
    if (window.window == nullptr)
        window.window.reset(SDL_CreateWindow(WideToUtf8(state.title).c_str(), rect.left, rect.top, width, height, flags));
    if (window.window == nullptr) {
        Fail(window, "SDL could not make a window");
        return false;
    }
    window.x11Window = X11WindowOf(window.window.get());
    window.renderer.reset(SDL_CreateRenderer(window.window.get(), -1, 0));
    if (window.renderer == nullptr) {
        Fail(window, "SDL could not draw into a window");
        return false;
    }
    window.rect = rect;
    window.title = state.title;
    window.topmost = (state.exStyle & WS_EX_TOPMOST) != 0;
    if (window.shaped)
        ApplyShape(window, std::move(mask));
    return true;
}

// Gives SDL the window's shape; a rectangle is a shape that covers it all.
void DisplayThread::ApplyShape(SdlWindow& window, std::vector<std::uint8_t> mask)
{
    const int width = std::max<LONG>(1, window.rect.right - window.rect.left);
    const int height = std::max<LONG>(1, window.rect.bottom - window.rect.top);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            row[x] = mask.empty() || mask[at] != 0 ? 0xFFFFFFFFu : 0u;
        }
    }
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    SDL_SetWindowShape(window.window.get(), surface, &mode);
    SDL_FreeSurface(surface);
    window.mask = std::move(mask);
    // SDL parks a shaped window off the screen while it takes a new size, and the next shape
    // brings it back only to a place whose coordinates are both non-zero, and then to the place
    // from before the size: the window is put where ours is.
    POINT now{};
    SDL_GetWindowPosition(window.window.get(), &now.x, &now.y);
    if (now.x != window.rect.left || now.y != window.rect.top) {
        const POINT wanted{window.rect.left, window.rect.top};
        window.expectedMove = wanted;
        window.movesAsked.Asked(wanted, now);
        SDL_SetWindowPosition(window.window.get(), wanted.x, wanted.y);
    }
}

// A new SDL window for a window of ours, kept under its handle; false when SDL refused it.
bool DisplayThread::Make(const ViewState& state, std::map<HWND, SdlWindow>::iterator& made)
{
    SdlWindow window;
    window.handle = state.view.window;
    if (!Create(window, state))
        return false;
    made = m_windows.emplace(window.handle, std::move(window)).first;
    return true;
}

void DisplayThread::Destroy(SdlWindow& window)
{
    // The texture and renderer before the window they belong to.
    window.texture.reset();
    window.renderer.reset();
    window.window.reset();
    window.visible = false;
    std::erase(m_stack, window.handle);
}

// Puts the SDL window where the window manager has ours, with its title, icon and state; while
// the window manager has yet to take a place the desktop gave, the SDL window stays at that.
void DisplayThread::Place(SdlWindow& window, const ViewState& state, bool desktopPlacing)
{
    const RECT rect = desktopPlacing ? window.rect : state.view.rect;
    const bool moved = rect.left != window.rect.left || rect.top != window.rect.top;
    const bool sized = rect.right - rect.left != window.rect.right - window.rect.left
                       || rect.bottom - rect.top != window.rect.bottom - window.rect.top;
    if (sized) {
        const SIZE size{std::max<LONG>(1, rect.right - rect.left), std::max<LONG>(1, rect.bottom - rect.top)};
        window.expectedSize = size;
        SDL_SetWindowSize(window.window.get(), size.cx, size.cy);
        window.damage.assign(1, RECT{0, 0, size.cx, size.cy});
    }
    if (moved) {
        window.expectedMove = POINT{rect.left, rect.top};
        SDL_SetWindowPosition(window.window.get(), rect.left, rect.top);
    }
    // SDL waits a little for the server to carry a request out; what it has not carried out by
    // then is answered later.
    XConnectionHold::Placement now;
    if ((moved || sized) && m_shared->server != nullptr && m_shared->server->PlacementOf(window.x11Window, now)) {
        if (moved)
            window.movesAsked.Asked(POINT{rect.left, rect.top}, POINT{now.x, now.y});
        if (sized)
            window.sizesAsked.Asked(SIZE{std::max<LONG>(1, rect.right - rect.left), std::max<LONG>(1, rect.bottom - rect.top)},
                                    SIZE{now.width, now.height});
    }
    window.rect = rect;
    if (state.title != window.title) {
        window.title = state.title;
        SDL_SetWindowTitle(window.window.get(), WideToUtf8(state.title).c_str());
    }
    if (state.icon != window.icon) {
        window.icon = state.icon;
        POINT hotSpot{};
        if (SDL_Surface* surface = SurfaceOfIcon(state.icon, hotSpot)) {
            SDL_SetWindowIcon(window.window.get(), surface);
            SDL_FreeSurface(surface);
        }
    }
    const bool topmost = (state.exStyle & WS_EX_TOPMOST) != 0;
    if (topmost != window.topmost) {
        window.topmost = topmost;
        // A desktop's own stacking; without one, Restack keeps the order.
        SDL_SetWindowAlwaysOnTop(window.window.get(), topmost ? SDL_TRUE : SDL_FALSE);
    }
    const bool minimized = (state.style & WS_MINIMIZE) != 0;
    if (minimized != window.minimized && window.visible) {
        window.minimized = minimized;
        if (minimized)
            SDL_MinimizeWindow(window.window.get());
        else
            SDL_RestoreWindow(window.window.get());
    }
    // A frame without caption and border that fills a monitor is full screen: the desktop is
    // asked to put it above its panels.
    bool fillsMonitor = false;
    if (state.owner == nullptr && (state.style & (WS_CAPTION | WS_THICKFRAME)) == 0 && !minimized) {
        std::lock_guard guard(m_shared->lock);
        for (const MonitorDescription& monitor : m_shared->layout.monitors) {
            fillsMonitor = fillsMonitor
                           || (monitor.bounds.left == rect.left && monitor.bounds.top == rect.top
                               && monitor.bounds.right == rect.right && monitor.bounds.bottom == rect.bottom);
        }
    }
    if (fillsMonitor != window.fullScreen && window.visible) {
        window.fullScreen = fillsMonitor;
        SDL_SetWindowFullscreen(window.window.get(), fillsMonitor ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool DisplayThread::EnsureTexture(SdlWindow& window)
{
    const int width = std::max<LONG>(1, window.rect.right - window.rect.left);
    const int height = std::max<LONG>(1, window.rect.bottom - window.rect.top);
    if (window.texture != nullptr && window.textureWidth == width && window.textureHeight == height)
        return true;
    window.texture.reset(
        SDL_CreateTexture(window.renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (window.texture == nullptr) {
        Fail(window, "SDL could not make a window's texture");
        return false;
    }
    SDL_SetTextureBlendMode(window.texture.get(), SDL_BLENDMODE_NONE);
    window.textureWidth = width;
    window.textureHeight = height;
    window.damage.assign(1, RECT{0, 0, width, height});
    return true;
}

// Copies part of the back buffer straight into the texture, under the window lock so that the
// buffer stays while it is read.
void DisplayThread::UploadDirect(SdlWindow& window, const RECT& area)
{
    std::shared_lock guard(WindowLock());
    const auto record = LookUpWindowUnlocked(window.handle);
    BITMAP buffer{};
    if (!record || record->backBuffer == nullptr || GetObjectW(record->backBuffer, sizeof buffer, &buffer) == 0
        || buffer.bmBits == nullptr || buffer.bmBitsPixel != 32)
        return;
    RECT part;
    if (!Intersect(area, RECT{0, 0, buffer.bmWidth, buffer.bmHeight}, part))
        return;
    const SDL_Rect target{part.left, part.top, part.right - part.left, part.bottom - part.top};
    const auto* pixels = static_cast<const std::uint8_t*>(buffer.bmBits)
                         + static_cast<std::ptrdiff_t>(part.top) * buffer.bmWidthBytes
                         + static_cast<std::ptrdiff_t>(part.left) * 4;
    SDL_UpdateTexture(window.texture.get(), &target, pixels, buffer.bmWidthBytes);
}

// Composes part of the window with the layered windows above it, as the screen shows them.
void DisplayThread::UploadComposed(SdlWindow& window, const RECT& area, const std::vector<TopLevelView>& views)
{
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    const BITMAPINFO info = DibInfo(width, -height, 32);
    void* bits = nullptr;
    HBITMAP scratch = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (scratch == nullptr)
        return;
    ComposeViews(scratch, POINT{window.rect.left + area.left, window.rect.top + area.top}, views);
    const SDL_Rect target{area.left, area.top, width, height};
    SDL_UpdateTexture(window.texture.get(), &target, bits, static_cast<int>(width) * 4);
    DeleteObject(scratch);
}

void DisplayThread::Present(SdlWindow& window, const std::vector<ViewState>& states, std::size_t index)
{
    if (window.damage.empty() && !window.presentAgain)
        return;
    if (!EnsureTexture(window))
        return;
    const RECT whole{0, 0, window.textureWidth, window.textureHeight};
    for (const RECT& damaged : window.damage) {
        RECT area;
        if (!Intersect(damaged, whole, area))
            continue;
        // The window itself, then the layered windows above it that cover this part.
        std::vector<TopLevelView> views{states[index].view};
        views.front().shape = nullptr;
        const RECT onScreen = Offset(area, window.rect.left, window.rect.top);
        for (std::size_t above = index + 1; above < states.size(); ++above) {
            RECT covered;
            if (states[above].layered() && Intersect(states[above].view.rect, onScreen, covered))
                views.push_back(states[above].view);
        }
        if (views.size() == 1)
            UploadDirect(window, area);
        else
            UploadComposed(window, area, views);
    }
    window.damage.clear();
    window.presentAgain = false;
    SDL_RenderCopy(window.renderer.get(), window.texture.get(), nullptr, nullptr);
    SDL_RenderPresent(window.renderer.get());
}

void DisplayThread::DamageBeneath(const RECT& screenArea)
{
    for (auto& [handle, window] : m_windows) {
        RECT covered;
        if (window.visible && Intersect(window.rect, screenArea, covered))
            AddDamage(window.damage, Offset(covered, -window.rect.left, -window.rect.top));
    }
}

// Stacks the SDL windows as ours stack: the window manager's order already keeps topmost windows
// above the others; owned windows go above their owners. On X11 through the host's own
// connection, which restacks without asking anybody for the focus; the server's order is read
// back when the desktop may have changed it (`checkServer`), so that it equals ours whatever the
// desktop did.
void DisplayThread::Restack(const std::vector<ViewState>& states, bool checkServer)
{
    std::vector<HWND> wanted;
    for (const ViewState& state : states) {
        const auto found = m_windows.find(state.view.window);
        if (found != m_windows.end() && found->second.visible)
            wanted.push_back(state.view.window);
    }
    for (const ViewState& state : states) {
        if (state.owner == nullptr)
            continue;
        const auto owned = std::find(wanted.begin(), wanted.end(), state.view.window);
        const auto owner = std::find(wanted.begin(), wanted.end(), state.owner);
        if (owned != wanted.end() && owner != wanted.end() && owned < owner) {
            wanted.erase(owned);
            wanted.insert(std::find(wanted.begin(), wanted.end(), state.owner) + 1, state.view.window);
        }
    }
    std::vector<std::uint32_t> x11Windows;
    for (HWND handle : wanted)
        x11Windows.push_back(m_windows[handle].x11Window);
    const XConnectionHold* server = m_shared->server;
    const bool onX11 = server != nullptr && server->IsHeld()
                       && std::find(x11Windows.begin(), x11Windows.end(), 0u) == x11Windows.end();
    if (!onX11) {
        // Elsewhere SDL's raising, from the first window out of place.
        if (wanted == m_stack)
            return;
        std::size_t first = 0;
        while (first < wanted.size() && first < m_stack.size() && wanted[first] == m_stack[first])
            ++first;
        for (std::size_t i = first; i < wanted.size(); ++i)
            SDL_RaiseWindow(m_windows[wanted[i]].window.get());
        m_stack = std::move(wanted);
        return;
    }
    if (wanted == m_stack && !checkServer)
        return;
    if (wanted == m_stack) {
        // Windows in a window manager's frames are not the root's children; their order is the
        // manager's to keep once it was asked.
        const std::vector<std::uint32_t> seen = server->StackingOf(x11Windows);
        if (seen.size() != x11Windows.size() || seen == x11Windows)
            return;
    }
    if (!server->Restack(x11Windows)) {
        std::lock_guard guard(m_shared->lock);
        m_shared->errors.emplace_back("the X server refused to restack the program's windows");
    }
    m_stack = std::move(wanted);
}

bool DisplayThread::FocusStayedWithUs() const
{
    const XConnectionHold* server = m_shared->server;
    if (server == nullptr || server->HasWindowManager())
        return false;
    // The server names no window (0) or the window under the pointer (1) when the focus
    // window went; another program that takes the focus names its own.
    const std::uint32_t focus = server->FocusWindow();
    if (focus <= 1)
        return true;
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [focus](const auto& entry) { return entry.second.x11Window == focus; });
}

// The window our window manager activated asks the desktop for the focus, once; the windows
// restacked with it ask for nothing.
void DisplayThread::Activate()
{
    const HWND active = GetForegroundWindow();
    const XConnectionHold* server = m_shared->server;
    // Without a window manager a window of ours that goes leaves the focus to no window (SDL
    // gives every window it shows the focus, a menu or a tooltip too): the active window takes
    // it back, or the keys typed next would reach nobody.
    if (active == m_activated && std::exchange(m_focusMayHaveGone, false) && server != nullptr
        && !server->HasWindowManager()) {
        const std::uint32_t focus = server->FocusWindow();
        bool ours = false;
        for (const auto& [handle, window] : m_windows)
            ours = ours || (window.visible && window.x11Window != 0 && window.x11Window == focus);
        if (!ours)
            m_activated = nullptr;
    }
    if (active == m_activated)
        return;
    const auto found = m_windows.find(active);
    if (found == m_windows.end()) {
        m_activated = active;
        return;
    }
    SdlWindow& window = found->second;
    if (!window.visible || window.window == nullptr)
        return;   // asked when it is shown
    m_activated = active;
    SDL_RaiseWindow(window.window.get());
    // Without a window manager nobody answers the request to activate: the focus is set here.
    if (server != nullptr && !server->HasWindowManager() && (window.x11Window == 0 || !server->GiveFocus(window.x11Window)))
        SDL_SetWindowInputFocus(window.window.get());
    // Raising may have put it above a topmost window: the order is made again.
    m_stackUnsure = true;
}

void DisplayThread::Reconcile(Taken& taken)
{
    for (HWND handle : taken.destroyed) {
        m_going.insert(handle);
        if (const auto found = m_windows.find(handle); found != m_windows.end()) {
            Destroy(found->second);
            m_windows.erase(found);
            m_focusMayHaveGone = true;
        }
    }
    std::vector<ViewState> states = ReadViews();
    std::set<HWND> shown;
    for (const ViewState& state : states)
        shown.insert(state.view.window);
    // Windows hidden since.
    for (auto& [handle, window] : m_windows) {
        if (window.visible && !shown.contains(handle)) {
            SDL_HideWindow(window.window.get());
            window.visible = false;
            std::erase(m_stack, handle);
            m_focusMayHaveGone = true;
        }
    }
    // Layered windows: what they covered and cover now is composed again beneath them.
    std::map<HWND, RECT> layered;
    for (const ViewState& state : states) {
        if (!state.layered())
            continue;
        const HWND handle = state.view.window;
        layered[handle] = state.view.rect;
        // A window that stopped being layered, or a layered one that is new.
        if (const auto found = m_windows.find(handle); found != m_windows.end()) {
            Destroy(found->second);
            m_windows.erase(found);
        }
        const auto before = m_layered.find(handle);
        const bool changed = before == m_layered.end() || !SameRect(before->second, state.view.rect)
                             || taken.touched.contains(handle) || taken.damage.contains(handle);
        if (changed) {
            if (before != m_layered.end())
                DamageBeneath(before->second);
            DamageBeneath(state.view.rect);
        }
    }
    for (const auto& [handle, rect] : m_layered) {
        if (!layered.contains(handle))
            DamageBeneath(rect);
    }
    m_layered = std::move(layered);

    for (const ViewState& state : states) {
        if (state.layered())
            continue;
        const HWND handle = state.view.window;
        auto found = m_windows.find(handle);
        if (found == m_windows.end() && !Make(state, found))
            continue;
        SdlWindow& window = found->second;
        const LONG oldWidth = window.rect.right - window.rect.left;
        const LONG oldHeight = window.rect.bottom - window.rect.top;
        Place(window, state, taken.desktopPlacing.contains(handle));
        const bool sized = oldWidth != window.rect.right - window.rect.left || oldHeight != window.rect.bottom - window.rect.top;
        if (taken.touched.contains(handle) || sized) {
            std::vector<std::uint8_t> mask = ShapeMask(state.view.shape, std::max<LONG>(1, window.rect.right - window.rect.left),
                                                       std::max<LONG>(1, window.rect.bottom - window.rect.top));
            if (mask != window.mask || sized) {
                if (window.shaped) {
                    ApplyShape(window, std::move(mask));
                } else if (!mask.empty()) {
                    // A plain SDL window cannot take a shape: it is made again, shaped.
                    Destroy(window);
                    m_windows.erase(found);
                    if (!Make(state, found))
                        continue;
                }
            }
        }
        SdlWindow& placed = found->second;
        if (const auto damaged = taken.damage.find(handle); damaged != taken.damage.end()) {
            for (const RECT& rect : damaged->second)
                AddDamage(placed.damage, rect);
        }
        if (state.owner != placed.transientFor) {
            const auto owner = m_windows.find(state.owner);
            if (owner != m_windows.end() && owner->second.window != nullptr) {
                SDL_SetWindowModalFor(placed.window.get(), owner->second.window.get());
                placed.transientFor = state.owner;
            }
        }
    }
    // Presented before they are shown, so that a window never appears empty.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto found = m_windows.find(states[i].view.window);
        if (found == m_windows.end() || found->second.window == nullptr)
            continue;
        SdlWindow& window = found->second;
        if (!window.visible) {
            AddDamage(window.damage, RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top});
            Present(window, states, i);
            if (window.window == nullptr)
                continue;   // failed
            // Pop-ups and other windows that our window manager did not activate come up
            // without taking the focus.
            const bool activated = GetForegroundWindow() == window.handle;
            SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, activated ? "0" : "1");
            SDL_ShowWindow(window.window.get());
            window.visible = true;
            // A window manager answers the request to activate that the show carries. Without
            // one nobody does: the activation below gives the window the focus, or the keys
            // would go nowhere while the window that had the focus is gone (a menu that closed).
            const XConnectionHold* server = m_shared->server;
            if (activated && (server == nullptr || server->HasWindowManager()))
                m_activated = window.handle;
            else if (activated)
                m_activated = nullptr;   // made active before it had a window: given the focus below
            m_stack.push_back(window.handle);
            if ((states[i].style & WS_MINIMIZE) != 0) {
                window.minimized = true;
                SDL_MinimizeWindow(window.window.get());
            }
        } else {
            Present(window, states, i);
        }
    }
    // Failed windows are forgotten: they are tried again when they next change.
    std::erase_if(m_windows, [](const auto& entry) { return entry.second.window == nullptr; });
    Activate();
    Restack(states, std::exchange(m_stackUnsure, false) || !taken.touched.empty() || !taken.destroyed.empty());
    DeleteShapes(states);
    // Handles of destroyed windows that the window manager has let go of.
    std::erase_if(m_going, [](HWND handle) { return LookUpWindow(handle) == nullptr; });
}

void DisplayThread::ApplyCursor(HCURSOR cursor)
{
    // The window manager sets the cursor at every move of the pointer: the same one again
    // changes nothing.
    if (cursor != nullptr && cursor == m_cursor && m_cursors.contains(cursor) && LookUpGdiObjectOf<Icon>(cursor) != nullptr)
        return;
    // Cursors whose handles were destroyed go with them.
    for (auto it = m_cursors.begin(); it != m_cursors.end();) {
        if (LookUpGdiObjectOf<Icon>(it->first) == nullptr) {
            if (SDL_GetCursor() == it->second)
                SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_FreeCursor(it->second);
            it = m_cursors.erase(it);
        } else {
            ++it;
        }
    }
    m_cursor = cursor;
    if (cursor == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(m_cursorHidden ? SDL_DISABLE : SDL_ENABLE);
    auto found = m_cursors.find(cursor);
    if (found == m_cursors.end()) {
        SDL_Cursor* made = nullptr;
        if (const auto system = SystemCursorOf(cursor)) {
            made = SDL_CreateSystemCursor(*system);
        } else {
            POINT hotSpot{};
            if (SDL_Surface* surface = SurfaceOfIcon(cursor, hotSpot)) {
                made = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
                SDL_FreeSurface(surface);
            }
        }
        if (made == nullptr)
            return;
        found = m_cursors.emplace(cursor, made).first;
    }
    SDL_SetCursor(found->second);
}

void DisplayThread::PresentWithSdlAlone(HWND handle, bool& done)
{
    const auto found = m_windows.find(handle);
    if (found == m_windows.end() || found->second.texture == nullptr)
        return;
    SdlWindow& window = found->second;
    std::shared_lock guard(WindowLock());
    const auto record = LookUpWindowUnlocked(handle);
    BITMAP buffer{};
    if (!record || record->backBuffer == nullptr || GetObjectW(record->backBuffer, sizeof buffer, &buffer) == 0
        || buffer.bmWidth != window.textureWidth || buffer.bmHeight != window.textureHeight)
        return;
    SDL_UpdateTexture(window.texture.get(), nullptr, buffer.bmBits, buffer.bmWidthBytes);
    SDL_RenderCopy(window.renderer.get(), window.texture.get(), nullptr, nullptr);
    SDL_RenderPresent(window.renderer.get());
    done = true;
}

}
