/*
 * Checks the area around a window's client area: its size, painting, hit codes, cursors and mouse
 * messages, and the loop that moves and sizes a window by dragging. Window procedures defined here
 * stand for different kinds of frame, and because a procedure has no context argument, some share
 * namespace-level variables with the tests. Painting is judged by reading back-buffer pixels.
 * Input is injected with platform::DeliverInput, which queues it; dispatching the queued press
 * with PumpAll is what starts a drag. Tests that install a presenter take it off again before they
 * end.
 */
#include "WindowTestSupport.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Different colours, so a pixel tells which message painted it.
constexpr COLORREF kFrameRed = RGB(255, 0, 0);
constexpr COLORREF kClientBlue = RGB(0, 0, 255);

// A frame of its own: 5 pixels around, a 30-pixel caption, painted red through the region
// WM_NCPAINT gives; the client area painted blue.
LRESULT OwnFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        // lParam points to a RECT when wParam is FALSE and to NCCALCSIZE_PARAMS otherwise; that
        // structure starts with the same rectangle, so one cast serves both. A window at {100, 50,
        // 300, 200} gives {105, 80, 295, 195}, a client area of 190 x 115.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        *rect = RECT{rect->left + 5, rect->top + 30, rect->right - 5, rect->bottom - 5};
        return 0;
    }
    case WM_NCPAINT: {
        // The context covers the whole window and is clipped to the region in wParam. That
        // clipping lets the code below fill the full rectangle without touching the client area.
        HDC dc = GetDCEx(window, reinterpret_cast<HRGN>(wParam), DCX_WINDOW | DCX_INTERSECTRGN);
        RECT whole{};
        GetWindowRect(window, &whole);
        // Window contexts count from the window's own corner, so the screen rectangle is moved to
        // 0, 0.
        const RECT all{0, 0, whole.right - whole.left, whole.bottom - whole.top};
        HBRUSH brush = CreateSolidBrush(kFrameRed);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        // BeginPaint also validates the window; without it WM_PAINT would come again and again.
        HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(kClientBlue);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LPCWSTR OwnFrameClass()
{
    return qvtest::WindowClassOnce(L"QvOwnFrameWindow", OwnFrameProcedure);
}

LPCWSTR PlainClass()
{
    return qvtest::WindowClassOnce(L"QvPlainFrameWindow", DefWindowProcW);
}

using windowtest::SameRect;

// Dispatches until the queue is empty. Tests call it to settle a new window and, at the end, so
// that nothing queued reaches the next test.
void PumpAll()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

}

TEST(NonClient, AWindowsOwnCalculationDefinesItsClientAreaAndWhereChildrenGo)
{
    const HWND window = CreateWindowExW(0, OwnFrameClass(), L"", WS_POPUP | WS_VISIBLE, 100, 50, 200, 150, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT rect{};
    ASSERT_TRUE(GetClientRect(window, &rect));
    EXPECT_TRUE(SameRect(rect, RECT{0, 0, 190, 115}));
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &origin));
    // The screen corner 100, 50 plus the frame's 5 and 30.
    EXPECT_EQ(origin.x, 105);
    EXPECT_EQ(origin.y, 80);

    // Given in client coordinates: 105 + 10 and 80 + 20 put the child at 115, 100 on the screen,
    // and its size takes it to 145, 140.
    const HWND child = CreateWindowExW(0, PlainClass(), L"", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, window, nullptr,
                                       nullptr, nullptr);
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_TRUE(SameRect(rect, RECT{115, 100, 145, 140}));
    POINT point{1, 1};
    // The child is frameless, so its client point 1, 1 lies at 10 + 1 and 20 + 1 in the parent.
    MapWindowPoints(child, window, &point, 1);
    EXPECT_EQ(point.x, 11);
    EXPECT_EQ(point.y, 21);

    // Sized, the window measures its client area anew.
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(GetClientRect(window, &rect));
    // 300 less two sides of 5, and 200 less 30 and 5.
    EXPECT_TRUE(SameRect(rect, RECT{0, 0, 290, 165}));
    DestroyWindow(window);
    PumpAll();
}

