#include "core/threads/CQuenryThread.h"

#include "core/threads/CQuenryThreadManager.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"

#include <mutex>
#include <optional>

// The platform's threads start at once; a task thread is created first and let go by Resume,
// so it waits at this gate. A gate abandoned by a task deleted before Resume lets the thread
// end without touching the task.
struct CQuenryThread::StartGate {
    HANDLE open = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> abandoned{false};
    std::atomic<int> priority{0};
    ~StartGate() { CloseHandle(open); }
};

namespace {

HANDLE DuplicateCurrentThread()
{
    HANDLE real = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &real, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return real;
}

HANDLE DuplicateOf(HANDLE handle)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return copy;
}

void ReportPostFailure()
{
    // The completion still arrives through the queued call or a waiting thread.
    MessageBoxW(nullptr, L"PostThreadMessage failed!", nullptr, MB_OK);
}

}

CQuenryThread::CQuenryThread() = default;

CQuenryThread::~CQuenryThread()
{
    if (m_registered) {
        if (CQuenryThreadManager* manager = CQuenryThreadManager::GetInstance())
            manager->Unregister(m_threadId);
    }
    if (m_gate && (m_state & kCreated) != 0) {
        m_gate->abandoned = true;
        SetEvent(m_gate->open);
    }
    FreeNotice(m_pendingNotice.exchange(nullptr));
    CloseHandles();
}

void CQuenryThread::CloseHandles()
{
    for (HANDLE* handle : {&m_thread, &m_ownerThread, &m_done, &m_cancel}) {
        if (*handle != nullptr)
            CloseHandle(*handle);
        *handle = nullptr;
    }
}

bool CQuenryThread::Start(int priority)
{
    m_threadId = static_cast<DWORD>(-1);
    if (m_thread != nullptr)
        CloseHandle(m_thread);
    m_thread = nullptr;
    if (m_gate && (m_state & kCreated) != 0)
        m_gate->abandoned = true;
    m_state = 0;
    m_gate = std::make_shared<StartGate>();
    m_gate->priority = priority;

    // The thread holds its own reference to the gate until it passes it.
    auto* gateReference = new std::shared_ptr<StartGate>(m_gate);
    struct Launch {
        CQuenryThread* task;
        std::shared_ptr<StartGate>* gate;
    };
    auto* launch = new Launch{this, gateReference};
    DWORD threadId = 0;
    m_thread = CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            std::unique_ptr<Launch> start(static_cast<Launch*>(parameter));
            const std::shared_ptr<StartGate> gate = std::move(*start->gate);
            delete start->gate;
            WaitForSingleObject(gate->open, INFINITE);
            if (gate->abandoned)
                return 0;
            // Raising above normal may be refused; the thread then runs at normal priority.
            SetThreadPriority(GetCurrentThread(), gate->priority);
            return ThreadProcedure(start->task);
        },
        launch, 0, &threadId);
    if (m_thread == nullptr) {
        const DWORD error = GetLastError();
        delete gateReference;
        delete launch;
        SetLastError(error);
        return false;
    }
    m_threadId = threadId;
    m_result = -1;
    m_state = kCreated;
    if (m_cancel != nullptr)
        CloseHandle(m_cancel);
    m_cancel = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    if (CQuenryThreadManager* manager = CQuenryThreadManager::GetInstance()) {
        manager->Register(*this);
        m_registered = true;
    }
    if (m_done != nullptr)
        CloseHandle(m_done);
    m_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CreateWorker();
    if (m_ownerThread != nullptr)
        CloseHandle(m_ownerThread);
    m_ownerThread = DuplicateCurrentThread();
    m_ownerThreadId = GetCurrentThreadId();
    if (m_worker) {
        m_worker->m_state = kCreated;
        m_worker->m_ownerThread = DuplicateOf(m_ownerThread);
        m_worker->m_ownerThreadId = m_ownerThreadId;
        m_worker->m_threadId = m_threadId;
        m_worker->m_cancel = m_cancel;
        m_cancel = nullptr;
    }
    Resume();
    return true;
}

int CQuenryThread::Resume()
{
    if (m_thread == nullptr)
        return -1;
    m_state = (m_state & ~DWORD{kCreated}) | kRunning;
    if (m_worker)
        m_worker->m_state = (m_worker->m_state & ~DWORD{kCreated}) | kRunning;
    SetEvent(m_gate->open);
    return 0;
}

void CQuenryThread::SetPriority(int priority)
{
    // The thread applies it to itself as it starts; later changes apply from then on only when
    // made before Resume.
    if (m_thread != nullptr && m_gate)
        m_gate->priority = priority;
}

void CQuenryThread::Cancel()
{
    CQuenryThread& worker = Worker();
    worker.m_state |= kCancelRequested;
    // Releases a computation still waiting for a slot.
    if (worker.m_cancel != nullptr)
        ReleaseSemaphore(worker.m_cancel, 1, nullptr);
    OnCancel();
}

