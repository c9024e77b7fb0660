// The on-screen host under Xvfb, driven by xdotool and seen through screenshots of the root
// window. Runs as one process whose tests follow each other: the windows made at the start stay
// for every test, and the last test closes them. CTest starts it through xvfb-run with a screen
// of 1280 x 1024 at 96 dots per inch.
//
// The windows (screen coordinates):
//   thread 1: "Smoke first"   (100, 100) 500 x 400, white, with a child at client (50, 40)
//             160 x 80: red left half, blue right half, green once clicked; it takes the capture
//             while a button is down. Owned by it: "Smoke owned" (500, 400) 200 x 150, yellow.
//             A layered, click-through band (150, 300) 200 x 120, blue at constant alpha 128.
//   thread 2: "Smoke second"  (700, 100) 400 x 300, teal; "Smoke topmost" (1000, 300) 200 x 200,
//             purple, topmost; "Smoke shaped" (100, 600) 200 x 150, orange, with an elliptic
//             window region.
#include "platform/display/DisplayChoice.h"
#include "platform/display/DisplaySdl.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/WindowClassOnce.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using qvtest::At;
using qvtest::Hex;
using qvtest::kPatience;
using qvtest::Run;
using qvtest::SaveScreenshotPng;
using qvtest::Screenshot;
using qvtest::ScreenShows;
using qvtest::TakeScreenshot;
using qvtest::WaitForXServer;
using qvtest::WaitUntil;
using qvtest::WorkFolder;
using qvtest::XDo;
using qvtest::XWindowOf;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kYellow = RGB(220, 220, 0);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kOrange = RGB(255, 140, 0);
constexpr COLORREF kBandColor = RGB(0, 0, 255);
constexpr BYTE kBandAlpha = 128;

constexpr RECT kFirst{100, 100, 600, 500};
constexpr RECT kChild{50, 40, 210, 120};   // client coordinates of the first window
constexpr RECT kOwned{500, 400, 700, 550};
constexpr RECT kBand{150, 300, 350, 420};
constexpr RECT kSecond{700, 100, 1100, 400};
constexpr RECT kTopmost{1000, 300, 1200, 500};
constexpr RECT kShaped{100, 600, 300, 750};

constexpr UINT kRunMessage = WM_APP + 1;

// ---------------------------------------------------------------------------------------------
// What the windows received, from both threads.

struct Received {
    int thread;   // 1 or 2
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    POINT cursor;       // GetCursorPos as the window procedure received the message
    bool shiftDown;     // GetAsyncKeyState(VK_SHIFT) then
};

