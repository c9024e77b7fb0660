#pragma once
// Queues a call to the calling thread, as a task thread queues its completions to an interface
// thread; it runs at the thread's next alertable wait.
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"

namespace apptest {

inline bool QueueCallToThisThread(PAPCFUNC call)
{
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return false;
    const bool queued = QueueUserAPC(call, self, 0) != 0;
    CloseHandle(self);
    return queued;
}

}
