#include "WindowTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

namespace {

struct PaintRecord {
    HWND window;
    UINT message;
    RECT paint;   // rcPaint for WM_PAINT
    BOOL erase;   // fErase for WM_PAINT
};

using windowtest::SameRect;

std::vector<PaintRecord> g_paintSeen;
std::map<HWND, COLORREF> g_paintColour;   // what each window paints its client area with
// What a window invalidates of itself while it paints, once.
std::map<HWND, bool> g_invalidateWhilePainting;

LRESULT PaintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        g_paintSeen.push_back({window, message, RECT{}, FALSE});
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        g_paintSeen.push_back({window, 0xFFFF, paint.rcPaint, paint.fErase});
        if (const auto found = g_paintColour.find(window); found != g_paintColour.end() && dc != nullptr) {
            HBRUSH brush = CreateSolidBrush(found->second);
            RECT client{};
            GetClientRect(window, &client);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
        }
        if (g_invalidateWhilePainting[window]) {
            g_invalidateWhilePainting[window] = false;
            InvalidateRect(window, nullptr, FALSE);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCPAINT:
    case WM_ERASEBKGND:
        g_paintSeen.push_back({window, message, RECT{}, FALSE});
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR PaintingClass()
{
    return qvtest::WindowClassOnce(L"QvPaintingWindow", PaintingProcedure, 0,
                                   reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
}

constexpr COLORREF kPaintBlue = RGB(0, 0, 255);
constexpr COLORREF kPaintRed = RGB(255, 0, 0);
constexpr COLORREF kPaintGreen = RGB(0, 255, 0);
constexpr COLORREF kPaintYellow = RGB(255, 255, 0);

class Painting : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            DestroyWindow(*it);
        Pump();
        g_paintSeen.clear();
        g_paintColour.clear();
        g_invalidateWhilePainting.clear();
    }

    HWND Top(RECT rect, DWORD style = 0)
    {
        const HWND window = CreateWindowExW(0, PaintingClass(), L"", WS_POPUP | WS_VISIBLE | style, rect.left,
                                            rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                            nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        m_windows.push_back(window);
        return window;
    }

    static HWND Child(HWND parent, RECT rect, DWORD style = 0)
    {
        const HWND window = CreateWindowExW(0, PaintingClass(), L"", WS_CHILD | WS_VISIBLE | style, rect.left,
                                            rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                            nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }

    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    // WM_PAINT, WM_NCPAINT and WM_ERASEBKGND in the order they came, without BeginPaint's marks.
    static std::vector<std::pair<HWND, UINT>> Messages()
    {
        std::vector<std::pair<HWND, UINT>> result;
        for (const PaintRecord& seen : g_paintSeen) {
            if (seen.message != 0xFFFF)
                result.emplace_back(seen.window, seen.message);
        }
        return result;
    }

    static COLORREF Pixel(HWND top, POINT point)
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(top, point, colour)) << point.x << "," << point.y;
        return colour;
    }

    std::vector<HWND> m_windows;
};

// A parent with three children: A below B, which overlaps it, and C apart.
struct Family {
    HWND parent;
    HWND a;
    HWND b;
    HWND c;
};

Family MakeFamily(Painting& test, HWND parent, DWORD childStyle)
{
    (void)test;
    Family family{parent, nullptr, nullptr, nullptr};
    family.a = CreateWindowExW(0, PaintingClass(), L"", WS_CHILD | WS_VISIBLE | childStyle, 10, 10, 90, 90, parent,
                               nullptr, nullptr, nullptr);
    family.b = CreateWindowExW(0, PaintingClass(), L"", WS_CHILD | WS_VISIBLE | childStyle, 60, 60, 90, 90, parent,
                               nullptr, nullptr, nullptr);
    family.c = CreateWindowExW(0, PaintingClass(), L"", WS_CHILD | WS_VISIBLE | childStyle, 200, 10, 80, 80, parent,
                               nullptr, nullptr, nullptr);
    g_paintColour[parent] = kPaintBlue;
    g_paintColour[family.a] = kPaintRed;
    g_paintColour[family.b] = kPaintGreen;
    g_paintColour[family.c] = kPaintYellow;
    return family;
}

}

