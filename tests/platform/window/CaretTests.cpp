/*
 * Judges the caret by the pixels of a white window's back buffer. The caret inverts what lies
 * under it, so its place reads black while it is shown and white while it is hidden or blinked
 * off. Each fixture test starts with a window already painted, and blinks are sent as messages
 * instead of waiting for the timer. A caret belongs to the thread that made it, so the tests on
 * ownership use a second thread with a window of its own.
 */
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintFunctions.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// What the caret's window saw of its own pixel at 10, 20 while it painted.
COLORREF g_seenWhilePainting = CLR_INVALID;

// Paints its client area white, and looks at the caret's place before doing so.
LRESULT WhiteProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answering 1 says the background is dealt with, so the white comes from WM_PAINT alone.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // Has to stand between BeginPaint and FillRect: it shows whether the caret was taken off
        // before painting, and after the fill the pixel would be white in any case.
        platform::ReadBackBufferPixel(window, POINT{10, 20}, g_seenWhilePainting);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class Caret : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvCaretWhite", WhiteProcedure), L"",
                                   WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        // Paints now, so the pixels are white before a test draws a caret over them.
        UpdateWindow(m_window);
    }
    void TearDown() override
    {
        DestroyCaret();
        DestroyWindow(m_window);
    }

    COLORREF Pixel(POINT point) const
    {
        // Neither white nor black, so a read that delivers nothing cannot pass for either.
        COLORREF colour = CLR_INVALID;
        platform::ReadBackBufferPixel(m_window, point, colour);
        return colour;
    }
    // A shown solid caret 2 x 10 at 10, 20.
    void ShownCaret()
    {
        ASSERT_NE(CreateCaret(m_window, nullptr, 2, 10), FALSE);
        ASSERT_NE(SetCaretPos(10, 20), FALSE);
        ASSERT_NE(ShowCaret(m_window), FALSE);
    }
    // INFINITE means that no timer is pending in this thread's queue. The fixture sets none
    // itself, so a finite time stands for the caret's blink timer.
    static bool BlinkTimerRuns() { return platform::CurrentQueue().MillisecondsToNextTimer() != INFINITE; }

    HWND m_window = nullptr;
};

TEST_F(Caret, HidingIsCountedAndTheCaretIsInvertedWhereItStands)
{
    ASSERT_NE(CreateCaret(m_window, nullptr, 2, 10), FALSE);
    ASSERT_NE(SetCaretPos(10, 20), FALSE);
    EXPECT_EQ(Pixel({10, 20}), kWhite);   // a new caret is hidden
    ASSERT_NE(ShowCaret(m_window), FALSE);
    EXPECT_EQ(Pixel({10, 20}), kBlack);
    // A caret of 2 x 10 at 10, 20 covers x from 10 to 11 and y from 20 to 29. This is its last
    // pixel; the next two checks look just outside, to the right and below.
    EXPECT_EQ(Pixel({11, 29}), kBlack);
    EXPECT_EQ(Pixel({12, 20}), kWhite);
    EXPECT_EQ(Pixel({10, 30}), kWhite);
    EXPECT_TRUE(BlinkTimerRuns());

    // A null window means the thread's caret, whichever window it is in. Together with the next
    // line this makes two hides, which take two shows to undo.
    ASSERT_NE(HideCaret(nullptr), FALSE);
    ASSERT_NE(HideCaret(m_window), FALSE);
    EXPECT_EQ(Pixel({10, 20}), kWhite);
    EXPECT_FALSE(BlinkTimerRuns());
    ShowCaret(m_window);
    EXPECT_EQ(Pixel({10, 20}), kWhite);   // one hide still counts
    ShowCaret(m_window);
    EXPECT_EQ(Pixel({10, 20}), kBlack);

    POINT where{};
    ASSERT_NE(GetCaretPos(&where), FALSE);
    EXPECT_EQ(where.x, 10);
    EXPECT_EQ(where.y, 20);
    // Moving a shown caret must restore the pixels at the old place as well as invert those at the
    // new one.
    ASSERT_NE(SetCaretPos(40, 50), FALSE);
    EXPECT_EQ(Pixel({10, 20}), kWhite);
    EXPECT_EQ(Pixel({40, 50}), kBlack);

    ASSERT_NE(DestroyCaret(), FALSE);
    EXPECT_EQ(Pixel({40, 50}), kWhite);
    EXPECT_EQ(GetCaretPos(&where), FALSE);
    EXPECT_EQ(ShowCaret(nullptr), FALSE);
}

