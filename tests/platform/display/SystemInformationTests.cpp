/*
 * Checks system metrics, the work area, font metrics, screen format and injected input against a
 * headless display. Tests whose values depend on the monitors install their own layout first, as
 * there is no fixture here to reset it. Metrics are then read through the Win32 calls, while
 * format changes and input go in through the host that UseHeadlessDisplay returns and are observed
 * from the drawing and message side.
 */
#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const platform::MonitorDescription kMain{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
// Lies left of the primary and starts 100 pixels higher, so the virtual screen gets a negative
// origin.
const platform::MonitorDescription kLeftOfMain{{-1280, -100, 0, 924}, {-1280, -100, 0, 924}, false};

}

TEST(SystemInformation, FixedMeasuresAndScreenValuesOfOneAndTwoMonitors)
{
    // With both monitors the virtual screen runs from -1280 to 1920 and from -100 to 1080, giving
    // 3200 x 1180; the largest tracking size is 20 more each way, 3220 x 1200. SM_CXSCREEN,
    // SM_CYSCREEN and SM_CYMAXIMIZED follow the primary alone and do not change. An unknown index
    // such as 9999 gives 0.
    const struct {
        int index;
        int oneMonitor;
        int twoMonitors;
    } cases[] = {
        {SM_CXBORDER, 1, 1},           {SM_CXFRAME, 4, 4},           {SM_CYFRAME, 4, 4},
        {SM_CYCAPTION, 23, 23},        {SM_CYMENU, 20, 20},          {SM_CXVSCROLL, 17, 17},
        {SM_CYHSCROLL, 17, 17},        {SM_CXICON, 32, 32},          {SM_CYICON, 32, 32},
        {SM_CXSMICON, 16, 16},         {SM_CYSMICON, 16, 16},        {SM_CXDOUBLECLK, 4, 4},
        {SM_CYDOUBLECLK, 4, 4},        {SM_CXMINTRACK, 136, 136},    {SM_CYMINTRACK, 39, 39},
        {SM_CXSCREEN, 1920, 1920},     {SM_CYSCREEN, 1080, 1080},    {SM_CXVIRTUALSCREEN, 1920, 3200},
        {SM_CYVIRTUALSCREEN, 1080, 1180}, {SM_XVIRTUALSCREEN, 0, -1280}, {SM_YVIRTUALSCREEN, 0, -100},
        {SM_CYMAXIMIZED, 1056, 1056},  {SM_CXMAXTRACK, 1940, 3220},  {SM_CYMAXTRACK, 1100, 1200},
        {SM_CMONITORS, 1, 2},          {SM_CXEDGE, 2, 2},            {SM_CYEDGE, 2, 2},
        {SM_CXFOCUSBORDER, 1, 1},      {SM_CYFOCUSBORDER, 1, 1},     {SM_CXHSCROLL, 17, 17},
        {SM_CYVSCROLL, 17, 17},        {SM_CXCURSOR, 32, 32},        {SM_CYCURSOR, 32, 32},
        {9999, 0, 0},
    };
    ASSERT_TRUE(platform::UseHeadlessDisplay({kMain}));
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.oneMonitor) << c.index;
    ASSERT_TRUE(platform::UseHeadlessDisplay({kMain, kLeftOfMain}));
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.twoMonitors) << c.index;
}

// The client size of a maximised window on the primary monitor: its work area (here without a
// 40-pixel panel at the bottom) less the caption; a second monitor changes nothing.
TEST(SystemInformation, TheFullScreenSizeIsThePrimaryWorkAreaLessTheCaption)
{
    // The second layout lists the other monitor first, so the primary has to be found by its flag
    // and not by its place.
    for (const auto& monitors : {std::vector<platform::MonitorDescription>{kMain},
                                 std::vector<platform::MonitorDescription>{kLeftOfMain, kMain}}) {
        SCOPED_TRACE(monitors.size());
        ASSERT_TRUE(platform::UseHeadlessDisplay(monitors));
        EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
        EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1040 - GetSystemMetrics(SM_CYCAPTION));
    }
}

TEST(SystemInformation, NonClientMetricsFillEveryFontInTheInterfaceFace)
{
    NONCLIENTMETRICSW metrics;
    // Fills the record with a non-zero pattern, so a field the call fails to write shows up in the
    // checks, including a missing terminator in a face name. cbSize must be set after this, or it
    // would be overwritten.
    std::memset(&metrics, 0xCD, sizeof metrics);
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (const LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                                 &metrics.lfStatusFont, &metrics.lfMessageFont}) {
        EXPECT_EQ(font->lfHeight, -12);
        EXPECT_EQ(font->lfWeight, FW_NORMAL);
        EXPECT_EQ(std::u16string(font->lfFaceName), u"Segoe UI");
        EXPECT_EQ(font->lfItalic, 0);
    }
    EXPECT_EQ(metrics.iScrollWidth, 17);
    EXPECT_EQ(metrics.iPaddedBorderWidth, 4);

    // The older, shorter record is filled up to its end; anything else is refused.
    NONCLIENTMETRICSW shorter{};
    // Leaves out the last int, iPaddedBorderWidth. The 77 put there must survive, which shows that
    // the call writes no further than cbSize allows. The size argument is 0 here, so the record's
    // own cbSize decides.
    shorter.cbSize = sizeof shorter - sizeof(int);
    shorter.iPaddedBorderWidth = 77;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &shorter, 0));
    EXPECT_EQ(shorter.iPaddedBorderWidth, 77);
    EXPECT_EQ(shorter.lfMessageFont.lfHeight, -12);
    NONCLIENTMETRICSW wrong{};
    wrong.cbSize = 100;
    // Clears the error first, so that the code read below comes from the refused call.
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &wrong, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SystemInformation, TheHeadlessScreenFormatReachesTheDrawingModule)
{
    const auto host = platform::UseHeadlessDisplay({kMain});
    ASSERT_TRUE(host);
    // The same context is kept through every format change below: its capabilities must follow the
    // current screen format, not the one in force when it was created.
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_TRUE(host->SetScreenFormat(16, 120));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
    // Eight bits per pixel is refused, and so is a supported depth with zero dots per inch. A
    // refusal must leave the format as it was, hence 16 again below.
    EXPECT_FALSE(host->SetScreenFormat(8, 96));
    EXPECT_FALSE(host->SetScreenFormat(24, 0));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
    EXPECT_TRUE(host->SetScreenFormat(24, 96));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1920);
    // A fresh host brings its own format.
    ASSERT_TRUE(platform::UseHeadlessDisplay({kMain}));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    DeleteDC(dc);
}

TEST(SystemInformation, TheHeadlessHostInjectsInputIntoTheWindowManager)
{
    const auto host = platform::UseHeadlessDisplay({kMain});
    ASSERT_TRUE(host);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"QvInjectionTestWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    // A visible popup without a frame, so its client area starts at the window's own corner (10,
    // 10).
    const HWND window = CreateWindowExW(0, L"QvInjectionTestWindow", L"", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    platform::InputRecord record;
    record.kind = platform::InputKind::MouseMove;
    // Screen coordinates: less the client origin (10, 10) they become (10, 20), which the message
    // carries in lParam with x in the low word.
    record.point = {20, 30};
    record.time = 77;
    EXPECT_TRUE(host->Inject(record));
    MSG message;
    // The zero range admits any message for this window. The paint a newly shown window may still
    // owe does not get in the way, as WM_PAINT is handed out only after posted and input messages.
    ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(message.lParam, static_cast<LPARAM>(MAKELONG(10, 20)));
    DestroyWindow(window);
}