TEST_F(Painting, ParentsPaintBeforeChildrenAndClipByTheirStyles)
{
    struct Case {
        DWORD parentStyle;
        DWORD childStyle;
        bool childrenRepaint;       // invalidating the parent invalidates the children
        COLORREF overlapAfterA;     // (70, 70), in A and B, after A alone repaints
    };
    const Case cases[] = {
        {0, 0, true, kPaintRed},
        {WS_CLIPCHILDREN, 0, false, kPaintRed},
        {0, WS_CLIPSIBLINGS, true, kPaintGreen},
        {WS_CLIPCHILDREN, WS_CLIPSIBLINGS, false, kPaintGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent " << std::hex << c.parentStyle << " children " << c.childStyle);
        const Family family = MakeFamily(*this, Top({0, 0, 300, 200}, c.parentStyle), c.childStyle);
        Pump();
        // Everything painted once, parent first, and nothing is left.
        ASSERT_FALSE(g_paintSeen.empty());
        EXPECT_EQ(g_paintSeen.front().window, family.parent);
        g_paintSeen.clear();
        Pump();
        EXPECT_TRUE(g_paintSeen.empty());

        InvalidateRect(family.parent, nullptr, TRUE);
        EXPECT_NE(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
        Pump();
        std::vector<HWND> painted;
        for (const PaintRecord& seen : g_paintSeen) {
            if (seen.message == WM_PAINT)
                painted.push_back(seen.window);
        }
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), family.parent);
        EXPECT_EQ(painted.size(), c.childrenRepaint ? 4u : 1u);
        // The parent's paint covers its client area and was erased first.
        EXPECT_TRUE(SameRect(g_paintSeen[2].paint, (RECT{0, 0, 300, 200}))) << g_paintSeen[2].paint.right;
        EXPECT_FALSE(g_paintSeen[2].erase);

        // A clipped parent's blue never lands on its children.
        EXPECT_EQ(Pixel(family.parent, {5, 5}), kPaintBlue);
        EXPECT_EQ(Pixel(family.parent, {20, 20}), kPaintRed);
        EXPECT_EQ(Pixel(family.parent, {140, 140}), kPaintGreen);
        EXPECT_EQ(Pixel(family.parent, {250, 50}), kPaintYellow);

        // A repaints alone: its red lands under B only without WS_CLIPSIBLINGS.
        g_paintSeen.clear();
        InvalidateRect(family.a, nullptr, FALSE);
        Pump();
        ASSERT_EQ(g_paintSeen.size(), 2u);
        EXPECT_TRUE(SameRect(g_paintSeen[1].paint, (RECT{0, 0, 90, 90})));
        EXPECT_EQ(Pixel(family.parent, {70, 70}), c.overlapAfterA);
        EXPECT_EQ(Pixel(family.parent, {5, 5}), kPaintBlue);
        EXPECT_EQ(Pixel(family.parent, {20, 20}), kPaintRed);

        // Part of the parent: rcPaint is that part, and the children under it follow.
        g_paintSeen.clear();
        RECT part{150, 0, 300, 50};
        InvalidateRect(family.parent, &part, FALSE);
        Pump();
        ASSERT_GE(g_paintSeen.size(), 2u);
        EXPECT_TRUE(SameRect(g_paintSeen[1].paint, part));
        std::vector<HWND> followers;
        for (const PaintRecord& seen : g_paintSeen) {
            if (seen.message == WM_PAINT && seen.window != family.parent)
                followers.push_back(seen.window);
        }
        EXPECT_EQ(followers, c.childrenRepaint ? std::vector<HWND>{family.c} : std::vector<HWND>{});
        if (c.childrenRepaint) {
            EXPECT_TRUE(SameRect(g_paintSeen.back().paint, (RECT{0, 0, 80, 40})));
        }

        DestroyWindow(family.parent);
        m_windows.clear();
        Pump();
        g_paintSeen.clear();
    }
}

