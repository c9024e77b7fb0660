// The wait dialog over a real worker: the end at the tick after the worker is done, cancelling
// and the worker's say over the Cancel button, the caption widening, the bar's scale, the
// message box shown for the worker, the control name, the resume at the first show, and the
// clock's sizes and state sequence.
#include "platform/controls/MenuFunctions.h"
#include "platform/controls/ProgressMessages.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ImageResources.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "studies/CProgressDlg.h"
#include "tests/ui/controls/StyleBytes.h"
#include "tests/ui/dialogs/WaitDialogFixture.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace waitdialogtest {

namespace {

// The same text as interface string 12477: the tests below pass that id and compare the result
// with this constant, so the two have to change together.
constexpr wchar_t kCancelling[] = L"Cancelling...";

int WindowWidth(HWND window)
{
    // The rectangle starts as zeros, so a failed GetWindowRect gives a width of 0 rather than a
    // stray number. The width is that of the whole window, frame included.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

// Twice the horizontal centre, so that odd widths compare exactly.
int DoubleCentre(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // A window from 100 to 351 gives 451, which stands for a centre of 225.5; halving it in
    // integers would lose the half pixel.
    return rect.left + rect.right;
}

// Whether the dialog puts up the wait cursor for the mouse over its client area.
bool ShowsWaitCursor(HWND dialog)
{
    ::SetCursor(nullptr);
    ::SendMessageW(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursorW returns the shared handle of a system cursor, so comparing handles is enough.
    // The cursor was cleared before the message, so a wait cursor left over from earlier cannot
    // make this true.
    return ::GetCursor() == ::LoadCursorW(nullptr, IDC_WAIT);
}

int BarPosition(ScriptedWaitDlg& dialog)
{
    // Reads the position from the control itself, on its scale of 1000, and not the worker's count
    // that GetShownPosition returns.
    return static_cast<int>(dialog.GetProgressBar().SendMessage(PBM_GETPOS, 0, 0));
}

}

// Each script runs inside the dialog's modal loop, on the dialog's thread, and drives the worker
// by hand. It has to end with Finish followed by a Tick, because the dialog closes at a tick that
// finds the worker done; without that pair DoModal would not return.
TEST_F(WaitDialogTest, TheDialogFollowsItsWorker)
{
    struct Case {
        const char* what;
        bool cancellable;
        std::function<void(ScriptedWaitDlg&, JobWorker&)> script;
        // What DoModal returns: IDOK, or IDCANCEL once a cancel was requested, even though the
        // worker then finishes in the ordinary way.
        INT_PTR expected;
    };
    const Case cases[] = {
        {"a worker done before the first tick ends the dialog at that tick with a full bar", true,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             EXPECT_EQ(dialog.pollTimerAtStart, CWaitDlg::kPollTimerId);
             ASSERT_TRUE(worker.Finish());
             // The worker is already done here, but its end alone does not touch the dialog. The
             // bar jumps from 0 to 1000 only when the tick notices it.
             EXPECT_EQ(BarPosition(dialog), 0);
             dialog.Tick();
             EXPECT_EQ(BarPosition(dialog), 1000);
         },
         IDOK},
        {"Cancel greys the button, the next tick enables it again and a second press repeats the request", true,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             ASSERT_TRUE(dialog.CancelEnabled());
             EXPECT_FALSE(ShowsWaitCursor(dialog.GetSafeHwnd())) << "cancelling is offered";
             qvtest::PressKey(VK_ESCAPE);
             EXPECT_FALSE(dialog.CancelEnabled());
             EXPECT_TRUE(ShowsWaitCursor(dialog.GetSafeHwnd()));
             EXPECT_EQ(dialog.Title(), kCancelling);
             EXPECT_TRUE(worker.thread.cancelRequested);
             // The flag on the thread stays true after the first request, so only this count can
             // show that the second press reaches the worker again (2 below).
             EXPECT_EQ(worker.cancels.load(), 1);
             dialog.Tick();
             EXPECT_TRUE(dialog.CancelEnabled()) << "cancelling stays allowed";
             // Replaces the cancelling text, so that finding it again after the click proves that
             // the second press set it anew.
             dialog.SetMessageText(L"Still working");
             qvtest::ClickWindow(dialog.GetCancelButton().GetSafeHwnd());
             EXPECT_FALSE(dialog.CancelEnabled());
             EXPECT_EQ(dialog.Title(), kCancelling);
             EXPECT_EQ(worker.cancels.load(), 2);
             dialog.Tick();
             ASSERT_TRUE(worker.Finish());
             dialog.Tick();
         },
         IDCANCEL},
        {"the worker greys and enables the Cancel button within one tick", true,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             // The permission is changed on the worker's thread and the button is checked after
             // one tick on the dialog's thread: the dialog takes the flag over by polling, not by
             // a call from the worker.
             ASSERT_TRUE(worker.Run([&worker] { worker.thread.cancelAllowed = false; }));
             dialog.Tick();
             EXPECT_FALSE(dialog.CancelEnabled());
             ASSERT_TRUE(worker.Run([&worker] { worker.thread.cancelAllowed = true; }));
             dialog.Tick();
             EXPECT_TRUE(dialog.CancelEnabled());
             ASSERT_TRUE(worker.Finish());
             dialog.Tick();
         },
         IDOK},
        {"a long message widens the dialog around its centre, a shorter one does not shrink it", true,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             const HWND window = dialog.GetSafeHwnd();
             const int width = WindowWidth(window);
             const int centre = DoubleCentre(window);
             // 120 wide letters, to be sure that the text needs more room than the template's
             // width.
             const std::wstring longText(120, L'W');
             ASSERT_TRUE(worker.Run([&dialog, &longText] { dialog.SetProgress(-1, -1, longText.c_str()); }));
             EXPECT_EQ(dialog.Title(), L"Please wait") << "shown only at the next tick";
             dialog.Tick();
             EXPECT_EQ(dialog.Title(), longText);
             const int widened = WindowWidth(window);
             EXPECT_GT(widened, width);
             // In doubled units 1 is half a pixel. A dialog growing by 101 pixels can only move
             // one edge by 50 and the other by 51, which shifts the sum of its edges by 1.
             EXPECT_LE(std::abs(DoubleCentre(window) - centre), 1);
             // The bar stretches with the window, the button stays in the middle.
             RECT bar{};
             RECT button{};
             ::GetWindowRect(dialog.GetProgressBar().GetSafeHwnd(), &bar);
             ::GetWindowRect(dialog.GetCancelButton().GetSafeHwnd(), &button);
             // A bar that takes up the whole growth is its old width plus that growth, so it must
             // be wider than the growth alone. With a growth of 400, a bar of 200 has to become
             // 600; one left at 200 would fail.
             EXPECT_GT(bar.right - bar.left, widened - width);
             EXPECT_LE(std::abs(button.left + button.right - DoubleCentre(window)), 2);

             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(-1, -1, L"Short"); }));
             dialog.Tick();
             EXPECT_EQ(dialog.Title(), L"Short");
             // The width only grows: a dialog that followed each text would jump about as the
             // messages change.
             EXPECT_EQ(WindowWidth(window), widened);
             ASSERT_TRUE(worker.Finish());
             dialog.Tick();
         },
         IDOK},
        {"position 50 of range 200 shows 250 of 1000; a range of 0 shows 0", false,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             // Set beforehand to show that reporting a real position clears it. That happens
             // within SetProgress itself, as the check comes before the next tick.
             worker.thread.indeterminate = true;
             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(50, 200, nullptr); }));
             EXPECT_FALSE(worker.thread.indeterminate);
             dialog.Tick();
             EXPECT_EQ(dialog.GetShownPosition(), 50u);
             EXPECT_EQ(dialog.GetShownRange(), 200u);
             // 50 * 1000 / 200 = 250. The shown position and range keep the worker's own numbers,
             // 50 and 200; only the control uses the fixed scale.
             EXPECT_EQ(BarPosition(dialog), 250);
             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(70, 0, nullptr); }));
             dialog.Tick();
             // A range of 0 must not reach the division; the bar falls back to 0 although the
             // position is 70.
             EXPECT_EQ(BarPosition(dialog), 0);
             // Counts past the signed range are taken as the unsigned counts they are, and their
             // product with 1000 does not overflow: 2^31 of 2^32 - 2 is half way.
             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(INT_MIN, -2, nullptr); }));
             dialog.Tick();
             EXPECT_EQ(BarPosition(dialog), 500);
             ASSERT_TRUE(worker.Finish());
             dialog.Tick();
         },
         IDOK},
        {"a string id is shown as its interface text", false,
         [](ScriptedWaitDlg& dialog, JobWorker& worker) {
             // MAKEINTRESOURCEW puts the id in the low 16 bits of a pointer whose other bits are
             // zero, which is how a text parameter can carry either a string or an id.
             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(-1, -1, MAKEINTRESOURCEW(12477)); }));
             dialog.Tick();
             EXPECT_EQ(dialog.Title(), kCancelling);
             ASSERT_TRUE(worker.Run([&dialog] { dialog.SetProgress(-1, -1, MAKEINTRESOURCEW(0xFFF0)); }));
             dialog.Tick();
             EXPECT_EQ(dialog.Title(), L"") << "an id without text gives an empty text";
             ASSERT_TRUE(worker.Finish());
             dialog.Tick();
         },
         IDOK},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Declared before the dialog, so that it is destroyed after it: the dialog is given the
        // worker's thread object and its script refers to the worker.
        JobWorker worker;
        ScriptedWaitDlg dialog(true, test.cancellable, L"Please wait", worker.thread,
                               [&test, &worker](ScriptedWaitDlg& shown) { test.script(shown, worker); });
        // Checked before DoModal, so it is the constructor that hands the cancellable flag to the
        // worker's thread object.
        EXPECT_EQ(worker.thread.cancelAllowed.load(), test.cancellable);
        EXPECT_EQ(dialog.DoModal(), test.expected);
    }
}

