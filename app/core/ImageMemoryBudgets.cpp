/*
 * Works out one total from the machine and the settings, then splits it between sources and
 * processing, which gets the remainder so that the two add up to the total; displayed frames are
 * budgeted apart.
 */
#include "app/core/ImageMemoryBudgets.h"

#include <algorithm>

ImageMemoryBudgets ComputeImageMemoryBudgets(std::int64_t physicalBytes, std::int64_t addressSpaceBytes,
                                             std::int64_t maxSize, int sourcesPercent, int displayedMB)
{
    constexpr std::int64_t kLargestBudget = std::int64_t{8} << 30;
    constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;

    const std::int64_t cap = std::min(addressSpaceBytes / 4, kLargestBudget);
    // A maxSize of 0 or less wins this minimum and so selects the default below: with a cap of 8
    // GiB, 16 GiB of memory then gives min(8, 8) = 8 GiB, while 4 GiB, being under the cap, gives
    // a third, about 1.33 GiB.
    std::int64_t budget = std::min({(2 * physicalBytes) / 3, cap, maxSize});
    // No size of its own (the default): half of a large machine's memory, a third of a small one's.
    if (budget <= 0)
        budget = physicalBytes > cap ? std::min(physicalBytes / 2, cap) : physicalBytes / 3;
    budget = std::max<std::int64_t>(budget, 0);

    const int percent = std::clamp(sourcesPercent, 25, 75);
    ImageMemoryBudgets budgets;
    budgets.sources = static_cast<std::uint64_t>(percent * 0.01 * static_cast<double>(budget));
    budgets.processing = static_cast<std::uint64_t>(budget) - budgets.sources;
    budgets.displayed = static_cast<std::uint64_t>(std::clamp(displayedMB, 0, 150) * kMebibyte);
    return budgets;
}
