#pragma once
// The SDL2 host's insides, shared by its sources: the state that window threads and the display
// thread share, and the display thread itself. SDL's types are only named here; SDL's headers
// are included by the sources alone.
#include "platform/display/DisplaySdl.h"
#include "platform/display/InputForwarder.h"
#include "platform/display/PendingAnswers.h"
#include "platform/display/WheelAccumulator.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPresenter.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_WindowEvent;
union SDL_Event;

namespace platform {
namespace sdlhost {

// The desktop's pointer, as the display thread last read it: keys reach the program as input
// records alone, the pointer also moves and presses where no window of ours sees it.
struct SdlGlobalInput {
    POINT cursor{};
    std::uint32_t buttons = 0;   // SDL's button masks
    // Whether a mouse button's virtual key is down; false for other keys.
    bool ButtonDown(int virtualKey) const;
};

}


// What window threads hand the display thread, and what it answers. Window threads never call
// SDL except SDL_PushEvent, which SDL allows from any thread, to wake the display thread.
struct DisplaySdl::Shared {
    // Set by the probe in Open, before any display thread starts, and only read after.
    std::string driver;
    bool xrandrOff = false;   // set when SDL can tell the dots per inch only without XRandR
    // The host's own X connection, for restacking; null on drivers other than X11. The host
    // closes it only after its display thread has ended.
    const XConnectionHold* server = nullptr;

    // Guards every member below, on every thread: the screen's layout and format, the input
    // state, the display thread's run state and handle, the wake-up, what window threads hand
    // the display thread (touched, destroyed, damage, cursor, capture, calls and their finished
    // flags), the desktop places pending, the error texts and the clipboard's text. `changed`
    // is signalled under it whenever the run state, a call's finished flag or a batch count
    // changes.
    mutable std::mutex lock;
    std::condition_variable changed;
    MonitorLayout layout;
    ScreenFormat format;
    sdlhost::SdlGlobalInput input;   // the desktop's pointer at the last event batch with input
    bool inputKnown = false;
    // Input records by number: handed to the forwarder, and the last whose delivery began; the
    // global state above was read when `inputReadAt` records had been handed on, with the pointer
    // outside every window of ours or not. It is newer than what was delivered only then, and
    // only outside: over our windows the records say where the pointer is.
    std::uint64_t inputForwarded = 0;
    std::uint64_t inputDelivered = 0;
    std::uint64_t inputReadAt = 0;
    bool pointerOutside = false;
    // Whether the global state read last is newer than every record delivered.
    bool DesktopPointerIsNewerLocked() const
    {
        return inputKnown && pointerOutside && inputDelivered == inputReadAt;
    }

    enum class Run { Stopped, Starting, Running, Ending };
    Run run = Run::Stopped;
    std::thread thread;
    std::uint32_t wakeType = 0;
    bool wakePending = false;
    bool stopRequested = false;

    std::set<HWND> touched;     // anything about these windows changed: look again
    std::set<HWND> destroyed;
    std::map<HWND, std::vector<RECT>> damage;   // window coordinates
    std::optional<HCURSOR> cursor;
    std::optional<bool> cursorShown;  // ShowCursor's count crossed 0, not applied yet
    std::optional<POINT> pointerWarp; // where SetCursorPos last moved the cursor, not warped yet
    std::optional<HWND> capture;
    std::map<HWND, int> flashes; // SDL_FlashOperation, the latest request per window
    struct Call {
        std::function<void()> work;
        std::shared_ptr<bool> finished;
    };
    std::deque<Call> calls;
    // Places and sizes the desktop gave windows, handed to the window manager and not yet taken
    // by it, by window: until then its rectangle is the one before, no place to put them back to.
    std::map<HWND, int> desktopPlacesPending;
    std::uint64_t completedBatches = 0;
    std::vector<std::string> errors;

    // The desktop's clipboard: the text (UTF-8) it held when we last set or read it, and text
    // waiting for the display thread to set.
    std::string clipboardText;
    std::optional<std::string> clipboardToSet;
    bool clipboardReadPending = false;   // an opener's read waits for the display thread

