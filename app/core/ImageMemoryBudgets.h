#pragma once
// The division of the image library's memory into its three budgets: sources, processing and
// displayed frames.
#include <cstdint>

struct ImageMemoryBudgets {
    std::uint64_t sources = 0;
    std::uint64_t processing = 0;
    std::uint64_t displayed = 0;
};

// From the machine's physical memory, the process's address space and the three settings as
// stored: the largest size (0 or less: no limit of its own), the sources' percentage (kept within
// 25 to 75) and the displayed frames' mebibytes (kept within 0 to 150).
ImageMemoryBudgets ComputeImageMemoryBudgets(std::int64_t physicalBytes, std::int64_t addressSpaceBytes,
                                             std::int64_t maxSize, int sourcesPercent, int displayedMB);