class Journal {
public:
    void Add(const Received& entry)
    {
        std::lock_guard guard(m_lock);
        m_entries.push_back(entry);
        m_changed.notify_all();
    }
    // Waits for an entry after `from` that `match` accepts; its index, or -1 after the patience.
    template <class Match>
    int WaitFor(std::size_t from, Match match)
    {
        std::unique_lock guard(m_lock);
        int found = -1;
        m_changed.wait_for(guard, kPatience, [&] {
            for (std::size_t i = from; i < m_entries.size(); ++i) {
                if (match(m_entries[i])) {
                    found = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    std::size_t Size()
    {
        std::lock_guard guard(m_lock);
        return m_entries.size();
    }
    Received At(int index)
    {
        std::lock_guard guard(m_lock);
        return m_entries.at(static_cast<std::size_t>(index));
    }
    template <class Match>
    int Count(std::size_t from, Match match)
    {
        std::lock_guard guard(m_lock);
        int count = 0;
        for (std::size_t i = from; i < m_entries.size(); ++i)
            count += match(m_entries[i]) ? 1 : 0;
        return count;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Received> m_entries;
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

thread_local int t_threadNumber = 0;

bool Logged(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_MOUSEWHEEL:
    case WM_PAINT:
    case WM_ACTIVATEAPP:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The windows.

struct Look {
    COLORREF color;
    bool pattern;   // the child: two halves until clicked
    bool clicked;
};

LRESULT SmokeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Logged(message)) {
        POINT cursor{};
        GetCursorPos(&cursor);
        const bool shiftDown = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        TheJournal().Add(Received{t_threadNumber, window, message, wParam, lParam, cursor, shiftDown});
    }
    auto* look = reinterpret_cast<Look*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case kRunMessage:
        (*reinterpret_cast<std::function<void()>*>(lParam))();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        if (look != nullptr && look->pattern && !look->clicked) {
            const RECT left{0, 0, client.right / 2, client.bottom};
            const RECT right{client.right / 2, 0, client.right, client.bottom};
            HBRUSH red = CreateSolidBrush(kRed);
            HBRUSH blue = CreateSolidBrush(kBlue);
            FillRect(dc, &left, red);
            FillRect(dc, &right, blue);
            DeleteObject(red);
            DeleteObject(blue);
        } else if (look != nullptr) {
            HBRUSH brush = CreateSolidBrush(look->pattern ? kGreen : look->color);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (look != nullptr && look->pattern) {
            SetCapture(window);
            look->clicked = true;
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (look != nullptr && look->pattern && GetCapture() == window)
            ReleaseCapture();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        if (look != nullptr && !look->pattern && GetWindow(window, GW_OWNER) == nullptr
            && (GetWindowLongPtrW(window, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_LAYERED)) == 0)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A 32 x 32 colour cursor made in memory: an orange square with its hot spot in the middle.
HCURSOR MakeColorCursor()
{
    const BITMAPINFO info = platform::DibInfo(32, -32, 32);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < 32 * 32; ++i)
        pixels[i] = 0xFFFF8000u;
    std::vector<BYTE> maskBits(32 * 32 / 8, 0);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, maskBits.data());
    ICONINFO cursor{FALSE, 16, 16, mask, color};
    HCURSOR made = CreateIconIndirect(&cursor);
    DeleteObject(mask);
    DeleteObject(color);
    return made;
}

HWND MakeWindow(DWORD exStyle, LPCWSTR title, DWORD style, RECT rect, HWND parentOrOwner, Look* look)
{
    const HWND window = CreateWindowExW(exStyle, L"QvSmokeWindow", title, style, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, parentOrOwner, nullptr,
                                        nullptr, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(look));
    return window;
}

struct Scene {
    Look firstLook{kWhite, false, false};
    Look childLook{kWhite, true, false};
    Look ownedLook{kYellow, false, false};
    Look bandLook{kBandColor, false, false};
    Look secondLook{kTeal, false, false};
    Look topmostLook{kPurple, false, false};
    Look shapedLook{kOrange, false, false};
    HWND first = nullptr;
    HWND child = nullptr;
    HWND owned = nullptr;
    HWND band = nullptr;
    HWND second = nullptr;
    HWND topmost = nullptr;
    HWND shaped = nullptr;
    HCURSOR cursor = nullptr;
    std::thread thread1;
    std::thread thread2;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

std::shared_ptr<platform::DisplaySdl> Host()
{
    return std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
}

void RunMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void StartScene()
{
    Scene& scene = TheScene();
    scene.cursor = MakeColorCursor();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SmokeProcedure;
    windowClass.lpszClassName = L"QvSmokeWindow";
    windowClass.hCursor = scene.cursor;
    RegisterClassW(&windowClass);

    std::promise<void> firstReady;
    scene.thread1 = std::thread([&scene, &firstReady] {
        t_threadNumber = 1;
        scene.first = MakeWindow(0, L"Smoke first", WS_POPUP | WS_CLIPCHILDREN, kFirst, nullptr, &scene.firstLook);
        scene.child = MakeWindow(0, L"", WS_CHILD | WS_VISIBLE, kChild, scene.first, &scene.childLook);
        scene.owned = MakeWindow(0, L"Smoke owned", WS_POPUP, kOwned, scene.first, &scene.ownedLook);
        scene.band = MakeWindow(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Smoke band",
                                WS_POPUP, kBand, nullptr, &scene.bandLook);
        SetLayeredWindowAttributes(scene.band, 0, kBandAlpha, LWA_ALPHA);
        ShowWindow(scene.first, SW_SHOW);
        ShowWindow(scene.owned, SW_SHOWNOACTIVATE);
        ShowWindow(scene.band, SW_SHOWNOACTIVATE);
        UpdateWindow(scene.first);
        UpdateWindow(scene.owned);
        UpdateWindow(scene.band);
        firstReady.set_value();
        RunMessageLoop();
    });
    firstReady.get_future().wait();
    std::promise<void> secondReady;
    scene.thread2 = std::thread([&scene, &secondReady] {
        t_threadNumber = 2;
        scene.second = MakeWindow(0, L"Smoke second", WS_POPUP, kSecond, nullptr, &scene.secondLook);
        scene.topmost = MakeWindow(WS_EX_TOPMOST, L"Smoke topmost", WS_POPUP, kTopmost, nullptr, &scene.topmostLook);
        scene.shaped = MakeWindow(WS_EX_TOOLWINDOW, L"Smoke shaped", WS_POPUP, kShaped, scene.second, &scene.shapedLook);
        SetWindowRgn(scene.shaped, CreateEllipticRgn(0, 0, kShaped.right - kShaped.left, kShaped.bottom - kShaped.top),
                     FALSE);
        ShowWindow(scene.second, SW_SHOWNOACTIVATE);
        ShowWindow(scene.topmost, SW_SHOWNOACTIVATE);
        ShowWindow(scene.shaped, SW_SHOWNOACTIVATE);
        UpdateWindow(scene.second);
        UpdateWindow(scene.topmost);
        UpdateWindow(scene.shaped);
        secondReady.set_value();
        RunMessageLoop();
    });
    secondReady.get_future().wait();
}

// Runs `work` on the thread that owns `window`, and waits.
void RunOn(HWND window, std::function<void()> work)
{
    SendMessageW(window, kRunMessage, 0, reinterpret_cast<LPARAM>(&work));
}

POINT ChildScreenPoint(int x, int y)
{
    return POINT{kFirst.left + kChild.left + x, kFirst.top + kChild.top + y};
}

int XOf(LPARAM lParam)
{
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
}

int YOf(LPARAM lParam)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}

int WheelDeltaOf(WPARAM wParam)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam)));
}

BYTE Blend(BYTE source, BYTE destination)
{
    return static_cast<BYTE>((source * kBandAlpha + destination * (255 - kBandAlpha) + 127) / 255);
}

// ---------------------------------------------------------------------------------------------
// The tests, in order.

TEST(SdlSmoke, ScreenValuesComeFromTheXServer)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, 1280);
    EXPECT_EQ(info.rcMonitor.bottom - info.rcMonitor.top, 1024);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
    DeleteDC(dc);
}

TEST(SdlSmoke, WindowsAppearInTheirStackingOrder)
{
    Scene& scene = TheScene();
    // The normal window raised last stays beneath the topmost one; the owner raised last stays
    // beneath the window it owns.
    RunOn(scene.second, [&] { BringWindowToTop(scene.second); });
    RunOn(scene.first, [&] { BringWindowToTop(scene.first); });
    const RECT& child = kChild;
    const COLORREF bandOverWhite = RGB(Blend(GetRValue(kBandColor), 255), Blend(GetGValue(kBandColor), 255),
                                       Blend(GetBValue(kBandColor), 255));
    EXPECT_EQ(ScreenShows({
                  {ChildScreenPoint(10, 10), kRed},
                  {ChildScreenPoint(child.right - child.left - 10, 10), kBlue},
                  {POINT{kFirst.left + 5, kFirst.top + 5}, kWhite},
                  {POINT{1050, 350}, kPurple},   // topmost over second
                  {POINT{750, 150}, kTeal},
                  {POINT{550, 450}, kYellow},    // owned over its owner
                  {POINT{200, 350}, bandOverWhite},
              }),
              "");
    EXPECT_TRUE(Host()->TakeErrors().empty());
    if (std::getenv("QV_SMOKE_SCREENSHOTS") != nullptr)
        SaveScreenshotPng("stacking");
}

TEST(SdlSmoke, AWindowRegionShapesTheWindowOnTheScreen)
{
    // Inside the ellipse the window; at its bounding box's corners the bare screen.
    EXPECT_EQ(ScreenShows({
                  {POINT{200, 675}, kOrange},
                  {POINT{kShaped.left + 3, kShaped.top + 3}, RGB(0, 0, 0)},
                  {POINT{kShaped.right - 4, kShaped.bottom - 4}, RGB(0, 0, 0)},
              }),
              "");
}

// Where the X server has the window titled `title`; (-1, -1) when it has none.
POINT XPositionOf(const std::string& title)
{
    int status = 0;
    const std::string geometry = qvtest::Run("xdotool getwindowgeometry " + XWindowOf(title), status);
    int x = -1;
    int y = -1;
    if (const auto at = geometry.find("Position: "); status == 0 && at != std::string::npos)
        std::sscanf(geometry.c_str() + at, "Position: %d,%d", &x, &y);
    return POINT{x, y};
}

// A shaped window given a new size, and its new shape after it as a frame gives it, stays where
// its rectangle is: at a place on the screen's left edge, and moved in the same step.
TEST(SdlSmoke, AShapedWindowGivenANewSizeStaysAtItsPlace)
{
    Scene& scene = TheScene();
    const struct {
        const char* title;
        RECT before;
        RECT after;
    } cases[] = {
        {"Smoke reshaped at the edge", {0, 800, 200, 950}, {0, 800, 160, 920}},
        {"Smoke reshaped and moved", {400, 800, 600, 950}, {450, 820, 610, 940}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Look look{kGreen, false, false};
        HWND window = nullptr;
        const std::wstring title(c.title, c.title + std::strlen(c.title));
        const auto ellipse = [](const RECT& r) { return CreateEllipticRgn(0, 0, r.right - r.left, r.bottom - r.top); };
        RunOn(scene.second, [&] {
            // Owned, as the shaped window is: its going leaves the thread running.
            window = MakeWindow(WS_EX_TOOLWINDOW, title.c_str(), WS_POPUP, c.before, scene.second, &look);
            SetWindowRgn(window, ellipse(c.before), FALSE);
            ShowWindow(window, SW_SHOWNOACTIVATE);
            UpdateWindow(window);
        });
        const POINT centre{(c.before.left + c.before.right) / 2, (c.before.top + c.before.bottom) / 2};
        ASSERT_EQ(ScreenShows({{centre, kGreen}}), "");
        RunOn(window, [&] {
            SetWindowPos(window, nullptr, c.after.left, c.after.top, c.after.right - c.after.left,
                         c.after.bottom - c.after.top, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowRgn(window, ellipse(c.after), TRUE);
        });
        const POINT moved{(c.after.left + c.after.right) / 2, (c.after.top + c.after.bottom) / 2};
        EXPECT_EQ(ScreenShows({{moved, kGreen}}), "");
        POINT place{};
        EXPECT_TRUE(WaitUntil([&] {
            place = XPositionOf(c.title);
            return place.x == c.after.left && place.y == c.after.top;
        })) << "the X server has the window at "
            << place.x << "," << place.y;
        RunOn(window, [&] { DestroyWindow(window); });
    }
    EXPECT_TRUE(Host()->TakeErrors().empty());
}

TEST(SdlSmoke, ClickOnTheChildReachesTheFirstThreadAndRepaints)
{
    Scene& scene = TheScene();
    const std::size_t from = TheJournal().Size();
    const POINT point = ChildScreenPoint(30, 20);
    XDo("mousemove --sync " + At(point));
    XDo("click 1");
    const int down = TheJournal().WaitFor(from, [&](const Received& r) {
        return r.window == scene.child && r.message == WM_LBUTTONDOWN;
    });
    ASSERT_GE(down, 0);
    const int up = TheJournal().WaitFor(static_cast<std::size_t>(down), [&](const Received& r) {
        return r.window == scene.child && r.message == WM_LBUTTONUP;
    });
    ASSERT_GE(up, 0);
    const Received press = TheJournal().At(down);
    EXPECT_EQ(press.thread, 1);
    EXPECT_EQ(XOf(press.lParam), 30);
    EXPECT_EQ(YOf(press.lParam), 20);
    EXPECT_EQ(XOf(TheJournal().At(up).lParam), 30);
    EXPECT_EQ(ScreenShows({{ChildScreenPoint(10, 10), kGreen}, {ChildScreenPoint(150, 70), kGreen}}), "");
}

TEST(SdlSmoke, KeysReachTheFocusWindowWithTheirCharacters)
{
    const std::string first = XWindowOf("Smoke first");
    ASSERT_FALSE(first.empty());
    XDo("windowfocus --sync " + first);
    std::size_t from = TheJournal().Size();
    XDo("key a");
    const int down = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_KEYDOWN && r.wParam == 'A'; });
    ASSERT_GE(down, 0);
    EXPECT_EQ(TheJournal().At(down).thread, 1);
    const int up = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_KEYUP && r.wParam == 'A'; });
    ASSERT_GE(up, 0);
    // TranslateMessage posts the character before the release is retrieved.
    EXPECT_EQ(TheJournal().Count(from, [](const Received& r) { return r.message == WM_CHAR; }), 1);
    EXPECT_GE(TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_CHAR && r.wParam == 'a'; }), 0);

    from = TheJournal().Size();
    XDo("key alt+f");
    const int system = TheJournal().WaitFor(from, [](const Received& r) {
        return r.message == WM_SYSKEYDOWN && r.wParam == 'F';
    });
    ASSERT_GE(system, 0);
    EXPECT_NE(TheJournal().At(system).lParam & KF_ALTDOWN_BIT, 0);
}