    // Wakes the display thread's event wait, once until it has looked.
    void WakeLocked();
};

namespace sdlhost {

using Shared = DisplaySdl::Shared;

// Where SDL makes a shaped window, and parks it while the window takes a new size.
constexpr POINT kShapedWindowParking{-1000, -1000};

bool Intersect(const RECT& a, const RECT& b, RECT& out);
RECT Offset(RECT rect, LONG dx, LONG dy);
// Adds a damaged rectangle to a window's list, which holds a few before they become one.
void AddDamage(std::vector<RECT>& list, const RECT& area);

// Display thread: SDL's hints for this host, set before each start of SDL.
void SetHints(const Shared& shared);
// Display thread, SDL started: the monitors and the screen format SDL reports.
MonitorLayout ReadSdlMonitorLayout();
ScreenFormat ReadSdlScreenFormat();
// One forwarder for the process's host: input stays in order across runs of the display thread.
InputForwarder& TheForwarder();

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

struct SamePoint {
    bool operator()(const POINT& a, const POINT& b) const { return a.x == b.x && a.y == b.y; }
};
struct SameSize {
    bool operator()(const SIZE& a, const SIZE& b) const { return a.cx == b.cx && a.cy == b.cy; }
};

// Releases SDL's objects; defined beside SDL's headers. Display thread only.
struct SdlRelease {
    void operator()(SDL_Window* window) const noexcept;
    void operator()(SDL_Renderer* renderer) const noexcept;
    void operator()(SDL_Texture* texture) const noexcept;
};

// A top-level window of ours that SDL shows. Its SDL objects are released in the reverse order
// of their members: the texture, then the renderer it belongs to, then the window.
struct SdlWindow {
    HWND handle = nullptr;
    std::unique_ptr<SDL_Window, SdlRelease> window;
    std::unique_ptr<SDL_Renderer, SdlRelease> renderer;
    std::unique_ptr<SDL_Texture, SdlRelease> texture;
    std::uint32_t x11Window = 0;   // the X window SDL made; 0 on drivers other than X11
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
    // The place and size last given to SDL, until the events SDL reads next have been handled:
    // SDL answers them there or never (it drops an answer equal to the place it holds), so what
    // it reports after that is the desktop's doing, even a place we gave it earlier.
    std::optional<POINT> expectedMove;
    std::optional<SIZE> expectedSize;
    // Places and sizes given that the server had not yet carried out when SDL returned: a window
    // manager answers them later, in order.
    PendingAnswers<POINT, SamePoint> movesAsked;
    PendingAnswers<SIZE, SameSize> sizesAsked;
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
    // The baseline of presentation (DisplaySdl::PresentWithSdlAlone).
    void PresentWithSdlAlone(HWND handle, bool& done);

private:
    // Events.
    void HandleEvents(std::vector<SDL_Event>& batch);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    SdlWindow* WindowOfId(std::uint32_t id);
    POINT ScreenPoint(const SdlWindow* window, int x, int y) const;
    // Where the server has the window's top left while a move of ours is not carried out yet:
    // SDL gives pointer events relative to that place, not to the rectangle given. The window's
    // rectangle otherwise.
    POINT ServerOrigin(SdlWindow& window);
    POINT PointerPoint(const SdlWindow* window, std::uint32_t id, int x, int y) const;
    void Forward(const InputRecord& record);
    void RefreshGlobalInput();
    void HandDesktopPlace(HWND handle, POINT at, SIZE size, UINT flags);

    // Requests.
    struct Taken {
        std::set<HWND> touched;
        std::set<HWND> destroyed;
        std::map<HWND, std::vector<RECT>> damage;
        std::optional<HCURSOR> cursor;
        std::optional<bool> cursorShown;
        std::optional<POINT> pointerWarp;
        std::optional<HWND> capture;
        std::map<HWND, int> flashes;
        std::deque<Shared::Call> calls;
        std::set<HWND> desktopPlacing;   // windows whose desktop place the window manager lacks
        std::optional<std::string> clipboardToSet;
        bool stop = false;
    };
    Taken Take();
    void Reconcile(Taken& taken);
    void Place(SdlWindow& window, const ViewState& state, bool desktopPlacing);
    bool Create(SdlWindow& window, const ViewState& state);
    bool Make(const ViewState& state, std::map<HWND, SdlWindow>::iterator& made);
    void Destroy(SdlWindow& window);
    void Restack(const std::vector<ViewState>& states, bool checkServer);
    void Activate();
    // Without a window manager: the keyboard focus is with no program or with a window of ours,
    // so a focus SDL reports lost went with a window of ours and nobody else took it.
    bool FocusStayedWithUs() const;
    void ApplyShape(SdlWindow& window, std::vector<std::uint8_t> mask);
    void DamageBeneath(const RECT& screenArea);
    void Present(SdlWindow& window, const std::vector<ViewState>& states, std::size_t index);
    bool EnsureTexture(SdlWindow& window);
    void UploadDirect(SdlWindow& window, const RECT& area);
    void UploadComposed(SdlWindow& window, const RECT& area, const std::vector<TopLevelView>& views);
    void ApplyCursor(HCURSOR cursor);
    // The desktop's clipboard (DisplaySdlClipboard.cpp).
    void SetDesktopClipboard(const std::string& text);
    void DesktopClipboardChanged();
    bool OwnsDesktopClipboard() const;
    void HandClipboardToManager();
    void Fail(SdlWindow& window, const char* what);
    bool ShouldEnd();

    std::shared_ptr<Shared> m_shared;
    std::map<HWND, SdlWindow> m_windows;
    std::map<HWND, RECT> m_layered;   // shown layered windows and where they were composed
    std::vector<HWND> m_stack;        // our SDL windows as last stacked, bottom first
    bool m_stackUnsure = false;       // the desktop changed a window since: ask the server
    // The active window of ours the desktop was last asked to focus.
    HWND m_activated = nullptr;
    // A window of ours went or was hidden since the last activation: the keyboard focus may have
    // gone with it.
    bool m_focusMayHaveGone = false;
    std::set<HWND> m_going;           // told destroyed, perhaps not yet removed
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
    HCURSOR m_cursor = nullptr;
    bool m_cursorHidden = false; // ShowCursor's count is below 0
    WheelAccumulator m_wheelY;
    WheelAccumulator m_wheelX;
    POINT m_pointer{};
    // The SDL window the pointer last moved in, and where that window was then.
    std::uint32_t m_motionWindow = 0;
    POINT m_motionOrigin{};
    bool m_appFocused = false;
    // SDL's hidden window that owns the desktop's clipboard since we last set it; 0 for none.
    // While it owns it the thread stays, with no window of ours shown, so that other programs
    // can still paste; at the end the desktop's clipboard manager is given the text.
    std::uint32_t m_clipboardOwner = 0;
    InputForwarder* m_forwarder = nullptr;
};

// The X window of an SDL window; 0 when SDL does not run on X11 (DisplaySdlX11.cpp).
std::uint32_t X11WindowOf(SDL_Window* window);

// The display thread running on the calling thread, for calls handed to it; null elsewhere.
DisplayThread* CurrentDisplayThread();

// Display thread: the desktop's clipboard text, read through SDL, which waits for the program
// that holds the selection (up to SDL's own limit of about a second); nothing when it differs
// in nothing from what we last set or read, and then it is remembered.
std::optional<std::wstring> ReadChangedDesktopText(Shared& shared);

}
}
