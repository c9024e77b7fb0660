#pragma once
// The program's general worker thread: one background computation that a window starts and
// usually watches through a modal progress window. It runs either the work function handed to
// Start or its own virtual Work (which derived classes override), never a message loop. It
// publishes its progress, a cancel request and a done flag for the watching window, and every
// wait for it keeps delivering the messages other threads send to the waiting thread, so that a
// worker that sends to its creator's windows is answered.
//
// Whoever creates a worker owns it. A worker on the stack or as a member is destroyed by its
// owner, whose destructor waits for the thread; a heap worker waited for with WaitForEnd deletes
// itself when deleteAfterWait is set (the default).
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/CWnd.h"
#include "studies/NotificationContext.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CProgressDlg;

class CWorkerThread : public CWinThread {
public:
    using WorkFunction = std::function<std::intptr_t()>;
    using CancelFunction = std::function<void()>;

    // `context`: the notification context the worker thread adopts (null: it gets its own).
    // `owner`: the window whose thread counts as the worker's main window, or null.
    CWorkerThread(NotificationContextPtr context, HWND owner);
    // Waits for a started thread (delivering sent messages meanwhile); never deletes itself.
    ~CWorkerThread() override;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Runs `work` on a new thread (suspended until ResumeThread when asked). `onCancel`, when
    // given, is called by Cancel on the cancelling thread. False when the thread cannot be made:
    // the failure is logged, done is set again and result stays 0, so a window that waits for
    // done closes.
    bool Start(WorkFunction work, CancelFunction onCancel, bool suspended);
    // Runs the virtual Work on a new thread, at once.
    bool StartWork();
    // Runs the virtual Work again, for workers whose work lies in their own Work and which are
    // run more than once. Refused (false, nothing changed) while the previous run has not
    // ended; otherwise the previous thread is waited for (delivering sent messages) and
    // released, the work function, onCancel and the cancel request are dropped, and a new
    // thread starts. False also when the thread cannot be made (as StartWork).
    bool Restart();

    // Sets cancelRequested, then calls onCancel when one was given. The work decides when to
    // look at the flag.
    virtual void Cancel();
    // The computation of derived classes; the default does nothing and answers 0.
    virtual std::intptr_t Work();

    // Waits for a started thread and hands its result out through `result` (when given); then
    // deletes the object when deleteAfterWait is set.
    void WaitForEnd(std::intptr_t* result = nullptr);

    BOOL InitInstance() override;
    int ExitInstance() override;

    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> done{true};
    std::atomic<bool> indeterminate{false};
    // Whether the watching window offers cancelling now; the work may change it at any time.
    std::atomic<bool> cancelAllowed{false};
    bool deleteAfterWait = true;
    std::atomic<std::int32_t> progressPosition{0};
    std::atomic<std::int32_t> progressMaximum{100};
    // Set by the creator when a progress window watches the worker; read on the creator's thread.
    CProgressDlg* progressWindow = nullptr;
    // The watching window's handle while that window exists: the window publishes it once it is
    // made and clears it before it goes, so the worker's thread reads it without touching the
    // window object the interface thread is building or tearing down.
    std::atomic<HWND> progressHwnd{nullptr};
    HWND ownerWindow = nullptr;
    // Wraps ownerWindow on the worker thread when the handle has no window object of its own.
    CWnd ownerWrapper;
    NotificationContextPtr notificationContext;
    WorkFunction work;
    CancelFunction onCancel;
    std::intptr_t result = 0;

private:
    // The thread's routine: InitInstance, the work, done, ExitInstance.
    static UINT ThreadProc(LPVOID self);
    // Waits for the thread while delivering the messages sent to the waiting thread.
    void WaitForThread();
    // Whether the thread was registered with omnithread (and so must be unregistered).
    bool m_omniRegistered = false;
};
