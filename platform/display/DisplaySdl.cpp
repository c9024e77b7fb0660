#include "platform/display/DisplaySdl.h"

#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/display/DisplaySdlKeys.h"
#include "platform/display/InputForwarder.h"
#include "platform/display/Monitors.h"
#include "platform/display/ScreenComposition.h"
#include "platform/display/WheelAccumulator.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowRecord.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace platform {
namespace {

// SDL's global pointer and keyboard state, as the display thread last read it.
struct SdlGlobalInput {
    POINT cursor{};
    Uint32 buttons = 0;
    std::array<bool, SDL_NUM_SCANCODES> keys{};
    bool KeyDown(int virtualKey) const;
};

bool Intersect(const RECT& a, const RECT& b, RECT& out)
{
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

std::optional<float> SdlVerticalDpi()
{
    float vertical = 0;
    if (SDL_GetDisplayDPI(0, nullptr, nullptr, &vertical) != 0)
        return std::nullopt;
    return vertical;
}

int DotsPerInchOrDefault(std::optional<float> reported)
{
    if (!reported || !(*reported >= 1.0f) || *reported > 960.0f)
        return 96;
    return static_cast<int>(*reported + 0.5f);
}

MonitorLayout ReadSdlMonitorLayout()
{
    MonitorLayout layout;
    layout.generation = NewMonitorGeneration();
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_Rect usable{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
            usable = bounds;
        MonitorDescription monitor;
        monitor.bounds = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        monitor.workArea = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        RECT inside;
        if (!Intersect(monitor.workArea, monitor.bounds, inside))
            inside = monitor.bounds;
        monitor.workArea = inside;
        monitor.primary = layout.monitors.empty();
        layout.monitors.push_back(monitor);
    }
    return layout;
}

ScreenFormat ReadSdlScreenFormat()
{
    ScreenFormat format;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        format.bitsPerPixel = bits <= 16 ? 16 : (bits <= 24 ? 24 : 32);
        format.width = mode.w;
        format.height = mode.h;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        format.width = bounds.w;
        format.height = bounds.h;
    }
    format.dotsPerInch = DotsPerInchOrDefault(SdlVerticalDpi());
    return format;
}

bool SdlGlobalInput::KeyDown(int virtualKey) const
{
    switch (virtualKey) {
    case VK_LBUTTON: return (buttons & SDL_BUTTON_LMASK) != 0;
    case VK_RBUTTON: return (buttons & SDL_BUTTON_RMASK) != 0;
    case VK_MBUTTON: return (buttons & SDL_BUTTON_MMASK) != 0;
    case VK_XBUTTON1: return (buttons & SDL_BUTTON_X1MASK) != 0;
    case VK_XBUTTON2: return (buttons & SDL_BUTTON_X2MASK) != 0;
    default: break;
    }
    for (std::size_t scancode = 0; scancode < keys.size(); ++scancode) {
        KeyCodes codes;
        if (!keys[scancode] || !KeyCodesOfScancode(static_cast<int>(scancode), codes))
            continue;
        const UINT key = codes.virtualKey;
        const UINT generic = key == VK_LSHIFT || key == VK_RSHIFT       ? VK_SHIFT
                             : key == VK_LCONTROL || key == VK_RCONTROL ? VK_CONTROL
                             : key == VK_LMENU || key == VK_RMENU       ? VK_MENU
                                                                        : key;
        if (key == static_cast<UINT>(virtualKey) || generic == static_cast<UINT>(virtualKey))
            return true;
    }
    return false;
}

}

// What window threads hand the display thread, and what it answers. Window threads never call
// SDL except SDL_PushEvent, which SDL allows from any thread, to wake the display thread.
struct DisplaySdl::Shared {
    std::string driver;
    bool xrandrOff = false;   // set when SDL can tell the dots per inch only without XRandR

    mutable std::mutex lock;   // Guards every member below.
    std::condition_variable changed;
    MonitorLayout layout;
    ScreenFormat format;
    SdlGlobalInput input;   // SDL's global pointer and keys at the last event batch
    bool inputKnown = false;

