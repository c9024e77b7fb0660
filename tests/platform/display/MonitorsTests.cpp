/*
 * Checks monitor lookup, enumeration, work areas, maximising and centring through the Win32 calls,
 * against monitor layouts that exist only in memory. A test typically installs a layout with
 * UseHeadlessDisplay, queries it, and has Identify turn the returned handles into Which values
 * that a table of expectations can hold. The layout belongs to the whole process, so it must be
 * installed before the windows and handles that depend on it, and the fixture resets it after each
 * test. Rectangles exclude their right and bottom edges.
 */
#include "platform/display/CenterWindow.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Found by argument lookup from the assertions, so beside RECT in the global namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed EXPECT_EQ print the four edges; without it GoogleTest would fall back to dumping
// the bytes of the RECT.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// The primary monitor with a task bar along its bottom, and a second one to its right whose top
// lies lower.
const platform::MonitorDescription kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
// Shares the edge x = 1920 with the primary but covers only y 200 to 1223, so points above it such
// as (2500, 100) lie on no monitor. It has no task bar: its work area equals its bounds.
const platform::MonitorDescription kRight{{1920, 200, 3200, 1224}, {1920, 200, 3200, 1224}, false};

enum class Which { None, Primary, Right };

// Any live monitor whose bounds differ from kPrimary's is reported as Right, so the answer means
// something only while the layout is made of kPrimary and kRight.
Which Identify(HMONITOR monitor)
{
    if (monitor == nullptr)
        return Which::None;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetMonitorInfoW(monitor, &info));
    return info.rcMonitor == kPrimary.bounds ? Which::Primary : Which::Right;
}

// Takes the outer rectangle in edges and passes on a width and height. The window is visible
// unless the caller gives a style without WS_VISIBLE.
HWND MakeWindow(RECT rect, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND owner = nullptr)
{
    // A class name can be registered only once, so the static initialiser does it on the first
    // call and later calls reuse the result.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"QvMonitorTestWindow";
        return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, L"QvMonitorTestWindow", L"", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
}

// Tests here change the screen; each gives the process back the display it starts with.
class Monitors : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test body early, so a failed test does not pass its
    // layout on to the next one.
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }
};

RECT WindowRect(HWND window)
{
    RECT rect{};
    EXPECT_TRUE(GetWindowRect(window, &rect));
    return rect;
}

}

TEST_F(Monitors, AHeadlessHostStartsWithOneFullHdMonitor)
{
    platform::InstallDisplayHost(std::make_shared<platform::DisplayHeadless>());
    HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(info.rcWork, (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

// A point on a monitor gives the same answer under all three flags; the flags matter only for
// points that no monitor holds.
TEST_F(Monitors, APointFindsTheMonitorHoldingItOrTheOneItsFlagsAskFor)
{
    struct Case {
        const char* what;
        POINT point;
        Which none;      // MONITOR_DEFAULTTONULL
        Which primary;   // MONITOR_DEFAULTTOPRIMARY
        Which nearest;   // MONITOR_DEFAULTTONEAREST
    };
    // The nearest monitor goes by distance to its edges. From (2500, 100) the right monitor is 100
    // pixels down while the primary ends some 580 pixels to the left, so Right wins. From (9000,
    // 9000) the right monitor is closer on both axes.
    const Case twoMonitors[] = {
        {"primary's corner", {0, 0}, Which::Primary, Which::Primary, Which::Primary},
        {"primary's last pixel", {1919, 1079}, Which::Primary, Which::Primary, Which::Primary},
        {"right edge belongs to the next", {1920, 500}, Which::Right, Which::Right, Which::Right},
        {"below the primary's bottom edge", {100, 1080}, Which::None, Which::Primary, Which::Primary},
        {"above the right monitor", {2500, 100}, Which::None, Which::Primary, Which::Right},
        {"far left", {-5000, 300}, Which::None, Which::Primary, Which::Primary},
        {"far right, below", {9000, 9000}, Which::None, Which::Primary, Which::Right},
    };
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    for (const Case& c : twoMonitors) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Identify(MonitorFromPoint(c.point, MONITOR_DEFAULTTONULL)), c.none);
        EXPECT_EQ(Identify(MonitorFromPoint(c.point, MONITOR_DEFAULTTOPRIMARY)), c.primary);
        EXPECT_EQ(Identify(MonitorFromPoint(c.point, MONITOR_DEFAULTTONEAREST)), c.nearest);
    }

    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary}));
    EXPECT_EQ(Identify(MonitorFromPoint(POINT{2500, 500}, MONITOR_DEFAULTTONULL)), Which::None)
        << "the right monitor was unplugged";
    EXPECT_EQ(Identify(MonitorFromPoint(POINT{2500, 500}, MONITOR_DEFAULTTONEAREST)), Which::Primary);
}

