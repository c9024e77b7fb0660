/*
 * Draws plain coloured windows on a 400 x 300 headless screen and reads the composed pixels back,
 * both live and from a saved PNG. Further tests cover a screenshot that cannot be written, windows
 * whose thread has ended, and the cursor's shape and display count. The windows get their colour
 * through their user data, which one shared window procedure reads when painting. After each test
 * the fixture destroys the windows it kept and installs a default host again.
 */
#include "platform/display/DisplayHeadless.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Serves both as the colour of the painted square and as the transparency key.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Fills its client area with the colour in its user data, and a magenta square in the middle
// when the colour's top byte asks for it.
LRESULT FillingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // The low 24 bits are the COLORREF, and a nonzero top byte asks for the square.
    const auto value = static_cast<std::uint32_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(value & 0xFFFFFF);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    if ((value >> 24) != 0) {
        // The square runs from one quarter to three quarters of each side, so a 100 x 100 window
        // has it at 25 to 75.
        const RECT square{client.right / 4, client.bottom / 4, client.right * 3 / 4, client.bottom * 3 / 4};
        HBRUSH key = CreateSolidBrush(kMagenta);
        FillRect(dc, &square, key);
        DeleteObject(key);
    }
    EndPaint(window, &paint);
    return 0;
}

LPCWSTR FillingClass()
{
    return qvtest::WindowClassOnce(L"QvFillingWindow", FillingProcedure);
}

// The window is created hidden, because its colour must be in the user data before the first
// paint. UpdateWindow then paints at once, without waiting for a message loop.
HWND Filled(RECT rect, COLORREF color, DWORD exStyle = 0, bool keySquare = false)
{
    const HWND window = CreateWindowExW(exStyle, FillingClass(), L"", WS_POPUP, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr,
                                        nullptr);
    EXPECT_NE(window, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(color | (keySquare ? 0x01000000u : 0u)));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
}

// Handles what is already queued and returns, as PeekMessageW does not wait for more.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

std::filesystem::path TemporaryPng(const char* name)
{
    // The process id keeps test processes running at the same time from using the same file.
    return std::filesystem::temp_directory_path() / (std::string("qv-") + std::to_string(getpid()) + "-" + name);
}

// Expects a 32-bit bitmap whose first row is the top one, with bytes in the order blue, green,
// red. In a picture 400 wide a row is 1600 bytes, so point (10, 2) starts at byte 3240.
COLORREF PngPixel(HBITMAP picture, POINT point)
{
    BITMAP description{};
    GetObjectW(picture, sizeof description, &description);
    const BYTE* pixel = static_cast<const BYTE*>(description.bmBits)
                        + static_cast<std::size_t>(point.y) * static_cast<std::size_t>(description.bmWidthBytes)
                        + static_cast<std::size_t>(point.x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Allows a difference of 1 per channel for rounding when colours are blended.
void ExpectNear(COLORREF actual, COLORREF expected, POINT where)
{
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 1) << where.x << "," << where.y;
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 1) << where.x << "," << where.y;
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 1) << where.x << "," << where.y;
}

class HeadlessScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
        ASSERT_TRUE(m_host);
    }
    void TearDown() override
    {
        // The windows go while the test's own host is still installed, and Pump handles what their
        // end left in the queue before the host is replaced.
        for (HWND window : m_windows)
            DestroyWindow(window);
        Pump();
        // The next test finds the default host and its screen format again.
        const auto standard = std::make_shared<platform::DisplayHeadless>();
        platform::InstallDisplayHost(standard);
        standard->ApplyScreenFormat();
    }
    // Returns its argument so that a creation call can be wrapped in place.
    HWND Keep(HWND window)
    {
        m_windows.push_back(window);
        return window;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::vector<HWND> m_windows;
};

}