TEST_F(Painting, RedrawWindowFlagsTable)
{
    struct Case {
        const char* name;
        UINT flags;
        std::vector<std::pair<int, UINT>> during;   // window (0 parent, 1 child), message
        std::vector<std::pair<int, UINT>> after;
    };
    const Case cases[] = {
        {"invalidate, erase, update now (0x105)",
         0x105,
         {{0, WM_PAINT}, {0, WM_ERASEBKGND}, {1, WM_PAINT}, {1, WM_ERASEBKGND}},
         {}},
        {"erase now",
         RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW,
         {{0, WM_ERASEBKGND}, {1, WM_ERASEBKGND}},
         {{0, WM_PAINT}, {1, WM_PAINT}}},
        {"frame, all children, update now",
         RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW,
         {{0, WM_PAINT}, {0, WM_NCPAINT}, {0, WM_ERASEBKGND}, {1, WM_PAINT}, {1, WM_NCPAINT}, {1, WM_ERASEBKGND}},
         {}},
        {"no children", RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN, {{0, WM_PAINT}}, {}},
        {"queued", RDW_INVALIDATE | RDW_ERASE, {}, {{0, WM_PAINT}, {0, WM_ERASEBKGND}, {1, WM_PAINT}, {1, WM_ERASEBKGND}}},
        {"validate", RDW_VALIDATE, {}, {}},
    };
    const HWND parent = Top({0, 0, 200, 200});
    const HWND child = Child(parent, {10, 10, 60, 60});
    const auto named = [&](const std::vector<std::pair<int, UINT>>& list) {
        std::vector<std::pair<HWND, UINT>> result;
        for (const auto& [who, message] : list)
            result.emplace_back(who == 0 ? parent : child, message);
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pump();
        g_paintSeen.clear();
        if ((c.flags & RDW_VALIDATE) != 0)
            InvalidateRect(parent, nullptr, TRUE);
        ASSERT_TRUE(RedrawWindow(parent, nullptr, nullptr, c.flags));
        EXPECT_EQ(Messages(), named(c.during));
        g_paintSeen.clear();
        Pump();
        EXPECT_EQ(Messages(), named(c.after));
    }
}

TEST_F(Painting, AnEraseRequestSurvivesALaterOneWithoutErase)
{
    const HWND window = Top({0, 0, 50, 50});
    Pump();
    g_paintSeen.clear();
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(window, nullptr, FALSE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
    Pump();
    EXPECT_EQ(Messages(), (std::vector<std::pair<HWND, UINT>>{{window, WM_PAINT}, {window, WM_ERASEBKGND}}));
}

TEST_F(Painting, AWholeInvalidationCoversWhatWaitsAndTheWholeClientAreaAsItIsNow)
{
    const HWND window = Top({0, 0, 50, 50});
    Pump();
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    RECT pending{};
    // A part first, then all of it, then all of it again: all of it waits, once.
    const RECT part{10, 10, 20, 20};
    InvalidateRect(window, &part, FALSE);
    InvalidateRect(window, nullptr, FALSE);
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
    EXPECT_TRUE(SameRect(pending, client));
    // All of it again with erase: the erase still comes.
    g_paintSeen.clear();
    InvalidateRect(window, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Messages(), (std::vector<std::pair<HWND, UINT>>{{window, WM_PAINT}, {window, WM_ERASEBKGND}}));
    // Grown while all of its old area waited: the whole new area waits.
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 90, 70, SWP_NOMOVE | SWP_NOZORDER));
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
    EXPECT_TRUE(SameRect(pending, client));
    // Painted and validated, a whole invalidation makes it wait again.
    Pump();
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
    EXPECT_TRUE(SameRect(pending, client));
}

TEST_F(Painting, APendingPaintComesBeforeADueTimerAndAfterPostedMessages)
{
    const HWND window = Top({0, 0, 50, 50});
    Pump();
    SetTimer(window, 7, 0, nullptr);
    // The timer falls due while nothing else waits; the wait returns as it does, taking nothing.
    ASSERT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 5000, QS_TIMER, 0), WAIT_OBJECT_0);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER, 0, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER);
    // A peek without removal leaves the paint where it is: it goes only when validated.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_EQ(message.hwnd, window);
    DispatchMessageW(&message);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_TIMER);
    KillTimer(window, 7);
}

TEST_F(Painting, AnInvalidationDuringThePaintPaintsAgainAndHiddenWindowsWait)
{
    const HWND window = Top({0, 0, 50, 50});
    Pump();
    g_paintSeen.clear();
    g_invalidateWhilePainting[window] = true;
    InvalidateRect(window, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Messages(), (std::vector<std::pair<HWND, UINT>>{{window, WM_PAINT}, {window, WM_PAINT}}));

    ShowWindow(window, SW_HIDE);
    g_paintSeen.clear();
    InvalidateRect(window, nullptr, FALSE);
    Pump();
    EXPECT_TRUE(Messages().empty());
    RECT pending{};
    EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE));
    EXPECT_TRUE(SameRect(pending, (RECT{0, 0, 50, 50})));
    EXPECT_TRUE(ValidateRect(window, nullptr));
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
}

