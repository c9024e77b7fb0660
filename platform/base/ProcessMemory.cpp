#include "platform/base/ProcessMemory.h"

#include "platform/base/LastError.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace platform {

namespace {

// A /proc report of "key: value kB" lines, read at once so that its figures belong together.
std::optional<std::string> ReadProcReport(const char* path)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return std::nullopt;
    std::string text;
    char chunk[1024];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, read);
    std::fclose(file);
    return text;
}

// The value in kB of the line starting with `key` (such as "VmRSS:").
std::optional<std::uint64_t> KibibytesOf(const std::string& report, const char* key)
{
    const std::size_t keyLength = std::strlen(key);
    for (std::size_t line = 0; line < report.size();) {
        const std::size_t end = std::min(report.find('\n', line), report.size());
        if (report.compare(line, keyLength, key) == 0) {
            unsigned long long kibibytes = 0;
            if (std::sscanf(report.c_str() + line + keyLength, "%llu", &kibibytes) != 1)
                return std::nullopt;
            return static_cast<std::uint64_t>(kibibytes);
        }
        line = end + 1;
    }
    return std::nullopt;
}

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
    const auto report = ReadProcReport("/proc/self/status");
    const auto resident = report ? KibibytesOf(*report, "VmRSS:") : std::nullopt;
    const auto whole = report ? KibibytesOf(*report, "VmSize:") : std::nullopt;
    if (!resident || !whole) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    counters->cb = sizeof(ProcessMemoryCounters);
    counters->workingSetBytes = *resident * 1024;
    counters->pageFileBytes = *whole * 1024;
    return TRUE;
}

void GlobalMemoryStatus(MemoryStatus& status)
{
    status = MemoryStatus{};
    const auto report = ReadProcReport("/proc/meminfo");
    if (!report)
        return;
    if (const auto total = KibibytesOf(*report, "MemTotal:"))
        status.totalPhysicalBytes = *total * 1024;
    if (const auto available = KibibytesOf(*report, "MemAvailable:"))
        status.availablePhysicalBytes = *available * 1024;
}

}