TEST_F(HeadlessScreen, TheScreenshotHoldsTheWindowsComposedWithTheirAlphaAndKeys)
{
    // Bottom to top: opaque red, blue at constant alpha 200, green with a magenta key square,
    // and a picture of premultiplied half-alpha blue.
    Keep(Filled({0, 0, 200, 200}, RGB(255, 0, 0)));
    const HWND alpha = Keep(Filled({100, 100, 300, 250}, RGB(0, 0, 255), WS_EX_LAYERED));
    ASSERT_TRUE(SetLayeredWindowAttributes(alpha, 0, 200, LWA_ALPHA));
    // Its key square covers 75 to 125 on the screen, which overlaps the corner of the blue window
    // that starts at (100, 100).
    const HWND keyed = Keep(Filled({50, 50, 150, 150}, RGB(0, 255, 0), WS_EX_LAYERED, true));
    ASSERT_TRUE(SetLayeredWindowAttributes(keyed, kMagenta, 0, LWA_COLORKEY));
    // Gets no layered attributes: UpdateLayeredWindow below supplies its pixels, and these replace
    // the black it painted itself.
    const HWND picture = Keep(Filled({180, 20, 280, 80}, RGB(0, 0, 0), WS_EX_LAYERED));
    {
        HDC memory = CreateCompatibleDC(nullptr);
        // The negative height makes the first row of the bitmap the top one.
        const BITMAPINFO info = platform::DibInfo(100, -60, 32);
        void* bits = nullptr;
        HBITMAP source = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int i = 0; i < 100 * 60; ++i)
            pixels[i] = 0x80000080u;   // alpha 128, blue 128 premultiplied
        HGDIOBJ old = SelectObject(memory, source);
        POINT from{0, 0};
        SIZE size{100, 60};
        POINT at{180, 20};
        // A constant alpha of 255 leaves the result to the alpha in each pixel. The colours must
        // already be multiplied by it, as AC_SRC_ALPHA requires.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ASSERT_TRUE(UpdateLayeredWindow(picture, nullptr, &at, &size, memory, &from, 0, &blend, ULW_ALPHA));
        // A bitmap still selected into a device context cannot be deleted, so the old one goes
        // back first.
        SelectObject(memory, old);
        DeleteObject(source);
        DeleteDC(memory);
    }
    Pump();

    struct Probe {
        POINT point;
        COLORREF expected;
    };
    // Blue at alpha 200 over red leaves 255 * 55 / 255 = 55 of the red and adds 200 blue.
    // Premultiplied blue with alpha 128 leaves 127 red and adds its 128 unscaled.
    const Probe probes[] = {
        {{10, 10}, RGB(255, 0, 0)},       // red alone
        {{160, 160}, RGB(55, 0, 200)},    // blue at 200 over red
        {{250, 200}, RGB(0, 0, 200)},     // blue at 200 over black
        {{60, 60}, RGB(0, 255, 0)},       // the keyed window's green
        {{100, 100}, RGB(55, 0, 200)},    // through its key: what lies below
        {{190, 50}, RGB(127, 0, 128)},    // half-alpha blue over red
        {{250, 50}, RGB(0, 0, 128)},      // half-alpha blue over black
        {{350, 280}, RGB(0, 0, 0)},       // no window
    };
    const auto file = TemporaryPng("screen.png");
    std::string error;
    ASSERT_TRUE(m_host->SaveScreenshot(file, error)) << error;
    HBITMAP read = platform::ReadPng(file, error);
    // Removed before the assertion, so a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(read, nullptr) << error;
    for (const Probe& probe : probes) {
        ExpectNear(PngPixel(read, probe.point), probe.expected, probe.point);
        COLORREF live = CLR_INVALID;
        // The live read must agree with the saved picture at each probe, so both ways of reading
        // are held to the same composition.
        ASSERT_TRUE(m_host->ReadScreenPixel(probe.point, live));
        ExpectNear(live, probe.expected, probe.point);
    }
    DeleteObject(read);

    // One window alone, as it drew itself.
    const auto one = TemporaryPng("window.png");
    ASSERT_TRUE(m_host->SaveWindowScreenshot(keyed, one, error)) << error;
    read = platform::ReadPng(one, error);
    std::filesystem::remove(one);
    ASSERT_NE(read, nullptr) << error;
    // Coordinates are now the window's own. The magenta is still there because the key applies
    // only when windows are composed, and with no blending the colours must match exactly.
    EXPECT_EQ(PngPixel(read, {50, 50}), kMagenta);
    EXPECT_EQ(PngPixel(read, {5, 5}), RGB(0, 255, 0));
    DeleteObject(read);
}

