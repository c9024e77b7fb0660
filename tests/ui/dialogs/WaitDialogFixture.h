#pragma once
// Wait dialogs on the headless screen over a real worker thread. The worker runs the jobs the test
// hands it, one at a time, and ends when told; the dialog runs a script from inside its modal
// loop, with its own timers stopped so that every tick is one the script sends. A script that
// leaves the dialog open, or stops on a failed assertion, ends it with IDCLOSE.
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "studies/CWorkerThread.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "ui/dialogs/CWaitDlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace waitdialogtest {

inline constexpr DWORD kLongEnough = 10000;
// What a dialog answers when its script failed or left it open.
inline constexpr INT_PTR kEndedByScript = IDCLOSE;

// Waits for `handle` while handling what reaches the thread, as the dialog's loop would.
inline bool PumpUntil(HANDLE handle)
{
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, kLongEnough, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
        qvtest::PumpDialogInput();
    }
}

// A worker created suspended whose thread runs the test's jobs until Finish.
class JobWorker {
public:
    JobWorker()
    {
        thread.deleteAfterWait = false;
        const bool started = thread.Start(
            [this]() -> std::intptr_t {
                for (;;) {
                    if (WaitForSingleObject(m_go, kLongEnough) != WAIT_OBJECT_0)
                        return -1;
                    ResetEvent(m_go);
                    if (m_quit)
                        return 0;
                    std::function<void()> job;
                    {
                        const std::lock_guard lock(m_jobLock);
                        job = std::move(m_job);
                    }
                    if (job)
                        job();
                    SetEvent(m_jobDone);
                }
            },
            [this] { ++cancels; }, true);
        EXPECT_TRUE(started);
    }
    ~JobWorker()
    {
        m_quit = true;
        SetEvent(m_go);
        // A dialog that never showed left the thread suspended; the destructor would wait for ever.
        if (thread.m_hThread != nullptr)
            ::ResumeThread(thread.m_hThread);
        if (thread.m_hThread != nullptr)
            WaitForSingleObject(thread.m_hThread, kLongEnough);
        CloseHandle(m_go);
        CloseHandle(m_jobDone);
    }
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Runs `job` on the worker thread and waits for it, handling messages sent meanwhile.
    bool Run(std::function<void()> job)
    {
        Begin(std::move(job));
        return WaitForJob();
    }
    // Hands `job` to the worker thread without waiting.
    void Begin(std::function<void()> job)
    {
        {
            const std::lock_guard lock(m_jobLock);
            m_job = std::move(job);
        }
        ResetEvent(m_jobDone);
        SetEvent(m_go);
    }
    bool WaitForJob() { return PumpUntil(m_jobDone); }
    // Ends the work and waits until the thread has set its done flag.
    bool Finish()
    {
        m_quit = true;
        SetEvent(m_go);
        return thread.m_hThread != nullptr && WaitForSingleObject(thread.m_hThread, kLongEnough) == WAIT_OBJECT_0 &&
               thread.done;
    }

    CWorkerThread thread{nullptr, nullptr};
    std::atomic<int> cancels{0};

private:
    HANDLE m_go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_jobDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> m_quit{false};
    std::mutex m_jobLock;
    std::function<void()> m_job;
};

class ScriptedWaitDlg : public CWaitDlg {
public:
    using Script = std::function<void(ScriptedWaitDlg&)>;
    static constexpr UINT kRunScript = WM_APP + 40;
    static constexpr UINT kScriptOver = WM_APP + 41;

    ScriptedWaitDlg(bool withProgress, bool cancellable, const std::wstring& message, CWorkerThread& worker,
                    Script script)
        : CWaitDlg(withProgress, cancellable, message, worker), m_script(std::move(script))
    {
    }

    BOOL OnInitDialog() override
    {
        const BOOL answer = CWaitDlg::OnInitDialog();
        pollTimerAtStart = GetPollTimer();
        clockTimerAtStart = GetClock().GetAnimationTimer();
        ::KillTimer(m_hWnd, kPollTimerId);
        if (GetClock().GetSafeHwnd() != nullptr)
            ::KillTimer(GetClock().GetSafeHwnd(), CWaitAnimateCtrl::kAnimationTimerId);
        ::PostMessageW(m_hWnd, kRunScript, 0, 0);
        return answer;
    }

    // One polling tick, as the dialog's timer gives it.
    void Tick() { ::SendMessageW(m_hWnd, WM_TIMER, kPollTimerId, 0); }
    [[nodiscard]] bool CancelEnabled() { return ::IsWindowEnabled(GetCancelButton().GetSafeHwnd()) != FALSE; }
    [[nodiscard]] std::wstring Title() const
    {
        wchar_t text[512] = {};
        ::GetWindowTextW(m_hWnd, text, 512);
        return text;
    }

    // Called at WM_SHOWWINDOW before and after the dialog's own handling.
    std::function<void(ScriptedWaitDlg&, bool before)> onShow;
    UINT_PTR pollTimerAtStart = 0;
    UINT_PTR clockTimerAtStart = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            if (m_script)
                m_script(*this);
            if (::testing::Test::HasFatalFailure())
                EndDialog(static_cast<int>(kEndedByScript));
            else
                ::PostMessageW(m_hWnd, kScriptOver, 0, 0);
            return 0;
        }
        if (message == kScriptOver) {
            ADD_FAILURE() << "the script left the dialog open";
            EndDialog(static_cast<int>(kEndedByScript));
            return 0;
        }
        if (message == WM_SHOWWINDOW && onShow) {
            onShow(*this, true);
            const LRESULT answer = CWaitDlg::WindowProc(message, wParam, lParam);
            onShow(*this, false);
            return answer;
        }
        return CWaitDlg::WindowProc(message, wParam, lParam);
    }

private:
    Script m_script;
};

// The English pack, an application object and the skinned message box, from the box tests.
class WaitDialogTest : public messageboxtest::MessageBoxTest {};

}