TEST(NonClient, PaintingThroughTheFrameRegionChangesFramePixelsOnly)
{
    const HWND window = CreateWindowExW(0, OwnFrameClass(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // RDW_UPDATENOW has the frame, background and client drawn before the call returns, so no
    // pumping is needed.
    ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    struct Probe {
        POINT point;   // window coordinates
        COLORREF expected;
    };
    // In a 100 x 100 window the client covers x 5 to 94 and y 30 to 94. The blue probes include
    // its first and last pixel, where a wrong edge shows first.
    const Probe probes[] = {
        {{2, 50}, kFrameRed},   {{50, 10}, kFrameRed},   {{97, 97}, kFrameRed},
        {{5, 30}, kClientBlue}, {{50, 50}, kClientBlue}, {{94, 94}, kClientBlue},
    };
    for (const Probe& probe : probes) {
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, probe.point, colour));
        EXPECT_EQ(colour, probe.expected) << probe.point.x << "," << probe.point.y;
    }
    // Repainting the frame again leaves the client's pixels alone even when the client was not
    // repainted.
    ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW));
    COLORREF colour = CLR_INVALID;
    ASSERT_TRUE(platform::ReadBackBufferPixel(window, {50, 50}, colour));
    EXPECT_EQ(colour, kClientBlue);
    DestroyWindow(window);
    PumpAll();
}

TEST(NonClient, TheDefaultFrameAnswersItsHitCodes)
{
    // A sizing frame of 8 (4 + 4 padded), a 23-pixel caption, corners a caption's height long.
    const HWND window = CreateWindowExW(0, PlainClass(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const HWND dialog = CreateWindowExW(0, PlainClass(), L"", WS_POPUP | WS_BORDER | WS_VISIBLE, 500, 100, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    struct Case {
        HWND window;
        POINT screen;
        LRESULT expected;
    };
    // The window ends at x 400 and y 300. Points a pixel or two inside an edge fall in the 8-pixel
    // frame. {101, 110} is 10 below the top, past that frame, but still a corner because corners
    // reach a caption's height down. {99, 150} is one pixel outside. The dialog's border is a
    // single pixel, at x 500.
    const Case cases[] = {
        {window, {99, 150}, HTNOWHERE},      {window, {200, 200}, HTCLIENT},     {window, {200, 115}, HTCAPTION},
        {window, {110, 115}, HTSYSMENU},     {window, {101, 200}, HTLEFT},       {window, {398, 200}, HTRIGHT},
        {window, {250, 101}, HTTOP},         {window, {250, 298}, HTBOTTOM},     {window, {101, 101}, HTTOPLEFT},
        {window, {398, 101}, HTTOPRIGHT},    {window, {101, 298}, HTBOTTOMLEFT}, {window, {398, 298}, HTBOTTOMRIGHT},
        {window, {101, 110}, HTTOPLEFT},     {dialog, {500, 150}, HTBORDER},     {dialog, {550, 150}, HTCLIENT},
    };
    for (const Case& c : cases) {
        // WM_NCHITTEST takes screen coordinates, x in the low word and y in the high one.
        const LRESULT hit = SendMessageW(c.window, WM_NCHITTEST, 0,
                                         MAKELONG(static_cast<WORD>(c.screen.x), static_cast<WORD>(c.screen.y)));
        EXPECT_EQ(hit, c.expected) << c.screen.x << "," << c.screen.y;
    }
    // The sizing codes show the sizing cursors.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELONG(HTLEFT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), platform::SizingCursor(HTLEFT));
    // Rules out that the comparison above held just because both cursors were null.
    EXPECT_NE(platform::SizingCursor(HTLEFT), nullptr);
    DestroyWindow(dialog);
    DestroyWindow(window);
    PumpAll();
}

namespace {

// A presenter with one monitor of 1600 x 900 whose task bar leaves a work area of 1600 x 860.
class OneMonitor final : public platform::WindowPresenter {
public:
    // The rectangle asked about does not matter: the same monitor is reported for any.
    bool WorkArea(const RECT&, RECT& monitor, RECT& workArea) override
    {
        monitor = RECT{0, 0, 1600, 900};
        workArea = RECT{0, 0, 1600, 860};
        return true;
    }
};

// Switches the answer between two maximisations of the same window.
bool g_fullMonitor = false;

// Answers WM_GETMINMAXINFO with the whole monitor when asked to, as a full-screen frame does.
LRESULT FullScreenProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETMINMAXINFO && g_fullMonitor) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // From -8, -8 a size of 1616 x 916 reaches 1608, 908: the monitor's 1600 x 900 with 8
        // pixels hanging over on every side.
        info->ptMaxPosition = POINT{-8, -8};
        info->ptMaxSize = POINT{1616, 916};
        info->ptMaxTrackSize = POINT{1616, 916};
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}

TEST(NonClient, MaximisingTakesTheMinMaxAnswerExactlyAndSystemCommandsChangeTheState)
{
    ASSERT_NE(qvtest::WindowClassOnce(L"QvFullScreenWindow", FullScreenProcedure), nullptr);
    // Set before the window exists, so the monitor and work area are known values when it is
    // maximised.
    platform::SetWindowPresenter(std::make_shared<OneMonitor>());
    const HWND window = CreateWindowExW(0, L"QvFullScreenWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                        400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        bool fullMonitor;
        RECT expected;
    };
    // Left to the default, the window takes the work area exactly; with its own answer it may go
    // past both work area and monitor.
    const Case cases[] = {{false, RECT{0, 0, 1600, 860}}, {true, RECT{-8, -8, 1608, 908}}};
    for (const Case& c : cases) {
        g_fullMonitor = c.fullMonitor;
        SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        EXPECT_TRUE(IsZoomed(window));
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_TRUE(SameRect(rect, c.expected)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                << rect.bottom;
        // Restoring must bring back {100, 100, 500, 400} both times, so maximising may not
        // overwrite the remembered place.
        SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(IsZoomed(window));
        GetWindowRect(window, &rect);
        EXPECT_TRUE(SameRect(rect, RECT{100, 100, 500, 400}));
    }
    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window));
    // The default for SC_CLOSE destroys the window in the end, so this test has no DestroyWindow
    // of its own.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    platform::SetWindowPresenter(nullptr);
    g_fullMonitor = false;
    PumpAll();
}

namespace {

std::vector<UINT> g_styleMessages;

// Records style messages and refuses WS_DISABLED in WM_STYLECHANGING.
LRESULT StyleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_STYLECHANGING || message == WM_STYLECHANGED) {
        g_styleMessages.push_back(message);
        // lParam points to the styles about to be set; what is written to styleNew here is what
        // the window gets.
        if (message == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_STYLE))
            reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew &= ~WS_DISABLED;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}