TEST(SdlSmoke, WheelNotchesReachTheFocusWindow)
{
    XDo("mousemove --sync " + At(ChildScreenPoint(40, 40)));
    for (const auto& [button, delta] : {std::pair{4, 120}, std::pair{5, -120}}) {
        const std::size_t from = TheJournal().Size();
        XDo("click " + std::to_string(button));
        const int wheel = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_MOUSEWHEEL; });
        ASSERT_GE(wheel, 0) << "button " << button;
        const Received received = TheJournal().At(wheel);
        EXPECT_EQ(WheelDeltaOf(received.wParam), delta) << "button " << button;
        EXPECT_EQ(received.thread, 1);
    }
}

TEST(SdlSmoke, CaptureKeepsADragBeyondTheWindow)
{
    Scene& scene = TheScene();
    const std::size_t from = TheJournal().Size();
    XDo("mousemove --sync " + At(ChildScreenPoint(50, 50)));
    XDo("mousedown 1");
    ASSERT_GE(TheJournal().WaitFor(from, [&](const Received& r) { return r.window == scene.child && r.message == WM_LBUTTONDOWN; }), 0);
    // Below the first window, over no window of ours.
    XDo("mousemove --sync 60 700");
    const int outside = TheJournal().WaitFor(from, [&](const Received& r) {
        return r.window == scene.child && r.message == WM_MOUSEMOVE && (XOf(r.lParam) < 0 || YOf(r.lParam) >= 80);
    });
    ASSERT_GE(outside, 0);
    EXPECT_EQ(XOf(TheJournal().At(outside).lParam), 60 - kFirst.left - kChild.left);
    EXPECT_EQ(YOf(TheJournal().At(outside).lParam), 700 - kFirst.top - kChild.top);
    XDo("mouseup 1");
    EXPECT_GE(TheJournal().WaitFor(from, [&](const Received& r) { return r.window == scene.child && r.message == WM_LBUTTONUP; }), 0);
}

