#pragma once
// Process and thread identity and the system's tick counts.
#include "platform/base/Types.h"

// Milliseconds since an unspecified start, from the monotonic clock; wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

DWORD GetCurrentProcessId();
// The kernel's thread id: unique among running threads of the system.
DWORD GetCurrentThreadId();
