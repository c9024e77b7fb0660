/*
 * Turns the kernel's text reports into memory figures: ReadProcReport fetches the text and
 * ProcReportBytes picks out single lines, already converted to bytes.
 */
#include "platform/base/ProcessMemory.h"

#include "platform/base/LastError.h"
#include "platform/base/ProcReport.h"

namespace platform {

namespace {

bool IsCurrentProcessHandle(HANDLE process)
{
    return process == reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}

}

BOOL GetProcessMemoryInfo(HANDLE process, ProcessMemoryCounters* counters, DWORD size)
{
    if (!IsCurrentProcessHandle(process) || counters == nullptr || size < sizeof(ProcessMemoryCounters)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Both figures come from one reading, so they describe the same moment.
    const auto report = ReadProcReport("/proc/self/status");
    const auto resident = report ? ProcReportBytes(*report, "VmRSS:") : std::nullopt;
    const auto whole = report ? ProcReportBytes(*report, "VmSize:") : std::nullopt;
    // The record is written only once both figures are known; on failure the caller's values stay
    // as they were.
    if (!resident || !whole) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    counters->cb = sizeof(ProcessMemoryCounters);
    counters->workingSetBytes = *resident;
    counters->pageFileBytes = *whole;
    return TRUE;
}

void GlobalMemoryStatus(MemoryStatus& status)
{
    // Reset first, so a missing report or line leaves 0 rather than an earlier figure.
    status = MemoryStatus{};
    const auto report = ReadProcReport("/proc/meminfo");
    if (!report)
        return;
    if (const auto available = ProcReportBytes(*report, "MemAvailable:"))
        status.availablePhysicalBytes = *available;
}

}
