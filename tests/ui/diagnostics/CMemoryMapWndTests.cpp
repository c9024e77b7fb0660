/*
 * Drives a CMemoryMapWnd through window messages and checks what it draws, says and remembers. The
 * fixture places memory regions below 4 GiB and raises the pool limits, Open() then creates the
 * window, and the tests compare the kinds in Pixels() at known addresses. An address becomes a
 * picture index, the index a client point and the point a mouse message, which is how a test asks
 * for the tip of a region it placed. The picture is a snapshot: memory made after Open() shows up
 * after a refresh, so whatever the first picture should contain must exist before that call.
 */
#include "ui/diagnostics/CMemoryMapWnd.h"
#include "imagedata/Pool.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/imagedata/PhantomFrameSource.h"
#include "tests/platform/base/LowAddressRegions.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/diagnostics/MemoryMapPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Width and height of the picture: 512 * 512 = 262144 pixels of 16 KiB each cover exactly 4 GiB.
constexpr int kSide = 512;

std::size_t PixelOf(std::uint64_t address)
{
    // The address is folded modulo 4 GiB before the division, so data placed higher still has a
    // pixel: 0x300020000 folds to 0x20000, which is pixel 8.
    return static_cast<std::size_t>((address % (std::uint64_t{1} << 32)) / 16384);
}
POINT PointOf(std::size_t pixel)
{
    // Rows run from left to right, 512 pixels each: pixel 1000 lies at (488, 1).
    return POINT{static_cast<LONG>(pixel % kSide), static_cast<LONG>(pixel / kSide)};
}
LPARAM PointParam(POINT point)
{
    // Mouse messages carry x in the low word of lParam and y in the high word.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// The text the tooltip control holds for the map's one tool.
std::wstring ToolTextOf(const CMemoryMapWnd& window)
{
    std::array<wchar_t, 400> text{};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The control finds a tool by its window and id together, so both have to match what the map
    // window registered.
    tool.hwnd = window.GetSafeHwnd();
    tool.uId = 0;
    tool.lpszText = text.data();
    // The size passed here counts characters, not bytes.
    SendMessageW(window.ToolTipWindow(), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return text.data();
}

std::wstring TitleOf(HWND window)
{
    std::array<wchar_t, 200> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    // GetWindowTextW answers 0 for an empty title as well as for a failure; both give an empty
    // string.
    return std::wstring(text.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// Regions the test owns below 4 GiB, made before the window draws its first picture, and room in
// the pools so that a source's frame stays in the sources pool.
class MemoryMapWindowTest : public qvtest::HeadlessDialogTest {
protected:
    // The limits are saved before the assertion below because googletest runs TearDown even after
    // a fatal failure here, and TearDown reads one saved limit per pool.
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        for (auto reference : {ManagedMemory::PoolReference::Sources, ManagedMemory::PoolReference::Processing,
                               ManagedMemory::PoolReference::Displayed}) {
            auto& pool = ManagedMemory::Pool::Get(reference);
            m_limits.push_back(pool.limit.load());
            pool.limit = std::uint64_t{256} << 20;
        }
        ASSERT_TRUE(m_regions.IsPlaced()) << "no free 4 MiB below 4 GiB";
    }
    // The window goes first and its leftover messages are drained while the base fixture still
    // stands. The limits are put back by position, so this list of pools must keep the order of
    // the one in SetUp.
    void TearDown() override
    {
        m_window.reset();
        qvtest::DrainQueue();
        std::size_t n = 0;
        for (auto reference : {ManagedMemory::PoolReference::Sources, ManagedMemory::PoolReference::Processing,
                               ManagedMemory::PoolReference::Displayed})
            ManagedMemory::Pool::Get(reference).limit = m_limits[n++];
        HeadlessDialogTest::TearDown();
    }

    // A second call builds the new window object before the old one is deleted, and references
    // from the earlier call dangle afterwards. Creation is checked with EXPECT_TRUE because the
    // ASSERT macros need a function that returns void.
    CMemoryMapWnd& Open()
    {
        m_window = std::make_unique<CMemoryMapWnd>();
        EXPECT_TRUE(m_window->Create(nullptr));
        return *m_window;
    }
    // Reads the kind stored in the window's picture, not a colour on the screen, so it answers for
    // the moment of the last refresh.
    std::uint8_t PixelAt(std::uint64_t address) const { return m_window->Pixels()[PixelOf(address)]; }
    // The window keeps one screen pixel per picture pixel, wherever it was placed.
    static void ExpectPictureSizedClient(HWND handle)
    {
        RECT client{};
        GetClientRect(handle, &client);
        EXPECT_EQ(client.right, kSide);
        EXPECT_EQ(client.bottom, kSide);
    }
    // SendMessageW returns after the window has handled the move, so the tip can be checked right
    // away.
    void MoveTo(POINT client) { SendMessageW(m_window->GetSafeHwnd(), WM_MOUSEMOVE, 0, PointParam(client)); }

    // Built with the fixture object, before SetUp runs, and declared ahead of the window so that
    // it is destroyed after it.
    qvtest::LowAddressRegions m_regions;
    std::unique_ptr<CMemoryMapWnd> m_window;
    std::vector<std::uint64_t> m_limits;
};

TEST_F(MemoryMapWindowTest, CreationMakesAToolWindowWithA512PixelClientAndNoSizeCommands)
{
    CMemoryMapWnd& window = Open();
    const HWND handle = window.GetSafeHwnd();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(IsWindowVisible(handle));
    EXPECT_NE(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    ExpectPictureSizedClient(handle);
    // The figures behind the prefix depend on the process's memory, so the test looks only at how
    // the title begins.
    EXPECT_EQ(TitleOf(handle).rfind(L"Memory Map [LargestFree = ", 0), 0u) << TitleOf(handle).c_str();

    const HMENU menu = GetSystemMenu(handle, FALSE);
    ASSERT_NE(menu, nullptr);
    // GetMenuState answers -1 for a command the menu does not have. SC_CLOSE is checked the other
    // way round, which also shows that the menu itself can be queried.
    for (const WPARAM command : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    EXPECT_NE(GetMenuState(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MemoryMapWindowTest, TheTestsRegionsAndASourcesFrameAreDrawnWithTheirKinds)
{
    // The frame takes 96 * 2 * 200 = 38400 bytes, more than two pixels of 16384, so it has a first
    // pixel and others after it. It is fetched before Open() so that the first picture includes
    // it.
    ImageDataTests::PhantomFrameSource source(96, 200, 16);
    source.AddUniformFrame(1000);
    const ImageData::FrameData frame = source.GetFrame(0);
    ASSERT_NE(frame.pixels, nullptr);
    source.Touch();

    CMemoryMapWnd& window = Open();
    const std::uint64_t reservation = m_regions.Reservation();
    // The first pixel of a block holds a value one above that of the rest: 3 then 2 for a
    // reservation, 9 then 8 for a source's frame. The page fills a single pixel, hence just a 5
    // and free memory behind it.
    EXPECT_EQ(PixelAt(reservation), 3);
    for (std::uint64_t offset = 16384; offset < qvtest::LowAddressRegions::kReservationBytes; offset += 16384)
        ASSERT_EQ(PixelAt(reservation + offset), 2) << offset;
    EXPECT_EQ(PixelAt(reservation + qvtest::LowAddressRegions::kReservationBytes), 0);
    EXPECT_EQ(PixelAt(m_regions.Page()), 5);
    EXPECT_EQ(PixelAt(m_regions.Page() + 16384), 0);

    // The frame's block: its first page 9, the rest 8.
    const auto start = reinterpret_cast<std::uint64_t>(frame.pixels);
    const std::uint64_t last = start + 96 * 2 * 200 - 1;
    // Makes sure a second pixel exists for the tip check below, and rules out a frame that wraps
    // past 4 GiB, which the loop could not walk.
    ASSERT_GT(PixelOf(last), PixelOf(start));
    EXPECT_EQ(PixelAt(start), 9);
    for (std::size_t pixel = PixelOf(start) + 1; pixel <= PixelOf(last); ++pixel)
        EXPECT_EQ(window.Pixels()[pixel], 8) << pixel;

    struct Case {
        const char* what;
        std::uint64_t address;
        std::wstring tip;
    };
    wchar_t range[32];
    // Builds the range as the tip prints it, with an inclusive end: 1 MiB from 0x00100000 gives
    // 00100000-001FFFFF. The casts lose nothing because the test's regions lie below 4 GiB.
    const auto rangeOf = [&range](std::uint64_t first, std::uint64_t bytes) {
        std::swprintf(range, std::size(range), L"%08X-%08X", static_cast<unsigned>(first),
                      static_cast<unsigned>(first + bytes - 1));
        return std::wstring(range);
    };
    // Two cases share one tip on purpose: 0x80000 is 32 pixels into the reservation, and the tip
    // must still name the whole block.
    const Case cases[] = {
        {"the reservation's first pixel", reservation, rangeOf(reservation, 1 << 20) + L" RESERVED (1 MB)"},
        {"inside the reservation", reservation + 0x80000, rangeOf(reservation, 1 << 20) + L" RESERVED (1 MB)"},
        {"the committed page", m_regions.Page(), rangeOf(m_regions.Page(), 16384) + L" COMMITED (16 KB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(PointOf(PixelOf(c.address)));
        // The window's own text and the control's copy are compared separately, so a text that was
        // composed but never handed to the control fails.
        EXPECT_EQ(window.ToolTipText(), c.tip);
        EXPECT_EQ(ToolTextOf(window), c.tip);
        EXPECT_TRUE(window.IsToolTipShown());
        EXPECT_TRUE(IsWindowVisible(window.ToolTipWindow()));
    }
    MoveTo(PointOf(PixelOf(start) + 1));
    EXPECT_NE(window.ToolTipText().find(L"ImageData::FrameData (source)"), std::wstring::npos)
        << window.ToolTipText().c_str();
}

TEST_F(MemoryMapWindowTest, TheTipFollowsTheMouseAndHidesBesideThePictureAndOnLeaving)
{
    CMemoryMapWnd& window = Open();
    const POINT page = PointOf(PixelOf(m_regions.Page()));
    MoveTo(page);
    ASSERT_TRUE(window.IsToolTipShown());

    struct Case {
        const char* what;
        UINT message;
        POINT point;
    };
    // Each edge needs its own check. With an index of y * 512 + x, the point (512, 10) would give
    // 5632, a valid pixel at the start of row 11, while (10, 512) would give 262154, past the last
    // pixel. WM_MOUSELEAVE carries no position, so its point is just zero.
    const Case cases[] = {
        {"x = 512", WM_MOUSEMOVE, POINT{512, 10}},
        {"y = 512", WM_MOUSEMOVE, POINT{10, 512}},
        {"leaving the window", WM_MOUSELEAVE, POINT{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows the tip anew, so that the hiding seen below comes from this case's message.
        MoveTo(page);
        ASSERT_TRUE(window.IsToolTipShown());
        SendMessageW(window.GetSafeHwnd(), c.message, 0, PointParam(c.point));
        EXPECT_FALSE(window.IsToolTipShown());
        EXPECT_FALSE(IsWindowVisible(window.ToolTipWindow()));
    }
}

TEST_F(MemoryMapWindowTest, KeyDownsAreAllConsumedAndF5RefreshesUnlessPauseIsHeld)
{
    CMemoryMapWnd& window = Open();
    struct Message {
        const char* what;
        UINT message;
        WPARAM key;
        BOOL consumed;
    };
    const Message messages[] = {
        {"F5", WM_KEYDOWN, VK_F5, TRUE},         {"a letter", WM_KEYDOWN, 'A', TRUE},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, TRUE}, {"a key going up", WM_KEYUP, 'A', FALSE},
        {"a character", WM_CHAR, 'a', FALSE},
    };
    // The window is asked directly, without a message loop; TRUE means that the message goes no
    // further.
    for (const Message& m : messages) {
        SCOPED_TRACE(m.what);
        MSG message{};
        message.hwnd = window.GetSafeHwnd();
        message.message = m.message;
        message.wParam = m.key;
        EXPECT_EQ(window.PreTranslateMessage(&message), m.consumed);
    }

    // A region made after the picture shows only once F5 refreshes, and not while Pause is held.
    const qvtest::LowAddressRegions later;
    ASSERT_TRUE(later.IsPlaced());
    SetFocus(window.GetSafeHwnd());
    qvtest::DeliverKey(platform::InputKind::KeyDown, VK_PAUSE);
    qvtest::DeliverKey(platform::InputKind::KeyDown, VK_F5);
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_F5);
    // Still 0, the value of free memory, because the old picture stands.
    EXPECT_EQ(PixelAt(later.Page()), 0) << "refreshed with Pause held";
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_PAUSE);
    qvtest::DeliverKey(platform::InputKind::KeyDown, VK_F5);
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_F5);
    EXPECT_EQ(PixelAt(later.Page()), 5);
}

TEST_F(MemoryMapWindowTest, AClickAndShowingTheWindowRefresh)
{
    CMemoryMapWnd& window = Open();
    struct Case {
        const char* what;
        void (*act)(HWND);
    };
    const Case cases[] = {
        {"a left click", [](HWND handle) { SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
        {"showing again",
         [](HWND handle) {
             // Showing a window that is already visible changes nothing, so it is hidden first.
             ShowWindow(handle, SW_HIDE);
             ShowWindow(handle, SW_SHOW);
         }},
    };
    // Each case's regions stay, so that the next case's lie elsewhere.
    std::vector<std::unique_ptr<qvtest::LowAddressRegions>> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference is to the object on the heap, so it stays valid when the vector grows.
        const auto& later = *made.emplace_back(std::make_unique<qvtest::LowAddressRegions>());
        ASSERT_TRUE(later.IsPlaced());
        // The region exists by now, but the picture is older; this also proves that the 3 below
        // comes from the action.
        EXPECT_EQ(PixelAt(later.Reservation()), 0);
        c.act(window.GetSafeHwnd());
        EXPECT_EQ(PixelAt(later.Reservation()), 3);
    }
}

TEST_F(MemoryMapWindowTest, ThePlaceIsStoredWhenTheWindowGoesAndTakenWhenItComes)
{
    CMemoryMapWnd& first = Open();
    // SWP_NOSIZE makes the two zero sizes ignored. Destroying the window has to store the place,
    // since the second window is a new object that gets nothing from the first.
    SetWindowPos(first.GetSafeHwnd(), nullptr, 37, 21, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    first.DestroyWindow();

    CMemoryMapWnd& second = Open();
    RECT frame{};
    GetWindowRect(second.GetSafeHwnd(), &frame);
    EXPECT_EQ(frame.left, 37);
    EXPECT_EQ(frame.top, 21);
    ExpectPictureSizedClient(second.GetSafeHwnd());
}

// A place stored on a monitor that is gone (or a damaged one) must not put the window out of
// reach: it comes back on the primary monitor, still with its 512-pixel client.
TEST_F(MemoryMapWindowTest, APlaceOnNoMonitorComesBackOnThePrimaryMonitor)
{
    CMemoryMapWnd& first = Open();
    // The test relies on no monitor reaching as far as (5000, 4000).
    SetWindowPos(first.GetSafeHwnd(), nullptr, 5000, 4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    first.DestroyWindow();

    CMemoryMapWnd& second = Open();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The origin of the desktop belongs to the primary monitor, and cbSize must be set before the
    // call.
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    RECT frame{};
    GetWindowRect(second.GetSafeHwnd(), &frame);
    EXPECT_TRUE(CRect(monitor.rcWork).PtInRect(POINT{frame.left, frame.top})) << frame.left << "," << frame.top;
    ExpectPictureSizedClient(second.GetSafeHwnd());
}

TEST_F(MemoryMapWindowTest, TheScreenShowsPictureRowZeroAtTheTop)
{
    CMemoryMapWnd& window = Open();
    const HWND handle = window.GetSafeHwnd();
    uitest::PaintWhole(handle);
    struct Probe {
        const char* what;
        std::size_t pixel;
        COLORREF colour;
    };
    const std::size_t reservation = PixelOf(m_regions.Reservation());
    // A picture painted upside down would put row 2 at row 509, so these colours would turn up
    // elsewhere. The reservation's 1 MiB is 64 pixels, which makes + 63 its last and + 64 the
    // first free one. The page shows blue although its value is that of a first pixel, where the
    // reservation's first is black.
    const Probe probes[] = {
        {"the reservation's first pixel is black", reservation, RGB(0, 0, 0)},
        {"the rest of it light green", reservation + 1, RGB(128, 255, 128)},
        {"its last pixel", reservation + 63, RGB(128, 255, 128)},
        {"the free pixel after it white", reservation + 64, RGB(255, 255, 255)},
        {"the committed page blue", PixelOf(m_regions.Page()), RGB(0, 0, 255)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(uitest::FramedClientPixel(handle, handle, PointOf(p.pixel)), p.colour);
    }
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(handle, qvtest::BesideThisProgram("memory-map.png"), error)) << error;
}

}
