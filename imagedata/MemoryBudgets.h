#pragma once
// The budgets of the three memory pools and the library statistics.
#include <cstdint>

namespace ImageData {

// Sets the budgets once at start-up: sources = a, processing = b, displayed = c, and the
// shared total of the library pools to a + b. Nothing is evicted at once; the new limits act
// at the next accounting.
void SetMemoryBudgets(std::uint64_t sources, std::uint64_t processing, std::uint64_t displayed);

// Buffer count, bytes used and total limit of the library pools (sources and processing);
// read without the memory lock.
std::uint64_t GetManagedBufferCount();
std::uint64_t GetManagedBytesUsed();
std::uint64_t GetManagedBytesLimit();
}
