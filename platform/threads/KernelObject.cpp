#include "platform/threads/KernelObject.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Threads.h"
#include "platform/threads/ThreadState.h"
#include "platform/threads/Waker.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace platform {
namespace {

struct HandleTable {
    // Guarded by ObjectLock().
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::uintptr_t next = 0x1000;
};

HandleTable& Handles()
{
    static HandleTable& table = *new HandleTable;
    return table;
}

// Constant-initialised, so that an installer running in a static initialiser finds it ready.
constinit std::atomic<NamedEventFactory> g_namedEventFactory{nullptr};

}

void InstallNamedEventFactory(NamedEventFactory factory)
{
    g_namedEventFactory.store(factory);
}

NamedEventFactory InstalledNamedEventFactory()
{
    return g_namedEventFactory.load();
}

std::mutex& ObjectLock()
{
    static std::mutex& lock = *new std::mutex;
    return lock;
}

void KernelObject::AddWaiter(Waker* waker)
{
    m_waiters.push_back(waker);
}

void KernelObject::RemoveWaiter(Waker* waker)
{
    const auto found = std::find(m_waiters.begin(), m_waiters.end(), waker);
    if (found != m_waiters.end())
        m_waiters.erase(found);
}

void KernelObject::NotifyWaiters()
{
    for (Waker* waker : m_waiters)
        waker->Notify();
}

bool SemaphoreObject::Release(LONG count, LONG* previous)
{
    if (count <= 0 || count > m_maximum - m_count)
        return false;
    if (previous != nullptr)
        *previous = m_count;
    m_count += count;
    return true;
}

bool MutexObject::Release(DWORD thread)
{
    if (m_owner != thread || m_recursion == 0)
        return false;
    if (--m_recursion == 0)
        m_owner = 0;
    return true;
}

void ThreadObject::MarkEnded()
{
    m_ended = true;
    m_state = nullptr;
    NotifyWaiters();
}

HANDLE InsertHandle(std::shared_ptr<KernelObject> object)
{
    std::lock_guard guard(ObjectLock());
    HandleTable& table = Handles();
    const std::uintptr_t value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookUpHandle(HANDLE handle)
{
    if (handle == GetCurrentThread())
        return CurrentThreadState().Object();
    std::lock_guard guard(ObjectLock());
    const HandleTable& table = Handles();
    const auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == table.objects.end())
        return nullptr;
    return found->second;
}

}

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<platform::KernelObject> doomed;   // released outside the lock
    {
        std::lock_guard guard(platform::ObjectLock());
        auto& objects = platform::Handles().objects;
        const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        doomed = std::move(found->second);
        objects.erase(found);
    }
    return TRUE;
}

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                     DWORD /*access*/, BOOL /*inherit*/, DWORD options)
{
    if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess() || target == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = platform::LookUpHandle(source);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *target = platform::InsertHandle(std::move(object));
    if ((options & DUPLICATE_CLOSE_SOURCE) != 0 && source != GetCurrentThread())
        CloseHandle(source);
    return TRUE;
}
