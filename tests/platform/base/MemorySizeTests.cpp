/*
 * Holds the physical memory size against /proc/meminfo and the address space size against
 * RLIMIT_AS; the lowered limit is tried in a forked child, whose exit status carries the verdict
 * back.
 */
#include "platform/base/MemorySize.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

TEST(MemorySize, PhysicalMemoryIsWhatTheKernelReports)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    // Stops with the stream just before MemTotal's figure; a missing key leaves it failed, so the
    // next assertion stops the test.
    while (meminfo >> key && key != "MemTotal:")
        meminfo.ignore(256, '\n');
    ASSERT_TRUE(meminfo >> kibibytes);
    EXPECT_EQ(platform::GetPhysicalMemoryBytes(), kibibytes * 1024);
}

TEST(MemorySize, TheAddressSpaceFollowsALowerLimitOfTheProcess)
{
    const std::uint64_t userSpace = std::uint64_t{1} << 47;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    if (limit.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(platform::GetAddressSpaceBytes(), userSpace);
    }

    // Lowered in a child: the limit stays with the process that set it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr std::uint64_t kLimit = std::uint64_t{3} << 40;
        rlimit lower{kLimit, limit.rlim_max};
        // The soft limit may not exceed the hard one, so a hard limit under 3 TiB becomes the
        // limit tried.
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < kLimit)
            lower = rlimit{limit.rlim_max, limit.rlim_max};
        const bool set = setrlimit(RLIMIT_AS, &lower) == 0;
        _exit(set && platform::GetAddressSpaceBytes() == lower.rlim_cur ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}
