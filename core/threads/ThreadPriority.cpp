#include "core/threads/ThreadPriority.h"

#include "platform/base/SystemInfo.h"

#include <algorithm>
#include <sys/resource.h>

namespace core {

void ApplyPriorityToCurrentThread(int priority)
{
    // Five nice steps per priority step: lowest is nice 10, below normal nice 5.
    const int nice = std::clamp(-5 * priority, -19, 19);
    // On Linux the nice value of a thread id applies to that thread alone. A refusal (raising
    // without the right) leaves the thread at normal priority, which is all that is lost.
    (void)::setpriority(PRIO_PROCESS, GetCurrentThreadId(), nice);
}

}
