#include "platform/threads/Synchronization.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/threads/KernelObject.h"
#include "platform/threads/ThreadState.h"
#include "platform/threads/Threads.h"
#include "platform/threads/WaitCore.h"

#include <array>

namespace platform {
namespace {

template <typename T>
bool WithObject(HANDLE handle, auto&& action)
{
    const auto object = LookUpHandleAs<T>(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    std::lock_guard guard(ObjectLock());
    return action(*object);
}

// Registration of the waiting thread on each object, undone on every way out of the wait.
class WaitRegistration {
public:
    WaitRegistration(const std::shared_ptr<KernelObject>* objects, DWORD count, Waker& waker)
        : m_objects(objects), m_count(count), m_waker(waker) {}
    ~WaitRegistration()
    {
        if (!m_registered)
            return;
        std::lock_guard guard(ObjectLock());
        for (DWORD i = 0; i < m_count; ++i)
            m_objects[i]->RemoveWaiter(&m_waker);
    }
    // Under ObjectLock().
    void Register()
    {
        if (m_registered)
            return;
        for (DWORD i = 0; i < m_count; ++i)
            m_objects[i]->AddWaiter(&m_waker);
        m_registered = true;
    }

private:
    const std::shared_ptr<KernelObject>* m_objects;
    DWORD m_count;
    Waker& m_waker;
    bool m_registered = false;
};

}

DWORD WaitCore(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool alertable,
               const WaitCondition* extra)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && handles == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::array<std::shared_ptr<KernelObject>, MAXIMUM_WAIT_OBJECTS> objects;
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = LookUpHandle(handles[i]);
        if (!objects[i] || !objects[i]->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Taking objects that other processes take without our lock cannot be one atomic step.
        if (waitAll && count > 1 && objects[i]->IsSharedWithOtherProcesses()) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return WAIT_FAILED;
        }
    }

    ThreadState& self = CurrentThreadState();
    const DWORD thread = self.Id();
    Waker& waker = self.WakerOf();
    WaitRegistration registration(objects.data(), count, waker);
    const ULONGLONG start = milliseconds == INFINITE ? 0 : GetTickCount64();

    for (;;) {
        const std::uint32_t seen = waker.Sequence();
        {
            std::lock_guard guard(ObjectLock());
            if (waitAll && count > 0) {
                bool all = true;
                for (DWORD i = 0; i < count && all; ++i)
                    all = objects[i]->IsSignalled(thread);
                if (all) {
                    for (DWORD i = 0; i < count; ++i)
                        objects[i]->Acquire(thread);
                    return WAIT_OBJECT_0;
                }
            } else {
                for (DWORD i = 0; i < count; ++i) {
                    if (objects[i]->IsSignalled(thread) && objects[i]->TryAcquire(thread))
                        return WAIT_OBJECT_0 + i;
                }
            }
            registration.Register();
        }
        if (alertable && self.RunPendingApcs())
            return WAIT_IO_COMPLETION;
        if (extra != nullptr && extra->isMet(extra->context))
            return WAIT_OBJECT_0 + count;

        DWORD left = INFINITE;
        if (milliseconds != INFINITE) {
            const ULONGLONG elapsed = GetTickCount64() - start;
            if (elapsed >= milliseconds)
                return WAIT_TIMEOUT;
            left = static_cast<DWORD>(milliseconds - elapsed);
        }
        waker.Wait(seen, left);
    }
}

}

namespace platform {
namespace {

HANDLE CreateNamedEvent(LPSECURITY_ATTRIBUTES attributes, bool manualReset, bool initialState, std::string_view name)
{
    const NamedEventFactory factory = InstalledNamedEventFactory();
    if (attributes != nullptr || factory == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return factory(manualReset, initialState, name);
}

}
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    if (name != nullptr)
        return platform::CreateNamedEvent(attributes, manualReset != FALSE, initialState != FALSE, platform::WideToUtf8(name));
    return platform::InsertHandle(std::make_shared<platform::EventObject>(manualReset != FALSE, initialState != FALSE));
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    if (name != nullptr)
        return platform::CreateNamedEvent(attributes, manualReset != FALSE, initialState != FALSE, name);
    return CreateEventW(attributes, manualReset, initialState, nullptr);
}

BOOL SetEvent(HANDLE event)
{
    return platform::WithObject<platform::EventBase>(event, [](platform::EventBase& object) {
        object.Set(true);
        object.NotifyWaiters();
        return true;
    }) ? TRUE : FALSE;
}

BOOL ResetEvent(HANDLE event)
{
    return platform::WithObject<platform::EventBase>(event, [](platform::EventBase& object) {
        object.Set(false);
        return true;
    }) ? TRUE : FALSE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR name)
{
    if (name != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return platform::InsertHandle(std::make_shared<platform::SemaphoreObject>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount)
{
    bool tooMany = false;
    const bool done = platform::WithObject<platform::SemaphoreObject>(semaphore, [&](platform::SemaphoreObject& object) {
        if (!object.Release(releaseCount, previousCount)) {
            tooMany = true;
            return false;
        }
        object.NotifyWaiters();
        return true;
    });
    if (tooMany)
        SetLastError(ERROR_TOO_MANY_POSTS);
    return done ? TRUE : FALSE;
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    if (name != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return platform::InsertHandle(std::make_shared<platform::MutexObject>(initialOwner != FALSE ? GetCurrentThreadId() : 0));
}

BOOL ReleaseMutex(HANDLE mutex)
{
    bool notOwner = false;
    const DWORD thread = GetCurrentThreadId();
    const bool done = platform::WithObject<platform::MutexObject>(mutex, [&](platform::MutexObject& object) {
        if (!object.Release(thread)) {
            notOwner = true;
            return false;
        }
        object.NotifyWaiters();
        return true;
    });
    if (notOwner)
        SetLastError(ERROR_NOT_OWNER);
    return done ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return platform::WaitCore(1, &handle, false, milliseconds, false, nullptr);
}

DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL alertable)
{
    return platform::WaitCore(1, &handle, false, milliseconds, alertable != FALSE, nullptr);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    return platform::WaitCore(count, handles, waitAll != FALSE, milliseconds, false, nullptr);
}

DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                               BOOL alertable)
{
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    return platform::WaitCore(count, handles, waitAll != FALSE, milliseconds, alertable != FALSE, nullptr);
}

void Sleep(DWORD milliseconds)
{
    SleepEx(milliseconds, FALSE);
}

DWORD SleepEx(DWORD milliseconds, BOOL alertable)
{
    const DWORD result = platform::WaitCore(0, nullptr, false, milliseconds, alertable != FALSE, nullptr);
    return result == WAIT_IO_COMPLETION ? WAIT_IO_COMPLETION : 0;
}
