#include "core/diagnostics/CrashReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The crashing functions have external linkage so that the exported symbol table names them,
// and stay out of line so that the fault happens in their own frame.
__attribute__((noinline)) void QvCrashWriteLowAddress(volatile int* target)
{
    *target = 1;
}

__attribute__((noinline)) int QvCrashReadLowAddress(volatile int* source)
{
    return *source + 1;
}

__attribute__((noinline)) int QvCrashDivideByZero(int divisor)
{
    int result = 100;
    // The division is written out so that no sanitizer check stands in front of the fault.
    asm volatile("cltd\n\tidivl %1" : "+a"(result) : "r"(divisor) : "edx");
    return result;
}

__attribute__((noinline)) void QvCrashIllegalInstruction()
{
    asm volatile("ud2");
}

namespace {

namespace fs = std::filesystem;

// The child: the test program started again with QV_CRASH_KIND set. It installs the crash
// handler and dies before the tests would start.
struct CrashChild {
    CrashChild()
    {
        const char* kind = std::getenv("QV_CRASH_KIND");
        const char* folder = std::getenv("QV_CRASH_FOLDER");
        if (kind == nullptr || folder == nullptr)
            return;
        const std::string folderText(folder);
        if (!CrashReport::Install(L"CrashChild", std::wstring(folderText.begin(), folderText.end())))
            std::_Exit(3);
        const std::string what(kind);
        auto* lowAddress = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(0x10));
        if (what == "write")
            QvCrashWriteLowAddress(lowAddress);
        else if (what == "read")
            std::_Exit(QvCrashReadLowAddress(lowAddress));
        else if (what == "divide")
            std::_Exit(QvCrashDivideByZero(std::atoi("0")));
        else if (what == "illegal")
            QvCrashIllegalInstruction();
        else if (what == "abort")
            std::abort();
        std::_Exit(4);
    }
} g_crashChild;

struct ChildResult {
    int status = 0;
    std::string report;
    fs::path reportFile;
};

class CrashReportFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::path(::testing::TempDir()) /
                 ("qv-crash-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        fs::create_directories(m_root / "tmp");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Starts this program as a crashing child and reads the report it leaves.
    ChildResult RunChild(const std::string& kind, const std::string& folder, const fs::path& expectedFile)
    {
        const std::string program = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> variables = {
            "QV_CRASH_KIND=" + kind,
            "QV_CRASH_FOLDER=" + folder,
            "XDG_DATA_HOME=" + (m_root / "data").string(),
            "TMPDIR=" + (m_root / "tmp").string(),
            // The sanitizers would otherwise take the signals first and exit on their own.
            "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0:handle_sigill=0",
        };
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string existing(*entry);
            if (existing.rfind("ASAN_OPTIONS=", 0) != 0 && existing.rfind("XDG_DATA_HOME=", 0) != 0 &&
                existing.rfind("TMPDIR=", 0) != 0)
                variables.push_back(existing);
        }
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string filter = "--gtest_filter=-*";
        char* arguments[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
        ChildResult result;
        EXPECT_EQ(::waitpid(child, &result.status, 0), child);
        result.reportFile = expectedFile;
        std::ifstream in(expectedFile, std::ios::binary);
        result.report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return result;
    }

    fs::path m_root;
};

