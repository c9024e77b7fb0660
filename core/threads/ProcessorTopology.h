#pragma once
// The machine's processors as the program sizes its parallel work by them: logical processors
// (hardware threads) and physical cores this process may run on, and processor packages.
// The counts are read once and kept for the life of the process.
#include <cstdint>
#include <filesystem>
#include <span>

struct ProcessorCounts {
    std::uint64_t logicalProcessors = 1;
    std::uint64_t physicalCores = 1;
    std::uint64_t packages = 1;
};

// Physical cores; queries first when no query has succeeded yet. At least 1.
std::uint64_t GetPhysicalCoreCount();
// Logical processors; queries first when no query has succeeded yet. At least 1.
std::uint64_t GetLogicalProcessorCount();
// Reads the counts from the system (the processor folder of sysfs, restricted to the CPUs of
// this process's affinity mask) and keeps them. On failure all three counts become 1, false is
// returned, and the next Get... call queries again.
bool QueryProcessorTopology();

// Reads the counts from a sysfs processor folder laid out like /sys/devices/system/cpu: its
// "online" list and each cpuN/topology folder. Only CPUs that are online and, when `allowed`
// is not empty, listed in it are counted; a core or package counts when one of its CPUs does.
// False (and `counts` untouched) when the online list cannot be read or no CPU remains.
bool ReadProcessorCounts(const std::filesystem::path& cpuFolder, std::span<const unsigned> allowed,
                         ProcessorCounts& counts);
