#pragma once
// A task thread: one computation on a thread of its own while the thread that started it (its
// owner, normally a user-interface thread) goes on. The computation runs on a worker copy made
// by the task class, so the owner-side object stays usable meanwhile; when it ends, the owner
// thread is told through a queued call and thread message 1038 and runs the completion
// (OnCompleted, OnDone) itself, in its next alertable wait or inside Wait.
#include "platform/base/Types.h"

#include <atomic>
#include <memory>
#include <string>

class CQuenryThreadManager;

// Posted to the owner thread when a task ends: wParam the run's state bits, lParam the thread
// id. The owner answers it with an alertable zero-length sleep, which runs the queued call.
inline constexpr UINT kTaskFinishedMessage = 0x0400 + 14;

class CQuenryThread {
public:
    enum StateBits : DWORD {
        kRunning = 1,
        kCancelRequested = 2,
        kCreated = 4,        // created, not yet resumed
        kWaitingForSlot = 64,
    };

    CQuenryThread();
    // Unregisters from the manager and closes the handles. The thread must have ended.
    virtual ~CQuenryThread();
    CQuenryThread(const CQuenryThread&) = delete;
    CQuenryThread& operator=(const CQuenryThread&) = delete;

    // Creates the thread (with `priority`, a THREAD_PRIORITY_... value), registers it,
    // makes the worker copy, records the calling thread as owner and lets the thread run.
    // False when the thread cannot be made; the last error says why.
    bool Start(int priority);
    // -1 without a thread; otherwise lets a created thread run and returns 0.
    int Resume();
    void SetPriority(int priority);

    bool IsRunning() const { return (m_state & kRunning) != 0; }
    // For the computation: whether this (worker) object was asked to stop.
    bool IsCancelled() const { return (m_state & kCancelRequested) != 0; }
    void Cancel();
    // Waits for the thread and then for its completion on this thread, running queued calls
    // (among them this task's completion) meanwhile.
    void Wait();
    void CancelAndWait();

    DWORD GetThreadId() const { return m_threadId; }
    LONG GetResult() const { return m_result; }
    DWORD GetState() const { return m_state; }
    void SetDeleteWhenDone(bool deleteWhenDone) { m_deleteWhenDone = deleteWhenDone; }
    // The computation waits for one of the manager's slots before it runs.
    void SetUseSlot(bool useSlot) { m_useSlot = useSlot; }
    const std::wstring& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

protected:
    // Called by Cancel on the object cancelled.
    virtual void OnCancel() {}
    // On the owner thread when the run ended normally or was never resumed; the worker copy
    // (GetWorker) holds the results and says whether it was cancelled.
    virtual void OnCompleted() {}
    // On the owner thread after OnCompleted; by default deletes the worker copy.
    virtual void OnDone();
    // The computation, on the task thread, called on the worker copy.
    virtual LONG Run() = 0;
    // Makes the worker copy (SetWorker); without one the object itself is the worker.
    virtual void CreateWorker() {}

    void SetWorker(std::unique_ptr<CQuenryThread> worker) { m_worker = std::move(worker); }
    CQuenryThread* GetWorker() const { return m_worker.get(); }

private:
    struct CompletionNotice {
        DWORD state;
        DWORD threadId;
        HANDLE thread; // real handle of the finished thread, owned by the notice
    };
    struct StartGate;
    friend class CQuenryThreadManager;

    static DWORD ThreadProcedure(LPVOID parameter);
    static void CompletionCall(ULONG_PTR threadId);
    // The completion on the owner side; under the manager's lock when there is a manager.
    static void HandleNotice(CQuenryThread& task, const CompletionNotice& notice, bool mayDelete);
    static void FreeNotice(CompletionNotice* notice);
    CQuenryThread& Worker() { return m_worker ? *m_worker : *this; }
    void CloseHandles();

    HANDLE m_thread = nullptr;
    HANDLE m_ownerThread = nullptr;
    DWORD m_ownerThreadId = 0;
    DWORD m_threadId = static_cast<DWORD>(-1);
    std::atomic<LONG> m_result{-1};
    std::atomic<DWORD> m_state{0};
    std::wstring m_text;
    std::unique_ptr<CQuenryThread> m_worker;
    bool m_deleteWhenDone = false;
    HANDLE m_done = nullptr; // manual reset: the completion was handled on the owner side
    std::atomic<CompletionNotice*> m_pendingNotice{nullptr};
    bool m_useSlot = false;
    HANDLE m_cancel = nullptr; // semaphore 0..1; moved to the worker copy when there is one
    bool m_registered = false;
    std::shared_ptr<StartGate> m_gate;
};
