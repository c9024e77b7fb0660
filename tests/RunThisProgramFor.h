#pragma once
// Runs the test program again for some of its tests, in a process of their own: for settings
// that are read once and kept for the whole run, which a second run reads afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace qvtest {

// Runs this program again with only the tests of the gtest filter `tests` selected and the
// environment variable `marker` set (to 1), on the same home and registry. Its exit code; -1
// when it could not be started or did not exit normally.
inline int RunThisProgramFor(const std::string& tests, const char* marker)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // A sharded parent's shard would leave the one selected test out of the second run,
        // which would then pass without having run it.
        const std::string_view text(*entry);
        if (text.starts_with("GTEST_SHARD_INDEX=") || text.starts_with("GTEST_TOTAL_SHARDS=") ||
            text.starts_with("GTEST_SHARD_STATUS_FILE="))
            continue;
        entries.emplace_back(*entry);
    }
    entries.emplace_back(std::string(marker) + "=1");
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + tests;
    std::vector<char*> arguments = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs the running test again, alone, with `marker` set: for a test of what a process holds
// before anything switched it, which an earlier test of this process may have done. Named from
// the running test, so that a renamed test does not select nothing there and pass unseen.
inline int RunThisTestAgain(const char* marker)
{
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    return RunThisProgramFor(std::string(self->test_suite_name()) + "." + self->name(), marker);
}

}
