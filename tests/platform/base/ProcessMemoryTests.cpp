/*
 * Holds the memory figures of the process and the machine against the kernel's own reports in
 * /proc. Since these figures move during a test, ProcBytes reads them before and after the call,
 * and ExpectBetween accepts a value between the two readings, widened by a slack. Refused calls
 * are checked for their error code and for a record left at zero.
 */
#include "platform/base/ProcessMemory.h"

#include "platform/base/LastError.h"
#include "platform/base/MemorySize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// The figure in bytes of `key` in a /proc report, read independently of the code under test.
std::uint64_t ProcBytes(const char* path, const std::string& key)
{
    // An unreadable file or a missing key leaves the figure at 0, which is why the tests assert
    // that a first reading is above 0 before they compare.
    std::ifstream report(path);
    std::string word;
    std::uint64_t kibibytes = 0;
    while (report >> word && word != key)
        report.ignore(4096, '\n');
    report >> kibibytes;
    return kibibytes * 1024;
}

// The pseudo handle of value -1 that stands for the calling process in the Windows API.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// Figures that move while the test runs lie between the readings taken before and after,
// widened by `slack` for what other threads and processes did meanwhile.
void ExpectBetween(std::uint64_t value, std::uint64_t before, std::uint64_t after, std::uint64_t slack)
{
    const std::uint64_t low = std::min(before, after);
    const std::uint64_t high = std::max(before, after);
    // The slack is added to the value, not taken from `low`: with low at 3 MiB and a slack of 4
    // MiB the unsigned subtraction would wrap to a huge bound.
    EXPECT_GE(value + slack, low);
    EXPECT_LE(value, high + slack);
}

TEST(ProcessMemory, TheProcessFiguresAreTheKernelsResidentAndVirtualSizes)
{
    const std::uint64_t residentBefore = ProcBytes("/proc/self/status", "VmRSS:");
    const std::uint64_t sizeBefore = ProcBytes("/proc/self/status", "VmSize:");
    platform::ProcessMemoryCounters counters;
    ASSERT_TRUE(platform::GetProcessMemoryInfo(kCurrentProcess, &counters, sizeof counters));
    const std::uint64_t residentAfter = ProcBytes("/proc/self/status", "VmRSS:");
    const std::uint64_t sizeAfter = ProcBytes("/proc/self/status", "VmSize:");

    ASSERT_GT(residentBefore, 0u);
    constexpr std::uint64_t kSlack = std::uint64_t{4} << 20;
    ExpectBetween(counters.workingSetBytes, residentBefore, residentAfter, kSlack);
    ExpectBetween(counters.pageFileBytes, sizeBefore, sizeAfter, kSlack);
    // Resident pages are part of the virtual size, so the first figure cannot exceed the second.
    EXPECT_LE(counters.workingSetBytes, counters.pageFileBytes);
    EXPECT_EQ(counters.cb, sizeof counters);
}

TEST(ProcessMemory, RefusesOtherProcessesAndShortRecords)
{
    struct Case {
        const char* name;
        HANDLE process;
        bool withRecord;
        DWORD size;
    };
    const Case cases[] = {
        {"another process", reinterpret_cast<HANDLE>(LONG_PTR{0x1234}), true, sizeof(platform::ProcessMemoryCounters)},
        {"no record", kCurrentProcess, false, sizeof(platform::ProcessMemoryCounters)},
        {"short record", kCurrentProcess, true, sizeof(DWORD)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProcessMemoryCounters counters;
        // Cleared so that the code read below comes from this call and not from the case before.
        SetLastError(0);
        EXPECT_FALSE(platform::GetProcessMemoryInfo(c.process, c.withRecord ? &counters : nullptr, c.size));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(counters.workingSetBytes, 0u);
    }
}

TEST(ProcessMemory, TheAvailableMemoryIsTheKernelsMemAvailable)
{
    const std::uint64_t before = ProcBytes("/proc/meminfo", "MemAvailable:");
    platform::MemoryStatus status;
    platform::GlobalMemoryStatus(status);
    const std::uint64_t after = ProcBytes("/proc/meminfo", "MemAvailable:");

    ASSERT_GT(before, 0u);
    // The machine is shared: other processes move the figure between the readings.
    ExpectBetween(status.availablePhysicalBytes, before, after, std::uint64_t{256} << 20);
    EXPECT_LE(status.availablePhysicalBytes, platform::GetPhysicalMemoryBytes());
}

}
