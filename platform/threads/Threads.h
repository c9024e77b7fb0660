#pragma once
// Threads, queued procedure calls and thread-local slots.
#include "platform/base/Types.h"
#include "platform/threads/Synchronization.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);
using PAPCFUNC = void (*)(ULONG_PTR);

inline constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;

// The thread runs detached from its creator, as threads of this interface do: it lives until its
// routine returns, and its handle, signalled then, is the way to wait for it.
// `stackSize` 0 takes the default. No creation flags are supported (they fail with
// ERROR_NOT_SUPPORTED).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, DWORD* threadId);

// Pseudo-handles: valid only in the calling thread; DuplicateHandle makes a real one.
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();

DWORD GetThreadId(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// Queues a call for the thread's next alertable wait. Fails (0) for a thread that has ended.
DWORD QueueUserAPC(PAPCFUNC routine, HANDLE thread, ULONG_PTR data);

DWORD TlsAlloc();
BOOL TlsFree(DWORD index);
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);
