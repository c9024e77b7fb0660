// The drawn progress dialog run modally on the headless screen, watching a real worker thread
// that the test drives step by step: its caption rules, the bar following the worker (running
// segment, 16-bit range), Escape and Enter, a box the worker asks for, the control name, the
// maker the interface registers; and a screenshot with the bar half full.
#include "ui/dialogs/CFlatProgressDlg.h"

#include "platform/controls/ProgressMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/JobWorker.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "ui/UiStartup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace progressdialogtest {

namespace {

using dialogtest::JobWorker;

struct BarState {
    bool marquee = false;
    int lower = -1;
    int upper = -1;
    int position = -1;
};

BarState BarOf(CFlatProgressDlg& dialog)
{
    CProgressCtrlEx& bar = dialog.GetProgressBar();
    BarState state;
    state.marquee = bar.IsMarquee();
    bar.GetRange(state.lower, state.upper);
    state.position = bar.GetPos();
    return state;
}

void ExpectBar(CFlatProgressDlg& dialog, const BarState& expected)
{
    const BarState shown = BarOf(dialog);
    EXPECT_EQ(shown.marquee, expected.marquee);
    if (!expected.marquee) {
        EXPECT_EQ(shown.lower, expected.lower);
        EXPECT_EQ(shown.upper, expected.upper);
        EXPECT_EQ(shown.position, expected.position);
    }
}

void Tick(CFlatProgressDlg& dialog)
{
    ::SendMessageW(dialog.GetSafeHwnd(), WM_TIMER, CProgressDlg::kTimerId, 0);
}

std::wstring TitleOf(HWND window)
{
    return messageboxtest::TextOf(window);
}

}