// The larger shared area decides, not the position of the top left corner.
TEST_F(Monitors, ARectangleFindsTheMonitorItSharesMostWith)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    struct Case {
        const char* what;
        RECT rect;
        Which found;
    };
    // In the first case 420 x 300 pixels lie on the primary and 80 x 300 on the right one. In the
    // third the top left corner is on the primary, but only 10 x 10 pixels are, against 680 x 130
    // on the right. The empty rectangle shares no area with either, so its corner (2000, 300) is
    // looked up as a point.
    const Case cases[] = {
        {"mostly on the primary", {1500, 300, 2000, 600}, Which::Primary},
        {"mostly on the right one", {1800, 300, 2400, 600}, Which::Right},
        {"corner on the primary, most of it on the right", {1910, 1070, 2600, 1200}, Which::Right},
        {"an empty rectangle counts as its corner", {2000, 300, 2000, 300}, Which::Right},
        {"on neither", {-800, -600, -10, -10}, Which::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Identify(MonitorFromRect(&c.rect, MONITOR_DEFAULTTONULL)), c.found);
    }
    const RECT offScreen{-800, -600, -10, -10};
    EXPECT_EQ(Identify(MonitorFromRect(&offScreen, MONITOR_DEFAULTTONEAREST)), Which::Primary);
}

TEST_F(Monitors, AHandleOfAMonitorThatWentAwayStopsWorking)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    const HMONITOR right = MonitorFromPoint(POINT{2000, 300}, MONITOR_DEFAULTTONULL);
    ASSERT_EQ(Identify(right), Which::Right);

    // Replacing the layout drops the right monitor while its handle is still held; that handle
    // must now fail instead of describing a monitor that remains.
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary}));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetMonitorInfoW(right, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // This handle is valid, so the refusal below can only come from cbSize being one byte short.
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
    info.cbSize = sizeof info - 1;
    EXPECT_FALSE(GetMonitorInfoW(primary, &info)) << "a record of another size";
    EXPECT_FALSE(GetMonitorInfoW(nullptr, nullptr));
}

TEST_F(Monitors, EnumerationVisitsTheMonitorsMeetingTheClipUntilTold)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    // The default of 100 exceeds the two monitors, so enumeration runs to its end unless a test
    // lowers it.
    struct Visit {
        std::vector<RECT> seen;
        std::size_t stopAfter = 100;
    };
    // The lambda captures nothing, as it must to convert to a plain callback pointer; its state
    // travels through the LPARAM. Returning FALSE ends the enumeration.
    auto visit = [](HMONITOR, HDC, RECT* rect, LPARAM data) -> BOOL {
        auto& into = *reinterpret_cast<Visit*>(data);
        into.seen.push_back(*rect);
        return into.seen.size() < into.stopAfter ? TRUE : FALSE;
    };
    Visit all;
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, visit, reinterpret_cast<LPARAM>(&all)));
    EXPECT_EQ(all.seen, (std::vector<RECT>{kPrimary.bounds, kRight.bounds}));

    Visit clipped;
    // Begins right of the primary's edge at 1920 and meets the right monitor from y = 200 down.
    // The callback is still given the monitor's whole bounds, not the part inside the clip.
    const RECT clip{2000, 0, 2100, 1000};
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &clip, visit, reinterpret_cast<LPARAM>(&clipped)));
    EXPECT_EQ(clipped.seen, (std::vector<RECT>{kRight.bounds}));

    Visit first;
    first.stopAfter = 1;
    // Stopping early from the callback still counts as success for the call.
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, visit, reinterpret_cast<LPARAM>(&first)));
    EXPECT_EQ(first.seen.size(), 1u);
}

TEST_F(Monitors, TheSystemWorkAreaIsThePrimaryMonitors)
{
    // The primary is listed second, so taking the first monitor of the list would give the wrong
    // area.
    ASSERT_TRUE(platform::UseHeadlessDisplay({kRight, kPrimary}));
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area, kPrimary.workArea);

    // An empty layout is accepted, and then even MONITOR_DEFAULTTOPRIMARY has no monitor to fall
    // back on.
    ASSERT_TRUE(platform::UseHeadlessDisplay({}));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) << "no monitor attached";
    EXPECT_EQ(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), nullptr);
}