    enum class Run { Stopped, Starting, Running, Ending };
    Run run = Run::Stopped;
    std::thread thread;
    Uint32 wakeType = 0;
    bool wakePending = false;
    bool stopRequested = false;

    std::set<HWND> touched;     // anything about these windows changed: look again
    std::set<HWND> destroyed;
    std::map<HWND, std::vector<RECT>> damage;   // window coordinates
    std::optional<HCURSOR> cursor;
    std::optional<HWND> capture;
    struct Call {
        std::function<void()> work;
        std::shared_ptr<bool> finished;
    };
    std::deque<Call> calls;
    std::uint64_t completedBatches = 0;
    std::vector<std::string> errors;

    // Wakes the display thread's event wait, once until it has looked.
    void WakeLocked()
    {
        if (run != Run::Running || wakePending)
            return;
        SDL_Event wake{};
        wake.type = wakeType;
        if (SDL_PushEvent(&wake) > 0)
            wakePending = true;
    }
};

namespace {

using Shared = DisplaySdl::Shared;

constexpr int kMaxDamageRects = 16;   // beyond it, one rectangle holding them all

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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

// What the display thread reads of a shown top-level window.
struct ViewState {
    TopLevelView view{};
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND owner = nullptr;
    std::wstring title;
    HICON icon = nullptr;
    bool layered() const { return (exStyle & WS_EX_LAYERED) != 0; }
};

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
        {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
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

MouseButton ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::X1;
    case SDL_BUTTON_X2: return MouseButton::X2;
    default: return MouseButton::None;
    }
}

// A top-level window of ours that SDL shows.
struct SdlWindow {
    HWND handle = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    RECT rect{};   // screen coordinates, as last given to SDL
    bool visible = false;
    bool minimized = false;
    bool fullScreen = false;
    bool topmost = false;
    HWND transientFor = nullptr;
    std::wstring title;
    HICON icon = nullptr;
    // Places we asked for and SDL has not reported back yet: what SDL reports otherwise is
    // the desktop's doing.
    std::deque<POINT> expectedMoves;
    std::deque<SIZE> expectedSizes;
    std::vector<RECT> damage;   // window coordinates
    bool presentAgain = false;   // exposed: show the texture again
    bool shaped = false;         // made by SDL_CreateShapedWindow
    std::vector<std::uint8_t> mask;   // the shape last given to SDL; empty: the rectangle
};