TEST(SdlSmoke, CursorAndKeyStateAreThoseOfTheLastInputDelivered)
{
    Scene& scene = TheScene();
    // Moves in steps over the first window: when the last move arrives, the cursor is there.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t from = TheJournal().Size();
        POINT last{};
        for (int step = 0; step < 4; ++step) {
            last = POINT{kFirst.left + 280 + 17 * step + round, kFirst.top + 60 + 9 * step};
            XDo("mousemove --sync " + At(last));
        }
        const int move = TheJournal().WaitFor(from, [&](const Received& r) {
            return r.window == scene.first && r.message == WM_MOUSEMOVE && XOf(r.lParam) == last.x - kFirst.left
                   && YOf(r.lParam) == last.y - kFirst.top;
        });
        ASSERT_GE(move, 0);
        EXPECT_EQ(TheJournal().At(move).cursor.x, last.x);
        EXPECT_EQ(TheJournal().At(move).cursor.y, last.y);
    }
    // A key pressed: its own message sees it down; released: its release sees it up.
    XDo("windowfocus --sync " + XWindowOf("Smoke first"));
    const std::size_t from = TheJournal().Size();
    XDo("keydown shift");
    const int down = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_KEYDOWN && r.wParam == VK_SHIFT; });
    XDo("keyup shift");
    const int up = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_KEYUP && r.wParam == VK_SHIFT; });
    ASSERT_GE(down, 0);
    ASSERT_GE(up, 0);
    EXPECT_TRUE(TheJournal().At(down).shiftDown);
    EXPECT_FALSE(TheJournal().At(up).shiftDown);
}

