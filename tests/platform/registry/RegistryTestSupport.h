#pragma once
// Test support shared by the test programs that use the registry: every test process gets its
// own configuration and data folders, and a test can run a role of its own program as a second
// process that uses the same registry.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qvtest {

using ChildRole = int (*)(const std::string& role);

// Call once from a static initialiser, before anything touches the registry. In a process
// started by RunRole the role runs here and the process ends with its result.
inline bool PrepareRegistryEnvironment(ChildRole runRole)
{
    if (std::getenv("QV_TEST_PRIVATE_HOME") == nullptr) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qv-registry-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        const std::filesystem::path home(pattern);
        std::filesystem::create_directories(home / "config");
        std::filesystem::create_directories(home / "data");
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("QV_TEST_PRIVATE_HOME", home.c_str(), 1);
        static std::filesystem::path owned = home;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(owned, ignored);
        });
    }
    if (const char* role = std::getenv("QV_TEST_ROLE"); role != nullptr && runRole != nullptr)
        std::_Exit(runRole(role));
    return true;
}

inline std::filesystem::path PrivateHome()
{
    return std::getenv("QV_TEST_PRIVATE_HOME");
}

// Starts `program` with `arguments` and this process's environment, less any role, plus the
// extra "NAME=value" entries.
inline pid_t RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& extra = {})
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("QV_TEST_ROLE=", 0) != 0)
            entries.emplace_back(*entry);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    std::vector<char*> environment;
    environment.reserve(entries.size() + 1);
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    const std::string file = program.string();
    std::vector<std::string> words = {file};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environment.data()) != 0)
        return -1;
    return pid;
}

// Starts this program again in `role`, with the extra "NAME=value" entries in its environment.
inline pid_t RunRole(const std::string& role, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> entries = extra;
    entries.push_back("QV_TEST_ROLE=" + role);
    return RunProgram(std::filesystem::read_symlink("/proc/self/exe"), {}, entries);
}

// The exit code of a process started by RunRole; -1 when it did not exit normally.
inline int WaitRole(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}