TEST_F(CrashReportFile, FatalSignalsLeaveAReportNamingTheFaultAndTheFunction)
{
    struct Case {
        const char* kind;
        int signal;
        const char* codeLine;   // expected verbatim
        const char* accessLine; // expected verbatim, or null when there must be none
        const char* function;   // expected on the stack, or null
    };
    const Case cases[] = {
        {"write", SIGSEGV, "\r\nException code: C0000005 ACCESS_VIOLATION\r\n",
         "Access violation address: 00000010 WRITE\r\n", "QvCrashWriteLowAddress"},
        {"read", SIGSEGV, "\r\nException code: C0000005 ACCESS_VIOLATION\r\n",
         "Access violation address: 00000010 READ\r\n", "QvCrashReadLowAddress"},
        {"divide", SIGFPE, "\r\nException code: C0000094 INT_DIVIDE_BY_ZERO\r\n", nullptr, "QvCrashDivideByZero"},
        {"illegal", SIGILL, "\r\nException code: C000001D ILLEGAL_INSTRUCTION\r\n", nullptr,
         "QvCrashIllegalInstruction"},
        // abort has no code of its own in the table: the code is followed by an empty name.
        {"abort", SIGABRT, "\r\nException code: 40000015 \r\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The folder is named relative to the data root, where the handler makes it.
        const ChildResult result =
            RunChild(c.kind, "Morvask Software", m_root / "data" / "Morvask Software" / "CrashChild.rpt");
        ASSERT_TRUE(WIFSIGNALED(result.status)) << "status " << result.status;
        EXPECT_EQ(WTERMSIG(result.status), c.signal);
        ASSERT_FALSE(result.report.empty()) << "no report at " << result.reportFile;
        EXPECT_EQ(result.report.rfind("CrashChild catched unhandled exception: ", 0), 0u) << result.report;
        EXPECT_NE(result.report.find(c.codeLine), std::string::npos) << result.report;
        const bool hasAccessLine = result.report.find("Access violation address:") != std::string::npos;
        EXPECT_EQ(hasAccessLine, c.accessLine != nullptr) << result.report;
        if (c.accessLine != nullptr) {
            EXPECT_NE(result.report.find(c.accessLine), std::string::npos) << result.report;
        }
        EXPECT_NE(result.report.find("\r\nRegisters:\r\nRIP="), std::string::npos) << result.report;
        EXPECT_NE(result.report.find("R14="), std::string::npos) << result.report;
        const std::size_t stack = result.report.find("\r\nStack trace:\r\n");
        ASSERT_NE(stack, std::string::npos) << result.report;
        if (c.function != nullptr) {
            // The first frame of the stack is the faulting function itself.
            const std::size_t firstFrame = stack + std::strlen("\r\nStack trace:\r\n");
            const std::string firstLine = result.report.substr(firstFrame, result.report.find("\r\n", firstFrame) - firstFrame);
            EXPECT_NE(firstLine.find(c.function), std::string::npos) << result.report;
        }
        // The exception address is the RIP of the register dump.
        const std::size_t at = result.report.find("Exception address: ");
        const std::size_t rip = result.report.find("RIP=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(std::stoull(result.report.substr(at + 19, 16), nullptr, 16),
                  std::stoull(result.report.substr(rip + 4, 16), nullptr, 16));
    }
}

TEST_F(CrashReportFile, ReportAndFolderAreTheUsersAlone)
{
    const ChildResult result =
        RunChild("write", "Morvask Software", m_root / "data" / "Morvask Software" / "CrashChild.rpt");
    ASSERT_FALSE(result.report.empty());
    struct stat info {};
    ASSERT_EQ(::stat(result.reportFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(result.reportFile.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CrashReportFile, UnwritableFolderPutsTheReportIntoThePrivateTemporaryFolder)
{
    // A folder below a plain file can be made by nobody, whatever the rights of the test.
    std::ofstream(m_root / "plain-file") << "x";
    const ChildResult result = RunChild("write", (m_root / "plain-file" / "reports").string(),
                                        m_root / "tmp" / ("quenry-" + std::to_string(::getuid())) / "CrashChild.rpt");
    EXPECT_NE(result.report.find("Access violation address: 00000010 WRITE"), std::string::npos) << result.report;
}

TEST(CrashReport, RefusesNamesThatAreNoPlainFileName)
{
    // Refused before anything is installed, so these never touch this process's handlers.
    struct Case {
        std::wstring name;
        const char* why;
    };
    const Case cases[] = {
        {L"", "empty"},
        {L"../escape", "climbs out of the folder"},
        {L"sub/name", "names a sub-folder"},
        {std::wstring(261, L'n'), "longer than 260 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(CrashReport::Install(c.name, L"/tmp"));
    }
    EXPECT_FALSE(CrashReport::Install(L"Quenry Vada", std::wstring(261, L'f')));
}

}
