#include "platform/display/DisplaySdlThread.h"

#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/display/DisplaySdlKeys.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowRecord.h"

#include <SDL.h>

#include <optional>

namespace platform::sdlhost {
namespace {

// Whether SDL reports the place we last gave it, which is then answered.
template <class Place, class Match>
bool TakeExpected(std::optional<Place>& expected, Match match)
{
    if (!expected || !match(*expected))
        return false;
    expected.reset();
    return true;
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

}

SdlWindow* DisplayThread::WindowOfId(std::uint32_t id)
{
    for (auto& [handle, window] : m_windows) {
        if (window.window != nullptr && SDL_GetWindowID(window.window.get()) == id)
            return &window;
    }
    return nullptr;
}

POINT DisplayThread::ServerOrigin(SdlWindow& window)
{
    XConnectionHold::Placement now;
    if (window.movesAsked.IsEmpty() || m_shared->server == nullptr || !m_shared->server->PlacementOf(window.x11Window, now))
        return POINT{window.rect.left, window.rect.top};
    // Carried out by now, if it is where a move of ours put it.
    const POINT origin{now.x, now.y};
    window.movesAsked.IsAnswer(origin);
    return origin;
}

POINT DisplayThread::ScreenPoint(const SdlWindow* window, int x, int y) const
{
    if (window == nullptr)
        return m_pointer;
    return POINT{window->rect.left + x, window->rect.top + y};
}

// The screen point of a button or wheel event. SDL gives these the pointer's place from its last
// motion, relative to the window as it was then: a window moved under a still pointer since, by
// the desktop or by us, would otherwise take the press where the pointer was over it before.
POINT DisplayThread::PointerPoint(const SdlWindow* window, std::uint32_t id, int x, int y) const
{
    if (window != nullptr && id == m_motionWindow)
        return POINT{m_motionOrigin.x + x, m_motionOrigin.y + y};
    return ScreenPoint(window, x, y);
}

void DisplayThread::Forward(const InputRecord& record)
{
    std::uint64_t number = 0;
    {
        std::lock_guard guard(m_shared->lock);
        number = ++m_shared->inputForwarded;
    }
    m_forwarder->Post([shared = m_shared, record, number] {
        {
            // Counted before the record's message can be read, so that its reader asks no
            // older state.
            std::lock_guard guard(shared->lock);
            shared->inputDelivered = number;
        }
        DeliverInput(record);
    });
}

void DisplayThread::RefreshGlobalInput()
{
    SdlGlobalInput input;
    // On X11 the server is asked: SDL's own answer can be a place it kept from long before.
    XConnectionHold::Pointer pointer;
    if (m_shared->server != nullptr && m_shared->server->QueryPointer(pointer)) {
        input.cursor = POINT{pointer.x, pointer.y};
        input.buttons = (pointer.left ? SDL_BUTTON_LMASK : 0u) | (pointer.middle ? SDL_BUTTON_MMASK : 0u)
                        | (pointer.right ? SDL_BUTTON_RMASK : 0u);
    } else {
        int x = 0;
        int y = 0;
        input.buttons = SDL_GetGlobalMouseState(&x, &y);
        input.cursor = POINT{x, y};
    }
    bool outside = true;
    for (const auto& [handle, window] : m_windows) {
        const RECT& rect = window.rect;
        if (window.visible && input.cursor.x >= rect.left && input.cursor.x < rect.right && input.cursor.y >= rect.top
            && input.cursor.y < rect.bottom)
            outside = false;
    }
    std::lock_guard guard(m_shared->lock);
    m_shared->input = input;
    m_shared->inputKnown = true;
    m_shared->inputReadAt = m_shared->inputForwarded;
    m_shared->pointerOutside = outside;
}

// Tells the window manager where the desktop put a window, or how large it made it. Until the
// window manager has taken it, the window stays where the desktop put it: put back to the
// rectangle before, even for a moment, it would take the pointer's next moves and clicks there.
void DisplayThread::HandDesktopPlace(HWND handle, POINT at, SIZE size, UINT flags)
{
    {
        std::lock_guard guard(m_shared->lock);
        ++m_shared->desktopPlacesPending[handle];
    }
    m_forwarder->Post([shared = m_shared, handle, at, size, flags] {
        SetWindowPos(handle, nullptr, at.x, at.y, size.cx, size.cy, flags | SWP_NOZORDER | SWP_NOACTIVATE);
        std::lock_guard guard(shared->lock);
        if (--shared->desktopPlacesPending[handle] == 0)
            shared->desktopPlacesPending.erase(handle);
        // The window manager's answer may differ from the desktop's place: it is placed again.
        shared->WakeLocked();
    });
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
            m_motionOrigin = ServerOrigin(*window);
            m_motionWindow = event.motion.windowID;
            m_pointer = record.point = POINT{m_motionOrigin.x + event.motion.x, m_motionOrigin.y + event.motion.y};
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
            m_pointer = record.point = PointerPoint(window, event.button.windowID, event.button.x, event.button.y);
            record.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp;
            Forward(record);
            break;
        }
        case SDL_MOUSEWHEEL: {
            inputSeen = true;
            SdlWindow* window = WindowOfId(event.wheel.windowID);
            if (window != nullptr)
                m_pointer = PointerPoint(window, event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY);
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
        case SDL_CLIPBOARDUPDATE:
            DesktopClipboardChanged();
            break;
        default:
            break;
        }
    }
    // The X server's answers to the places given before this batch were in it: SDL's move waits
    // for the server before it returns, and its resize queues its own report. An answer not seen
    // by now was dropped by SDL and will not come.
    for (auto& [handle, window] : m_windows) {
        window.expectedMove.reset();
        window.expectedSize.reset();
    }
    if (inputSeen || focusEvent)
        RefreshGlobalInput();
    if (focusEvent) {
        const bool focused = SDL_GetKeyboardFocus() != nullptr;
        // A focus lost while nobody else took it went with a window of ours (a menu that closed
        // as the next opened): the program stays the active one, and the active window takes the
        // focus back. Told it was deactivated meanwhile, the program would close the new menu.
        if (focused != m_appFocused && (focused || !FocusStayedWithUs())) {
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
    // Mapped, moved, sized or shown again by the desktop: the server's stacking is looked at.
    m_stackUnsure = true;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_forwarder->Post([handle] { PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0); });
        break;
    case SDL_WINDOWEVENT_MOVED: {
        const POINT at{event.data1, event.data2};
        // Where SDL parks a shaped window while it takes a new size: the host puts it back.
        if (window->shaped && at.x == kShapedWindowParking.x && at.y == kShapedWindowParking.y)
            break;
        if (TakeExpected(window->expectedMove, [&](const POINT& p) { return p.x == at.x && p.y == at.y; })
            || window->movesAsked.IsAnswer(at))
            break;
        if (at.x == window->rect.left && at.y == window->rect.top)
            break;
        // The desktop moved the window: the window manager's rectangle follows.
        window->rect = Offset(window->rect, at.x - window->rect.left, at.y - window->rect.top);
        HandDesktopPlace(handle, at, SIZE{}, SWP_NOSIZE);
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const SIZE size{event.data1, event.data2};
        if (TakeExpected(window->expectedSize, [&](const SIZE& s) { return s.cx == size.cx && s.cy == size.cy; })
            || window->sizesAsked.IsAnswer(size))
            break;
        if (size.cx == window->rect.right - window->rect.left && size.cy == window->rect.bottom - window->rect.top)
            break;
        window->rect.right = window->rect.left + size.cx;
        window->rect.bottom = window->rect.top + size.cy;
        HandDesktopPlace(handle, POINT{}, size, SWP_NOMOVE);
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

}