TEST_F(HeadlessScreen, AScreenshotThatCannotBeWrittenFailsAndLeavesNoFile)
{
    Keep(Filled({0, 0, 50, 50}, RGB(255, 0, 0)));
    // The directory does not exist and /proc lets no program create one, so writing fails whatever
    // rights the test runs with.
    const auto file = std::filesystem::path("/proc/qv-no-such-place") / "screen.png";
    std::string error;
    EXPECT_FALSE(m_host->SaveScreenshot(file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HeadlessScreen, AThreadThatEndsTakesItsWindowsOffTheScreen)
{
    std::thread owner([] {
        // Not passed to Keep, since the window ends with the thread that created it and TearDown
        // must not destroy it again.
        const HWND window = Filled({10, 10, 110, 110}, RGB(0, 255, 0));
        EXPECT_NE(window, nullptr);
    });
    owner.join();
    COLORREF color = CLR_INVALID;
    // Black is the empty screen; green would mean that the window outlived its thread.
    ASSERT_TRUE(m_host->ReadScreenPixel({50, 50}, color));
    EXPECT_EQ(color, RGB(0, 0, 0));
}

TEST_F(HeadlessScreen, TheHostKnowsTheCursorTheWindowManagerSet)
{
    // An invented handle is enough, because it is only compared and nothing draws it. The previous
    // cursor is put back afterwards.
    HCURSOR cursor = reinterpret_cast<HCURSOR>(0x1234);
    HCURSOR previous = SetCursor(cursor);
    EXPECT_EQ(m_host->CurrentCursor(), cursor);
    SetCursor(previous);
}

// The display count as a table: each call's new count, and whether the host shows the cursor
// after it (it hides when the count goes below 0 and shows again at 0).
TEST_F(HeadlessScreen, ShowCursorCountsAndTheHostFollowsTheSign)
{
    struct Step {
        BOOL show;
        int count;
        bool shown;
    };
    const Step steps[] = {{TRUE, 1, true},    {TRUE, 2, true},    {FALSE, 1, true},  {FALSE, 0, true},
                          {FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false}, {TRUE, 0, true}};
    // The table assumes a count of 0 at the start and ends at 0, so the next test finds it
    // unchanged.
    ASSERT_TRUE(m_host->IsCursorShown());
    for (const Step& step : steps) {
        // ShowCursor returns the new count. Going from -2 to -1 still leaves the cursor hidden;
        // only the step back to 0 shows it.
        EXPECT_EQ(ShowCursor(step.show), step.count);
        EXPECT_EQ(m_host->IsCursorShown(), step.shown) << "after the count " << step.count;
    }
}

// Threads that hide and show the cursor at once leave the count where it was and the host with
// the cursor shown: the host hears the crossings of 0 in the order they happened.
TEST_F(HeadlessScreen, ShowCursorFromSeveralThreadsLeavesTheHostInStepWithTheCount)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            // Each round is a hide and a show, so the 16000 calls of the four threads add up to 0
            // however they interleave.
            for (int i = 0; i < 2000; ++i) {
                ShowCursor(FALSE);
                ShowCursor(TRUE);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // A result of -1 proves that the count was exactly 0 after the threads. The TRUE below takes
    // it back there.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(m_host->IsCursorShown());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(m_host->IsCursorShown());
}
