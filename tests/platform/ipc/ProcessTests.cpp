/*
 * Checks how processes are started, reaped, watched and terminated, mostly by launching commands
 * that ipctest::RoleCommand builds. A started program reports back through a file of NUL-ended
 * records, which a test reads only after the wait on the process handle has succeeded. Process
 * handles pass into Handle owners, so a failed assertion does not leave them open. The /proc
 * helpers give evidence from the kernel itself: one finds children that nobody has collected, the
 * other an id that no process has.
 */
#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/Process.h"
#include "platform/threads/Synchronization.h"
#include "tests/OwnedHandle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using ipctest::kLongEnough;

using Handle = qvtest::OwnedHandle;

// Splitting at NUL keeps newlines inside a record and makes an empty argument a record of its own:
// the bytes a, NUL, NUL give "a" and "". A NUL at the end of the file adds no further record, and
// a file that cannot be opened gives an empty list.
std::vector<std::string> ReadRecords(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> records;
    std::string record;
    while (std::getline(file, record, '\0'))
        records.push_back(record);
    return records;
}

// Ids of this process's children in state Z.
std::vector<pid_t> ZombieChildren()
{
    std::vector<pid_t> zombies;
    const std::string self = std::to_string(::getpid());
    DIR* proc = ::opendir("/proc");
    while (const dirent* entry = ::readdir(proc)) {
        // atoi gives 0 for entries such as "self" or "meminfo", so only the numeric process
        // folders pass.
        const pid_t id = std::atoi(entry->d_name);
        if (id <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "<pid> (<name>) <state> <ppid> ...": the name may hold blanks, the last ')' ends it.
        const auto close = line.rfind(')');
        // A process that ended since readdir leaves the line empty, and it is skipped here.
        if (close == std::string::npos)
            continue;
        // For "12 (a) b) Z 7 ..." the rest is " Z 7 ...", which reads as state "Z" and parent "7".
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        if (state == "Z" && parent == self)
            zombies.push_back(id);
    }
    ::closedir(proc);
    return zombies;
}

// Searches downwards from a high id and gives -1 when each id down to 301 is taken. Nothing
// reserves the id that is returned.
pid_t FreeProcessId()
{
    for (pid_t id = 4194000; id > 300; --id) {
        if (!std::filesystem::exists("/proc/" + std::to_string(id)))
            return id;
    }
    return -1;
}

}

