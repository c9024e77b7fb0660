#include "platform/base/ProcReport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// An excerpt of a process status report as the kernel writes it: tab after the key, the value
// right-aligned, the unit kB.
constexpr char kStatus[] = "Name:\ttest_platform\n"
                           "VmPeak:\t  912340 kB\n"
                           "VmSize:\t  904212 kB\n"
                           "VmRSS:\t   31337 kB\n"
                           "Threads:\t4\n";

TEST(ProcReport, AFigureIsTheValueOfItsOwnLineInKibibytes)
{
    struct Case {
        const char* name;
        std::string report;
        const char* key;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"resident size", kStatus, "VmRSS:", 31337u * 1024u},
        {"key met after a longer one", kStatus, "VmSize:", 904212u * 1024u},
        {"last line without a newline", "MemTotal:       16000000 kB\nMemAvailable:    7340032 kB",
         "MemAvailable:", 7340032ull * 1024u},
        {"missing line", kStatus, "VmSwap:", std::nullopt},
        {"key inside a line", "XVmRSS:\t5 kB\n", "VmRSS:", std::nullopt},
        // A line cut short must not take the figure of the line after it.
        {"value on the next line", "VmRSS:\nVmSize:\t  12 kB\n", "VmRSS:", std::nullopt},
        {"text for a value", "VmRSS:\tmany kB\n", "VmRSS:", std::nullopt},
        {"report cut inside its key", "Name:\tx\nVmRS", "VmRSS:", std::nullopt},
        {"empty report", "", "VmRSS:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::ProcReportBytes(c.report, c.key), c.bytes);
    }
}

TEST(ProcReport, AReportIsReadWholeOrNotAtAll)
{
    // Longer than one read, with the figure looked for at its very end.
    // In a folder of its own: /tmp is shared with every other build's test runs.
    char folder[] = "/tmp/qv proc report XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path path = std::filesystem::path(folder) / "status";
    std::string written;
    for (int line = 0; line < 300; ++line)
        written += "Filler" + std::to_string(line) + ":\t" + std::to_string(line) + " kB\n";
    written += "VmRSS:\t 4242 kB\n";
    std::ofstream(path, std::ios::binary) << written;

    const std::optional<std::string> read = platform::ReadProcReport(path.string().c_str());
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
    EXPECT_EQ(platform::ProcReportBytes(*read, "VmRSS:"), 4242u * 1024u);

    EXPECT_FALSE(platform::ReadProcReport((path.string() + ".absent").c_str()).has_value());
}

}
