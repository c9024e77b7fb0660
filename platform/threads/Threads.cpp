/*
 * Runs Windows-style threads on top of pthreads and keeps the thread-local slots. CreateThread
 * passes a record on its own stack to ThreadEntry and waits until the new thread has copied it;
 * the thread then waits out its suspend count and runs the caller's routine. The handle functions
 * look up the shared ThreadObject, then read or change it under ObjectLock(). The slots stand
 * apart: TlsAlloc and TlsFree work under the table's lock, while TlsGetValue and TlsSetValue touch
 * just the calling thread's values and an atomic generation.
 */
#include "platform/threads/Threads.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/KernelObject.h"
#include "platform/threads/ThreadState.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <pthread.h>
#include <semaphore.h>
#include <sys/resource.h>

namespace platform {
namespace {

// Threads created suspended wait here, under ObjectLock(), until their count reaches 0.
std::condition_variable& Resumed()
{
    // Never destroyed, so a thread still waiting while the process exits does not lose the
    // condition variable under it.
    static std::condition_variable& resumed = *new std::condition_variable;
    return resumed;
}

// A higher priority means a lower nice value: THREAD_PRIORITY_HIGHEST (2) gives -10 and
// THREAD_PRIORITY_LOWEST (-2) gives 10. The formula relies on IsPriority having refused other
// values first.
int NiceValueOf(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE: return 19;
    case THREAD_PRIORITY_TIME_CRITICAL: return -20;
    default: return -5 * priority;
    }
}

// Accepts -2 to 2 and the two outliers -15 and 15; a value between, such as 5, is refused.
bool IsPriority(int priority)
{
    return priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL
        || (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
}

// Lives on the stack of CreateThread, which may not return before `started` is posted.
struct StartRecord {
    LPTHREAD_START_ROUTINE start;
    LPVOID parameter;
    std::shared_ptr<ThreadObject> object;
    sem_t started;   // posted once the new thread has taken its object and id
};

void* ThreadEntry(void* argument)
{
    auto* record = static_cast<StartRecord*>(argument);
    // Everything needed later is copied out now, because the record is gone once the semaphore is
    // posted.
    const LPTHREAD_START_ROUTINE start = record->start;
    LPVOID parameter = record->parameter;
    std::shared_ptr<ThreadObject> object = record->object;
    CurrentThreadState().AdoptObject(object);
    sem_post(&record->started);   // the creator frees the record from here on
    {
        // The count is tested under the lock that ResumeThread changes it under, so a resume that
        // comes before this wait is not missed. A thread not created suspended passes straight
        // through.
        std::unique_lock guard(ObjectLock());
        Resumed().wait(guard, [&] { return object->SuspendCount() == 0; });
    }

    const DWORD code = start(parameter);
    {
        // Stored before the object is signalled, so a waiter that wakes finds the code in place.
        std::lock_guard guard(ObjectLock());
        object->SetExitCode(code);
    }
    // The object is signalled when the thread's state is destroyed, after the thread-exit
    // callbacks, so that whoever waits for the thread sees its clean-up done.
    return nullptr;
}

constexpr DWORD kTlsSlots = 1088;

struct TlsTable {
    std::mutex lock;   // Guards used and generation.
    std::array<bool, kTlsSlots> used{};
    std::array<std::uint32_t, kTlsSlots> generation{};
};

TlsTable& Tls()
{
    static TlsTable& table = *new TlsTable;
    return table;
}

// A slot's value belongs to the allocation it was set under: a value left by a freed slot
// reads as null after the slot is allocated again.
struct TlsValue {
    void* value;
    std::uint32_t generation;
};
// A slot's generation is odd while it is allocated and even while free. A value set under
// generation 1 is stale after TlsFree (2) and stays stale after the next TlsAlloc (3), without a
// visit to other threads' arrays.
thread_local std::array<TlsValue, kTlsSlots> t_tlsValues{};
// Thread creations of this thread still to refuse (FailThreadCreationsOnThisThread).
thread_local unsigned t_refusedCreations = 0;
// Read without the lock on the hot path; written under it.
std::array<std::atomic<std::uint32_t>, kTlsSlots> g_tlsGeneration{};

}
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, DWORD* threadId)
{
    // Masks out the one supported flag: 0x4 leaves 0 and passes, 0x5 leaves 1 and is refused.
    if ((creationFlags & ~CREATE_SUSPENDED) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Comes after the argument checks, so a call with bad arguments does not use up a refusal.
    if (platform::t_refusedCreations != 0) {
        --platform::t_refusedCreations;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    platform::StartRecord record{start, parameter, std::make_shared<platform::ThreadObject>(0), {}};
    // Set before the thread exists; set later, the thread could see a count of 0 and start its
    // routine.
    if ((creationFlags & CREATE_SUSPENDED) != 0)
        record.object->SetSuspendCount(1);
    sem_init(&record.started, 0, 0);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // pthread_attr_setstacksize rejects sizes below PTHREAD_STACK_MIN, so a small request is
    // raised to it.
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, platform::ThreadEntry, &record);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        sem_destroy(&record.started);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A signal can interrupt sem_wait, and leaving early would destroy a record the new thread
    // still reads. A suspended thread posts before it waits for its resume, so this does not block
    // on ResumeThread.
    while (sem_wait(&record.started) != 0 && errno == EINTR) {
    }
    sem_destroy(&record.started);
    // The id is read before the object is moved into the handle table below.
    if (threadId != nullptr) {
        std::lock_guard guard(platform::ObjectLock());
        *threadId = record.object->Id();
    }
    return platform::InsertHandle(std::move(record.object));
}

HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
}

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}

