#pragma once
// A scheduler of the print tests' own: cupsd started on a free loopback port with a
// configuration, spool and logs in a temporary folder, stopped by its process id.
#include "platform/print/PrinterSources.h"
#include "platform/print/Printers.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace printtest {

// A scheduler of the test's own on the loopback, with two raw queues whose device discards what
// it is sent: "RawIdle" ready, "RawStopped" disabled.
class PrivateScheduler : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path root = m_folder.Path();
        ASSERT_FALSE(root.empty());
        m_port = FreeLoopbackPort();
        ASSERT_NE(m_port, 0);
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
            std::filesystem::create_directories(root / sub);
        std::ofstream(root / "cupsd.conf") << "Listen 127.0.0.1:" << m_port << "\n"
                                           << "Browsing Off\nLogLevel warn\nPreserveJobFiles Yes\n"
                                           << "DefaultAuthType None\n"
                                           << "<Location />\nOrder allow,deny\nAllow 127.0.0.1\n</Location>\n";
        std::ofstream(root / "cups-files.conf") << "ServerRoot " << root.string() << "\n"
                                                << "RequestRoot " << (root / "spool").string() << "\n"
                                                << "TempDir " << (root / "spool/tmp").string() << "\n"
                                                << "CacheDir " << (root / "cache").string() << "\n"
                                                << "StateDir " << (root / "state").string() << "\n"
                                                << "AccessLog " << (root / "log/access_log").string() << "\n"
                                                << "ErrorLog " << (root / "log/error_log").string() << "\n"
                                                << "PageLog " << (root / "log/page_log").string() << "\n"
                                                << "FileDevice Yes\n";
        // A queue's section is opened and closed as the scheduler's default's when it is that.
        const auto section = [this](const char* queue, const std::string& body) {
            const bool isDefault = DefaultQueue() != nullptr && std::string_view(DefaultQueue()) == queue;
            const char* tag = isDefault ? "DefaultPrinter" : "Printer";
            return "<" + std::string(tag) + " " + queue + ">\n" + body + "</" + tag + ">\n";
        };
        std::ofstream(root / "printers.conf")
            << section("RawIdle", "Info The idle queue\nLocation Room 101\n"
                                  "MakeModel Local Raw Printer\nDeviceURI file:///dev/null\n"
                                  "State Idle\nAccepting Yes\nShared No\n")
            << section("RawStopped", "Info The stopped queue\n"
                                     "MakeModel Local Raw Printer\nDeviceURI file:///dev/null\n"
                                     "State Stopped\nAccepting Yes\nShared No\n");

        const std::string confFile = (root / "cupsd.conf").string();
        const std::string filesFile = (root / "cups-files.conf").string();
        const std::string output = (root / "log/cupsd.out").string();
        const char* arguments[] = {"cupsd", "-f", "-c", confFile.c_str(), "-s", filesFile.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int spawned = posix_spawnp(&m_scheduler, "cupsd", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << "cupsd does not start";

        const char* previous = std::getenv("CUPS_SERVER");
        m_previousServer = previous ? std::optional<std::string>(previous) : std::nullopt;
        PointAt(m_port);
        WaitUntilAnswering();
    }

    void TearDown() override
    {
        platform::SetPrintServer("");
        StopScheduler();
        if (m_previousServer)
            ::setenv("CUPS_SERVER", m_previousServer->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
    }

    // Ends the scheduler by its process id and waits for it.
    void StopScheduler()
    {
        if (m_scheduler > 0) {
            ::kill(m_scheduler, SIGTERM);
            int status = 0;
            ::waitpid(m_scheduler, &status, 0);
            m_scheduler = 0;
        }
    }

    // The queue the scheduler names as its default; none unless a fixture says.
    virtual const char* DefaultQueue() const { return nullptr; }

    static void PointAt(int port) { ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1); }

    // Each try is a request through libcups; refused connections return at once, so the tries
    // are paced to give the scheduler some seconds in all.
    void WaitUntilAnswering()
    {
        for (int attempt = 0; attempt < 250; ++attempt) {
            int status = 0;
            ASSERT_EQ(::waitpid(m_scheduler, &status, WNOHANG), 0) << "cupsd ended at start: " << Output();
            DWORD needed = 0;
            DWORD returned = 0;
            EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned);
            std::vector<BYTE> buffer(needed);
            if (EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned) && returned >= 2)
                return;
            const timespec pause{0, 20'000'000};
            ::nanosleep(&pause, nullptr);
        }
        FAIL() << "cupsd does not answer: " << Output();
    }

    std::string Output() const
    {
        std::ifstream in(m_folder.Path() / "log/cupsd.out");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TemporaryFolder m_folder;   // the scheduler's configuration, spool ("spool") and logs
    TemporaryFolder m_jobs;
    int m_port = 0;
    pid_t m_scheduler = 0;
    std::optional<std::string> m_previousServer;
};

}