TEST(NonClient, StyleChangesAreToldIconsAreKeptAndTheCompositorIsIgnored)
{
    ASSERT_NE(qvtest::WindowClassOnce(L"QvStyleWindow", StyleProcedure), nullptr);
    const HWND window = CreateWindowExW(0, L"QvStyleWindow", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Drops what creation may have recorded, so the list holds the two messages of the one change.
    g_styleMessages.clear();
    // Returns the style before the change. WS_DISABLED is asked for and stripped by the procedure,
    // leaving the popup with its border.
    EXPECT_EQ(SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_BORDER | WS_DISABLED)),
              static_cast<LONG_PTR>(WS_POPUP));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), WS_POPUP | WS_BORDER)
        << "the window's own change of the new style holds";
    EXPECT_EQ(g_styleMessages, (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, 100, 100})) << "the frame waits for SWP_FRAMECHANGED";
    // Place, size and order are kept by the flags; just the frame is worked out again. WS_BORDER
    // takes one pixel on each side, so 100 becomes 98.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(window, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, 98, 98}));

    // Made-up handles, here only to be handed back and compared.
    const auto big = reinterpret_cast<HICON>(0x1000);
    const auto small = reinterpret_cast<HICON>(0x2000);
    EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_SMALL2, 0), 0);
    EXPECT_EQ(SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    // ICON_SMALL2 gives the small icon and falls back to the big one while there is no small one.
    EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));

    // The setting is accepted for a live window and refused once the window is gone.
    const DWORD policy = DWMNCRP_DISABLED;
    EXPECT_EQ(DwmSetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, &policy, sizeof policy), S_OK);
    DestroyWindow(window);
    EXPECT_NE(DwmSetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, &policy, sizeof policy), S_OK);
    PumpAll();
}

