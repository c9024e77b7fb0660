#pragma once
// The process-wide register of task threads, by thread id, and the slots that limit how many
// computations run at once to the number of logical processors.
#include "platform/base/Types.h"

#include <map>
#include <mutex>

class CQuenryThread;

class CQuenryThreadManager {
public:
    // Records the calling thread as the application's main thread, which receives the
    // completions of tasks whose owner thread has ended.
    CQuenryThreadManager();
    ~CQuenryThreadManager();
    CQuenryThreadManager(const CQuenryThreadManager&) = delete;
    CQuenryThreadManager& operator=(const CQuenryThreadManager&) = delete;

    static CQuenryThreadManager* GetInstance();
    static void SetInstance(CQuenryThreadManager* manager);

    // Makes the processor count of slots available; only the first call does anything.
    void OpenSlots();
    HANDLE GetSlotSemaphore() const { return m_slots; }
    LONG GetSlotCount() const { return m_slotCount; }

    void Register(CQuenryThread& task);
    bool Unregister(DWORD threadId);
    CQuenryThread* Find(DWORD threadId);
    // Cancels every registered task; with `deleteTasks` deletes them as well.
    void CancelAll(bool deleteTasks);

    HANDLE GetMainThread() const { return m_mainThread; }
    DWORD GetMainThreadId() const { return m_mainThreadId; }

    // The lock of the map and of the completion handling; completions run under it.
    std::recursive_mutex& Lock() { return m_lock; }

private:
    HANDLE m_slots;
    LONG m_slotCount;
    HANDLE m_mainThread;
    DWORD m_mainThreadId;
    std::recursive_mutex m_lock; // Guards m_tasks and the completion handling.
    std::map<DWORD, CQuenryThread*> m_tasks; // not owned: each task unregisters when deleted
    bool m_slotsOpened = false;
};