// The display thread: owns SDL while it runs.
class DisplayThread {
public:
    explicit DisplayThread(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    void Run();

private:
    // Events.
    void HandleEvents(std::vector<SDL_Event>& batch);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    SdlWindow* WindowOfId(Uint32 id);
    POINT ScreenPoint(const SdlWindow* window, int x, int y) const;
    void Forward(const InputRecord& record);
    void RefreshGlobalInput();

    // Requests.
    struct Taken {
        std::set<HWND> touched;
        std::set<HWND> destroyed;
        std::map<HWND, std::vector<RECT>> damage;
        std::optional<HCURSOR> cursor;
        std::optional<HWND> capture;
        std::deque<Shared::Call> calls;
        bool stop = false;
    };
    Taken Take();
    void Reconcile(Taken& taken);
    void Place(SdlWindow& window, const ViewState& state);
    bool Create(SdlWindow& window, const ViewState& state);
    void Destroy(SdlWindow& window);
    void Restack(const std::vector<ViewState>& states);
    void ApplyShape(SdlWindow& window, std::vector<std::uint8_t> mask);
    void DamageBeneath(const RECT& screenArea);
    void Present(SdlWindow& window, const std::vector<ViewState>& states, std::size_t index);
    bool EnsureTexture(SdlWindow& window);
    void UploadDirect(SdlWindow& window, const RECT& area);
    void UploadComposed(SdlWindow& window, const RECT& area, const std::vector<TopLevelView>& views);
    void ApplyCursor(HCURSOR cursor);
    void Fail(SdlWindow& window, const char* what);
    void PresentWithSdlAlone(HWND handle, bool& done);
    bool ShouldEnd();

    std::shared_ptr<Shared> m_shared;
    std::map<HWND, SdlWindow> m_windows;
    std::map<HWND, RECT> m_layered;   // shown layered windows and where they were composed
    std::vector<HWND> m_stack;        // our SDL windows as last stacked, bottom first
    std::set<HWND> m_going;           // told destroyed, perhaps not yet removed
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
    HCURSOR m_cursor = nullptr;
    WheelAccumulator m_wheelY;
    WheelAccumulator m_wheelX;
    POINT m_pointer{};
    bool m_appFocused = false;
    InputForwarder* m_forwarder = nullptr;
    friend class platform::DisplaySdl;
};

// The display thread running on this thread, for calls handed to it.
thread_local DisplayThread* t_displayThread = nullptr;

// One forwarder for the process's host: input stays in order across runs of the display thread.
InputForwarder& TheForwarder()
{
    static InputForwarder& forwarder = *new InputForwarder;
    return forwarder;
}

void SetHints(const Shared& shared)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, shared.driver.c_str());
    if (shared.xrandrOff)
        SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    // Our windows decide about closing, and a click on a window without focus is a click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Our pixels are composed by us: SDL copies them to the window without a GL context.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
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
        if (taken.cursor)
            ApplyCursor(*taken.cursor);
        if (taken.capture)
            SDL_CaptureMouse(*taken.capture != nullptr ? SDL_TRUE : SDL_FALSE);
        Reconcile(taken);
        for (Shared::Call& call : taken.calls) {
            call.work();
            *call.finished = true;
        }
        {
            std::lock_guard guard(shared.lock);
            ++shared.completedBatches;
            shared.changed.notify_all();
        }
        if ((taken.stop || ShouldEnd()))
            break;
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

// The last top-level window went: the thread ends, unless a window came meanwhile.
bool DisplayThread::ShouldEnd()
{
    if (!m_windows.empty() || AnyTopLevelWindowLeft(m_going))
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
    taken.capture = std::exchange(shared.capture, std::nullopt);
    taken.calls = std::exchange(shared.calls, {});
    taken.stop = shared.stopRequested;
    return taken;
}

SdlWindow* DisplayThread::WindowOfId(Uint32 id)
{
    for (auto& [handle, window] : m_windows) {
        if (window.window != nullptr && SDL_GetWindowID(window.window) == id)
            return &window;
    }
    return nullptr;
}

POINT DisplayThread::ScreenPoint(const SdlWindow* window, int x, int y) const
{
    if (window == nullptr)
        return m_pointer;
    return POINT{window->rect.left + x, window->rect.top + y};
}

void DisplayThread::Forward(const InputRecord& record)
{
    m_forwarder->Post([record] { DeliverInput(record); });
}

void DisplayThread::RefreshGlobalInput()
{
    SdlGlobalInput input;
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    input.cursor = POINT{x, y};
    input.buttons = buttons;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count && scancode < static_cast<int>(input.keys.size()); ++scancode)
        input.keys[static_cast<std::size_t>(scancode)] = keys[scancode] != 0;
    std::lock_guard guard(m_shared->lock);
    m_shared->input = input;
    m_shared->inputKnown = true;
}

