#pragma once
// Threads, queued procedure calls and thread-local slots.
#include "platform/base/Types.h"
#include "platform/threads/Synchronization.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);
using PAPCFUNC = void (*)(ULONG_PTR);

inline constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// The thread runs detached from its creator, as threads of this interface do: it lives until its
// routine returns, and its handle, signalled then, is the way to wait for it.
// `stackSize` 0 takes the default. With CREATE_SUSPENDED the routine starts only once
// ResumeThread has brought the suspend count to 0; other flags fail with ERROR_NOT_SUPPORTED.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, DWORD* threadId);

// Pseudo-handles: valid only in the calling thread; DuplicateHandle makes a real one.
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();

DWORD GetThreadId(HANDLE thread);

// Lowers the suspend count of a thread created suspended; returns the count before, or
// (DWORD)-1 on failure. A running thread cannot be suspended here, so its count stays 0.
DWORD ResumeThread(HANDLE thread);

// The priority maps onto the thread's nice value (5 steps a level, idle and time-critical at
// the ends). Raising it above normal needs the right to; without it the call fails with
// ERROR_ACCESS_DENIED and the thread keeps its priority.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// Queues a call for the thread's next alertable wait. Fails (0) for a thread that has ended.
DWORD QueueUserAPC(PAPCFUNC routine, HANDLE thread, ULONG_PTR data);

DWORD TlsAlloc();
BOOL TlsFree(DWORD index);
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);

namespace platform {

// A test's way to see how code copes when the system has no room for another thread: the next
// `count` calls of CreateThread made on the calling thread fail with ERROR_NOT_ENOUGH_MEMORY, as
// when the system refuses the thread. Calls of other threads are not affected; 0 ends it.
void FailThreadCreationsOnThisThread(unsigned count);

}