TEST_F(WaitDialogTest, ANotCancellableDialogLosesItsButtonRowButStillPassesEscapeOn)
{
    JobWorker worker;
    // The height with the button row, from the cancellable form of the same template.
    int fullHeight = 0;
    {
        JobWorker other;
        ScriptedWaitDlg cancellable(true, true, L"Please wait", other.thread, [&](ScriptedWaitDlg& dialog) {
            RECT rect{};
            ::GetWindowRect(dialog.GetSafeHwnd(), &rect);
            // Measured while the first dialog is open, as its window is gone after DoModal. The
            // inner block ends that dialog and its worker before the one under test is built.
            fullHeight = rect.bottom - rect.top;
            ASSERT_TRUE(other.Finish());
            dialog.Tick();
        });
        ASSERT_EQ(cancellable.DoModal(), IDOK);
    }
    ScriptedWaitDlg dialog(true, false, L"Please wait", worker.thread, [&](ScriptedWaitDlg& shown) {
        const HWND window = shown.GetSafeHwnd();
        EXPECT_FALSE(::IsWindowVisible(shown.GetCancelButton().GetSafeHwnd()));
        EXPECT_FALSE(shown.CancelEnabled());
        RECT rect{};
        ::GetWindowRect(window, &rect);
        RECT bar{};
        RECT button{};
        ::GetWindowRect(shown.GetProgressBar().GetSafeHwnd(), &bar);
        ::GetWindowRect(shown.GetCancelButton().GetSafeHwnd(), &button);
        // The height lost is the strip from the bar's bottom edge to the button's, so the margin
        // once below the button is now below the bar. With the bar ending at 60, the button at 95
        // and a height of 110, 35 go and 75 remain. The hidden button still has its rectangle to
        // measure.
        EXPECT_EQ(rect.bottom - rect.top, fullHeight - (button.bottom - bar.bottom));
        EXPECT_NE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
        EXPECT_TRUE(ShowsWaitCursor(window));
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STATE;
        // FALSE in GetSystemMenu returns the window's current menu; TRUE would reset it to the
        // default and lose the greyed state. The FALSE in the outer call makes SC_CLOSE a command
        // id rather than a position.
        ASSERT_TRUE(::GetMenuItemInfoW(::GetSystemMenu(window, FALSE), SC_CLOSE, FALSE, &item));
        EXPECT_NE(item.fState & MFS_GRAYED, 0u);
        // Enter has no button to press here and must not end the dialog under its worker.
        qvtest::PressKey(VK_RETURN, L"\r");
        // Esc still asks the worker to stop: the worker decides whether to honour it.
        qvtest::PressKey(VK_ESCAPE);
        EXPECT_TRUE(worker.thread.cancelRequested);
        EXPECT_EQ(shown.Title(), kCancelling);
        ASSERT_TRUE(worker.Finish());
        shown.Tick();
    });
    // The worker ran to its end, but Esc had asked it to stop, and that request decides the
    // result.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(WaitDialogTest, TheWorkersMessagesAreAnsweredOnTheDialogsThread)
{
    JobWorker worker;
    ScriptedWaitDlg dialog(true, true, L"Please wait", worker.thread, [&](ScriptedWaitDlg& shown) {
        const HWND window = shown.GetSafeHwnd();
        // Starts as -1 so that the 0 checked below must be the dialog's reply and not the initial
        // value.
        LRESULT answer = -1;
        ASSERT_TRUE(worker.Run([&] { answer = ::SendMessageW(window, WM_WORKER_PROGRESS, 12477, 0); }));
        EXPECT_EQ(answer, 0);
        // No tick is needed here: the sent message sets the text at once, unlike SetProgress,
        // whose text waits for the next tick.
        EXPECT_EQ(shown.Title(), kCancelling);

        // The worker blocks in its send. Only once the send waits is the box expected, so that
        // the Enter that ends it is pressed from inside the box's own loop.
        LRESULT choice = -1;
        std::wstring boxText;
        UINT boxStyle = 0;
        // Begin and not Run, because this job cannot finish until the box is answered, and the box
        // can only open once this thread gets round to handling the send.
        worker.Begin([&] { choice = ::SendMessageW(window, WM_WORKER_MESSAGEBOX, 12477, MB_YESNO); });
        // With no handles to wait for, WAIT_OBJECT_0 means that a message of the requested kind
        // has arrived. The call does not handle that message, so the box is not open yet and
        // WhenShown can still be set up for it.
        ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kLongEnough, QS_SENDMESSAGE), WAIT_OBJECT_0);
        WhenShown([&](CMessageBoxDlg& box) {
            boxText = box.GetText();
            boxStyle = box.GetStyle();
            EXPECT_FALSE(::IsWindowEnabled(window)) << "the box is modal over the dialog";
            // A worker seen done while the box is open ends the dialog only after the answer.
            worker.thread.done = true;
            shown.Tick();
            // A poll timer still running shows that the tick did not end the dialog, although the
            // worker is marked done. Ending it here would pull the owner from under the open box
            // and leave the worker without its answer.
            EXPECT_NE(shown.GetPollTimer(), 0u);
            qvtest::PressKey(VK_RETURN, L"\r");
        });
        ASSERT_TRUE(worker.WaitForJob());
        // Enter presses the default button, which for MB_YESNO is Yes.
        EXPECT_EQ(choice, IDYES);
        EXPECT_EQ(boxText, kCancelling);
        // Only the bits that choose the buttons are compared; icon or other flags in the style do
        // not matter here.
        EXPECT_EQ(boxStyle & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));

        char16_t name[64] = {};
        const auto bytes = ::SendMessageW(window, GetControlNameMessage(), sizeof name, reinterpret_cast<LPARAM>(name));
        // The reply counts bytes, so it is halved to get characters. The 17 characters of the name
        // make 34 bytes; a count that included a terminator would give a longer string and fail.
        EXPECT_EQ(std::u16string(name, static_cast<std::size_t>(bytes) / sizeof(char16_t)), u"PLEASEWAIT_WINDOW");
        ASSERT_TRUE(worker.Finish());
        shown.Tick();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The worker's suspend count is probed from the dialog's show handler, once per case, either
// before or after the show has been handled.
TEST_F(WaitDialogTest, TheSuspendedWorkerStartsAtTheFirstShow)
{
    struct Case {
        const char* what;
        bool before;
        DWORD suspendCount;
    };
    // ResumeThread answers the count before it: 1 while the dialog has not resumed the worker,
    // 0 once it has.
    const Case cases[] = {
        {"not resumed before the dialog is shown", true, 1},
        {"resumed when it is shown", false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        JobWorker worker;
        // A value that neither case expects, so a probe that did not run cannot pass as a count.
        DWORD counted = 99;
        bool asked = false;
        ScriptedWaitDlg dialog(false, false, L"Please wait", worker.thread, [&](ScriptedWaitDlg& shown) {
            EXPECT_TRUE(asked);
            ASSERT_TRUE(worker.Finish());
            shown.Tick();
        });
        dialog.onShow = [&](ScriptedWaitDlg&, bool before) {
            // ResumeThread also lowers the count, so a second probe would see the first one's
            // effect. The flag keeps only the first answer, even if the dialog is shown more than
            // once.
            if (before == test.before && !asked) {
                asked = true;
                counted = ::ResumeThread(worker.thread.m_hThread);
            }
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(counted, test.suspendCount);
    }
}

TEST(WaitClock, SizesFollowTheSmallerSide)
{
    struct Case {
        int width;
        int height;
        // In order: size s, 0, c, (s - b) / 2, s - b - c, s - b and dot size b. For 50 x 50, s =
        // 40 and b = 10 leave 30, and 30 * 0.14645 = 4.39 gives c = 4, hence 15, 26 and 30.
        std::array<int, 7> variables;
    };
    // s = trunc(0.8 m) up to a multiple of 4, b = s / 4 made even, c = trunc((s - b) * 0.14645).
    const Case cases[] = {
        {50, 50, {40, 0, 4, 15, 26, 30, 10}},
        {90, 47, {40, 0, 4, 15, 26, 30, 10}}, // 37.6 -> 37 -> 40
        {64, 64, {52, 0, 5, 20, 35, 40, 12}}, // 51.2 -> 51 -> 52, b = 13 -> 12
        {20, 30, {16, 0, 1, 6, 11, 12, 4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.width << " x " << test.height);
        const CWaitAnimateCtrl::ClockVariables clock = CWaitAnimateCtrl::ComputeClockVariables(test.width, test.height);
        EXPECT_EQ(clock.size, test.variables[0]);
        EXPECT_EQ(clock.dot, test.variables[6]);
        EXPECT_EQ(clock.variables, test.variables);
    }
}

// Both clock styles, read from their strips: states 0-7 light the dots one more at a time
// clockwise from the top; in states 8-15 one dot is lit, one further on each state, and the seven
// behind it fade towards the unlit dot.
TEST_F(WaitDialogTest, BothClockStylesFillTheRingThenTurnAFadingTail)
{
    struct Case {
        const wchar_t* style;
        // The alpha of a dot that is not lit, which differs between the two styles; a lit dot is
        // 255 in both.
        unsigned unlitAlpha;
    };
    const Case cases[] = {
        {L"WAIT_CLOCK_ANIMATION", 110},
        {L"WAIT_CLOCK_ANIMATION_FLAT", 90},
    };
    const CWaitAnimateCtrl::ClockVariables clock = CWaitAnimateCtrl::ComputeClockVariables(50, 50);
    const auto& v = clock.variables;
    // The dots' top left corners, clockwise from the top.
    const std::array<POINT, 8> dots = {{{v[3], v[1]},
                                        {v[4], v[2]},
                                        {v[5], v[3]},
                                        {v[4], v[4]},
                                        {v[3], v[5]},
                                        {v[2], v[4]},
                                        {v[1], v[3]},
                                        {v[2], v[2]}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.style);
        CSkinnedControlRenderer renderer;
        // Variable numbers start at 1 and the array at 0, so the size 40 goes into variable 1 and
        // the dot size 10 into variable 7.
        for (std::size_t i = 0; i < v.size(); ++i)
            renderer.SetVariable(static_cast<int>(i) + 1, static_cast<WORD>(v[i]));
        ASSERT_TRUE(renderer.Load(test.style, false));
        ASSERT_EQ(renderer.Header().stateCount, 16);
        for (int state = 0; state < 16; ++state) {
            SCOPED_TRACE(testing::Message() << "state " << state);
            std::array<unsigned, 8> alpha{};
            for (std::size_t dot = 0; dot < dots.size(); ++dot) {
                // The states lie side by side in the strip, each as wide as the clock, and the
                // sample is taken at the dot's middle. The top dot of state 3 is read at x = 3 *
                // 40 + 15 + 5 = 140, y = 5.
                const int x = state * clock.size + dots[dot].x + clock.dot / 2;
                const int y = dots[dot].y + clock.dot / 2;
                alpha[dot] = styletest::StripPixel(&renderer, x, y) >> 24;
            }
            if (state < 8) {
                for (std::size_t dot = 0; dot < dots.size(); ++dot)
                    EXPECT_EQ(alpha[dot], static_cast<int>(dot) <= state ? 255u : test.unlitAlpha) << "dot " << dot;
                continue;
            }
            const std::size_t head = static_cast<std::size_t>(state - 8);
            EXPECT_EQ(alpha[head], 255u) << "the head, dot " << head;
            for (std::size_t behind = 1; behind < dots.size(); ++behind) {
                // Adding 8 before subtracting keeps the unsigned index from wrapping below zero.
                // In state 8 the head is dot 0, so the dot one behind it is 7 and the dot seven
                // behind it is 1. For the first step the nearer dot is the head itself.
                const unsigned nearer = alpha[(head + 8 - behind + 1) % 8];
                const unsigned further = alpha[(head + 8 - behind) % 8];
                EXPECT_LT(further, nearer) << behind << " behind the head";
                // Even the last dot of the tail stays brighter than an unlit one, so all eight
                // dots have different alphas in these states.
                EXPECT_GT(further, test.unlitAlpha) << behind << " behind the head";
            }
        }
    }
}

TEST_F(WaitDialogTest, TheClockRunsThroughItsStatesOnceThenRepeatsTheSecondHalf)
{
    JobWorker worker;
    // The first argument is false here, where the clock is examined; the tests that read the bar
    // pass true.
    ScriptedWaitDlg dialog(false, false, L"Loading", worker.thread, [&](ScriptedWaitDlg& shown) {
        CWaitAnimateCtrl& clock = shown.GetClock();
        EXPECT_EQ(shown.clockTimerAtStart, CWaitAnimateCtrl::kAnimationTimerId);
        wchar_t message[64] = {};
        ::GetWindowTextW(shown.GetMessageControl().GetSafeHwnd(), message, 64);
        EXPECT_EQ(std::wstring(message), L"Loading");
        // The clock is brought to 50 x 50 below, a size whose variables are known from the table
        // above, and painted at once, before its renderer is examined.
        const HWND window = clock.GetSafeHwnd();
        ASSERT_NE(window, nullptr);
        ::SetWindowPos(window, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::UpdateWindow(window);
        const CSkinnedControlRenderer* renderer = clock.GetRenderer();
        ASSERT_NE(renderer, nullptr) << "the clock's style loads";
        EXPECT_EQ(renderer->Header().stateCount, 16);
        EXPECT_EQ(renderer->Header().width, 40);
        EXPECT_EQ(renderer->Header().height, 40);
        // The same seven numbers as for 50 x 50 in the size test. They are read at 5 + k, so the
        // size is at index 6 and the dot size at index 12.
        const int expectedVariables[] = {40, 0, 4, 15, 26, 30, 10};
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(renderer->Variable(5 + k), expectedVariables[k - 1]) << "user variable " << k;

        // Holds the frame before the first tick as well, so 24 ticks give 25 entries: 0 to 15,
        // then 8 to 15, then 8 again.
        std::vector<int> frames{clock.GetFrame()};
        for (int tick = 0; tick < 24; ++tick) {
            ::SendMessageW(window, WM_TIMER, CWaitAnimateCtrl::kAnimationTimerId, 0);
            ::UpdateWindow(window);
            frames.push_back(clock.GetFrame());
        }
        std::vector<int> expected;
        for (int state = 0; state < 16; ++state)
            expected.push_back(state);
        for (int state = 8; state < 16; ++state)
            expected.push_back(state);
        // The 24th tick wraps for the second time, again to 8 and not to 0: the filling of the
        // ring is shown only once.
        expected.push_back(8);
        EXPECT_EQ(frames, expected);

        // Another timer's tick is not the clock's.
        ::SendMessageW(window, WM_TIMER, 77, 0);
        ::UpdateWindow(window);
        EXPECT_EQ(clock.GetFrame(), 8);
        ASSERT_TRUE(worker.Finish());
        shown.Tick();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}