// A window that answers WM_PAINT by validating everything, without BeginPaint.
int g_validatingPaints = 0;
int g_validatingFrames = 0;

LRESULT ValidatingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ++g_validatingPaints;
        ValidateRect(window, nullptr);
        return 0;
    }
    if (message == WM_NCPAINT)
        ++g_validatingFrames;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(Painting, ValidatingEverythingEndsThePaintRequestWithOrWithoutAFrame)
{
    const LPCWSTR className = qvtest::WindowClassOnce(L"QvValidatingWindow", ValidatingProcedure);
    for (const DWORD style : {DWORD{WS_POPUP}, DWORD{WS_POPUP | WS_CAPTION | WS_THICKFRAME}}) {
        g_validatingPaints = 0;
        g_validatingFrames = 0;
        const HWND window = CreateWindowExW(0, className, L"", style | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr,
                                            nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        MSG message;
        for (int round = 0; round < 10 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++round)
            DispatchMessageW(&message);
        EXPECT_EQ(g_validatingPaints, 1) << std::hex << style;
        EXPECT_EQ(g_validatingFrames, 1) << std::hex << style;
        EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << std::hex << style;
        DestroyWindow(window);
        Pump();
    }
}

TEST_F(Painting, TheDefaultEraseUsesTheClassBrushAndASystemColourIndex)
{
    const HWND window = Top({0, 0, 40, 40});
    Pump();
    // No paint of its own: the erase alone shows.
    EXPECT_EQ(Pixel(window, {10, 10}), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Painting, WindowDcsDrawAtOnceAndReadBack)
{
    const HWND parent = Top({0, 0, 100, 100});
    const HWND child = Child(parent, {50, 50, 100, 100});
    Pump();
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(kPaintRed);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, brush);   // clipped to the child
    DeleteObject(brush);
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    EXPECT_EQ(Pixel(parent, {60, 60}), kPaintRed);
    EXPECT_EQ(Pixel(parent, {40, 40}), GetSysColor(COLOR_HIGHLIGHT));

    // A window DC is a source as well: the child's pixels copied into a memory bitmap.
    HDC source = GetDC(child);
    HDC memory = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = platform::DibInfo(4, -4, 32);
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, target);
    EXPECT_TRUE(BitBlt(memory, 0, 0, 4, 4, source, 0, 0, SRCCOPY));
    EXPECT_EQ(static_cast<const std::uint32_t*>(bits)[0] & 0xFFFFFF, 0xFF0000u);
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(child, source);

    // The screen DC tells the screen's format.
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(GetDeviceCaps(screen, BITSPIXEL), 0);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(Painting, BadRequestsFailAndLeaveThingsAlone)
{
    const HWND window = Top({0, 0, 40, 40});
    Pump();
    // A DC that was not given out stays usable.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ReleaseDC(window, memory), 0);
    EXPECT_NE(GetDeviceCaps(memory, BITSPIXEL), 0);
    DeleteDC(memory);
    // EndPaint without BeginPaint.
    PAINTSTRUCT nothing{};
    EXPECT_TRUE(EndPaint(window, &nothing));

    const HWND messageOnly = CreateWindowExW(0, PaintingClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                             nullptr);
    PAINTSTRUCT paint{};
    EXPECT_EQ(BeginPaint(messageOnly, &paint), nullptr);
    EXPECT_EQ(GetDC(messageOnly), nullptr);
    DestroyWindow(messageOnly);

    HDC fromOther = reinterpret_cast<HDC>(1);
    HDC paintFromOther = reinterpret_cast<HDC>(1);
    std::thread other([&] {
        fromOther = GetDC(window);
        PAINTSTRUCT otherPaint{};
        paintFromOther = BeginPaint(window, &otherPaint);
    });
    other.join();
    EXPECT_EQ(fromOther, nullptr);
    EXPECT_EQ(paintFromOther, nullptr);
}

TEST_F(Painting, MovingAChildRepaintsWhatItUncovers)
{
    const HWND parent = Top({0, 0, 200, 100});
    const HWND child = Child(parent, {0, 0, 50, 50});
    g_paintColour[parent] = kPaintBlue;
    g_paintColour[child] = kPaintRed;
    Pump();
    EXPECT_EQ(Pixel(parent, {10, 10}), kPaintRed);
    SetWindowPos(child, nullptr, 100, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Pixel(parent, {10, 10}), kPaintBlue);
    EXPECT_EQ(Pixel(parent, {110, 10}), kPaintRed);
    // Without a redraw the old place keeps its pixels until something invalidates it.
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    Pump();
    EXPECT_EQ(Pixel(parent, {110, 10}), kPaintRed);
    ShowWindow(child, SW_HIDE);
    Pump();
    EXPECT_EQ(Pixel(parent, {10, 10}), kPaintBlue);
}

TEST_F(Painting, AWindowRegionCutsPaintingAndHitTesting)
{
    const HWND window = CreateWindowExW(0, PaintingClass(), L"", WS_POPUP, 300, 300, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    m_windows.push_back(window);
    g_paintColour[window] = kPaintBlue;
    HRGN shape = CreateEllipticRgn(0, 0, 100, 100);
    ASSERT_EQ(SetWindowRgn(window, shape, FALSE), 1);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();
    EXPECT_EQ(Pixel(window, {50, 50}), kPaintBlue);
    EXPECT_EQ(Pixel(window, {2, 2}), RGB(0, 0, 0)) << "outside the shape nothing is drawn";
    EXPECT_EQ(WindowFromPoint({350, 350}), window);
    EXPECT_NE(WindowFromPoint({302, 302}), window);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, copy), COMPLEXREGION);
    DeleteObject(copy);
    // A bad region leaves the window's shape as it was.
    EXPECT_EQ(SetWindowRgn(window, reinterpret_cast<HRGN>(0x7777), TRUE), 0);
    EXPECT_EQ(WindowFromPoint({302, 302}) == window, false);
}

