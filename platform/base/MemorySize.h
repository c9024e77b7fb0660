#pragma once
// How much memory the machine has and how large the process's address space may grow.
#include <cstdint>

namespace platform {

// The machine's physical memory in bytes; 0 when it cannot be had.
std::uint64_t GetPhysicalMemoryBytes();
// The user address space of the process: 128 TiB (47 bits on x86-64), or the address-space
// limit of the process when that is lower.
std::uint64_t GetAddressSpaceBytes();
}
