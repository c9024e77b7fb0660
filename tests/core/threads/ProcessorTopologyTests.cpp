/*
 * Checks processor counting in two ways. The fixture builds a small imitation of the kernel's cpu
 * folder for each of its tests, which fill in an online list and topology files and hand the
 * folder to ReadProcessorCounts, where an empty allowed list means no restriction. The last test
 * uses the real machine instead: it parses /proc on its own and compares the result with the
 * counts the getters give for this process.
 */
#include "core/threads/ProcessorTopology.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A processor folder laid out like the kernel's, with topology files the test chooses.
class PhantomCpuFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep parallel runs apart. Clearing the folder first removes
        // what an aborted run with the same id may have left.
        m_root = fs::temp_directory_path() /
                 ("qv-cpu-phantom-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const fs::path& relative, const std::string& text)
    {
        fs::create_directories((m_root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the code under test reads it.
        std::ofstream(m_root / relative) << text << "\n";
    }
    void AddCpu(unsigned cpu, const std::string& package, const std::string& coreCpus)
    {
        const fs::path topology = fs::path("cpu" + std::to_string(cpu)) / "topology";
        Write(topology / "physical_package_id", package);
        Write(topology / "core_cpus_list", coreCpus);
    }

    fs::path m_root;
};

TEST_F(PhantomCpuFolder, FourCoresWithTwoThreadsEachGiveEightLogicalAndFourCores)
{
    // Numbered as x86 firmware usually does: the second thread of core n is cpu n + 4.
    Write("online", "0-7");
    // Both threads of a core get the same list: cpu 1 and cpu 5 each have "1,5". Eight cpus
    // therefore yield four distinct lists, and so four cores.
    for (unsigned cpu = 0; cpu < 8; ++cpu)
        AddCpu(cpu, "0", std::to_string(cpu % 4) + "," + std::to_string(cpu % 4 + 4));
    ProcessorCounts counts;
    ASSERT_TRUE(ReadProcessorCounts(m_root, {}, counts));
    EXPECT_EQ(counts.logicalProcessors, 8u);
    EXPECT_EQ(counts.physicalCores, 4u);
    EXPECT_EQ(counts.packages, 1u);
}

TEST_F(PhantomCpuFolder, CountsOnlyOnlineAndAllowedCpus)
{
    // Two packages of two single-thread cores; cpu 3 is offline, and the affinity mask
    // leaves out cpu 0.
    Write("online", "0-2");
    AddCpu(0, "0", "0");
    AddCpu(1, "0", "1");
    AddCpu(2, "1", "2");
    AddCpu(3, "1", "3");
    ProcessorCounts all;
    ASSERT_TRUE(ReadProcessorCounts(m_root, {}, all));
    // Cpu 3 has topology files but is not in the online list, so it does not count. Package 1
    // still counts through cpu 2.
    EXPECT_EQ(all.logicalProcessors, 3u);
    EXPECT_EQ(all.physicalCores, 3u);
    EXPECT_EQ(all.packages, 2u);

    const std::vector<unsigned> allowed{1, 2, 3};
    ProcessorCounts restricted;
    ASSERT_TRUE(ReadProcessorCounts(m_root, allowed, restricted));
    // Online 0-2 and allowed 1, 2, 3 have cpus 1 and 2 in common, one in each package.
    EXPECT_EQ(restricted.logicalProcessors, 2u);
    EXPECT_EQ(restricted.physicalCores, 2u);
    EXPECT_EQ(restricted.packages, 2u);
}

TEST_F(PhantomCpuFolder, WithoutTopologyEachCpuIsACoreOfOnePackage)
{
    // No cpu folders are written, and the list has a gap: it names cpus 0, 1 and 4, so three and
    // not five.
    Write("online", "0-1,4");
    ProcessorCounts counts;
    ASSERT_TRUE(ReadProcessorCounts(m_root, {}, counts));
    EXPECT_EQ(counts.logicalProcessors, 3u);
    EXPECT_EQ(counts.physicalCores, 3u);
    EXPECT_EQ(counts.packages, 1u);
}

TEST_F(PhantomCpuFolder, UnreadableOrMalformedOnlineListFails)
{
    // The sevens are markers: a failed read must leave the caller's logical count as it was. The
    // first call fails because no online file exists yet.
    ProcessorCounts counts{7, 7, 7};
    EXPECT_FALSE(ReadProcessorCounts(m_root, {}, counts));
    // In turn: a range without an end, a reversed range, no number at all, and a range of a
    // hundred million cpus.
    for (const char* text : {"0-", "3-1", "a", "0-99999999"}) {
        SCOPED_TRACE(text);
        Write("online", text);
        EXPECT_FALSE(ReadProcessorCounts(m_root, {}, counts));
    }
    EXPECT_EQ(counts.logicalProcessors, 7u);
}

std::set<unsigned> AllowedCpusFromProcStatus()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    std::set<unsigned> cpus;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 tests the prefix only. The colon matters, since the
        // similar Cpus_allowed line holds a mask and not a list.
        if (line.rfind("Cpus_allowed_list:", 0) != 0)
            continue;
        std::stringstream list(line.substr(line.find(':') + 1));
        std::string range;
        while (std::getline(list, range, ',')) {
            const auto dash = range.find('-');
            // stoul skips the tab after the colon. Without a dash the whole piece is the number,
            // so "0-3,8" gives 0, 1, 2, 3 and 8.
            const unsigned first = std::stoul(range.substr(0, dash));
            const unsigned last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1));
            for (unsigned cpu = first; cpu <= last; ++cpu)
                cpus.insert(cpu);
        }
    }
    return cpus;
}