TEST(SdlSmoke, ClickOnTheSecondWindowReachesTheSecondThread)
{
    Scene& scene = TheScene();
    const std::size_t from = TheJournal().Size();
    XDo("mousemove --sync 800 200");
    XDo("click 1");
    const int down = TheJournal().WaitFor(from, [&](const Received& r) { return r.message == WM_LBUTTONDOWN; });
    ASSERT_GE(down, 0);
    EXPECT_EQ(TheJournal().At(down).window, scene.second);
    EXPECT_EQ(TheJournal().At(down).thread, 2);
    EXPECT_EQ(XOf(TheJournal().At(down).lParam), 100);
    EXPECT_EQ(YOf(TheJournal().At(down).lParam), 100);
}

TEST(SdlSmoke, ClickOnTheBandReachesTheWindowBeneath)
{
    Scene& scene = TheScene();
    const std::size_t from = TheJournal().Size();
    XDo("mousemove --sync 250 360");
    XDo("click 1");
    const int down = TheJournal().WaitFor(from, [&](const Received& r) { return r.message == WM_LBUTTONDOWN; });
    ASSERT_GE(down, 0);
    EXPECT_EQ(TheJournal().At(down).window, scene.first);
    EXPECT_EQ(XOf(TheJournal().At(down).lParam), 150);
    EXPECT_EQ(YOf(TheJournal().At(down).lParam), 260);
}

TEST(SdlSmoke, AnExposedWindowIsShownAgainWithoutPainting)
{
    Scene& scene = TheScene();
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(second.empty());
    const auto paints = [&] {
        return TheJournal().Count(0, [&](const Received& r) { return r.window == scene.second && r.message == WM_PAINT; });
    };
    const int before = paints();
    XDo("windowunmap --sync " + second);
    EXPECT_EQ(ScreenShows({{POINT{750, 150}, RGB(0, 0, 0)}}), "");
    XDo("windowmap --sync " + second);
    EXPECT_EQ(ScreenShows({{POINT{750, 150}, kTeal}, {POINT{900, 350}, kTeal}}), "");
    EXPECT_EQ(paints(), before);
}

TEST(SdlSmoke, AMoveByTheDesktopMovesTheWindowRectangle)
{
    Scene& scene = TheScene();
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(second.empty());
    XDo("windowmove --sync " + second + " 720 130");
    RECT rect{};
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        GetWindowRect(scene.second, &rect);
        if (rect.left == 720 && rect.top == 130)
            break;
        std::this_thread::sleep_for(10ms);   // a poll, not a timing assumption
    }
    EXPECT_EQ(rect.left, 720);
    EXPECT_EQ(rect.top, 130);
    EXPECT_EQ(rect.right - rect.left, kSecond.right - kSecond.left);
    // Input follows the window: its client point (100, 100) is now at (820, 230).
    const std::size_t from = TheJournal().Size();
    XDo("mousemove --sync 820 230");
    XDo("click 1");
    const int down = TheJournal().WaitFor(from, [&](const Received& r) { return r.message == WM_LBUTTONDOWN; });
    ASSERT_GE(down, 0);
    EXPECT_EQ(TheJournal().At(down).window, scene.second);
    EXPECT_EQ(XOf(TheJournal().At(down).lParam), 100);
    EXPECT_EQ(YOf(TheJournal().At(down).lParam), 100);

    // A size given by the desktop: the rectangle follows, and the window is painted anew at it.
    XDo("windowsize --sync " + second + " 300 200");
    const auto sized = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < sized) {
        GetWindowRect(scene.second, &rect);
        if (rect.right - rect.left == 300 && rect.bottom - rect.top == 200)
            break;
        std::this_thread::sleep_for(10ms);   // a poll, not a timing assumption
    }
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
    EXPECT_EQ(ScreenShows({{POINT{1015, 200}, kTeal}, {POINT{1050, 200}, RGB(0, 0, 0)}}), "");
}

// Whether the window manager's rectangle of `window` comes to have its top left at `at`.
bool WaitForWindowAt(HWND window, POINT at)
{
    return WaitUntil([&] {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect.left == at.x && rect.top == at.y;
    });
}

// Clicks where the pointer is; the press a window of ours received, if one came.
std::optional<Received> ClickWhereThePointerIs()
{
    const std::size_t from = TheJournal().Size();
    XDo("click 1");
    const int down = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_LBUTTONDOWN; });
    if (down < 0)
        return std::nullopt;
    return TheJournal().At(down);
}

TEST(SdlSmoke, ATopmostWindowStaysAboveAWindowTheDesktopShowedMovedSizedRaisedAndThatWasClicked)
{
    Scene& scene = TheScene();
    // The second window was unmapped and mapped, moved and sized by the desktop: it now reaches
    // beneath the topmost window's top left corner. The desktop raises it above everything, as a
    // window manager raises a window clicked; the click activates and raises it in our order.
    RECT rect{};
    GetWindowRect(scene.second, &rect);
    ASSERT_GT(rect.right, kTopmost.left + 10);
    ASSERT_GT(rect.bottom, kTopmost.top + 10);
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(second.empty());
    XDo("windowraise " + second);
    XDo("mousemove --sync " + At(POINT{rect.left + 40, rect.top + 40}));
    ASSERT_TRUE(ClickWhereThePointerIs().has_value());
    EXPECT_EQ(ScreenShows({
                  {POINT{kTopmost.left + 5, kTopmost.top + 5}, kPurple},
                  {POINT{kTopmost.left - 5, kTopmost.top + 5}, kTeal},
              }),
              "");
}