// The report holds the argument count, the arguments, the working directory, the marker variable,
// the open descriptors and the signal mask. With nine table entries that makes 14 records: 0 is
// the count, 1 to 9 the arguments and 10 to 13 the rest.
TEST(ProcessStart, ArgumentsReachTheProgramUnchangedWithOnlyTheStandardDescriptors)
{
    ipctest::ScratchFolder scratch("/tmp/qv-ipc-process-XXXXXX");
    const std::string report = scratch.Child("report");
    // These are values that a shell or a quoting step would alter: blanks, an empty string,
    // quotes, a trailing backslash, a substitution, a separator, a wildcard and UTF-8 beyond
    // ASCII.
    const std::vector<std::string> table = {"a b", "", "\"q\"", "back\\slash\\", "-x", "$(id)", ";", "*",
                                            "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
    // The report path comes first and is the role's own argument, so it is not part of the count
    // in record 0.
    std::vector<std::string> arguments = {report};
    arguments.insert(arguments.end(), table.begin(), table.end());

    // A descriptor without close-on-exec, and a blocked signal in the starting thread.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Below 3 the descriptor would pass for a standard one, and the check for "0 1 2 " could not
    // show a leak.
    ASSERT_GE(leaked, 3);
    ::setenv("QV_IPC_TEST_MARKER", "marker value", 1);
    sigset_t terminate;
    sigset_t previous;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    // A signal mask survives fork and exec. SIGTERM is signal 15, so a mask handed on unchanged
    // would have bit 14 set and the last record would not be all zeros.
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &terminate, &previous), 0);
    HANDLE process = nullptr;
    const bool started = platform::StartProcess(ipctest::RoleCommand("report-start", arguments), platform::ProcessLifetime::Kept, &process);
    // Mask and descriptor are put back before the result is asserted, so a failed start does not
    // carry them into later tests.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(leaked);
    ASSERT_TRUE(started);
    Handle owned(process);
    // The report is complete only once its writer has ended.
    ASSERT_EQ(WaitForSingleObject(process, kLongEnough), WAIT_OBJECT_0);

    const std::vector<std::string> records = ReadRecords(report);
    ASSERT_EQ(records.size(), table.size() + 5);
    EXPECT_EQ(records[0], std::to_string(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(records[1 + i], table[i]) << "argument " << i;
    EXPECT_EQ(records[table.size() + 1], std::filesystem::current_path().string());
    EXPECT_EQ(records[table.size() + 2], "marker value");
    EXPECT_EQ(records[table.size() + 3], "0 1 2 ") << "descriptors of the started program";
    EXPECT_EQ(records[table.size() + 4], "0000000000000000") << "blocked signals of the started program";
}

// Each failure has to come back from the StartProcess call itself, as false with an error code and
// a null handle, and not as a child that starts and then exits.
TEST(ProcessStart, AProgramThatCannotRunReportsWhyAndStartsNothing)
{
    ipctest::ScratchFolder scratch("/tmp/qv-ipc-process-XXXXXX");
    const std::string plain = scratch.Child("plain");
    // A file made by ofstream has no execute bit, which is enough for exec to refuse it even to
    // root.
    std::ofstream(plain) << "text\n";
    const std::string garbage = scratch.Child("garbage");
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7f escape.
    std::ofstream(garbage) << "\x7f" "ELF garbage";
    // With the execute bit set, the content is what gets refused and not the permission.
    ASSERT_EQ(::chmod(garbage.c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        DWORD error;
    };
    // In the last case the length 3 keeps the NUL inside the string; without it the string would
    // end after "a".
    const Case cases[] = {
        {"missing program", {"/no/such/program"}, ERROR_FILE_NOT_FOUND},
        {"missing on PATH", {"qv-no-such-program-anywhere"}, ERROR_FILE_NOT_FOUND},
        {"a folder", {"/tmp"}, ERROR_ACCESS_DENIED},
        {"not executable", {plain}, ERROR_ACCESS_DENIED},
        {"not a program", {garbage}, ERROR_BAD_EXE_FORMAT},
        {"no arguments", {}, ERROR_INVALID_PARAMETER},
        {"empty program", {""}, ERROR_INVALID_PARAMETER},
        {"NUL in an argument", {"/bin/true", std::string("a\0b", 3)}, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-null so that the check for nullptr shows that the call cleared it.
        HANDLE process = reinterpret_cast<HANDLE>(1);
        SetLastError(0);
        EXPECT_FALSE(platform::StartProcess(c.arguments, platform::ProcessLifetime::Kept, &process));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(process, nullptr);
    }
    EXPECT_TRUE(ZombieChildren().empty()) << "nothing was left running or unreaped";
}

TEST(ProcessStart, CreateProcessSplitsTheLineAndSignalsBothHandles)
{
    ipctest::ScratchFolder scratch("/tmp/qv-ipc-process-XXXXXX");
    const std::string report = scratch.Child("report");
    const std::vector<std::string> role = ipctest::RoleCommand("report-start");
    // The program path is quoted so that blanks in it do not split it. After the report path the
    // line carries two arguments, a quoted one with a blank and one with an escaped quote, which
    // must arrive as: two words, and a"b.
    std::wstring line = L"\"" + platform::Utf8ToWide(role[0]) + L"\" --qv-role report-start " + platform::Utf8ToWide(report)
        + LR"( "two words" a\"b)";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION information{};
    // CreateProcessW takes a writable command line, hence data() on a non-const string.
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &information));
    Handle process(information.hProcess);
    Handle thread(information.hThread);
    EXPECT_NE(information.dwProcessId, 0u);
    // On Linux the main thread's id equals the process id.
    EXPECT_EQ(information.dwThreadId, information.dwProcessId);
    ASSERT_EQ(WaitForSingleObject(process, kLongEnough), WAIT_OBJECT_0);
    // A timeout of 0 allows no further waiting: the thread handle must already be signalled when
    // the process handle is.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the thread ends with its process";
    const std::vector<std::string> records = ReadRecords(report);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], "2");
    EXPECT_EQ(records[1], "two words");
    EXPECT_EQ(records[2], "a\"b");

    struct Case {
        const char* what;
        const wchar_t* application;
        BOOL inherit;
        DWORD flags;
    };
    // Each row changes one parameter of an otherwise plain call, so the refusal can be put down to
    // that parameter.
    const Case refused[] = {
        {"an application name", L"/bin/true", FALSE, 0},
        {"inherited handles", nullptr, TRUE, 0},
        {"a creation flag", nullptr, FALSE, 0x00000010},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        std::wstring command = L"/bin/true";
        SetLastError(0);
        EXPECT_FALSE(CreateProcessW(c.application, command.data(), nullptr, nullptr, c.inherit, c.flags, nullptr, nullptr,
                                    &startup, &information));
        EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    }
}