// An empty list is a valid layout, but a single malformed monitor makes SetMonitors refuse the
// list.
TEST_F(Monitors, TheHeadlessHostRefusesImpossibleMonitors)
{
    struct Case {
        const char* what;
        std::vector<platform::MonitorDescription> monitors;
        bool accepted;
    };
    const Case cases[] = {
        {"two", {kPrimary, kRight}, true},
        {"none", {}, true},
        {"empty monitor", {{{0, 0, 0, 1080}, {0, 0, 0, 1080}, true}}, false},
        {"inverted monitor", {{{1920, 0, 0, 1080}, {0, 0, 1920, 1080}, true}}, false},
        {"work area beyond the monitor", {{{0, 0, 1920, 1080}, {0, 0, 1920, 1100}, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh host, which starts with one monitor; that is why a refused list
        // is expected to leave a count of one.
        platform::DisplayHeadless host;
        EXPECT_EQ(host.SetMonitors(c.monitors), c.accepted);
        EXPECT_EQ(host.GetMonitorLayout().monitors.size(), c.accepted ? c.monitors.size() : 1u);
    }
}

// SetMonitors corrects the flags instead of refusing the list: with none marked the first becomes
// primary, with several marked the first of them stays so.
TEST_F(Monitors, ExactlyOneMonitorIsPrimary)
{
    platform::MonitorDescription unmarked = kPrimary;
    unmarked.primary = false;
    platform::DisplayHeadless host;
    ASSERT_TRUE(host.SetMonitors({unmarked, kRight}));
    EXPECT_TRUE(host.GetMonitorLayout().monitors[0].primary) << "the first when none is marked";
    platform::MonitorDescription marked = kRight;
    marked.primary = true;
    ASSERT_TRUE(host.SetMonitors({kPrimary, marked}));
    EXPECT_FALSE(host.GetMonitorLayout().monitors[1].primary) << "the first of several marked";
}

TEST_F(Monitors, AWindowIsOnTheMonitorOfItsLargerPartAndMaximisesToItsWorkArea)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    // 120 of the 800 pixels of width lie on the primary and 680 on the right monitor.
    HWND window = MakeWindow(RECT{1800, 400, 2600, 900});
    EXPECT_EQ(Identify(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), Which::Right);

    ShowWindow(window, SW_SHOWMAXIMIZED);
    EXPECT_EQ(WindowRect(window), kRight.workArea);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(Identify(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), Which::Right)
        << "a minimised window counts where its normal place is";
    ShowWindow(window, SW_SHOWNORMAL);
    // SWP_NOSIZE makes the zero sizes ignored, so the window keeps 800 x 500 and now lies wholly
    // on the primary. It is restored first, so that the move changes the normal place from which
    // the next maximise picks its monitor.
    SetWindowPos(window, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    EXPECT_EQ(WindowRect(window), kPrimary.workArea) << "the task bar stays uncovered";
    DestroyWindow(window);
    // A destroyed window gives null even with a flag that otherwise falls back to the primary.
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), nullptr);
}

TEST_F(Monitors, CentringUsesTheOwnerOrTheWorkAreaAndStaysOnTheMonitor)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimary, kRight}));
    HWND owner = MakeWindow(RECT{2000, 300, 3000, 1000});
    struct Case {
        const char* what;
        HWND owner;
        bool ownerVisible;
        RECT start;
        RECT centred;
    };
    // The owner's centre is (2500, 650), so a 400 x 200 window starts at (2300, 550). One 1200
    // wide would start at 1900, left of the owner's monitor, and is moved to 1920. With the owner
    // hidden, the primary's work area with centre (960, 520) is used. A window of 2000 x 1200 fits
    // neither way and is put at the work area's top left corner, not at (-40, -80).
    const Case cases[] = {
        {"on its owner", owner, true, {0, 0, 400, 200}, {2300, 550, 2700, 750}},
        {"pushed back inside the owner's work area", owner, true, {0, 0, 1200, 200}, {1920, 550, 3120, 750}},
        {"hidden owner: its own monitor's work area", owner, false, {100, 100, 500, 300}, {760, 420, 1160, 620}},
        {"no owner", nullptr, true, {1950, 250, 2150, 350}, {2460, 662, 2660, 762}},
        {"larger than the work area", nullptr, true, {0, 0, 2000, 1200}, {0, 0, 2000, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one owner, so its visibility is set anew before each window is centred.
        ShowWindow(owner, c.ownerVisible ? SW_SHOW : SW_HIDE);
        HWND window = MakeWindow(c.start, WS_POPUP, c.owner);
        ASSERT_TRUE(platform::CenterWindow(window));
        EXPECT_EQ(WindowRect(window), c.centred);
        DestroyWindow(window);
    }
    DestroyWindow(owner);
}

TEST_F(Monitors, CentringAChildUsesItsParentsClientArea)
{
    HWND parent = MakeWindow(RECT{100, 100, 500, 400});
    HWND child = MakeWindow(RECT{0, 0, 100, 50}, WS_CHILD | WS_VISIBLE, parent);
    ASSERT_TRUE(platform::CenterWindow(child));
    RECT rect{};
    // GetWindowRect answers in screen coordinates, although the child was created in its parent's.
    // The offsets are (384 - 100) / 2 = 142 and (261 - 50) / 2 = 105, the half pixel being
    // dropped.
    ASSERT_TRUE(GetWindowRect(child, &rect));
    // The client area (384 x 261) starts inside the sizing frame (8) and below the caption (23).
    EXPECT_EQ(rect, (RECT{108 + 142, 131 + 105, 108 + 242, 131 + 155}));
    // Destroying the parent destroys the child with it.
    DestroyWindow(parent);
}

// Windows can still be created with no monitor; centring then reports failure and leaves the
// window where it was.
TEST_F(Monitors, NothingCentresWithoutAMonitor)
{
    ASSERT_TRUE(platform::UseHeadlessDisplay({}));
    HWND window = MakeWindow(RECT{10, 10, 110, 60}, WS_POPUP);
    EXPECT_FALSE(platform::CenterWindow(window));
    EXPECT_EQ(WindowRect(window), (RECT{10, 10, 110, 60}));
    DestroyWindow(window);
}