TEST(SdlSmoke, ADesktopMoveToAPlaceTheProgramGaveEarlierIsTaken)
{
    Scene& scene = TheScene();
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(second.empty());
    // Below the other windows, clear of them.
    const POINT first{100, 780};
    const POINT then{600, 780};
    for (const POINT place : {first, then}) {
        RunOn(scene.second, [&] {
            SetWindowPos(scene.second, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        ASSERT_TRUE(Host()->Flush());
    }
    EXPECT_EQ(ScreenShows({{POINT{then.x + 20, then.y + 20}, kTeal}}), "");
    XDo("windowmove --sync " + second + " " + At(first));
    EXPECT_TRUE(WaitForWindowAt(scene.second, first));
    XDo("mousemove --sync " + At(POINT{first.x + 40, first.y + 50}));
    const std::optional<Received> press = ClickWhereThePointerIs();
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->window, scene.second);
    EXPECT_EQ(XOf(press->lParam), 40);
    EXPECT_EQ(YOf(press->lParam), 50);

    // A single place the program gives is answered in the events read next or never: a desktop
    // move elsewhere and back to that place afterwards is the desktop's, and is taken.
    RunOn(scene.second, [&] {
        SetWindowPos(scene.second, nullptr, then.x, then.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    ASSERT_TRUE(Host()->Flush());
    const POINT aside{350, 780};
    XDo("windowmove --sync " + second + " " + At(aside));
    EXPECT_TRUE(WaitForWindowAt(scene.second, aside));
    XDo("windowmove --sync " + second + " " + At(then));
    EXPECT_TRUE(WaitForWindowAt(scene.second, then));
}

TEST(SdlSmoke, AClickAfterADesktopMoveUnderTheStillPointerLandsWhereThePointerIs)
{
    Scene& scene = TheScene();
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(second.empty());
    RECT rect{};
    GetWindowRect(scene.second, &rect);
    const std::size_t from = TheJournal().Size();
    const POINT pointer{rect.left + 150, rect.top + 100};
    XDo("mousemove --sync " + At(pointer));
    // The host has seen the pointer there before the window moves under it.
    ASSERT_GE(TheJournal().WaitFor(from, [&](const Received& r) {
        return r.window == scene.second && r.message == WM_MOUSEMOVE && XOf(r.lParam) == 150 && YOf(r.lParam) == 100;
    }), 0);
    // Still under the pointer, which is now at client (70, 80).
    const POINT moved{rect.left + 80, rect.top + 20};
    XDo("windowmove --sync " + second + " " + At(moved));
    ASSERT_TRUE(WaitForWindowAt(scene.second, moved));
    const std::optional<Received> press = ClickWhereThePointerIs();
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->window, scene.second);
    EXPECT_EQ(XOf(press->lParam), 70);
    EXPECT_EQ(YOf(press->lParam), 80);
}

// The X window that has the desktop's focus, in the form xdotool gives windows.
std::string XFocus()
{
    int status = 0;
    std::string output = ::Run("xdotool getwindowfocus", status);
    return output.substr(0, output.find('\n'));
}

TEST(SdlSmoke, OnlyTheActivatedWindowTakesTheDesktopsFocusNotTheWindowsRestackedWithIt)
{
    Scene& scene = TheScene();
    const std::string first = XWindowOf("Smoke first");
    const std::string second = XWindowOf("Smoke second");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    RunOn(scene.second, [&] { SetForegroundWindow(scene.second); });
    std::string focus;
    EXPECT_TRUE(WaitUntil([&] { return (focus = XFocus()) == second; })) << "focus on " << focus << ", not " << second;
    // Several windows raised without activation, the first window last: the focus stays.
    const auto raise = [](HWND window) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    RunOn(scene.second, [&] { raise(scene.topmost); });
    RunOn(scene.first, [&] {
        raise(scene.owned);
        raise(scene.first);
    });
    ASSERT_TRUE(Host()->Flush());
    ASSERT_TRUE(Host()->Flush());
    EXPECT_EQ(XFocus(), second);
    EXPECT_EQ(GetForegroundWindow(), scene.second);
    // Activating the first window moves the focus there.
    RunOn(scene.first, [&] { SetForegroundWindow(scene.first); });
    EXPECT_TRUE(WaitUntil([&] { return (focus = XFocus()) == first; })) << "focus on " << focus << ", not " << first;
}

// Where the X server keeps the keyboard focus, and where it sends it when that window goes.
struct XFocusState {
    std::uint32_t window = 0;
    int revertTo = -1;
};

XFocusState XFocusOfServer()
{
    XFocusState state;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        if (xcb_get_input_focus_reply_t* reply =
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
            state.window = reply->focus;
            state.revertTo = reply->revert_to;
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return state;
}

// The program gives its windows the focus itself where no window manager does, and so that the
// focus falls back to the window under the pointer when that window goes: keys typed while a
// menu closes and the next opens reach the program, not nobody.
TEST(SdlSmoke, TheFocusTheProgramGivesFallsBackToTheWindowUnderThePointer)
{
    Scene& scene = TheScene();
    Look popupLook{kTeal, false, false};
    HWND popup = nullptr;
    RunOn(scene.first, [&] {
        popup = MakeWindow(WS_EX_TOOLWINDOW, L"Smoke popup", WS_POPUP, RECT{650, 600, 800, 700}, scene.first, &popupLook);
        ShowWindow(popup, SW_SHOW);
    });
    const std::string popupWindow = XWindowOf("Smoke popup");
    ASSERT_FALSE(popupWindow.empty());
    // SDL gives a window it shows the focus with no fall-back, and the host then gives it again
    // with the fall-back: the two arrive in that order, so the test waits for the second.
    XFocusState state;
    ASSERT_TRUE(WaitUntil([&] {
        state = XFocusOfServer();
        return std::to_string(state.window) == popupWindow && state.revertTo == XCB_INPUT_FOCUS_POINTER_ROOT;
    })) << "focus on "
        << state.window << " (falling back to " << state.revertTo << "), not " << popupWindow;
    std::string focus;
    RunOn(scene.first, [&] {
        DestroyWindow(popup);
        SetForegroundWindow(scene.first);
    });
    const std::string first = XWindowOf("Smoke first");
    EXPECT_TRUE(WaitUntil([&] { return (focus = XFocus()) == first; })) << "focus on " << focus << ", not " << first;
}

// A menu that opens as the one before it closes, as the Right key walks a menu bar: the closing
// menu had the desktop's focus and the next one takes it, and between the two the program stays
// the active one. Told it lost the activation meanwhile, it would close the new menu and drop
// the keys typed into it.
TEST(SdlSmoke, APopupThatClosesAsTheNextOpensLeavesTheProgramActive)
{
    Scene& scene = TheScene();
    Look popupLook{kTeal, false, false};
    HWND popup = nullptr;
    RunOn(scene.first, [&] {
        popup = MakeWindow(WS_EX_TOOLWINDOW, L"Smoke popup", WS_POPUP, RECT{650, 600, 800, 700}, scene.first, &popupLook);
        ShowWindow(popup, SW_SHOW);
    });
    const std::string popupWindow = XWindowOf("Smoke popup");
    ASSERT_FALSE(popupWindow.empty());
    std::string focus;
    ASSERT_TRUE(WaitUntil([&] { return (focus = XFocus()) == popupWindow; })) << "focus on " << focus;
    ASSERT_TRUE(Host()->Flush());
    const std::size_t from = TheJournal().Size();
    HWND next = nullptr;
    RunOn(scene.first, [&] {
        DestroyWindow(popup);
        next = MakeWindow(WS_EX_TOOLWINDOW, L"Smoke next popup", WS_POPUP, RECT{820, 600, 970, 700}, scene.first,
                          &popupLook);
        ShowWindow(next, SW_SHOW);
    });
    const std::string nextWindow = XWindowOf("Smoke next popup");
    ASSERT_FALSE(nextWindow.empty());
    EXPECT_TRUE(WaitUntil([&] { return (focus = XFocus()) == nextWindow; })) << "focus on " << focus;
    XDo("key b");
    const int down = TheJournal().WaitFor(from, [](const Received& r) { return r.message == WM_KEYDOWN && r.wParam == 'B'; });
    EXPECT_GE(down, 0);
    if (down >= 0) {
        EXPECT_EQ(TheJournal().At(down).window, next);
    }
    EXPECT_EQ(TheJournal().Count(from, [](const Received& r) { return r.message == WM_ACTIVATEAPP && r.wParam == FALSE; }),
              0);
    RunOn(scene.first, [&] {
        DestroyWindow(next);
        SetForegroundWindow(scene.first);
    });
    const std::string first = XWindowOf("Smoke first");
    EXPECT_TRUE(WaitUntil([&] { return (focus = XFocus()) == first; })) << "focus on " << focus << ", not " << first;
}

TEST(SdlSmoke, SetCursorPosWarpsTheDesktopsPointerOverTheWindowBeneath)
{
    Scene& scene = TheScene();
    const POINT target{kFirst.left + 333, kFirst.top + 222};
    const std::size_t from = TheJournal().Size();
    ASSERT_TRUE(SetCursorPos(target.x, target.y));
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, target.x);
    ASSERT_TRUE(Host()->Flush());
    // The desktop's pointer is there, and the window beneath hears of it as a move.
    const int move = TheJournal().WaitFor(from, [&](const Received& r) {
        return r.window == scene.first && r.message == WM_MOUSEMOVE && XOf(r.lParam) == 333 && YOf(r.lParam) == 222;
    });
    EXPECT_GE(move, 0);
    int status = 0;
    const std::string location = ::Run("xdotool getmouselocation --shell", status);
    EXPECT_NE(location.find("X=" + std::to_string(target.x) + "\n"), std::string::npos) << location;
    EXPECT_NE(location.find("Y=" + std::to_string(target.y) + "\n"), std::string::npos) << location;
}

TEST(SdlSmoke, ACursorDisplayCountBelowZeroHidesTheDesktopsPointer)
{
    Scene& scene = TheScene();
    ASSERT_TRUE(SetCursorPos(kFirst.left + 40, kFirst.top + 40));
    RunOn(scene.first, [] { SetCursor(TheScene().cursor); });
    ASSERT_TRUE(Host()->IsDesktopCursorShown());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(Host()->IsDesktopCursorShown());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(Host()->IsDesktopCursorShown()) << "still below zero";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(Host()->IsDesktopCursorShown());
}

TEST(SdlSmoke, TextTheProgramPutsOnTheClipboardReachesOtherPrograms)
{
    Scene& scene = TheScene();
    const std::wstring text = L"Gr\u00FC\u00DFe \u03A9 \U0001F600";
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9 \xF0\x9F\x98\x80";
    RunOn(scene.first, [&] { EXPECT_TRUE(platform::PutClipboardText(scene.first, text)); });
    std::string printed;
    EXPECT_TRUE(WaitUntil([&] {
        int status = 0;
        printed = ::Run("timeout 30 xclip -o -selection clipboard -t UTF8_STRING", status);
        return status == 0 && printed == utf8;
    })) << printed;
}

TEST(SdlSmoke, TextAnotherProgramSetsReplacesTheProgramsBlocks)
{
    Scene& scene = TheScene();
    const UINT polygonFormat = RegisterClipboardFormatW(L"Quenry_Polygon");
    RunOn(scene.first, [&] {
        ASSERT_NE(OpenClipboard(scene.first), FALSE);
        EmptyClipboard();
        const HGLOBAL block = GlobalAlloc(GHND, 52);
        if (SetClipboardData(polygonFormat, block) == nullptr)
            GlobalFree(block);
        CloseClipboard();
    });
    ASSERT_NE(IsClipboardFormatAvailable(polygonFormat), FALSE);
    // xclip holds the selection in the foreground until it is stopped.
    int status = 0;
    const std::string started =
        ::Run("printf '%s' 'from xclip \xC3\xA4' | xclip -quiet -selection clipboard >/dev/null 2>&1 & echo $!", status);
    const pid_t xclip = static_cast<pid_t>(std::atoi(started.c_str()));
    ASSERT_GT(xclip, 0) << started;
    EXPECT_TRUE(WaitUntil([&] { return IsClipboardFormatAvailable(polygonFormat) == FALSE; }));
    RunOn(scene.second, [&] {
        ASSERT_NE(OpenClipboard(scene.second), FALSE);
        EXPECT_EQ(GetClipboardData(polygonFormat), nullptr);
        EXPECT_EQ(platform::ReadClipboardTextBlock(GetClipboardData(CF_UNICODETEXT)), L"from xclip \u00E4");
        const HANDLE narrow = GetClipboardData(CF_TEXT);
        EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "from xclip \xE4");
        GlobalUnlock(narrow);
        CloseClipboard();
    });
    kill(xclip, SIGTERM);

    // Bytes that are not UTF-8 arrive as replacement characters.
    const std::string restarted =
        ::Run("printf 'a\\377b' | xclip -quiet -selection clipboard >/dev/null 2>&1 & echo $!", status);
    const pid_t invalid = static_cast<pid_t>(std::atoi(restarted.c_str()));
    ASSERT_GT(invalid, 0) << restarted;
    std::optional<std::wstring> read;
    EXPECT_TRUE(WaitUntil([&] {
        RunOn(scene.second, [&] { read = platform::TakeClipboardText(scene.second); });
        return read == L"a\uFFFDb";
    }));
    kill(invalid, SIGTERM);
}

TEST(SdlSmoke, ClosingTheLastWindowEndsTheDisplayThread)
{
    Scene& scene = TheScene();
    PostMessageW(scene.second, WM_CLOSE, 0, 0);
    PostMessageW(scene.first, WM_CLOSE, 0, 0);
    scene.thread1.join();
    scene.thread2.join();
    // The display thread ends by itself once no top-level window is left.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Host()->IsDisplayThreadRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);   // a poll, not a timing assumption
    EXPECT_FALSE(Host()->IsDisplayThreadRunning());
    Host()->Shutdown();
}


}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The clipboard's 8-bit text follows the locale's code page: the tests expect 1252.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    if (!WaitForXServer())
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
    const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
    if (!choice.installed || !Host()) {
        std::fprintf(stderr, "no SDL2 display host: %s %s\n", choice.hostName.c_str(), choice.error.c_str());
        return 1;
    }
    // The screen is open: from here on a failure is the program's own.
    qvtest::MarkSmokeStarted();
    StartScene();
    const int result = RUN_ALL_TESTS();
    Scene& scene = TheScene();
    if (scene.thread1.joinable() || scene.thread2.joinable()) {
        if (scene.thread1.joinable()) {
            PostMessageW(scene.first, WM_CLOSE, 0, 0);
            scene.thread1.join();
        }
        if (scene.thread2.joinable()) {
            PostMessageW(scene.second, WM_CLOSE, 0, 0);
            scene.thread2.join();
        }
    }
    Host()->Shutdown();
    if (result == 0 && std::getenv("QV_SMOKE_SCREENSHOTS") == nullptr)
        std::filesystem::remove_all(WorkFolder());
    else
        std::fprintf(stderr, "screenshots kept in %s\n", WorkFolder().c_str());
    return result;
}
