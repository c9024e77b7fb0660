// The SDL2 host where no X display is needed: its key table and wheel arithmetic, SDL's offscreen
// driver (no screen, no dots per inch), and the host choice with a display that cannot be
// opened. The on-screen behaviour is tested under Xvfb by the smoke program beside this file.
#include "platform/display/DisplayChoice.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/DisplaySdl.h"
#include "platform/display/DisplaySdlKeys.h"
#include "platform/display/Monitors.h"
#include "platform/display/WheelAccumulator.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// SDL's scancodes are the USB usage numbers of the keys.
constexpr int kUsageA = 4;
constexpr int kUsageZ = 29;
constexpr int kUsage1 = 30;
constexpr int kUsage0 = 39;
constexpr int kUsageEnter = 40;
constexpr int kUsageF1 = 58;
constexpr int kUsageF12 = 69;
constexpr int kUsageLeftArrow = 80;
constexpr int kUsageKeypad7 = 95;
constexpr int kUsageLeftShift = 225;
constexpr int kUsageLeftAlt = 226;
constexpr int kUsageRightAlt = 230;
constexpr int kUsageRightControl = 228;
constexpr int kUsageF13 = 104;
constexpr int kUsageF24 = 115;

}

TEST(SdlKeyTable, KeysBecomeTheirVirtualKeysAndScanCodes)
{
    const struct {
        int scancode;
        UINT virtualKey;
        UINT scanCode;
    } cases[] = {
        {kUsageA, 'A', 0x1E},
        {kUsageZ, 'Z', 0x2C},
        {kUsageA + 5, 'F', 0x21},
        {kUsage1, '1', 0x02},
        {kUsage0, '0', 0x0B},
        {kUsageEnter, VK_RETURN, 0x1C},
        {kUsageF1, VK_F1, 0x3B},
        {kUsageF1 + 9, VK_F10, 0x44},
        {kUsageF12, VK_F1 + 11, 0x58},
        {kUsageF13, VK_F1 + 12, 0x64},
        {kUsageF24, VK_F24, 0x76},
        {kUsageLeftArrow, VK_LEFT, 0x4B},
        {kUsageKeypad7, VK_NUMPAD0 + 7, 0x47},
        {kUsageLeftShift, VK_LSHIFT, 0x2A},
        {kUsageLeftAlt, VK_LMENU, 0x38},
        {kUsageRightAlt, VK_RMENU, 0x38},
        {kUsageRightControl, VK_RCONTROL, 0x1D},
    };
    for (const auto& row : cases) {
        platform::KeyCodes codes;
        ASSERT_TRUE(platform::KeyCodesOfScancode(row.scancode, codes)) << row.scancode;
        EXPECT_EQ(codes.virtualKey, row.virtualKey) << row.scancode;
        EXPECT_EQ(codes.scanCode, row.scanCode) << row.scancode;
    }
    platform::KeyCodes codes;
    EXPECT_FALSE(platform::KeyCodesOfScancode(0, codes));
    EXPECT_FALSE(platform::KeyCodesOfScancode(-1, codes));
    EXPECT_FALSE(platform::KeyCodesOfScancode(100000, codes));
}

TEST(SdlWheel, NotchesBecome120thsAndFractionsAddUpAndTheRangeSaturates)
{
    const struct {
        std::vector<double> notches;
        std::vector<int> reported;
    } cases[] = {
        {{1.0, -1.0, 2.0}, {120, -120, 240}},
        // A smooth wheel: fractions of a 120th are kept until they make one.
        {{0.004, 0.004, 0.004}, {0, 0, 1}},
        {{0.25, 0.25, -0.5}, {30, 30, -60}},
        {{1000.0, 1.0}, {32767, 120}},
        {{-1000.0}, {-32768}},
    };
    for (const auto& row : cases) {
        platform::WheelAccumulator wheel;
        std::vector<int> reported;
        for (double notches : row.notches)
            reported.push_back(wheel.Add(notches));
        EXPECT_EQ(reported, row.reported);
    }
    platform::WheelAccumulator wheel;
    EXPECT_EQ(wheel.Add(std::nan("")), 0);
    EXPECT_EQ(wheel.Add(1.0), 120);
}

namespace {

LRESULT GreyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &client, grey);
    DeleteObject(grey);
    EndPaint(window, &paint);
    return 0;
}

}