TEST(ProcessorTopology, MatchesProcCpuinfoOfThisMachine)
{
    // An independent route to the same facts: /proc/cpuinfo names each processor with its
    // package and core, /proc/self/status the processors this process may use.
    const std::set<unsigned> allowed = AllowedCpusFromProcStatus();
    ASSERT_FALSE(allowed.empty());
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    int processor = -1;
    std::string package;
    std::map<int, std::pair<std::string, std::string>> processors;
    while (std::getline(cpuinfo, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, colon);
        // The kernel pads names with tabs before the colon, which would defeat the comparisons
        // below.
        while (!key.empty() && (key.back() == '\t' || key.back() == ' '))
            key.pop_back();
        // Skips the colon and the blank after it. A line that ends at its colon gives an empty
        // value instead of an out-of-range substr.
        const std::string value = line.substr(colon + 2 <= line.size() ? colon + 2 : colon + 1);
        // Relies on the order within a block: processor comes first, then physical id, then core
        // id, whose line stores the pair.
        if (key == "processor")
            processor = std::stoi(value);
        else if (key == "physical id")
            package = value;
        else if (key == "core id")
            processors[processor] = {package, value};
        // Makes an entry even when no core id follows, so logical processors can be counted on
        // machines that list no cores.
        if (key == "processor")
            processors[processor];
    }
    std::uint64_t logical = 0;
    std::set<std::pair<std::string, std::string>> cores;
    std::set<std::string> packages;
    for (const auto& [cpu, ids] : processors) {
        if (allowed.count(static_cast<unsigned>(cpu)) == 0)
            continue;
        ++logical;
        // Core ids repeat from package to package, so a core is identified by the pair.
        cores.insert(ids);
        packages.insert(ids.first);
    }
    ASSERT_TRUE(QueryProcessorTopology());
    EXPECT_EQ(GetLogicalProcessorCount(), logical);
    // Affinity can only take cpus away, so the system's online count is an upper bound.
    EXPECT_EQ(static_cast<std::uint64_t>(::sysconf(_SC_NPROCESSORS_ONLN)) >= GetLogicalProcessorCount(), true);
    if (processors.begin()->second.second.empty())
        GTEST_SKIP() << "/proc/cpuinfo names no cores on this machine";
    EXPECT_EQ(GetPhysicalCoreCount(), cores.size());
}

}