void DisplayThread::HandleEvents(std::vector<SDL_Event>& batch)
{
    bool inputSeen = false;
    bool focusEvent = false;
    HWND gained = nullptr;
    bool displaysChanged = false;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const SDL_Event& event = batch[i];
        InputRecord record;
        record.time = GetTickCount();
        switch (event.type) {
        case SDL_MOUSEMOTION: {
            SdlWindow* window = WindowOfId(event.motion.windowID);
            inputSeen = true;
            if (window == nullptr)
                break;
            m_pointer = record.point = ScreenPoint(window, event.motion.x, event.motion.y);
            record.kind = InputKind::MouseMove;
            Forward(record);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            SdlWindow* window = WindowOfId(event.button.windowID);
            inputSeen = true;
            record.button = ButtonOf(event.button.button);
            if (window == nullptr || record.button == MouseButton::None)
                break;
            m_pointer = record.point = ScreenPoint(window, event.button.x, event.button.y);
            record.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp;
            Forward(record);
            break;
        }
        case SDL_MOUSEWHEEL: {
            inputSeen = true;
            SdlWindow* window = WindowOfId(event.wheel.windowID);
            if (window != nullptr)
                m_pointer = ScreenPoint(window, event.wheel.mouseX, event.wheel.mouseY);
            record.point = m_pointer;
            record.kind = InputKind::Wheel;
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            // SDL's y is positive away from the user, as the wheel message's; its x is positive
            // to the right, as the horizontal wheel message's.
            if (const int delta = m_wheelY.Add(flip * static_cast<double>(event.wheel.preciseY)); delta != 0) {
                record.wheelAxis = WheelAxis::Vertical;
                record.wheelDelta = delta;
                Forward(record);
            }
            if (const int delta = m_wheelX.Add(flip * static_cast<double>(event.wheel.preciseX)); delta != 0) {
                record.wheelAxis = WheelAxis::Horizontal;
                record.wheelDelta = delta;
                Forward(record);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            inputSeen = true;
            KeyCodes codes;
            if (!KeyCodesOfScancode(event.key.keysym.scancode, codes))
                break;
            record.kind = event.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
            record.virtualKey = codes.virtualKey;
            record.scanCode = codes.scanCode;
            record.repeat = event.key.repeat != 0;
            record.point = m_pointer;
            // The text the press types follows it in the same batch; TranslateMessage makes
            // the character messages from it.
            if (record.kind == InputKind::KeyDown && i + 1 < batch.size() && batch[i + 1].type == SDL_TEXTINPUT) {
                record.characters = Utf8ToWide(batch[i + 1].text.text);
                batch[i + 1].type = SDL_FIRSTEVENT;   // taken
            }
            Forward(record);
            break;
        }
        case SDL_TEXTINPUT: {
            // Text of an input method, without a key press of its own.
            record.kind = InputKind::Text;
            record.characters = Utf8ToWide(event.text.text);
            record.point = m_pointer;
            if (!record.characters.empty())
                Forward(record);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusEvent = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (SdlWindow* window = WindowOfId(event.window.windowID))
                        gained = window->handle;
                }
            } else {
                HandleWindowEvent(event.window);
            }
            break;
        case SDL_DISPLAYEVENT:
            displaysChanged = true;
            break;
        default:
            break;
        }
    }
    if (inputSeen || focusEvent)
        RefreshGlobalInput();
    if (focusEvent) {
        const bool focused = SDL_GetKeyboardFocus() != nullptr;
        if (focused != m_appFocused) {
            m_appFocused = focused;
            m_forwarder->Post([focused] { DeliverApplicationActivation(focused); });
        }
        // The desktop gave a window of ours the focus: it becomes the active window, whose
        // focus window the keys reach.
        if (focused && gained != nullptr) {
            m_forwarder->Post([gained] {
                if (GetForegroundWindow() != gained)
                    SetForegroundWindow(gained);
            });
        }
    }
    if (displaysChanged) {
        MonitorLayout layout = ReadSdlMonitorLayout();
        ScreenFormat format = ReadSdlScreenFormat();
        {
            std::lock_guard guard(m_shared->lock);
            m_shared->layout = std::move(layout);
            m_shared->format = format;
        }
        m_forwarder->Post([format] {
            // The drawing module follows this host only while it is the installed one.
            if (dynamic_cast<DisplaySdl*>(GetWindowPresenter().get()) != nullptr)
                SetScreenFormat(format);
            std::vector<HWND> windows;
            {
                std::shared_lock guard(WindowLock());
                windows = TopLevelOrder();
            }
            const LPARAM size = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(format.width), static_cast<WORD>(format.height)));
            for (HWND window : windows)
                PostMessageW(window, WM_DISPLAYCHANGE, static_cast<WPARAM>(format.bitsPerPixel), size);
        });
    }
}