TEST_F(Painting, WaitingWindowsPaintInTreeOrderWhateverOrderTheyWereInvalidatedIn)
{
    // Two top-level windows, the one made later on top; each with two children and a grandchild.
    // Each window is made the top of its siblings in turn, so the last one named is the top.
    const HWND lower = Top({0, 0, 200, 200});
    const HWND upper = Top({300, 0, 500, 200});
    ASSERT_TRUE(SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    struct Branch {
        HWND first;      // below `second`
        HWND second;
        HWND grandchild; // of `first`
    };
    const auto branch = [&](HWND top) {
        Branch made{Child(top, {0, 0, 80, 80}), Child(top, {100, 0, 180, 80}), nullptr};
        made.grandchild = Child(made.first, {10, 10, 40, 40});
        EXPECT_TRUE(SetWindowPos(made.first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
        EXPECT_TRUE(SetWindowPos(made.second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
        return made;
    };
    const Branch ofLower = branch(lower);
    const Branch ofUpper = branch(upper);
    Pump();
    const std::vector<HWND> treeOrder{upper,          ofUpper.second, ofUpper.first, ofUpper.grandchild,
                                      lower,          ofLower.second, ofLower.first, ofLower.grandchild};
    const std::vector<std::vector<HWND>> invalidations{
        {ofLower.grandchild, ofUpper.first, lower, upper},
        {ofUpper.grandchild, ofLower.second},
        {ofLower.first, ofLower.grandchild, ofUpper.second, ofUpper.grandchild},
        {ofLower.grandchild, ofLower.first, ofLower.second, lower, ofUpper.grandchild, ofUpper.first,
         ofUpper.second, upper},
    };
    for (const std::vector<HWND>& invalidated : invalidations) {
        SCOPED_TRACE(testing::Message() << invalidated.size() << " windows");
        g_paintSeen.clear();
        for (HWND window : invalidated)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        EXPECT_NE(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
        Pump();
        std::vector<HWND> expected;
        for (HWND window : treeOrder) {
            if (std::find(invalidated.begin(), invalidated.end(), window) != invalidated.end())
                expected.push_back(window);
        }
        std::vector<HWND> painted;
        for (const auto& [window, message] : Messages()) {
            if (message == WM_PAINT)
                painted.push_back(window);
        }
        EXPECT_EQ(painted, expected);
        EXPECT_EQ(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
    }
}

TEST_F(Painting, OnlyWindowsThatShowAndStillExistAskForAPaint)
{
    struct Case {
        const char* name;
        // What happens to the invalidated child before the queue is asked.
        void (*change)(HWND parent, HWND child);
        bool paints;
    };
    const Case cases[] = {
        {"left alone", [](HWND, HWND) {}, true},
        {"child hidden", [](HWND, HWND child) { ShowWindow(child, SW_HIDE); }, false},
        {"parent hidden", [](HWND parent, HWND) { ShowWindow(parent, SW_HIDE); }, false},
        {"child destroyed", [](HWND, HWND child) { DestroyWindow(child); }, false},
        {"validated in two parts",
         [](HWND, HWND child) {
             const RECT left{0, 0, 20, 40};
             const RECT right{20, 0, 40, 40};
             ValidateRect(child, &left);
             ValidateRect(child, &right);
         },
         false},
        {"validated in part",
         [](HWND, HWND child) {
             const RECT left{0, 0, 20, 40};
             ValidateRect(child, &left);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = Top({0, 0, 100, 100});
        const HWND child = Child(parent, {10, 10, 50, 50});
        Pump();
        g_paintSeen.clear();
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE);
        c.change(parent, child);
        // What the change uncovered of the parent is not the question.
        ValidateRect(parent, nullptr);
        EXPECT_EQ((GetQueueStatus(QS_PAINT) & QS_PAINT) != 0, c.paints);
        MSG message{};
        const bool found = PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
        EXPECT_EQ(found, c.paints);
        if (found) {
            EXPECT_EQ(message.hwnd, child);
        }
        DestroyWindow(parent);
        m_windows.clear();
        Pump();
    }
}

TEST_F(Painting, AWindowWithRedrawingOffCollectsNoUpdateRegionAndPaintsNothing)
{
    struct Case {
        const char* name;
        void (*invalidate)(HWND parent, HWND child);
    };
    const Case cases[] = {
        {"the parent, with its children", [](HWND parent, HWND) { InvalidateRect(parent, nullptr, TRUE); }},
        {"the child alone", [](HWND, HWND child) { InvalidateRect(child, nullptr, TRUE); }},
        {"the frame and every child",
         [](HWND parent, HWND) {
             RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
         }},
        {"the child moved", [](HWND, HWND child) { SetWindowPos(child, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"painted now",
         [](HWND parent, HWND) {
             RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = Top({0, 0, 100, 100}, WS_CAPTION);
        const HWND child = Child(parent, {10, 10, 50, 50});
        Pump();
        g_paintSeen.clear();
        SendMessageW(parent, WM_SETREDRAW, FALSE, 0);
        c.invalidate(parent, child);
        RECT pending{};
        EXPECT_FALSE(GetUpdateRect(parent, &pending, FALSE));
        EXPECT_FALSE(GetUpdateRect(child, &pending, FALSE));
        EXPECT_EQ(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
        UpdateWindow(parent);
        Pump();
        EXPECT_TRUE(Messages().empty());
        // Turning it on again invalidates nothing by itself.
        SendMessageW(parent, WM_SETREDRAW, TRUE, 0);
        EXPECT_FALSE(GetUpdateRect(parent, &pending, FALSE));
        EXPECT_EQ(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
        Pump();
        EXPECT_TRUE(Messages().empty());
        // And the window collects and paints again.
        InvalidateRect(child, nullptr, FALSE);
        Pump();
        EXPECT_EQ(Messages(), (std::vector<std::pair<HWND, UINT>>{{child, WM_PAINT}}));
        DestroyWindow(parent);
        m_windows.clear();
        Pump();
    }
}

TEST_F(Painting, WhatWaitedBeforeRedrawingWentOffPaintsOnlyOnceItIsOnAgain)
{
    const HWND window = Top({0, 0, 60, 60});
    g_paintColour[window] = kPaintRed;
    Pump();
    const RECT part{0, 0, 20, 20};
    InvalidateRect(window, &part, FALSE);
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    g_paintSeen.clear();
    Pump();
    EXPECT_TRUE(Messages().empty());
    // Drawing through a DC of a window whose redrawing is off reaches nothing.
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBRUSH green = CreateSolidBrush(kPaintGreen);
    const RECT all{0, 0, 60, 60};
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(window, dc);
    EXPECT_EQ(Pixel(window, {30, 30}), kPaintRed);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    Pump();
    ASSERT_EQ(g_paintSeen.size(), 2u);
    EXPECT_EQ(g_paintSeen[0].message, UINT{WM_PAINT});
    EXPECT_TRUE(SameRect(g_paintSeen[1].paint, part));
}
