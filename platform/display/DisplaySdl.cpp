#include "platform/display/DisplaySdlThread.h"

#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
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
#include "platform/window/WindowFlash.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowRecord.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace platform {
namespace sdlhost {

bool SdlGlobalInput::ButtonDown(int virtualKey) const
{
    switch (virtualKey) {
    case VK_LBUTTON: return (buttons & SDL_BUTTON_LMASK) != 0;
    case VK_RBUTTON: return (buttons & SDL_BUTTON_RMASK) != 0;
    case VK_MBUTTON: return (buttons & SDL_BUTTON_MMASK) != 0;
    case VK_XBUTTON1: return (buttons & SDL_BUTTON_X1MASK) != 0;
    case VK_XBUTTON2: return (buttons & SDL_BUTTON_X2MASK) != 0;
    default: return false;
    }
}

// One forwarder for the process's host: input stays in order across runs of the display thread.
InputForwarder& TheForwarder()
{
    static InputForwarder& forwarder = *new InputForwarder;
    return forwarder;
}

}

using sdlhost::Shared;

void DisplaySdl::Shared::WakeLocked()
{
    if (run != Run::Running || wakePending)
        return;
    SDL_Event wake{};
    wake.type = wakeType;
    if (SDL_PushEvent(&wake) > 0)
        wakePending = true;
}

namespace {

using namespace std::chrono_literals;

// How long the first connection to the X server is tried: a server that has just lost its last
// client starts over within milliseconds, one that is not there never answers.
constexpr auto kFirstConnectionPatience = 2000ms;

// Starts SDL on a thread of its own, reads what the program needs of the displays and stops it
// again.
bool Probe(Shared& shared, std::string& error)
{
    bool started = false;
    std::thread probe([&] {
        sdlhost::SetHints(shared);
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
            sdlhost::SetHints(shared);
            if (SDL_Init(SDL_INIT_VIDEO) != 0) {
                error = SDL_GetError();
                SDL_Quit();
                return;
            }
        }
        shared.layout = sdlhost::ReadSdlMonitorLayout();
        shared.format = sdlhost::ReadSdlScreenFormat();
        SDL_Quit();
        started = true;
    });
    probe.join();
    return started;
}

}

DisplaySdl::DisplaySdl(std::shared_ptr<Shared> shared, std::unique_ptr<XConnectionHold> server)
    : m_shared(std::move(shared)), m_server(std::move(server))
{
}

DisplaySdl::~DisplaySdl()
{
    Shutdown();
}

std::shared_ptr<DisplaySdl> DisplaySdl::Open(const std::string& driver, std::string& error)
{
    // An X server that starts over as its last client leaves drops the connections it had just
    // accepted: the next write to one fails with a broken pipe. Left to its default, that signal
    // ends the program at once, with nothing said, before the first connection is tried again; a
    // program that chose its own handling keeps it.
    struct sigaction pipe {};
    if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);
    auto shared = std::make_shared<Shared>();
    shared->driver = driver;
    // Held from before the probe: the probe's stops and starts of SDL are the first that would
    // leave the server without a client.
    std::unique_ptr<XConnectionHold> server;
    if (driver == "x11") {
        server = std::make_unique<XConnectionHold>(kFirstConnectionPatience);
        shared->server = server.get();
    }
    if (!Probe(*shared, error)) {
        if (server && !server->IsHeld())
            error += " (" + server->Report() + ")";
        return nullptr;
    }
    return std::shared_ptr<DisplaySdl>(new DisplaySdl(std::move(shared), std::move(server)));
}

std::string DisplaySdl::ConnectionReport() const
{
    return m_server ? m_server->Report() : std::string();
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
    m_shared->thread = std::thread([shared = m_shared] { sdlhost::DisplayThread(shared).Run(); });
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
    sdlhost::TheForwarder().Stop();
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
                              [presented, window] { sdlhost::CurrentDisplayThread()->PresentWithSdlAlone(window, *presented); })
           && *presented;
}

bool DisplaySdl::IsDesktopCursorShown()
{
    auto shown = std::make_shared<bool>(false);
    return RunOnDisplayThread(*m_shared, [shown] { *shown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }) && *shown;
}

// The window manager answers from the input records delivered; the desktop's pointer only
// where it went outside our windows after them, where no record follows it.
bool DisplaySdl::CursorPosition(POINT& position)
{
    std::lock_guard guard(m_shared->lock);
    if (!m_shared->DesktopPointerIsNewerLocked())
        return false;
    position = m_shared->input.cursor;
    return true;
}

bool DisplaySdl::AsyncKeyState(int virtualKey, SHORT& state)
{
    // Keys reach us as records alone; the buttons outside our windows do not.
    const bool button = virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON
                        || virtualKey == VK_XBUTTON1 || virtualKey == VK_XBUTTON2;
    std::lock_guard guard(m_shared->lock);
    if (!button || !m_shared->DesktopPointerIsNewerLocked())
        return false;
    state = m_shared->input.ButtonDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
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

void DisplaySdl::WindowActivated(HWND window)
{
    Touch(window);
}

void DisplaySdl::WindowDamaged(HWND window, const RECT& area)
{
    std::lock_guard guard(m_shared->lock);
    sdlhost::AddDamage(m_shared->damage[window], area);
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

void DisplaySdl::CursorShown(bool shown)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->cursorShown = shown;
    m_shared->WakeLocked();
}

void DisplaySdl::CursorMoved(POINT position)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->pointerWarp = position;
    // Until the display thread reads the pointer again, the records (which SetCursorPos set)
    // say where it is, not the desktop's pointer read before the move.
    m_shared->pointerOutside = false;
    m_shared->WakeLocked();
}

void DisplaySdl::CaptureChanged(HWND window)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->capture = window;
    m_shared->WakeLocked();
}

void DisplaySdl::FlashRequested(const FLASHWINFO& request)
{
    SDL_FlashOperation operation = SDL_FLASH_BRIEFLY;
    if ((request.dwFlags & FLASHW_ALL) == 0)
        operation = SDL_FLASH_CANCEL;
    else if ((request.dwFlags & FLASHW_TIMERNOFG) == FLASHW_TIMERNOFG)
        operation = SDL_FLASH_UNTIL_FOCUSED;
    std::lock_guard guard(m_shared->lock);
    m_shared->flashes[request.hwnd] = static_cast<int>(operation);
    m_shared->WakeLocked();
}
}