namespace {

// A host that knows the cursor and the keys itself.
class KnowingHost final : public platform::WindowPresenter {
public:
    bool WorkArea(const RECT&, RECT&, RECT&) override { return false; }
    bool CursorPosition(POINT& position) override
    {
        position = POINT{123, 45};
        return true;
    }
    bool AsyncKeyState(int virtualKey, SHORT& state) override
    {
        // The top bit means held down. The cast is there because SHORT is signed and 0x8000 lies
        // outside its range.
        state = virtualKey == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0;
        return true;
    }
};

}

TEST(NonClient, TheHostAnswersForTheCursorAndTheKeysAndPressesOnTheFrameComeAsNonClientMessages)
{
    platform::SetWindowPresenter(std::make_shared<KnowingHost>());
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 123);
    EXPECT_EQ(cursor.y, 45);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    // Removed before the second half, which follows an injected press and not the host's fixed
    // cursor.
    platform::SetWindowPresenter(nullptr);

    platform::ResetInputState();
    const HWND window = CreateWindowExW(0, PlainClass(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 100, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PumpAll();
    platform::InputRecord press;
    press.kind = platform::InputKind::ButtonDown;
    press.button = platform::MouseButton::Left;
    press.point = POINT{1150, 115};   // on the caption
    press.time = 100;
    ASSERT_TRUE(platform::DeliverInput(press));
    MSG message{};
    // Taken by filter and not dispatched, because the default for a press on the caption would
    // start a move loop.
    ASSERT_TRUE(PeekMessageW(&message, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(HTCAPTION));
    // Coordinates are signed 16-bit values, so that screens left of or above the main one work.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(message.lParam)), 1150);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(message.lParam)), 115);
    DestroyWindow(window);
    PumpAll();
    platform::ResetInputState();
}

namespace {

// What the user does once the loop has begun: delivered when the window hears of it, with
// the capture held, as a user's moves come after the press.
std::vector<platform::InputRecord> g_afterPress;
// The largest width the window answers, and what it narrows to once the loop has begun (0: it
// keeps it).
LONG g_largestWidth = 500;
LONG g_narrowedWidth = 0;

// Keeps sizes between 150 x 120 and 500 x 400 while tracking.
LRESULT TrackedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent when the loop begins. The size limit is narrowed first, so the moves delivered next
    // already meet it; they are queued here and read by the loop after this returns.
    if (message == WM_ENTERSIZEMOVE) {
        if (g_narrowedWidth != 0)
            g_largestWidth = g_narrowedWidth;
        for (const platform::InputRecord& record : g_afterPress)
            platform::DeliverInput(record);
        g_afterPress.clear();
        return 0;
    }
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{150, 120};
        info->ptMaxTrackSize = POINT{g_largestWidth, 400};
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A move carries no button of its own; any other kind is given the left one.
platform::InputRecord DragInput(platform::InputKind kind, POINT point, DWORD time)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = point;
    record.time = time;
    record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None
                                                            : platform::MouseButton::Left;
    return record;
}

}

TEST(NonClient, CaptionAndBorderDragsMoveAndSizeTheWindowAndEscRestoresIt)
{
    ASSERT_NE(qvtest::WindowClassOnce(L"QvTrackedWindow", TrackedProcedure), nullptr);
    using platform::InputKind;
    // Expected rectangles follow from the cursor's travel, then the limits. From 1296 to 1396 is
    // 100, so the right edge goes from 1300 to 1400. To 1696 is 400, which would make 700 wide;
    // the limit of 500 stops it at 1500, and one of 350 at 1350. The corner dragged from {1002,
    // 298} to {1290, 100} would leave 12 x 2; with the least size 150 x 120 and the top right
    // corner fixed, that gives left 1150 and bottom 220.
    struct Case {
        const char* what;
        POINT press;        // screen
        POINT to;           // where the cursor travels
        bool escape;
        RECT expected;
        LONG narrowedWidth = 0;   // the largest width the window answers once the loop has begun
    };
    // The window starts at {1000, 100, 1300, 300}: caption at y 108..131, right border x 1292..1299.
    const Case cases[] = {
        {"caption drag moves by the travel", {1150, 115}, {1180, 155}, false, {1030, 140, 1330, 340}},
        {"right border grows the width", {1296, 200}, {1396, 200}, false, {1000, 100, 1400, 300}},
        {"right border stops at the largest tracking size", {1296, 200}, {1696, 200}, false, {1000, 100, 1500, 300}},
        {"right border obeys a largest size narrowed during the loop", {1296, 200}, {1696, 200}, false,
         {1000, 100, 1350, 300}, 350},
        {"bottom-left corner stops at the smallest size", {1002, 298}, {1290, 100}, false, {1150, 100, 1300, 220}},
        {"Esc puts it back", {1150, 115}, {1400, 400}, true, {1000, 100, 1300, 300}},
    };
    // The clock runs on across the cases; the step of 1000 keeps each press well apart from the
    // one before.
    DWORD time = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ResetInputState();
        g_largestWidth = 500;
        // Kept apart from g_largestWidth until the loop begins, so the window starts out with the
        // limit of 500.
        g_narrowedWidth = c.narrowedWidth;
        const HWND window = CreateWindowExW(0, L"QvTrackedWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 100,
                                            300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        PumpAll();
        // The press's default runs the loop, which takes the rest from the queue.
        ASSERT_TRUE(platform::DeliverInput(DragInput(InputKind::ButtonDown, c.press, time += 1000)));
        // Filled in before pumping, since the loop runs inside the dispatch of the press and
        // PumpAll does not return until the drag is over. The halfway point gives the loop more
        // than one move.
        g_afterPress.push_back(DragInput(InputKind::MouseMove,
                                         POINT{(c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2}, time += 10));
        g_afterPress.push_back(DragInput(InputKind::MouseMove, c.to, time += 10));
        if (c.escape) {
            // Esc comes ahead of the release, so the drag is called off while the button is still
            // down and the window returns to where it began.
            platform::InputRecord key;
            key.kind = InputKind::KeyDown;
            key.virtualKey = VK_ESCAPE;
            key.time = time += 10;
            g_afterPress.push_back(key);
        }
        g_afterPress.push_back(DragInput(InputKind::ButtonUp, c.to, time += 10));
        PumpAll();
        EXPECT_TRUE(g_afterPress.empty()) << "the loop began";
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_TRUE(SameRect(rect, c.expected)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                << rect.bottom;
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(window);
        PumpAll();
    }
    platform::ResetInputState();
}

namespace {

// The left releases another window of the thread was sent: one that lay under a release queued
// before the capture was taken.
int g_strayReleases = 0;

// Still hands everything to the default; it merely counts left releases, on the client area or the
// frame.
LRESULT BystanderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP)
        ++g_strayReleases;
    return DefWindowProcW(window, message, wParam, lParam);
}

}

TEST(NonClient, ADragWhoseInputCameBeforeTheLoopBeganEndsWhereTheButtonWentUp)
{
    // Input injected in one go reaches the queue before the press is dispatched: without the
    // capture, each record went to what lay under it then (the frame's own border or caption,
    // another window, or nothing at all), never to the window as the client messages a loop
    // with the capture receives.
    ASSERT_NE(qvtest::WindowClassOnce(L"QvTrackedWindow", TrackedProcedure), nullptr);
    ASSERT_NE(qvtest::WindowClassOnce(L"QvBystanderWindow", BystanderProcedure), nullptr);
    using platform::InputKind;
    // The travel from press to release decides. Bottom border: 296 to 340 is 44, so the bottom
    // goes from 300 to 344. Caption: {1150, 115} to {1160, 118} moves by 10 and 3 although the
    // last move was at {1155, 117}. Right border: the last move at 1350 would give 1354, but the
    // release at 1380 gives 1384.
    struct Case {
        const char* what;
        std::vector<std::pair<InputKind, POINT>> input;   // after the press
        POINT press;
        RECT expected;
    };
    // The window starts at {1000, 100, 1300, 300} (bottom border y 292..299); the bystander lies
    // at {1000, 400, 1300, 600}, below it; nothing lies right of x 1300.
    const Case cases[] = {
        {"bottom border dragged down over nothing",
         {{InputKind::MouseMove, {1150, 340}}, {InputKind::ButtonUp, {1150, 340}}},
         {1150, 296},
         {1000, 100, 1300, 344}},
        {"bottom border dragged onto another window",
         {{InputKind::MouseMove, {1150, 330}}, {InputKind::MouseMove, {1150, 396}}, {InputKind::ButtonUp, {1150, 396}}},
         {1150, 296},
         {1000, 100, 1300, 400}},
        {"caption nudged within the caption: non-client moves and release",
         {{InputKind::MouseMove, {1155, 117}}, {InputKind::ButtonUp, {1160, 118}}},
         {1150, 115},
         {1010, 103, 1310, 303}},
        {"caption dragged across the client area",
         {{InputKind::MouseMove, {1150, 200}}, {InputKind::ButtonUp, {1150, 220}}},
         {1150, 115},
         {1000, 205, 1300, 405}},
        {"right border released over nothing after the last move",
         {{InputKind::MouseMove, {1350, 200}}, {InputKind::ButtonUp, {1380, 200}}},
         {1296, 200},
         {1000, 100, 1384, 300}},
    };
    // Starts above the times used in the drag test before.
    DWORD time = 50000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ResetInputState();
        g_largestWidth = 500;
        g_narrowedWidth = 0;
        // Empty, so entering the loop delivers nothing: all input comes from the queue.
        g_afterPress.clear();
        g_strayReleases = 0;
        const HWND window = CreateWindowExW(0, L"QvTrackedWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 100,
                                            300, 200, nullptr, nullptr, nullptr, nullptr);
        const HWND bystander = CreateWindowExW(0, L"QvBystanderWindow", L"", WS_POPUP | WS_VISIBLE, 1000, 400, 300,
                                               200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(bystander, nullptr);
        PumpAll();
        ASSERT_TRUE(platform::DeliverInput(DragInput(InputKind::ButtonDown, c.press, time += 1000)));
        // Queued before the pump, hence before the press has been dispatched and the capture
        // taken.
        for (const auto& [kind, point] : c.input)
            platform::DeliverInput(DragInput(kind, point, time += 10));
        PumpAll();
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_TRUE(SameRect(rect, c.expected)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                << rect.bottom;
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(g_strayReleases, 0) << "the release belonged to the drag";
        DestroyWindow(bystander);
        DestroyWindow(window);
        PumpAll();
    }
    platform::ResetInputState();
}

TEST(NonClient, TheDefaultFrameIsPlainAndLeavesTheClientAlone)
{
    // At 0, 0 the window is 300 x 120, the size the probe points below count on.
    const HWND plain = CreateWindowExW(0, PlainClass(), L"Caption text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                       120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    // The client area first, then the frame around it.
    HDC dc = GetDC(plain);
    RECT client{};
    GetClientRect(plain, &client);
    HBRUSH blue = CreateSolidBrush(kClientBlue);
    FillRect(dc, &client, blue);
    DeleteObject(blue);
    ReleaseDC(plain, dc);
    // RDW_ERASENOW draws the frame at once but leaves WM_PAINT for later, so the blue put down
    // through GetDC is still there to be checked.
    ASSERT_TRUE(RedrawWindow(plain, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_ERASENOW));
    struct Probe {
        POINT point;
        COLORREF expected;
    };
    // From the left edge inwards: the outline at x 0, the frame's face at x 4, and the client at x
    // 150. {295, 115} lies in the bottom right of the frame.
    const Probe probes[] = {
        {{0, 60}, GetSysColor(COLOR_BTNSHADOW)},
        {{4, 60}, GetSysColor(COLOR_BTNFACE)},
        {{295, 115}, GetSysColor(COLOR_BTNFACE)},
        {{150, 60}, kClientBlue},
    };
    for (const Probe& probe : probes) {
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(plain, probe.point, colour));
        EXPECT_EQ(colour, probe.expected) << probe.point.x << "," << probe.point.y;
    }
    // Some caption text shows in the caption row (the window is active).
    bool text = false;
    // Stops at the first pixel that is not the caption colour, so no exact glyph or font is
    // assumed.
    for (int x = 10; x < 120 && !text; ++x) {
        for (int y = 10; y < 30 && !text; ++y) {
            COLORREF colour = CLR_INVALID;
            platform::ReadBackBufferPixel(plain, {x, y}, colour);
            text = colour != GetSysColor(COLOR_ACTIVECAPTION);
        }
    }
    EXPECT_TRUE(text);
    DestroyWindow(plain);
    PumpAll();
}

namespace {

// A failed read leaves CLR_INVALID, which equals no system or test colour, so the comparison
// fails.
COLORREF BackBufferPixel(HWND window, POINT point)
{
    COLORREF colour = CLR_INVALID;
    platform::ReadBackBufferPixel(window, point, colour);
    return colour;
}

}

TEST(NonClient, ActivationRedrawsTheDefaultFrameInItsLookAtOnceAndLeavesOwnFramesAlone)
{
    // The three windows do not overlap, so no repaint can come from one uncovering another.
    const HWND first = CreateWindowExW(0, PlainClass(), L"First", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 120,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND own = CreateWindowExW(0, OwnFrameClass(), L"Own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 0, 200, 100,
                                     nullptr, nullptr, nullptr, nullptr);
    const HWND second = CreateWindowExW(0, PlainClass(), L"Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 200, 300,
                                        120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(second, nullptr);
    PumpAll();
    // The caption band: inside the outline, above the client area, clear of the caption text.
    const POINT band{250, 3};
    // On the left frame, which is the same colour in both looks.
    const POINT side{4, 60};
    struct Step {
        HWND activate;
        COLORREF firstBand;
        COLORREF secondBand;
    };
    // The steps build on one another. Activating own makes both default frames inactive, which
    // shows that the last one loses its look even when the new active window draws its own frame.
    const Step steps[] = {
        // Created visible, none was activated.
        {nullptr, GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)},
        {second, GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_ACTIVECAPTION)},
        {first, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)},
        {own, GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)},
        {second, GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_ACTIVECAPTION)},
    };
    for (const Step& step : steps) {
        if (step.activate != nullptr)
            SetActiveWindow(step.activate);
        // No pumping: the default of WM_NCACTIVATE has drawn before activation returned.
        EXPECT_EQ(BackBufferPixel(first, band), step.firstBand);
        EXPECT_EQ(BackBufferPixel(second, band), step.secondBand);
        EXPECT_EQ(BackBufferPixel(first, side), GetSysColor(COLOR_BTNFACE));
        // 2, 2 is in the 5-pixel frame and 100, 50 in the client area; both must survive each
        // activation.
        EXPECT_EQ(BackBufferPixel(own, {2, 2}), kFrameRed);
        EXPECT_EQ(BackBufferPixel(own, {100, 50}), kClientBlue);
    }
    // Activation sends no paint of its own: nothing is left to paint either.
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // The default answers TRUE in both looks.
    EXPECT_EQ(DefWindowProcW(first, WM_NCACTIVATE, FALSE, 0), TRUE);
    // Calling the default directly changes the look without activating the window: second is still
    // the active one.
    EXPECT_EQ(BackBufferPixel(first, band), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(DefWindowProcW(first, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_EQ(BackBufferPixel(first, band), GetSysColor(COLOR_ACTIVECAPTION));
    // A later frame paint keeps the look WM_NCACTIVATE last gave.
    ASSERT_TRUE(RedrawWindow(second, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW));
    EXPECT_EQ(BackBufferPixel(second, band), GetSysColor(COLOR_ACTIVECAPTION));
    DestroyWindow(second);
    DestroyWindow(own);
    DestroyWindow(first);
    PumpAll();
}

TEST(NonClient, PressesOfEachButtonOnTheFrameComeAsTheirNonClientMessages)
{
    // Same procedure as the plain class, but registered for double-clicks, to compare the two.
    ASSERT_NE(qvtest::WindowClassOnce(L"QvDoubleClickFrame", DefWindowProcW, CS_DBLCLKS), nullptr);
    using platform::InputKind;
    using platform::MouseButton;
    struct Press {
        InputKind kind;
        MouseButton button;
        POINT point;   // screen
        DWORD time;
    };
    struct Message {
        UINT message;
        LRESULT hit;
    };
    // Presses and expected messages match by index: expected[i] is what presses[i] must turn into.
    struct Case {
        const char* what;
        LPCWSTR windowClass;
        std::vector<Press> presses;
        std::vector<Message> expected;
    };
    // The window is at {1000, 100, 1300, 300}: caption at y 108..131, right border x 1292..1299.
    const POINT caption{1150, 115};
    const POINT border{1296, 200};
    // Both double-click cases press 100 ms apart. The last case sets its second press 20 ms more
    // than the double-click time after the first at 100, so it counts as a new press.
    const Case cases[] = {
        {"right press and release on the caption",
         PlainClass(),
         {{InputKind::ButtonDown, MouseButton::Right, caption, 100},
          {InputKind::ButtonUp, MouseButton::Right, caption, 150}},
         {{WM_NCRBUTTONDOWN, HTCAPTION}, {WM_NCRBUTTONUP, HTCAPTION}}},
        {"middle press on the right border",
         PlainClass(),
         {{InputKind::ButtonDown, MouseButton::Middle, border, 100}},
         {{WM_NCMBUTTONDOWN, HTRIGHT}}},
        {"two quick left presses on the caption of a double-clicking class",
         L"QvDoubleClickFrame",
         {{InputKind::ButtonDown, MouseButton::Left, caption, 100},
          {InputKind::ButtonUp, MouseButton::Left, caption, 120},
          {InputKind::ButtonDown, MouseButton::Left, caption, 200},
          {InputKind::ButtonUp, MouseButton::Left, caption, 220}},
         {{WM_NCLBUTTONDOWN, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION},
          {WM_NCLBUTTONDBLCLK, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION}}},
        {"the frame double-clicks without the class style",
         PlainClass(),
         {{InputKind::ButtonDown, MouseButton::Left, caption, 100},
          {InputKind::ButtonUp, MouseButton::Left, caption, 120},
          {InputKind::ButtonDown, MouseButton::Left, caption, 200},
          {InputKind::ButtonUp, MouseButton::Left, caption, 220}},
         {{WM_NCLBUTTONDOWN, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION},
          {WM_NCLBUTTONDBLCLK, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION}}},
        {"left presses further apart than the double-click time",
         L"QvDoubleClickFrame",
         {{InputKind::ButtonDown, MouseButton::Left, caption, 100},
          {InputKind::ButtonUp, MouseButton::Left, caption, 120},
          {InputKind::ButtonDown, MouseButton::Left, caption, 120 + GetDoubleClickTime()},
          {InputKind::ButtonUp, MouseButton::Left, caption, 140 + GetDoubleClickTime()}},
         {{WM_NCLBUTTONDOWN, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION},
          {WM_NCLBUTTONDOWN, HTCAPTION},
          {WM_NCLBUTTONUP, HTCAPTION}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts its times at 100 again, so a press remembered from the case before must
        // not pair with this one.
        platform::ResetInputState();
        const HWND window = CreateWindowExW(0, c.windowClass, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 100, 300,
                                            200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        PumpAll();
        for (const Press& press : c.presses) {
            platform::InputRecord record;
            record.kind = press.kind;
            record.button = press.button;
            record.point = press.point;
            record.time = press.time;
            ASSERT_TRUE(platform::DeliverInput(record));
        }
        // Taken from the queue without dispatching: the left press's default would start a move.
        std::vector<MSG> got;
        MSG message{};
        // The range runs from the non-client move to the middle button's double-click and so takes
        // in the left, right and middle messages; a stray move would make the count wrong.
        while (PeekMessageW(&message, window, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE))
            got.push_back(message);
        // ASSERT, because the loop below uses the same index for both lists.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, c.expected[i].message) << i;
            EXPECT_EQ(got[i].wParam, static_cast<WPARAM>(c.expected[i].hit)) << i;
            const POINT at = c.presses[i].point;
            EXPECT_EQ(static_cast<SHORT>(LOWORD(got[i].lParam)), at.x) << i;
            EXPECT_EQ(static_cast<SHORT>(HIWORD(got[i].lParam)), at.y) << i;
        }
        DestroyWindow(window);
        PumpAll();
    }
    platform::ResetInputState();
}