// Runs in a process of its own: it installs the SDL2 host.
TEST(SdlHostOffscreen, WithoutADisplayTheHostFallsBackTo96DotsAndItsThreadComesAndGoes)
{
    std::string error;
    const auto host = platform::DisplaySdl::Open("offscreen", error);
    ASSERT_TRUE(host) << error;
    // The offscreen driver reports one display and no dots per inch.
    const platform::ScreenFormat format = host->GetSdlScreenFormat();
    EXPECT_EQ(format.dotsPerInch, 96);
    const platform::MonitorLayout layout = host->GetMonitorLayout();
    ASSERT_EQ(layout.monitors.size(), 1u);
    EXPECT_TRUE(layout.monitors[0].primary);
    platform::InstallDisplayHost(host);
    host->ApplyScreenFormat();
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    DeleteDC(dc);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    EXPECT_EQ(info.rcMonitor.right, layout.monitors[0].bounds.right);

    // The display thread starts with the first shown window, presents it, and ends when the
    // last window goes.
    EXPECT_FALSE(host->IsDisplayThreadRunning());
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlGrey", GreyProcedure), L"grey", WS_POPUP,
                                        10, 10, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(host->IsDisplayThreadRunning());
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    EXPECT_TRUE(host->IsDisplayThreadRunning());
    EXPECT_TRUE(host->Flush());
    EXPECT_TRUE(host->PresentWithSdlAlone(window));
    EXPECT_TRUE(host->TakeErrors().empty());
    // Moves, hiding and showing again reach the host without harm.
    SetWindowPos(window, nullptr, 30, 40, 100, 80, SWP_NOZORDER);
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(host->Flush());
    DestroyWindow(window);
    // Flush answers false once the thread has gone; until then it waits for one more round.
    for (int round = 0; round < 1000 && host->Flush(); ++round) {
    }
    EXPECT_FALSE(host->IsDisplayThreadRunning());
    EXPECT_FALSE(host->PresentWithSdlAlone(window));
    host->Shutdown();
}

// Threads that wait for the display thread at once are each released when their own call is done,
// not woken by one another's: the flag that says so is read and set under one lock (a thread
// sanitizer run tells).
TEST(SdlHostOffscreen, ThreadsWaitingForTheDisplayThreadAtOnceAreEachReleased)
{
    std::string error;
    const auto host = platform::DisplaySdl::Open("offscreen", error);
    ASSERT_TRUE(host) << error;
    platform::InstallDisplayHost(host);
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlGrey", GreyProcedure), L"grey", WS_POPUP,
                                        10, 10, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::array<int, kThreads> done{};
    std::vector<std::thread> waiters;
    for (int t = 0; t < kThreads; ++t) {
        waiters.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                done[static_cast<std::size_t>(t)] += host->Flush() ? 1 : 0;
        });
    }
    for (std::thread& waiter : waiters)
        waiter.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(done[static_cast<std::size_t>(t)], kRounds) << "thread " << t;
    DestroyWindow(window);
    host->Shutdown();
    platform::InstallDisplayHost(nullptr);
}

// Runs in a process of its own: it changes DISPLAY.
TEST(SdlHostChoice, ADisplayThatCannotBeOpenedFailsWithSdlsTextAndInstallsNothing)
{
    ASSERT_EQ(setenv("DISPLAY", ":9876.0", 1), 0);
    ASSERT_EQ(platform::GetWindowPresenter(), nullptr);
    const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
    EXPECT_FALSE(choice.installed);
    EXPECT_FALSE(choice.error.empty());
    EXPECT_EQ(platform::GetWindowPresenter(), nullptr);
    // The choice is made once.
    EXPECT_EQ(&platform::ChooseDisplayHost(), &choice);
}

// Runs in a process of its own: the choice is made once per process.
TEST(HostChoiceWithoutDisplay, AWaylandSessionWithoutXWaylandGetsTheHeadlessHostAndTheLogSaysWhy)
{
    ASSERT_EQ(unsetenv("DISPLAY"), 0);
    ASSERT_EQ(setenv("WAYLAND_DISPLAY", "wayland-0", 1), 0);
    const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
    EXPECT_TRUE(choice.installed);
    EXPECT_EQ(choice.hostName, "headless");
    EXPECT_NE(choice.reason.find("WAYLAND_DISPLAY is set without DISPLAY"), std::string::npos) << choice.reason;
    EXPECT_NE(choice.reason.find("nothing will be shown"), std::string::npos) << choice.reason;
}
