/*
 * Maps thread ids to tasks and holds the semaphore that limits concurrent computations. Tasks
 * register in Start and unregister in their destructor; completions look them up by id, so a
 * deleted task is simply not found.
 */
#include "core/threads/CQuenryThreadManager.h"

#include "core/threads/CQuenryThread.h"
#include "core/threads/ProcessorTopology.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Threads.h"

#include <atomic>
#include <vector>

namespace {
std::atomic<CQuenryThreadManager*> g_instance{nullptr};
}

CQuenryThreadManager::CQuenryThreadManager()
    : m_slotCount(static_cast<LONG>(std::max<std::uint64_t>(1, GetLogicalProcessorCount()))),
      m_mainThreadId(GetCurrentThreadId())
{
    // Starts at 0, so tasks that use slots wait until OpenSlots raises it, for example from 0 to 8
    // with eight processors.
    m_slots = CreateSemaphoreW(nullptr, 0, m_slotCount, nullptr);
    m_mainThread = nullptr;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it, so other threads
    // need this real one.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_mainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
}

CQuenryThreadManager::~CQuenryThreadManager()
{
    if (m_slots != nullptr)
        CloseHandle(m_slots);
    if (m_mainThread != nullptr)
        CloseHandle(m_mainThread);
}

CQuenryThreadManager* CQuenryThreadManager::GetInstance()
{
    return g_instance;
}

void CQuenryThreadManager::SetInstance(CQuenryThreadManager* manager)
{
    g_instance = manager;
}

void CQuenryThreadManager::OpenSlots()
{
    const std::lock_guard lock(m_lock);
    if (m_slotsOpened)
        return;
    m_slotsOpened = true;
    ReleaseSemaphore(m_slots, m_slotCount, nullptr);
}

void CQuenryThreadManager::Register(CQuenryThread& task)
{
    const std::lock_guard lock(m_lock);
    m_tasks[task.GetThreadId()] = &task;
}

bool CQuenryThreadManager::Unregister(DWORD threadId)
{
    const std::lock_guard lock(m_lock);
    return m_tasks.erase(threadId) != 0;
}

// Hold Lock() across the call and the use of the result, or the task may be deleted in between.
CQuenryThread* CQuenryThreadManager::Find(DWORD threadId)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_tasks.find(threadId);
    return found == m_tasks.end() ? nullptr : found->second;
}

void CQuenryThreadManager::CancelAll(bool deleteTasks)
{
    // Copied because deleting a task erases its map entry through Unregister, which would
    // invalidate an iterator over m_tasks.
    std::vector<CQuenryThread*> tasks;
    {
        const std::lock_guard lock(m_lock);
        for (const auto& [threadId, task] : m_tasks)
            tasks.push_back(task);
    }
    for (CQuenryThread* task : tasks) {
        task->Cancel();
        if (deleteTasks)
            delete task;
    }
}
