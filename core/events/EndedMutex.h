#pragma once
// The mutexes of handlers live in objects on stacks and in other objects, and the standard
// mutex ends without a word to the thread checker: a later mutex at the same address would
// inherit the lock order of the one that ended there and be reported as a deadlock that cannot
// happen. The owners of such mutexes tell the checker when theirs ends.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace events::detail {

inline void ForgetEndedMutex([[maybe_unused]] void* mutex)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_mutex_destroy(mutex, 0);
#endif
}

}
