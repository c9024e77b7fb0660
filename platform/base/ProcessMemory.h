#pragma once
// How much memory this process uses and how much the machine has free, as the diagnostics
// show them. Read from the kernel's process and memory reports on every call.
#include "platform/base/Types.h"

#include <cstdint>

namespace platform {

// The memory figures of one process. `cb` is the size the caller passes in.
struct ProcessMemoryCounters {
    DWORD cb = sizeof(ProcessMemoryCounters);
    // The resident part of the process (VmRSS of /proc/self/status).
    std::uint64_t workingSetBytes = 0;
    // The whole of its address space in use (VmSize): what the process could have to keep
    // outside physical memory, which is never less than the resident part.
    std::uint64_t pageFileBytes = 0;
};

// The figures of the calling process; `process` must be the current-process handle (-1), since
// no other process is read here. FALSE with ERROR_INVALID_PARAMETER for another handle, a null
// `counters` or a `size` smaller than the record; FALSE with ERROR_NOT_SUPPORTED when the
// report cannot be read.
BOOL GetProcessMemoryInfo(HANDLE process, ProcessMemoryCounters* counters, DWORD size);

// The pointer type callers use after looking the function up by name.
using GetProcessMemoryInfoFunction = BOOL (*)(HANDLE, ProcessMemoryCounters*, DWORD);

// The machine's free memory in bytes; its whole memory is GetPhysicalMemoryBytes (MemorySize.h).
struct MemoryStatus {
    // What can be had without swapping (MemAvailable of /proc/meminfo): free memory plus the
    // caches the kernel gives back on demand.
    std::uint64_t availablePhysicalBytes = 0;
};

// Fills `status`; its figure stays 0 when /proc/meminfo cannot be read.
void GlobalMemoryStatus(MemoryStatus& status);

}
