#include "platform/base/SystemInfo.h"

#include <time.h>
#include <unistd.h>

ULONGLONG GetTickCount64()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

DWORD GetCurrentThreadId()
{
    // gettid() is a system call; the id never changes for a thread, so keep it.
    thread_local const DWORD id = static_cast<DWORD>(gettid());
    return id;
}