DWORD GetThreadId(HANDLE thread)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard guard(platform::ObjectLock());
    return object->Id();
}

// Only the step from 1 to 0 wakes anyone. All suspended threads share one condition variable, so
// notify_all is needed: each wakes and tests its own count, and a single wake-up could go to the
// wrong thread.
DWORD ResumeThread(HANDLE thread)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    std::lock_guard guard(platform::ObjectLock());
    const DWORD before = object->SuspendCount();
    if (before > 0) {
        object->SetSuspendCount(before - 1);
        if (before == 1)
            platform::Resumed().notify_all();
    }
    return before;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object || !platform::IsPriority(priority)) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Held across setpriority: while RunningState is set the thread has not finished ending, so
    // its id cannot have passed to another thread.
    std::lock_guard guard(platform::ObjectLock());
    if (object->RunningState() == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // On Linux, PRIO_PROCESS with a thread id changes the nice value of that thread alone.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(object->Id()), platform::NiceValueOf(priority)) != 0) {
        SetLastError(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Recorded only after the system accepted it, so GetThreadPriority reports the last priority
    // that took effect through here.
    object->SetPriority(priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard guard(platform::ObjectLock());
    return object->Priority();
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object || exitCode == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The signalled state decides, not the stored code: between the routine's return and the end
    // of the thread's clean-up the answer is still STILL_ACTIVE. A routine that itself returns 259
    // looks the same as a running thread.
    std::lock_guard guard(platform::ObjectLock());
    *exitCode = object->IsSignalled(0) ? object->ExitCode() : STILL_ACTIVE;
    return TRUE;
}

DWORD QueueUserAPC(PAPCFUNC routine, HANDLE thread, ULONG_PTR data)
{
    const auto object = platform::LookUpHandleAs<platform::ThreadObject>(thread);
    if (!object || routine == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    // The lock keeps the thread's state alive: the thread detaches it under the same lock.
    std::lock_guard guard(platform::ObjectLock());
    platform::ThreadState* state = object->RunningState();
    if (state == nullptr) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    state->QueueApc(routine, data);
    return 1;
}

DWORD TlsAlloc()
{
    auto& table = platform::Tls();
    std::lock_guard guard(table.lock);
    // Hands out the lowest free index, so a freed slot is soon reused; raising the generation
    // makes it read null in every thread.
    for (DWORD i = 0; i < platform::kTlsSlots; ++i) {
        if (!table.used[i]) {
            table.used[i] = true;
            platform::g_tlsGeneration[i].fetch_add(1);
            return i;
        }
    }
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index)
{
    auto& table = platform::Tls();
    std::lock_guard guard(table.lock);
    if (index >= platform::kTlsSlots || !table.used[index]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    table.used[index] = false;
    platform::g_tlsGeneration[index].fetch_add(1);
    return TRUE;
}

LPVOID TlsGetValue(DWORD index)
{
    if (index >= platform::kTlsSlots) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const platform::TlsValue& slot = platform::t_tlsValues[index];
    // Clears the last error so that a caller can tell a stored null from a failed call.
    SetLastError(ERROR_SUCCESS);
    return slot.generation == platform::g_tlsGeneration[index].load() ? slot.value : nullptr;
}

BOOL TlsSetValue(DWORD index, LPVOID value)
{
    if (index >= platform::kTlsSlots) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The value is stamped with the slot's current generation, which TlsGetValue compares.
    platform::t_tlsValues[index] = {value, platform::g_tlsGeneration[index].load()};
    return TRUE;
}

void platform::FailThreadCreationsOnThisThread(unsigned count)
{
    t_refusedCreations = count;
}
