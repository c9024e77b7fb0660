// The general worker thread: starting (suspended or not), the work function or the virtual
// Work, cancelling, waits that answer messages sent to the waiting thread, a thread that cannot
// be made, and what the worker thread gets (notification context, main window, omnithread);
// the headless progress window that watches a worker.
#include "studies/CWorkerThread.h"

#include "platform/mfc/core/CWinThread.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CProgressDlg.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/NotificationContext.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include <omnithread.h>
#include <thread>

namespace {

// In milliseconds. It limits waits that are expected to succeed, so a passing test does not spend
// it.
constexpr DWORD kLongEnough = 10000;
constexpr UINT kAsk = WM_USER + 5;

// Answers kAsk with wParam + 1 and counts the calls, on the window's own thread.
std::atomic<int> g_asked{0};
LRESULT AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAsk) {
        ++g_asked;
        return static_cast<LRESULT>(wParam + 1);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The window belongs to the calling thread: a message another thread sends to it is answered only
// when the calling thread serves its messages, which the tests of the waits build on. It is never
// shown; null means it could not be made.
HWND AnsweringWindow()
{
    return CreateWindowExW(0, qvtest::WindowClassOnce(L"QvWorkerAnswering", AnsweringProcedure), L"", WS_POPUP, 0, 0,
                           10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Records its own end and the virtual Work's run.
class CountingWorker : public CWorkerThread {
public:
    // The counter lives outside the object, since the tests read it after the worker is gone; null
    // counts nothing.
    explicit CountingWorker(std::atomic<int>* destroyed = nullptr) : CWorkerThread(nullptr, nullptr), m_destroyed(destroyed)
    {
    }
    // This runs before the base class's destructor, where a worker still running is waited for. By
    // then the override of Work is out of reach, so a test that runs Work on this class calls
    // WaitForEnd first.
    ~CountingWorker() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }
    std::intptr_t Work() override
    {
        ++workRuns;
        return 41;
    }
    std::atomic<int> workRuns{0};

private:
    std::atomic<int>* m_destroyed;
};

TEST(WorkerThread, AWorkerNeverStartedIsDoneAndGoesAtOnce)
{
    std::atomic<int> destroyed{0};
    {
        CountingWorker worker(&destroyed);
        EXPECT_TRUE(worker.done.load());
        EXPECT_EQ(worker.m_hThread, nullptr);
        EXPECT_EQ(worker.progressMaximum.load(), 100);
    }
    EXPECT_EQ(destroyed.load(), 1);
    // WaitForEnd on a heap worker never started only deletes it.
    auto* heap = new CountingWorker(&destroyed);
    // A value no run here gives, to show that WaitForEnd leaves the result alone when there was no
    // run.
    std::intptr_t result = -5;
    // By default WaitForEnd deletes the worker, so `heap` must not be used after this call. A
    // worker on the stack needs deleteAfterWait set to false before it.
    heap->WaitForEnd(&result);
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_EQ(result, -5);
}

TEST(WorkerThread, TheWorkFunctionOrElseTheVirtualWorkRunsAndItsResultIsKept)
{
    CountingWorker worker;
    ASSERT_TRUE(worker.Start([] { return std::intptr_t{7}; }, {}, false));
    worker.deleteAfterWait = false;
    std::intptr_t result = 0;
    worker.WaitForEnd(&result);
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(worker.done.load());
    EXPECT_EQ(worker.workRuns.load(), 0);

    // Started again: the function objects go, the virtual Work runs.
    ASSERT_TRUE(worker.StartWork());
    // deleteAfterWait is still false from the first run, and 41 replaces the 7 left in `result`.
    worker.WaitForEnd(&result);
    EXPECT_EQ(result, 41);
    EXPECT_EQ(worker.workRuns.load(), 1);

    // Without work function and without override the result is 0.
    CWorkerThread plain(nullptr, nullptr);
    ASSERT_TRUE(plain.StartWork());
    plain.deleteAfterWait = false;
    // `result` still holds 41 here, so the 0 checked next was really written.
    plain.WaitForEnd(&result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(plain.done.load());
}

TEST(WorkerThread, ASuspendedWorkerRunsOnlyOnceResumed)
{
    // A manual-reset event, so it stays set once the worker has run.
    HANDLE ran = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CWorkerThread worker(nullptr, nullptr);
    ASSERT_TRUE(worker.Start(
        [ran] {
            SetEvent(ran);
            return std::intptr_t{1};
        },
        {}, true));
    EXPECT_FALSE(worker.done.load());
    EXPECT_EQ(WaitForSingleObject(ran, 50), WAIT_TIMEOUT);
    worker.ResumeThread();
    EXPECT_EQ(WaitForSingleObject(ran, kLongEnough), WAIT_OBJECT_0);
    CloseHandle(ran);
}

TEST(WorkerThread, CancelSetsTheFlagAndCallsOnCancelOnTheCancellingThread)
{
    // Without onCancel only the flag is set; the work ends when it looks at it.
    CWorkerThread worker(nullptr, nullptr);
    ASSERT_TRUE(worker.Start(
        [&worker] {
            // The work has to look at the flag itself; Cancel does not stop the thread, it only
            // asks.
            while (!worker.cancelRequested.load())
                std::this_thread::yield();
            return std::intptr_t{3};
        },
        {}, false));
    worker.Cancel();
    EXPECT_TRUE(worker.cancelRequested.load());
    worker.deleteAfterWait = false;
    std::intptr_t result = 0;
    worker.WaitForEnd(&result);
    EXPECT_EQ(result, 3);

    CWorkerThread withCancel(nullptr, nullptr);
    std::thread::id cancelledOn;
    // Started suspended, so that the cancel comes before any of the work has run.
    ASSERT_TRUE(withCancel.Start([] { return std::intptr_t{0}; }, [&] { cancelledOn = std::this_thread::get_id(); },
                                 true));
    withCancel.Cancel();
    EXPECT_EQ(cancelledOn, std::this_thread::get_id());
    // A suspended thread cannot end, and the destructor waits for the thread, so it has to be let
    // run first.
    withCancel.ResumeThread();
}

TEST(WorkerThread, TheDestructorsWaitAnswersWhatTheWorkerSendsToTheWaitingThreadsWindow)
{
    const HWND window = AnsweringWindow();
    ASSERT_NE(window, nullptr);
    // The counter is shared by several tests in this file, so a test that checks it starts from 0.
    g_asked = 0;
    std::atomic<LRESULT> answer{0};
    {
        CWorkerThread worker(nullptr, nullptr);
        ASSERT_TRUE(worker.Start(
            [&] {
                // SendMessageW returns only when the test's thread has run AnsweringProcedure, and
                // that thread is in the destructor's wait. A wait that served no messages would
                // block both threads for ever. The 41 comes back as 42.
                answer = SendMessageW(window, kAsk, 41, 0);
                return std::intptr_t{0};
            },
            {}, false));
        // The scope's end waits in the destructor while the worker's message is pending.
    }
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(g_asked.load(), 1);
    DestroyWindow(window);
}

TEST(WorkerThread, AThreadThatCannotBeMadeLeavesTheWorkerDoneWithResultZeroAndSaysSo)
{
    CWorkerThread worker(nullptr, nullptr);
    // Set to 9 to show that the failed Start writes 0 itself rather than leaving an old result.
    worker.result = 9;
    // Makes the next thread creation on the calling thread fail. The call with 0 after Start takes
    // back whatever is left of that, so later tests can create threads.
    platform::FailThreadCreationsOnThisThread(1);
    std::atomic<bool> ran{false};
    EXPECT_FALSE(worker.Start(
        [&] {
            ran = true;
            return std::intptr_t{5};
        },
        {}, false));
    platform::FailThreadCreationsOnThisThread(0);
    EXPECT_TRUE(worker.done.load());
    EXPECT_EQ(worker.result, 0);
    EXPECT_EQ(worker.m_hThread, nullptr);
    EXPECT_FALSE(ran.load());

    // A progress window that watches it closes at its first tick.
    HeadlessProgressDlg dialog(L"Working", worker, true, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(WorkerThread, TheWorkerThreadHasItsContextItsOwnersWindowAndOmnithread)
{
    const HWND owner = AnsweringWindow();
    ASSERT_NE(owner, nullptr);
    const NotificationContextPtr context(new NotificationContext());
    // Plain members are enough: the worker's thread writes them, and they are read after the
    // worker's scope has ended and its destructor has waited for that thread.
    struct Seen {
        NotificationContextPtr context;
        HWND mainWindow = nullptr;
        bool omni = false;
    } seen;
    {
        CWorkerThread worker(context, owner);
        ASSERT_TRUE(worker.Start(
            [&] {
                seen.context = GetThreadNotificationContext();
                CWinThread* thread = AfxGetThread();
                CWnd* main = thread != nullptr ? thread->GetMainWnd() : nullptr;
                seen.mainWindow = main != nullptr ? main->GetSafeHwnd() : nullptr;
                seen.omni = omni_thread::self() != nullptr;
                return std::intptr_t{0};
            },
            {}, false));
    }
    EXPECT_EQ(seen.context, context);
    EXPECT_EQ(seen.mainWindow, owner);
    EXPECT_TRUE(seen.omni);
    // The worker's reference went with its thread.
    seen.context = nullptr;
    // The test's own `context` is the one reference left; a worker that kept its reference would
    // make it 2.
    EXPECT_EQ(context->use_count(), 1);

    // Without a context the worker thread gets one of its own.
    {
        CWorkerThread worker(nullptr, nullptr);
        ASSERT_TRUE(worker.Start(
            [&] {
                seen.context = GetThreadNotificationContext();
                return std::intptr_t{0};
            },
            {}, false));
    }
    EXPECT_NE(seen.context, nullptr);
    EXPECT_NE(seen.context, context);
    DestroyWindow(owner);
}

// Records the runs of its virtual Work and the ends of its threads, in order. When given a
// window, the first thread asks it before it ends, so that thread ends only once the window's
// thread serves its messages.
class RestartedWorker final : public CWorkerThread {
public:
    explicit RestartedWorker(HWND askBeforeFirstEnd) : CWorkerThread(nullptr, nullptr), m_window(askBeforeFirstEnd) {}
    std::intptr_t Work() override
    {
        Record("work");
        if (gate != nullptr)
            WaitForSingleObject(gate, kLongEnough);
        return 0;
    }
    int ExitInstance() override
    {
        if (m_window != nullptr && !std::exchange(m_asked, true))
            SendMessageW(m_window, kAsk, 0, 0);
        // Recorded after the window has answered, so an "end" ahead of the next run's entries
        // shows that the first thread was served before that run began.
        Record("end");
        return CWorkerThread::ExitInstance();
    }
    std::vector<std::string> Events()
    {
        std::lock_guard guard(m_lock);
        return m_events;
    }
    // When set, each run of Work waits for it.
    HANDLE gate = nullptr;

private:
    void Record(const char* what)
    {
        std::lock_guard guard(m_lock);
        m_events.emplace_back(what);
    }
    const HWND m_window;
    bool m_asked = false; // worker threads only, one at a time
    std::mutex m_lock;    // Guards m_events.
    std::vector<std::string> m_events;
};

TEST(WorkerThread, RestartIsRefusedWhileTheRunGoesOnAndChangesNothing)
{
    RestartedWorker worker(nullptr);
    worker.gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(worker.StartWork());
    // Work records "work" before it waits for the gate, so once there is an event the run is
    // inside Work and stays there until the gate is set.
    while (worker.Events().empty())
        std::this_thread::yield();
    const HANDLE running = worker.m_hThread;
    // Set so that a restart that went ahead would be noticed: a successful Restart clears this
    // flag.
    worker.cancelRequested = true;
    EXPECT_FALSE(worker.Restart());
    EXPECT_EQ(worker.m_hThread, running);
    EXPECT_TRUE(worker.cancelRequested.load()) << "the refused restart leaves the run's cancel request";
    // The gate is opened before WaitForEnd; otherwise Work would sit in its wait until kLongEnough
    // had passed.
    SetEvent(worker.gate);
    worker.deleteAfterWait = false;
    worker.WaitForEnd();
    EXPECT_EQ(worker.Events(), (std::vector<std::string>{"work", "end"})) << "one run only";
    CloseHandle(std::exchange(worker.gate, nullptr));
}

TEST(WorkerThread, RestartJoinsTheEndedRunAnsweringItsMessagesThenRunsTheWorkAgainFresh)
{
    const HWND window = AnsweringWindow();
    ASSERT_NE(window, nullptr);
    g_asked = 0;
    RestartedWorker worker(window);
    std::atomic<int> cancels{0};
    // This run has a work function, so it leaves only "end" in the events; a "work" entry can come
    // only from the restart.
    ASSERT_TRUE(worker.Start([] { return std::intptr_t{7}; }, [&] { ++cancels; }, false));
    worker.Cancel();
    // Done comes before the thread's last steps, which here wait for this thread's answer.
    while (!worker.done.load())
        std::this_thread::yield();
    // Kept to check later that the handle was closed: waiting on a closed handle gives
    // WAIT_FAILED.
    const HANDLE first = worker.m_hThread;
    // Restart has to serve messages while it waits, because the first thread is in ExitInstance,
    // sending kAsk to a window of this thread. It also drops the work function, so the second run
    // gives the 0 of Work and not 7.
    ASSERT_TRUE(worker.Restart());
    EXPECT_EQ(g_asked.load(), 1) << "the wait for the first thread served its message";
    // The handle table is reachable for ever, so the leak checker would not see a forgotten one.
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_FAILED) << "the first thread's handle was closed";
    EXPECT_NE(worker.m_hThread, nullptr);
    EXPECT_FALSE(worker.cancelRequested.load());
    EXPECT_FALSE(worker.work) << "the work function of the first run is gone";
    EXPECT_FALSE(worker.onCancel);
    worker.deleteAfterWait = false;
    std::intptr_t result = -1;
    worker.WaitForEnd(&result);
    EXPECT_EQ(result, 0) << "the virtual Work ran";
    // The first thread had ended before the second began.
    EXPECT_EQ(worker.Events(), (std::vector<std::string>{"end", "work", "end"}));
    EXPECT_EQ(cancels.load(), 1);
    DestroyWindow(window);
}

TEST(WorkerThread, StartingAgainAnswersTheEndedRunsMessagesWhileItJoinsThatThread)
{
    const HWND window = AnsweringWindow();
    ASSERT_NE(window, nullptr);
    g_asked = 0;
    RestartedWorker worker(window);
    ASSERT_TRUE(worker.Start([] { return std::intptr_t{1}; }, {}, false));
    // The first thread's last steps wait for this thread: a join that served no messages would
    // never return.
    while (!worker.done.load())
        std::this_thread::yield();
    // Accepted because `done` is already set, although the first thread is still in ExitInstance,
    // waiting for its answer from this thread.
    ASSERT_TRUE(worker.Start([] { return std::intptr_t{2}; }, {}, false));
    EXPECT_EQ(g_asked.load(), 1);
    worker.deleteAfterWait = false;
    std::intptr_t result = -1;
    worker.WaitForEnd(&result);
    EXPECT_EQ(result, 2) << "the second work ran";
    // Two "end" and no "work": both runs had a work function, so Work was not called.
    EXPECT_EQ(worker.Events(), (std::vector<std::string>{"end", "end"}));
    DestroyWindow(window);
}

TEST(NotificationContexts, AThreadAdoptsAContextOnlyWhenItHasNone)
{
    // A new thread begins without a context, and what it adopts here leaves the test thread's own
    // context alone.
    std::thread([] {
        EXPECT_EQ(GetThreadNotificationContext(), nullptr);
        const NotificationContextPtr given(new NotificationContext());
        AdoptThreadNotificationContext(nullptr);
        EXPECT_EQ(GetThreadNotificationContext(), nullptr);
        AdoptThreadNotificationContext(given);
        EXPECT_EQ(GetThreadNotificationContext(), given);
        // This keeps a context that is there and makes one only when there is none, as after the
        // release below.
        EnsureThreadNotificationContext();
        EXPECT_EQ(GetThreadNotificationContext(), given);
        AdoptThreadNotificationContext(NotificationContextPtr(new NotificationContext()));
        EXPECT_EQ(GetThreadNotificationContext(), given);
        ReleaseThreadNotificationContext();
        EnsureThreadNotificationContext();
        EXPECT_NE(GetThreadNotificationContext(), nullptr);
        // `given` still holds the first context, so a new one cannot have its address and the
        // comparison means something.
        EXPECT_NE(GetThreadNotificationContext(), given);
    }).join();
}

// ------------------------------------------------------------------ the progress window

TEST(ProgressWindow, OpensResumesTheWorkerFollowsItsMessagesAndClosesWhenItIsDone)
{
    platform::ClearRecordedMessageBoxCalls();
    CWorkerThread worker(nullptr, nullptr);
    HeadlessProgressDlg dialog(L"Loading images", worker, false, nullptr);
    // The dots are added only when missing: the next test's "Computing..." stays as it is.
    EXPECT_EQ(dialog.GetCaption(), L"Loading images...");
    worker.progressWindow = &dialog;
    // The members start with values opposite to the expected ones, so the checks also fail if
    // onOpened is never called.
    struct Seen {
        bool timer = false;
        bool cancelEnabled = true;
        std::int32_t range = 0;
    } opened;
    dialog.onOpened = [&](HeadlessProgressDlg& self) {
        opened = {self.IsTimerRunning(), self.IsCancelEnabled(), self.GetRangeMaximum()};
    };
    std::atomic<LRESULT> boxAnswer{-1};
    ASSERT_TRUE(worker.Start(
        [&] {
            // The worker starts suspended and DoModal resumes it once the window is open, so there
            // is a window handle to send to by the time this runs.
            const HWND window = dialog.GetSafeHwnd();
            // The high word is the maximum and the low word the position: (12 << 16) | 3 is taken
            // as 3 of 12. The last argument is the string id of the new caption.
            SendMessageW(window, WM_WORKER_PROGRESS, (12u << 16) | 3u, IDS_ONDEMAND_PROGRESS_DLG);
            boxAnswer = SendMessageW(window, WM_WORKER_MESSAGEBOX, IDS_REG_FAILED_ONDEMAND_LOADING, MB_ICONERROR);
            return std::intptr_t{0};
        },
        {}, true));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(opened.timer);
    EXPECT_FALSE(opened.cancelEnabled);
    EXPECT_EQ(opened.range, 99);
    EXPECT_FALSE(dialog.IsTimerRunning());
    EXPECT_EQ(worker.progressPosition.load(), 3);
    EXPECT_EQ(worker.progressMaximum.load(), 12);
    EXPECT_EQ(dialog.GetPosition(), 3);
    EXPECT_EQ(dialog.GetRangeMaximum(), 12);
    EXPECT_EQ(dialog.GetCaption(), LoadStringText(IDS_ONDEMAND_PROGRESS_DLG));
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadStringText(IDS_REG_FAILED_ONDEMAND_LOADING));
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(boxAnswer.load(), IDOK);
}

TEST(ProgressWindow, ItsCancelButtonCancelsTheWorkerOnceAndOnlyWhenCancellable)
{
    CWorkerThread worker(nullptr, nullptr);
    std::atomic<int> cancels{0};
    ASSERT_TRUE(worker.Start(
        [&worker] {
            while (!worker.cancelRequested.load())
                std::this_thread::yield();
            return std::intptr_t{0};
        },
        [&] { ++cancels; }, true));
    HeadlessProgressDlg dialog(L"Computing...", worker, true, nullptr);
    EXPECT_EQ(dialog.GetCaption(), L"Computing...");
    dialog.onOpened = [](HeadlessProgressDlg& self) {
        EXPECT_TRUE(self.IsCancelEnabled());
        // The command a Cancel button sends. PressCancel below is then a second press with the
        // button already disabled, and must not call onCancel again.
        SendMessageW(self.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(self.IsCancelEnabled());
        self.PressCancel();
    };
    // IDOK although the user cancelled: the window closes because the worker is done, not because
    // of the button.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(cancels.load(), 1);
    EXPECT_TRUE(worker.cancelRequested.load());
}

}
