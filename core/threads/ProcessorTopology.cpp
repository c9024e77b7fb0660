/*
 * Counts the logical processors, physical cores and packages this process may use by reading sysfs
 * text files, and keeps the result in process-wide atomics. The getters call
 * QueryProcessorTopology while no query has succeeded; it gathers the affinity mask, has
 * ReadProcessorCounts walk the online CPUs, and stores the outcome. Cores and packages are counted
 * by collecting text keys in sets, so CPUs that report the same key count once. A failed read
 * stores ones, so the getters still return at least 1.
 */
#include "core/threads/ProcessorTopology.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <optional>
#include <set>
#include <sched.h>
#include <string>
#include <vector>

namespace {

std::atomic<std::uint64_t> g_logicalProcessors{1};
std::atomic<std::uint64_t> g_physicalCores{1};
std::atomic<std::uint64_t> g_packages{1};
std::atomic<bool> g_queried{false};

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    // An empty file fails like a missing one, while a file holding just a newline gives an empty
    // string.
    if (!in || !std::getline(in, line))
        return std::nullopt;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Parses the kernel's CPU list form "0-3,8,10-11". Nullopt on anything else.
std::optional<std::vector<unsigned>> ParseCpuList(const std::string& text)
{
    // For "0-3,8,10-11" this ends as 0, 1, 2, 3, 8, 10, 11. An empty text gives an empty list, not
    // nullopt, and ReadProcessorCounts then finds no CPU and returns false.
    std::vector<unsigned> cpus;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find(',', position);
        if (end == std::string::npos)
            end = text.size();
        const std::string range = text.substr(position, end - position);
        position = end + 1;
        if (range.empty())
            continue;
        const std::size_t dash = range.find('-');
        try {
            std::size_t used = 0;
            const unsigned long first = std::stoul(range.substr(0, dash), &used);
            // stoul must have consumed everything before the dash, or the whole piece without one:
            // for "3x" it stops after one character of two, and the list is rejected.
            if (used != (dash == std::string::npos ? range.size() : dash))
                return std::nullopt;
            unsigned long last = first;
            if (dash != std::string::npos) {
                const std::string tail = range.substr(dash + 1);
                last = std::stoul(tail, &used);
                if (used != tail.size())
                    return std::nullopt;
            }
            // A CPU number beyond any real machine is a malformed list, not a request to
            // allocate billions of entries.
            if (last < first || last >= 1u << 20)
                return std::nullopt;
            for (unsigned long cpu = first; cpu <= last; ++cpu)
                cpus.push_back(static_cast<unsigned>(cpu));
        } catch (const std::exception&) {
            // stoul throws on a piece without a leading number, such as "-3", whose text before
            // the dash is empty, and on overflow.
            return std::nullopt;
        }
    }
    return cpus;
}

void Store(const ProcessorCounts& counts)
{
    g_logicalProcessors = counts.logicalProcessors;
    g_physicalCores = counts.physicalCores;
    g_packages = counts.packages;
}

}

bool ReadProcessorCounts(const std::filesystem::path& cpuFolder, std::span<const unsigned> allowed,
                         ProcessorCounts& counts)
{
    const std::optional<std::string> onlineText = ReadFirstLine(cpuFolder / "online");
    if (!onlineText)
        return false;
    const std::optional<std::vector<unsigned>> online = ParseCpuList(*onlineText);
    if (!online)
        return false;

    const std::set<unsigned> allowedSet(allowed.begin(), allowed.end());
    std::uint64_t logical = 0;
    std::set<std::string> cores;
    std::set<std::string> packages;
    for (const unsigned cpu : *online) {
        if (!allowedSet.empty() && allowedSet.count(cpu) == 0)
            continue;
        ++logical;
        const std::filesystem::path topology = cpuFolder / ("cpu" + std::to_string(cpu)) / "topology";
        const std::optional<std::string> package = ReadFirstLine(topology / "physical_package_id");
        // The CPUs sharing one core name that core; kernels before 5.7 only have the older name.
        // Without topology (some virtual machines) each CPU is its own core.
        std::optional<std::string> siblings = ReadFirstLine(topology / "core_cpus_list");
        if (!siblings)
            siblings = ReadFirstLine(topology / "thread_siblings_list");
        const std::string packageKey = package ? *package : "0";
        packages.insert(packageKey);
        // With CPUs 0 and 4 sharing a core in package 0, both give the key "0/0,4" and the set
        // holds one core. A CPU 2 without topology files gives "0/cpu2".
        cores.insert(packageKey + "/" + (siblings ? *siblings : "cpu" + std::to_string(cpu)));
    }
    if (logical == 0)
        return false;
    counts.logicalProcessors = logical;
    counts.physicalCores = cores.size();
    counts.packages = packages.size();
    return true;
}

bool QueryProcessorTopology()
{
    std::vector<unsigned> allowed;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // If the mask cannot be read, `allowed` stays empty and every online CPU is counted.
    if (::sched_getaffinity(0, sizeof mask, &mask) == 0) {
        for (unsigned cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &mask))
                allowed.push_back(cpu);
        }
    }
    ProcessorCounts counts;
    const bool read = ReadProcessorCounts("/sys/devices/system/cpu", allowed, counts);
    Store(read ? counts : ProcessorCounts{});
    // Set after the counts are stored, so a thread that sees true does not read the initial
    // values.
    g_queried = read;
    return read;
}

std::uint64_t GetPhysicalCoreCount()
{
    if (!g_queried)
        QueryProcessorTopology();
    return g_physicalCores;
}

std::uint64_t GetLogicalProcessorCount()
{
    if (!g_queried)
        QueryProcessorTopology();
    return g_logicalProcessors;
}