void CQuenryThread::OnDone()
{
    m_worker.reset();
}

DWORD CQuenryThread::ThreadProcedure(LPVOID parameter)
{
    CQuenryThread& task = *static_cast<CQuenryThread*>(parameter);
    CQuenryThread& worker = task.Worker();
    CQuenryThreadManager* manager = CQuenryThreadManager::GetInstance();

    bool haveSlot = false;
    if (task.m_useSlot && manager != nullptr) {
        const DWORD before = worker.m_state.fetch_or(kWaitingForSlot);
        const HANDLE waits[2] = {manager->GetSlotSemaphore(), worker.m_cancel};
        const DWORD result = WaitForMultipleObjects(worker.m_cancel != nullptr ? 2 : 1, waits, FALSE, INFINITE);
        if (result == WAIT_OBJECT_0) {
            haveSlot = true;
            // Keep a cancel request that came while waiting.
            worker.m_state = before | (worker.m_state & kCancelRequested);
        }
    }
    if (!worker.IsCancelled())
        task.m_result = worker.Run();
    if (haveSlot)
        ReleaseSemaphore(manager->GetSlotSemaphore(), 1, nullptr);

    const DWORD state = task.m_state.exchange(0);
    const DWORD threadId = task.m_threadId;
    HANDLE owner = worker.m_ownerThread;
    DWORD ownerId = worker.m_ownerThreadId;
    if (owner == nullptr || WaitForSingleObject(owner, 0) == WAIT_OBJECT_0) {
        // The owner has ended: its completion goes to the application's main thread.
        if (manager != nullptr) {
            owner = manager->GetMainThread();
            ownerId = manager->GetMainThreadId();
        }
    }
    auto* notice = new CompletionNotice{state, threadId, DuplicateCurrentThread()};
    FreeNotice(task.m_pendingNotice.exchange(notice));
    // From here on the owner may complete and delete the task: touch it no more.
    QueueUserAPC(&CQuenryThread::CompletionCall, owner, threadId);
    if (!PostThreadMessageW(ownerId, kTaskFinishedMessage, state, static_cast<LPARAM>(threadId)))
        ReportPostFailure();
    return 0;
}

void CQuenryThread::CompletionCall(ULONG_PTR threadId)
{
    CQuenryThreadManager* manager = CQuenryThreadManager::GetInstance();
    if (manager == nullptr)
        return;
    const std::lock_guard lock(manager->Lock());
    CQuenryThread* task = manager->Find(static_cast<DWORD>(threadId));
    if (task == nullptr)
        return;
    CompletionNotice* notice = task->m_pendingNotice.exchange(nullptr);
    // The notice was handled already by a thread waiting for the task.
    if (notice == nullptr)
        return;
    const CompletionNotice copy = *notice;
    FreeNotice(notice);
    HandleNotice(*task, copy, true);
}

void CQuenryThread::HandleNotice(CQuenryThread& task, const CompletionNotice& notice, bool mayDelete)
{
    std::optional<std::unique_lock<std::recursive_mutex>> lock;
    if (CQuenryThreadManager* manager = CQuenryThreadManager::GetInstance())
        lock.emplace(manager->Lock());
    if ((notice.state & (kRunning | kCreated)) != 0)
        task.OnCompleted();
    task.OnDone();
    if (task.m_done != nullptr)
        SetEvent(task.m_done);
    if (task.m_deleteWhenDone && mayDelete) {
        task.Wait();
        delete &task;
    }
}

void CQuenryThread::FreeNotice(CompletionNotice* notice)
{
    if (notice == nullptr)
        return;
    if (notice->thread != nullptr)
        CloseHandle(notice->thread);
    delete notice;
}

void CQuenryThread::Wait()
{
    if (m_thread != nullptr && (m_state & kCreated) == 0) {
        while (WaitForSingleObjectEx(m_thread, INFINITE, TRUE) == WAIT_IO_COMPLETION) {
        }
    }
    CompletionNotice* held = nullptr;
    while (m_done != nullptr) {
        const DWORD result = WaitForSingleObjectEx(m_done, 100, TRUE);
        if (result == WAIT_OBJECT_0) {
            CloseHandle(m_done);
            m_done = nullptr;
            break;
        }
        if (result == WAIT_TIMEOUT) {
            // No queued call came (the owner is another thread, or has not waited alertably):
            // complete here once the finished thread is really gone.
            if (held == nullptr)
                held = m_pendingNotice.exchange(nullptr);
            if (held != nullptr && WaitForSingleObject(held->thread, 0) == WAIT_OBJECT_0) {
                const CompletionNotice copy = *held;
                FreeNotice(held);
                held = nullptr;
                HandleNotice(*this, copy, false);
            }
        } else if (result != WAIT_IO_COMPLETION) {
            break;
        }
    }
    FreeNotice(held);
}

void CQuenryThread::CancelAndWait()
{
    if (IsRunning())
        Cancel();
    Wait();
}
