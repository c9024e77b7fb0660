/*
 * Asks the system anew on each call and keeps no state.
 */
#include "platform/base/MemorySize.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

std::uint64_t GetPhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 on failure, which the unsigned conversion below would turn into a huge
    // size.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t GetAddressSpaceBytes()
{
    constexpr std::uint64_t kUserSpace = std::uint64_t{1} << 47;
    rlimit limit{};
    // An unlimited or larger limit leaves the 47-bit bound in force.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kUserSpace)
        return static_cast<std::uint64_t>(limit.rlim_cur);
    return kUserSpace;
}

}