// The pack is the resource module and the skinned box replaces the system's; what the test does
// while a dialog's modal loop runs is queued before the dialog is run.
class ProgressDialogTest : public messageboxtest::MessageBoxTest {
protected:
    // `action` runs from inside the next modal loop of the thread. Once the script is done the
    // test ends the dialog itself: it lets the worker end and sends a tick.
    void WhileOpen(std::function<void()> action) { InNextModalLoop(std::move(action)); }
    // Runs `dialog` modally; `during` acts from inside its modal loop with the dialog's window.
    // Then the worker ends and a tick must end the dialog with IDOK.
    void RunUntilDone(CFlatProgressDlg& dialog, JobWorker& script, std::function<void(HWND)> during)
    {
        WhileOpen([&] {
            [&] {
                const HWND window = dialog.GetSafeHwnd();
                ASSERT_NE(window, nullptr);
                during(window);
                ASSERT_TRUE(script.Finish());
                Tick(dialog);
            }();
            EndAfterFailure(dialog, script);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Ends `dialog` as its worker's end does, when a failed assertion left it running.
    static void EndAfterFailure(CFlatProgressDlg& dialog, JobWorker& script)
    {
        if (::testing::Test::HasFatalFailure() && dialog.GetSafeHwnd() != nullptr) {
            script.Finish();
            dialog.EndDialog(IDOK);
        }
    }
};

TEST(ProgressDialogCaption, TrailingBlanksGoAndDotsAreAppendedOnce)
{
    const struct {
        const wchar_t* given;
        const wchar_t* shown;
    } cases[] = {
        {L"Exporting", L"Exporting..."},
        {L"Saving... ", L"Saving..."},
        {L"Saving...", L"Saving..."},
        {L"Closing \t\r\n", L"Closing..."},
        {L"   ", L"..."},
        {L"", L"..."},
        // Only a full "..." counts: two dots get three more.
        {L"Two..", L"Two....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.given)));
        CWorkerThread worker(nullptr, nullptr);
        CFlatProgressDlg dialog(c.given, worker, false, nullptr);
        EXPECT_EQ(dialog.GetCaption(), c.shown);
    }
}

TEST_F(ProgressDialogTest, OpensWithItsCaptionAndNameResumesTheWorkerAndEndsWithOkOnceItIsDone)
{
    JobWorker script;
    CFlatProgressDlg dialog(L"Exporting ", script.thread, true, nullptr);
    RunUntilDone(dialog, script, [&](HWND window) {
        EXPECT_EQ(TitleOf(window), L"Exporting...");
        EXPECT_EQ(dialog.GetControlName(), L"PLEASEWAIT_WINDOW");
        EXPECT_EQ(::GetDlgItem(window, IDCANCEL), dialog.GetCancelButton().GetSafeHwnd());
        EXPECT_TRUE(::IsWindowEnabled(dialog.GetCancelButton().GetSafeHwnd()));
        ExpectBar(dialog, {false, 0, 99, 0});
        EXPECT_TRUE(dialog.IsTimerRunning());
        // The worker runs: it answers a step.
        std::atomic<bool> ran{false};
        EXPECT_TRUE(script.Run([&] { ran = true; }));
        EXPECT_TRUE(ran.load());
        // Enter ends nothing while the worker runs.
        qvtest::PressKey(VK_RETURN, L"\r");
        Tick(dialog);
        EXPECT_TRUE(::IsWindow(window));
    });
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(dialog.IsTimerRunning());
    EXPECT_EQ(script.cancels.load(), 0);
}

TEST_F(ProgressDialogTest, TheBarFollowsTheWorkerWithARunningSegmentAndA16BitRange)
{
    JobWorker script;
    CFlatProgressDlg dialog(L"Loading", script.thread, false, nullptr);
    RunUntilDone(dialog, script, [&](HWND window) {
        CWorkerThread& worker = script.thread;
        const struct {
            const char* what;
            std::function<void()> step; // on the worker's thread
            BarState shown;
        } steps[] = {
            {"the worker cannot tell its progress", [&] { worker.indeterminate = true; }, {true}},
            {"a progress message with a position",
             [&] { ::SendMessageW(window, WM_WORKER_PROGRESS, (12u << 16) | 3u, 0); },
             {false, 0, 12, 3}},
            {"the position moves", [&] { worker.progressPosition = 7; }, {false, 0, 12, 7}},
            {"a range of 70,000 keeps its low 16 bits",
             [&] {
                 worker.progressPosition = 1000;
                 worker.progressMaximum = 70000;
             },
             {false, 0, 70000 & 0xFFFF, 1000}},
            {"cannot tell again", [&] { worker.indeterminate = true; }, {true}},
            {"the same values as before give a normal bar again",
             [&] { worker.indeterminate = false; },
             {false, 0, 70000 & 0xFFFF, 1000}},
            {"a range of 0",
             [&] {
                 worker.progressPosition = 0;
                 worker.progressMaximum = 0;
             },
             {false, 0, 0, 0}},
            // Worker values are unsigned: -1 lies far past the range, not below it.
            {"a position past the range fills the bar",
             [&] {
                 worker.progressPosition = -1;
                 worker.progressMaximum = 10;
             },
             {false, 0, 10, 10}},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            ASSERT_TRUE(script.Run(step.step));
            Tick(dialog);
            ExpectBar(dialog, step.shown);
        }
        // A text id in the progress message becomes the title, as it stands.
        ASSERT_TRUE(
            script.Run([&] { ::SendMessageW(window, WM_WORKER_PROGRESS, (4u << 16) | 1u, IDS_CLOSING_STUDIES); }));
        EXPECT_EQ(TitleOf(window), LoadStringText(IDS_CLOSING_STUDIES));
        EXPECT_FALSE(worker.indeterminate.load());
    });
}

TEST_F(ProgressDialogTest, EscapeCancelsOnlyACancellableDialogAndNeverEndsIt)
{
    const struct {
        const char* what;
        bool cancellable;
        int cancels;
    } cases[] = {
        {"not cancellable: Escape is ignored, Cancel stays disabled", false, 0},
        {"cancellable: Escape asks the worker once and disables Cancel", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobWorker script;
        CFlatProgressDlg dialog(L"Working", script.thread, c.cancellable, nullptr);
        RunUntilDone(dialog, script, [&](HWND window) {
            const HWND cancel = dialog.GetCancelButton().GetSafeHwnd();
            EXPECT_EQ(::IsWindowEnabled(cancel) != FALSE, c.cancellable);
            qvtest::PressKey(VK_ESCAPE);
            qvtest::PressKey(VK_ESCAPE);
            ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            qvtest::PumpDialogInput();
            Tick(dialog);
            EXPECT_TRUE(::IsWindow(window)) << "the dialog waits for the worker";
            EXPECT_FALSE(::IsWindowEnabled(cancel));
            EXPECT_EQ(script.thread.cancelRequested.load(), c.cancellable);
            EXPECT_EQ(script.cancels.load(), c.cancels);
        });
    }
}

TEST_F(ProgressDialogTest, AWorkerDoneWhileItsBoxIsOpenEndsTheDialogOnlyAfterTheBoxCloses)
{
    JobWorker script;
    CFlatProgressDlg dialog(L"Retrieving", script.thread, true, nullptr);
    bool dialogOpenAfterTick = false;
    bool endedAfterBox = false;
    int reposts = 0;
    std::function<void()> afterBox = [&] {
        // The box may still be ending when this first runs.
        if (messageboxtest::ShownBox() != nullptr && ++reposts < 1000) {
            WhileOpen(afterBox);
            return;
        }
        EXPECT_TRUE(::IsWindowEnabled(dialog.GetSafeHwnd()));
        Tick(dialog);
        endedAfterBox = true;
    };
    auto whileBoxOpen = [&](CMessageBoxDlg& box) {
        EXPECT_EQ(box.GetText(), LoadStringText(IDS_ERROR_RETRIEVE_STUDY));
        EXPECT_EQ(box.GetCaption(), L"Retrieving...");
        ASSERT_TRUE(script.Finish());
        EXPECT_FALSE(::IsWindowEnabled(dialog.GetSafeHwnd())) << "the box is open on the dialog";
        Tick(dialog);
        dialogOpenAfterTick = ::IsWindow(dialog.GetSafeHwnd()) != FALSE && dialog.IsTimerRunning();
        qvtest::PressKey(VK_RETURN, L"\r");
        WhileOpen(afterBox);
        EndAfterFailure(dialog, script);
    };
    WhileOpen([&] {
        ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
        // Posted, so that the worker can end while the box is open; the box's action is queued
        // behind it.
        ASSERT_TRUE(script.Run([&] {
            ::PostMessageW(dialog.GetSafeHwnd(), WM_WORKER_MESSAGEBOX, IDS_ERROR_RETRIEVE_STUDY, MB_OK | MB_ICONERROR);
        }));
        WhenShown(whileBoxOpen);
        EndAfterFailure(dialog, script);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialogOpenAfterTick);
    EXPECT_TRUE(endedAfterBox);
}

TEST_F(ProgressDialogTest, TheWorkerGetsTheButtonItsBoxWasClosedWith)
{
    JobWorker script;
    CFlatProgressDlg dialog(L"Retrieving", script.thread, true, nullptr);
    std::atomic<LRESULT> answer{0};
    RunUntilDone(dialog, script, [&](HWND window) {
        WhenShown([&](CMessageBoxDlg& box) {
            EXPECT_EQ(box.GetText(), LoadStringText(IDS_NO_RETRIEVE_STUDY_IF_CONTINUE_));
            PostCommand(box, IDNO);
        });
        // The box runs inside the send, while the worker waits for its answer.
        EXPECT_TRUE(script.Run([&] {
            answer = ::SendMessageW(window, WM_WORKER_MESSAGEBOX, IDS_NO_RETRIEVE_STUDY_IF_CONTINUE_, MB_YESNO);
        }));
    });
    EXPECT_EQ(answer.load(), IDNO);
}

TEST_F(ProgressDialogTest, HalfwayTheBarIsFilledToItsMiddle)
{
    JobWorker script;
    CFlatProgressDlg dialog(L"Exporting", script.thread, true, nullptr);
    RunUntilDone(dialog, script, [&](HWND window) {
        ASSERT_TRUE(script.Run([&] { ::SendMessageW(window, WM_WORKER_PROGRESS, (200u << 16) | 100u, 0); }));
        Tick(dialog);
        uitest::PaintWhole(window);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("progress-dialog.png"), error))
            << error;

        // Along the bar's middle row the fill ends at half its width: every column left of the
        // middle (past the frame) has one colour, every column right of it another.
        const HWND bar = dialog.GetProgressBar().GetSafeHwnd();
        RECT client{};
        ::GetClientRect(bar, &client);
        const int row = client.bottom / 2;
        const int middle = client.right / 2;
        RECT frame{};
        ::GetWindowRect(window, &frame);
        auto shown = [&](int x) {
            POINT point{x, row};
            ::ClientToScreen(bar, &point);
            COLORREF colour = CLR_INVALID;
            EXPECT_TRUE(
                platform::ReadBackBufferPixel(window, POINT{point.x - frame.left, point.y - frame.top}, colour));
            return colour;
        };
        const COLORREF filled = shown(middle / 2);
        const COLORREF empty = shown(middle + middle / 2);
        EXPECT_NE(filled, empty);
        for (int x = 4; x < middle - 3; ++x)
            EXPECT_EQ(shown(x), filled) << x;
        for (int x = middle + 3; x < client.right - 4; ++x)
            EXPECT_EQ(shown(x), empty) << x;
    });
}

TEST(ProgressDialogMaker, TheInterfaceRegistersTheDrawnDialogInPlaceOfThePlainWindow)
{
    const HMODULE english =
        LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HMODULE pictures = LoadLibraryExW(qvtest::BesideThisProgram(QV_UI_PICTURE_PACK).wstring().c_str(), nullptr,
                                            LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(pictures, nullptr);
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(english);
    CWorkerThread worker(nullptr, nullptr);
    CProgressDlg::RegisterMaker(nullptr);
    const std::unique_ptr<CProgressDlg> plain = CProgressDlg::Make(L"Closing", worker, false, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessProgressDlg*>(plain.get()), nullptr);

    RegisterUserInterface();
    const std::unique_ptr<CProgressDlg> drawn = CProgressDlg::Make(L"Closing", worker, true, nullptr);
    const auto* dialog = dynamic_cast<CFlatProgressDlg*>(drawn.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCaption(), L"Closing...");
    EXPECT_EQ(&dialog->GetWorker(), &worker);

    // A language pack without the progress template gets the plain window, which still
    // resumes the worker.
    AfxSetResourceHandle(pictures);
    const std::unique_ptr<CProgressDlg> fallback = CProgressDlg::Make(L"Closing", worker, true, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessProgressDlg*>(fallback.get()), nullptr);

    CProgressDlg::RegisterMaker(nullptr);
    AfxSetResourceHandle(previous);
    FreeLibrary(pictures);
    FreeLibrary(english);
}

}
