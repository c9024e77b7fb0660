/*
 * Writes the pool limits and reads the library's counters back.
 */
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"

namespace ImageData {

void SetMemoryBudgets(std::uint64_t sources, std::uint64_t processing, std::uint64_t displayed)
{
    using ManagedMemory::Pool;
    using ManagedMemory::PoolReference;
    // The displayed budget stays out of the shared total: sources 100, processing 50 and displayed
    // 30 give a total limit of 150.
    ManagedMemory::LibraryCounters().totalLimit = sources + processing;
    Pool::Get(PoolReference::Sources).limit = sources;
    Pool::Get(PoolReference::Processing).limit = processing;
    Pool::Get(PoolReference::Displayed).limit = displayed;
}

std::uint64_t GetManagedBufferCount() { return ManagedMemory::LibraryCounters().bufferCount; }
std::uint64_t GetManagedBytesUsed() { return ManagedMemory::LibraryCounters().totalUsed; }
std::uint64_t GetManagedBytesLimit() { return ManagedMemory::LibraryCounters().totalLimit; }

}
