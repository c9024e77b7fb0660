#pragma once
// Notification contexts of the notification manager. Each context carries an index that is
// unique in its pool and never changes: a context given back keeps its index for its next
// user, a fresh one takes the pool's next index. Contexts are taken and given back without a
// lock; fresh ones come in blocks of 64.
#include "app/tables/FixedBlockPool.h"
#include "app/tables/LockFreeList.h"
#include "platform/base/Types.h"
#include "studies/NotificationContext.h"

#include <atomic>
#include <cstdint>

class NotificationContextPool {
public:
    NotificationContextPool();
    NotificationContextPool(const NotificationContextPool&) = delete;
    NotificationContextPool& operator=(const NotificationContextPool&) = delete;

    // A context owned by the calling thread with one reference, which the returned pointer
    // holds; the last release gives it back to this pool.
    NotificationContextPtr Create();

    std::size_t BlockCount() const { return m_fresh.BlockCount(); }

    // The pool of the process; never destroyed.
    static NotificationContextPool& Process();

    // For the contexts themselves: takes back the memory of a context whose last reference
    // went. Its index stays with it.
    void GiveBack(void* slot) noexcept;

private:
    FixedBlockPool m_fresh;
    LockFreeList m_returned;
    std::atomic<std::uint32_t> m_nextIndex{1};
};

// The thread that took the context from its pool; 0 for a context not made by a pool.
DWORD NotificationContextOwner(const NotificationContext& context) noexcept;

// A context of the process pool for the calling thread.
NotificationContextPtr CreateNotificationContext();

// Makes the process pool the maker of every thread's own context, and gives the calling thread
// its context. The program calls it on its starting thread before any other static object is
// made (and test programs do the same).
void StartThreadNotificationContexts();