void DisplayThread::HandleWindowEvent(const SDL_WindowEvent& event)
{
    SdlWindow* window = WindowOfId(event.windowID);
    if (window == nullptr)
        return;   // an SDL window already gone
    const HWND handle = window->handle;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_forwarder->Post([handle] { PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0); });
        break;
    case SDL_WINDOWEVENT_MOVED: {
        const POINT at{event.data1, event.data2};
        auto& expected = window->expectedMoves;
        const auto found = std::find_if(expected.begin(), expected.end(),
                                        [&](const POINT& p) { return p.x == at.x && p.y == at.y; });
        if (found != expected.end()) {
            expected.erase(expected.begin(), found + 1);
            break;
        }
        if (at.x == window->rect.left && at.y == window->rect.top)
            break;
        // The desktop moved the window: the window manager's rectangle follows.
        window->rect = Offset(window->rect, at.x - window->rect.left, at.y - window->rect.top);
        m_forwarder->Post([handle, at] {
            SetWindowPos(handle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const SIZE size{event.data1, event.data2};
        auto& expected = window->expectedSizes;
        const auto found = std::find_if(expected.begin(), expected.end(),
                                        [&](const SIZE& s) { return s.cx == size.cx && s.cy == size.cy; });
        if (found != expected.end()) {
            expected.erase(expected.begin(), found + 1);
            break;
        }
        if (size.cx == window->rect.right - window->rect.left && size.cy == window->rect.bottom - window->rect.top)
            break;
        window->rect.right = window->rect.left + size.cx;
        window->rect.bottom = window->rect.top + size.cy;
        m_forwarder->Post([handle, size] {
            SetWindowPos(handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        break;
    }
    case SDL_WINDOWEVENT_SHOWN:
        // Mapped, by us or by someone else: X puts it on top, so the stacking is made again.
        m_stack.clear();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Shown again from what the texture holds: no WM_PAINT.
        window->presentAgain = true;
        break;
    default:
        break;
    }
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
        window.window = SDL_CreateShapedWindow(WideToUtf8(state.title).c_str(), 0, 0, static_cast<unsigned>(width),
                                               static_cast<unsigned>(height), flags);
        window.shaped = window.window != nullptr;
        if (window.window != nullptr) {
            window.expectedMoves.push_back(POINT{rect.left, rect.top});
            SDL_SetWindowPosition(window.window, rect.left, rect.top);
        }
    }
    if (window.window == nullptr)
        window.window = SDL_CreateWindow(WideToUtf8(state.title).c_str(), rect.left, rect.top, width, height, flags);
    if (window.window == nullptr) {
        Fail(window, "SDL could not make a window");
        return false;
    }
    window.renderer = SDL_CreateRenderer(window.window, -1, 0);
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
    SDL_SetWindowShape(window.window, surface, &mode);
    SDL_FreeSurface(surface);
    window.mask = std::move(mask);
}

void DisplayThread::Destroy(SdlWindow& window)
{
    if (window.texture != nullptr)
        SDL_DestroyTexture(window.texture);
    if (window.renderer != nullptr)
        SDL_DestroyRenderer(window.renderer);
    if (window.window != nullptr)
        SDL_DestroyWindow(window.window);
    window.texture = nullptr;
    window.renderer = nullptr;
    window.window = nullptr;
    window.visible = false;
    std::erase(m_stack, window.handle);
}

// Puts the SDL window where the window manager has ours, with its title, icon and state.
void DisplayThread::Place(SdlWindow& window, const ViewState& state)
{
    const RECT& rect = state.view.rect;
    const bool moved = rect.left != window.rect.left || rect.top != window.rect.top;
    const bool sized = rect.right - rect.left != window.rect.right - window.rect.left
                       || rect.bottom - rect.top != window.rect.bottom - window.rect.top;
    if (sized) {
        const SIZE size{std::max<LONG>(1, rect.right - rect.left), std::max<LONG>(1, rect.bottom - rect.top)};
        window.expectedSizes.push_back(size);
        SDL_SetWindowSize(window.window, size.cx, size.cy);
        window.damage.assign(1, RECT{0, 0, size.cx, size.cy});
    }
    if (moved) {
        window.expectedMoves.push_back(POINT{rect.left, rect.top});
        SDL_SetWindowPosition(window.window, rect.left, rect.top);
    }
    constexpr std::size_t kRemembered = 8;
    while (window.expectedMoves.size() > kRemembered)
        window.expectedMoves.pop_front();
    while (window.expectedSizes.size() > kRemembered)
        window.expectedSizes.pop_front();
    window.rect = rect;
    if (state.title != window.title) {
        window.title = state.title;
        SDL_SetWindowTitle(window.window, WideToUtf8(state.title).c_str());
    }
    if (state.icon != window.icon) {
        window.icon = state.icon;
        POINT hotSpot{};
        if (SDL_Surface* surface = SurfaceOfIcon(state.icon, hotSpot)) {
            SDL_SetWindowIcon(window.window, surface);
            SDL_FreeSurface(surface);
        }
    }
    const bool topmost = (state.exStyle & WS_EX_TOPMOST) != 0;
    if (topmost != window.topmost) {
        window.topmost = topmost;
        // A desktop's own stacking; without one, Restack keeps the order.
        SDL_SetWindowAlwaysOnTop(window.window, topmost ? SDL_TRUE : SDL_FALSE);
    }
    const bool minimized = (state.style & WS_MINIMIZE) != 0;
    if (minimized != window.minimized && window.visible) {
        window.minimized = minimized;
        if (minimized)
            SDL_MinimizeWindow(window.window);
        else
            SDL_RestoreWindow(window.window);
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
        SDL_SetWindowFullscreen(window.window, fillsMonitor ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool DisplayThread::EnsureTexture(SdlWindow& window)
{
    const int width = std::max<LONG>(1, window.rect.right - window.rect.left);
    const int height = std::max<LONG>(1, window.rect.bottom - window.rect.top);
    if (window.texture != nullptr && window.textureWidth == width && window.textureHeight == height)
        return true;
    if (window.texture != nullptr)
        SDL_DestroyTexture(window.texture);
    window.texture = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (window.texture == nullptr) {
        Fail(window, "SDL could not make a window's texture");
        return false;
    }
    SDL_SetTextureBlendMode(window.texture, SDL_BLENDMODE_NONE);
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
    SDL_UpdateTexture(window.texture, &target, pixels, buffer.bmWidthBytes);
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
    SDL_UpdateTexture(window.texture, &target, bits, static_cast<int>(width) * 4);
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
    SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
    SDL_RenderPresent(window.renderer);
}

void DisplayThread::DamageBeneath(const RECT& screenArea)
{
    for (auto& [handle, window] : m_windows) {
        RECT covered;
        if (window.visible && Intersect(window.rect, screenArea, covered))
            AddDamage(window.damage, Offset(covered, -window.rect.left, -window.rect.top));
    }
}

// Raises the SDL windows so that they stack as ours do: the window manager's order already
// keeps topmost windows above the others; owned windows go above their owners.
void DisplayThread::Restack(const std::vector<ViewState>& states)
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
    if (wanted == m_stack)
        return;
    std::size_t first = 0;
    while (first < wanted.size() && first < m_stack.size() && wanted[first] == m_stack[first])
        ++first;
    for (std::size_t i = first; i < wanted.size(); ++i)
        SDL_RaiseWindow(m_windows[wanted[i]].window);
    m_stack = std::move(wanted);
}

void DisplayThread::Reconcile(Taken& taken)
{
    for (HWND handle : taken.destroyed) {
        m_going.insert(handle);
        if (const auto found = m_windows.find(handle); found != m_windows.end()) {
            Destroy(found->second);
            m_windows.erase(found);
        }
    }
    std::vector<ViewState> states = ReadViews();
    std::set<HWND> shown;
    for (const ViewState& state : states)
        shown.insert(state.view.window);
    // Windows hidden since.
    for (auto& [handle, window] : m_windows) {
        if (window.visible && !shown.contains(handle)) {
            SDL_HideWindow(window.window);
            window.visible = false;
            std::erase(m_stack, handle);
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
        if (found == m_windows.end()) {
            SdlWindow window;
            window.handle = handle;
            if (!Create(window, state))
                continue;
            found = m_windows.emplace(handle, std::move(window)).first;
        }
        SdlWindow& window = found->second;
        const LONG oldWidth = window.rect.right - window.rect.left;
        const LONG oldHeight = window.rect.bottom - window.rect.top;
        Place(window, state);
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
                    SdlWindow again;
                    again.handle = handle;
                    if (!Create(again, state))
                        continue;
                    found = m_windows.emplace(handle, std::move(again)).first;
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
                SDL_SetWindowModalFor(placed.window, owner->second.window);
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
            SDL_ShowWindow(window.window);
            window.visible = true;
            m_stack.push_back(window.handle);
            if ((states[i].style & WS_MINIMIZE) != 0) {
                window.minimized = true;
                SDL_MinimizeWindow(window.window);
            }
        } else {
            Present(window, states, i);
        }
    }
    // Failed windows are forgotten: they are tried again when they next change.
    std::erase_if(m_windows, [](const auto& entry) { return entry.second.window == nullptr; });
    Restack(states);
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
    SDL_ShowCursor(SDL_ENABLE);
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
    SDL_UpdateTexture(window.texture, nullptr, buffer.bmBits, buffer.bmWidthBytes);
    SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
    SDL_RenderPresent(window.renderer);
    done = true;
}

// Starts SDL on a thread of its own, reads what the program needs of the displays and stops it
// again.
bool Probe(Shared& shared, std::string& error)
{
    bool started = false;
    std::thread probe([&] {
        SetHints(shared);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            SDL_Quit();   // what the failed start left, hints included
            return;
        }
        float dpi = 0;
        if (shared.driver == "x11" && SDL_GetDisplayDPI(0, nullptr, nullptr, &dpi) != 0) {
            // Xvfb answers the dots per inch only without XRandR.
            SDL_Quit();
            shared.xrandrOff = true;
            SetHints(shared);
            if (SDL_Init(SDL_INIT_VIDEO) != 0) {
                error = SDL_GetError();
                SDL_Quit();
                return;
            }
        }
        shared.layout = ReadSdlMonitorLayout();
        shared.format = ReadSdlScreenFormat();
        SDL_Quit();
        started = true;
    });
    probe.join();
    return started;
}

}

DisplaySdl::DisplaySdl(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

DisplaySdl::~DisplaySdl()
{
    Shutdown();
}

std::shared_ptr<DisplaySdl> DisplaySdl::Open(const std::string& driver, std::string& error)
{
    auto shared = std::make_shared<Shared>();
    shared->driver = driver;
    if (!Probe(*shared, error))
        return nullptr;
    return std::shared_ptr<DisplaySdl>(new DisplaySdl(std::move(shared)));
}

MonitorLayout DisplaySdl::GetMonitorLayout() const
{
    std::lock_guard guard(m_shared->lock);
    return m_shared->layout;
}

ScreenFormat DisplaySdl::GetSdlScreenFormat() const
{
    std::lock_guard guard(m_shared->lock);
    return m_shared->format;
}

void DisplaySdl::ApplyScreenFormat() const
{
    SetScreenFormat(GetSdlScreenFormat());
}

void DisplaySdl::EnsureRunning()
{
    std::thread ended;
    {
        std::unique_lock guard(m_shared->lock);
        if (m_shared->run == Shared::Run::Running || m_shared->run == Shared::Run::Starting)
            return;
        ended = std::move(m_shared->thread);
    }
    // A thread that ended with the last window is joined before the next one starts.
    if (ended.joinable())
        ended.join();
    std::lock_guard guard(m_shared->lock);
    if (m_shared->run == Shared::Run::Running || m_shared->run == Shared::Run::Starting)
        return;
    m_shared->run = Shared::Run::Starting;
    m_shared->stopRequested = false;
    m_shared->thread = std::thread([shared = m_shared] { DisplayThread(shared).Run(); });
}

void DisplaySdl::Shutdown()
{
    std::thread ending;
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->stopRequested = true;
        m_shared->WakeLocked();
        ending = std::move(m_shared->thread);
    }
    if (ending.joinable())
        ending.join();
    TheForwarder().Stop();
    std::lock_guard guard(m_shared->lock);
    m_shared->run = Shared::Run::Stopped;
    m_shared->stopRequested = false;
    m_shared->touched.clear();
    m_shared->damage.clear();
    m_shared->destroyed.clear();
}

bool DisplaySdl::IsDisplayThreadRunning() const
{
    std::lock_guard guard(m_shared->lock);
    return m_shared->run == Shared::Run::Starting || m_shared->run == Shared::Run::Running;
}

namespace {

// Runs `work` on the display thread after everything asked before, and waits; false when the
// thread does not run or ends first.
bool RunOnDisplayThread(Shared& shared, std::function<void()> work)
{
    auto finished = std::make_shared<bool>(false);
    std::unique_lock guard(shared.lock);
    shared.changed.wait(guard, [&] { return shared.run != Shared::Run::Starting; });
    if (shared.run != Shared::Run::Running)
        return false;
    shared.calls.push_back(Shared::Call{std::move(work), finished});
    shared.WakeLocked();
    shared.changed.wait(guard, [&] { return *finished || shared.run != Shared::Run::Running; });
    return *finished;
}

}

bool DisplaySdl::Flush()
{
    return RunOnDisplayThread(*m_shared, [] {});
}

std::vector<std::string> DisplaySdl::TakeErrors()
{
    std::lock_guard guard(m_shared->lock);
    return std::exchange(m_shared->errors, {});
}

bool DisplaySdl::PresentWithSdlAlone(HWND window)
{
    // The thread object is reached through the call: only the display thread touches SDL.
    auto presented = std::make_shared<bool>(false);
    return RunOnDisplayThread(*m_shared,
                              [presented, window] { t_displayThread->PresentWithSdlAlone(window, *presented); })
           && *presented;
}

bool DisplaySdl::CursorPosition(POINT& position)
{
    std::lock_guard guard(m_shared->lock);
    if (!m_shared->inputKnown)
        return false;
    position = m_shared->input.cursor;
    return true;
}

bool DisplaySdl::AsyncKeyState(int virtualKey, SHORT& state)
{
    std::lock_guard guard(m_shared->lock);
    if (!m_shared->inputKnown)
        return false;
    state = m_shared->input.KeyDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
    return true;
}

void DisplaySdl::Touch(HWND window)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->touched.insert(window);
    m_shared->WakeLocked();
}

void DisplaySdl::WindowCreated(HWND) {}

void DisplaySdl::WindowShown(HWND window)
{
    EnsureRunning();
    Touch(window);
}

void DisplaySdl::WindowHidden(HWND window)
{
    Touch(window);
}

void DisplaySdl::WindowPlaced(HWND window)
{
    Touch(window);
}

void DisplaySdl::WindowsRestacked()
{
    Touch(nullptr);
}

void DisplaySdl::WindowDamaged(HWND window, const RECT& area)
{
    std::lock_guard guard(m_shared->lock);
    AddDamage(m_shared->damage[window], area);
    m_shared->WakeLocked();
}

void DisplaySdl::WindowDestroyed(HWND window)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->destroyed.insert(window);
    m_shared->touched.erase(window);
    m_shared->damage.erase(window);
    m_shared->WakeLocked();
}

void DisplaySdl::WindowTitleChanged(HWND window)
{
    Touch(window);
}

void DisplaySdl::WindowIconChanged(HWND window)
{
    Touch(window);
}

void DisplaySdl::WindowLayerChanged(HWND window)
{
    Touch(window);
}

void DisplaySdl::CursorSet(HCURSOR cursor)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->cursor = cursor;
    m_shared->WakeLocked();
}

void DisplaySdl::CaptureChanged(HWND window)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->capture = window;
    m_shared->WakeLocked();
}

}