// A reaper that waited for any child would also take the status of the test's own one, and the
// waitpid at the end would then fail. Reaping must therefore be confined to the children that
// StartProcess made.
TEST(ProcessReaping, DetachedChildrenLeaveNoZombieAndOtherChildrenStayTheirOwners)
{
    // A child of the test's own, whose end is the test's to collect.
    const std::vector<std::string> exitRole = ipctest::RoleCommand("exit", {"3"});
    // The pointers borrow the strings in exitRole, which has to outlive the posix_spawn call. The
    // list must end with a null pointer.
    std::vector<char*> vector;
    for (const std::string& argument : exitRole)
        vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    pid_t own = -1;
    ASSERT_EQ(::posix_spawn(&own, vector[0], nullptr, nullptr, vector.data(), environ), 0);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(platform::StartProcess(ipctest::RoleCommand("exit"), platform::ProcessLifetime::Detached));

    // Polled with a deadline: the watcher reaps each child when it sees it end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ipctest::kLongEnoughMs);
    std::vector<pid_t> zombies;
    for (;;) {
        zombies = ZombieChildren();
        // The test's own child may have ended already and stays a zombie until waitpid, so
        // counting it would keep the loop going to the deadline.
        std::erase(zombies, own);
        if (zombies.empty() || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::yield();
    }
    EXPECT_TRUE(zombies.empty()) << zombies.size() << " detached children left unreaped";
    int status = 0;
    ASSERT_EQ(::waitpid(own, &status, 0), own) << "the test's own child was left to it";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ProcessStop, AChildThatIgnoresEverythingEndsOnlyByTermination)
{
    HANDLE process = nullptr;
    ASSERT_TRUE(platform::StartProcess(ipctest::RoleCommand("ignore-everything"), platform::ProcessLifetime::Kept, &process));
    Handle owned(process);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitForSingleObject(process, 1000), WAIT_TIMEOUT);
    // The clock is read before the wait starts, so less than 1000 ms here would mean that the wait
    // returned early.
    EXPECT_GE(GetTickCount64() - start, 1000u);
    EXPECT_TRUE(TerminateProcess(process, 0));
    EXPECT_EQ(WaitForSingleObject(process, kLongEnough), WAIT_OBJECT_0);
    EXPECT_FALSE(TerminateProcess(process, 0)) << "it has ended";
}

// Two handles refer to one process: the one from StartProcess may terminate it, the one from
// OpenProcess may only wait for it.
TEST(ProcessStop, OpenedProcessesAreWatchedButNeverTerminated)
{
    HANDLE started = nullptr;
    DWORD id = 0;
    ASSERT_TRUE(platform::StartProcess(ipctest::RoleCommand("ignore-everything"), platform::ProcessLifetime::Kept, &started, &id));
    Handle owned(started);
    Handle opened(OpenProcess(SYNCHRONIZE, FALSE, id));
    ASSERT_NE(opened.value, nullptr);
    SetLastError(0);
    EXPECT_FALSE(TerminateProcess(opened, 0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Shows that the refused call left the process running.
    EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(TerminateProcess(started, 0));
    EXPECT_EQ(WaitForSingleObject(opened, kLongEnough), WAIT_OBJECT_0) << "its end is seen through the opened handle";

    SetLastError(0);
    // An event is a real handle of another kind, so the error is about the kind of object and not
    // about access.
    EXPECT_EQ(TerminateProcess(CreateEventW(nullptr, FALSE, FALSE, nullptr), 0), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(ProcessStop, OpeningNoProcessFails)
{
    // If FreeProcessId finds nothing, its -1 merely repeats the second id.
    for (const DWORD id : {DWORD{0}, static_cast<DWORD>(-1), static_cast<DWORD>(FreeProcessId())}) {
        SCOPED_TRACE(static_cast<int>(id));
        SetLastError(0);
        EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, id), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // The calling process can be opened, and its handle stays unsignalled while it runs.
    Handle self(OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId()));
    EXPECT_NE(self.value, nullptr);
    EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_TIMEOUT);
}

TEST(ProcessStop, AProcessOfAnotherUserCannotBeOpened)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to start a process of another user";
    // The kernel lets root signal processes of other users, so the refusal expected here cannot
    // rest on a failed kill probe.
    ipctest::Peer other("hold-as-user", {"65534"});
    ASSERT_EQ(other.Receive(), "ready");
    SetLastError(0);
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(other.Id())), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