TEST_F(Caret, BlinksOnTheSystemTimerOnly)
{
    ShownCaret();
    // The caret starts out shown. Only the first and last rows may flip it, to white and back to
    // black; if either middle row were taken for a blink, the pixel would be black there.
    const struct {
        UINT message;
        UINT_PTR id;
        COLORREF after;
    } steps[] = {
        {WM_SYSTIMER, platform::kCaretBlinkTimer, kWhite},
        {WM_TIMER, platform::kCaretBlinkTimer, kWhite},   // a program's timer of the same id
        {WM_SYSTIMER, 7, kWhite},
        {WM_SYSTIMER, platform::kCaretBlinkTimer, kBlack},
    };
    for (const auto& step : steps) {
        SendMessageW(m_window, step.message, step.id, 0);
        EXPECT_EQ(Pixel({10, 20}), step.after) << step.message << " " << step.id;
    }
    // Blinking while hidden would draw a caret nobody asked to see.
    HideCaret(m_window);
    SendMessageW(m_window, WM_SYSTIMER, platform::kCaretBlinkTimer, 0);
    EXPECT_EQ(Pixel({10, 20}), kWhite);
}

TEST_F(Caret, AGreyCaretXorsHalfTheIntensity)
{
    // The bitmap value 1 is no real handle but asks for a grey caret. It is 3 wide, so x from 10
    // to 12 is covered.
    ASSERT_NE(CreateCaret(m_window, reinterpret_cast<HBITMAP>(1), 3, 0), FALSE);
    ASSERT_NE(SetCaretPos(10, 20), FALSE);
    ShowCaret(m_window);
    // White with half the intensity inverted: 255 xor 128 is 127 in each channel.
    EXPECT_EQ(Pixel({10, 20}), RGB(127, 127, 127));
    EXPECT_EQ(Pixel({12, 20}), RGB(127, 127, 127));
    EXPECT_EQ(Pixel({10, 21}), kWhite);   // a height of 0 takes the border's one pixel
}

TEST_F(Caret, PaintingTakesTheCaretOffAndPutsItBack)
{
    ShownCaret();
    // Forgets what the window's first painting saw, so the value checked below comes from this
    // one.
    g_seenWhilePainting = CLR_INVALID;
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
    EXPECT_EQ(g_seenWhilePainting, kWhite);
    EXPECT_EQ(Pixel({10, 20}), kBlack);
    // The next blink still takes it off rather than drawing a second one.
    SendMessageW(m_window, WM_SYSTIMER, platform::kCaretBlinkTimer, 0);
    EXPECT_EQ(Pixel({10, 20}), kWhite);
}

TEST_F(Caret, OnePerThreadAndOnlyInTheThreadsOwnWindows)
{
    ShownCaret();
    BOOL foreignCreate = TRUE;
    BOOL ownCreate = FALSE;
    // Starts at -1, so the 0 checked later shows that the position was really written: a new caret
    // stands at 0, 0.
    POINT theirs{-1, -1};
    std::thread other([&] {
        foreignCreate = CreateCaret(m_window, nullptr, 1, 1);
        // Created inside the thread because a window belongs to the thread that makes it, and a
        // caret is granted only in such a window.
        HWND own = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvCaretWhite", WhiteProcedure), L"", WS_POPUP, 0, 0,
                                   10, 10, nullptr, nullptr, nullptr, nullptr);
        ownCreate = CreateCaret(own, nullptr, 1, 1);
        GetCaretPos(&theirs);
        DestroyWindow(own);
    });
    other.join();
    EXPECT_EQ(foreignCreate, FALSE);
    EXPECT_NE(ownCreate, FALSE);
    EXPECT_EQ(theirs.x, 0);
    POINT mine{};
    ASSERT_NE(GetCaretPos(&mine), FALSE);
    EXPECT_EQ(mine.x, 10);
    // Neither the refused caret nor the other thread's own one has touched this thread's caret.
    EXPECT_EQ(Pixel({10, 20}), kBlack);

    // A second caret of the thread replaces the first, taking its pixels with it.
    HWND second = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvCaretWhite", WhiteProcedure), L"", WS_POPUP, 0, 0,
                                  10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(CreateCaret(second, nullptr, 1, 1), FALSE);
    EXPECT_EQ(Pixel({10, 20}), kWhite);
    DestroyWindow(second);
    EXPECT_EQ(GetCaretPos(&mine), FALSE);   // the caret went with its window
}

TEST(CaretBlinkTime, IsSharedAndRefusesZero)
{
    const UINT before = GetCaretBlinkTime();
    EXPECT_EQ(before, 530u);
    EXPECT_EQ(SetCaretBlinkTime(0), FALSE);
    ASSERT_NE(SetCaretBlinkTime(250), FALSE);
    UINT seen = 0;
    std::thread other([&] { seen = GetCaretBlinkTime(); });
    other.join();
    EXPECT_EQ(seen, 250u);
    // The blink time is shared by all threads, so it has to be put back for whatever test runs
    // next.
    SetCaretBlinkTime(before);
}

}
