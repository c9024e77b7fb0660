// The viewer's entry, run as a program of its own: the display host it chooses, the main window
// it runs on that host until the window's exit command, and how it ends when it cannot start.
#include "tests/CommandOutput.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An X display number that no server serves on this machine: none of its socket or lock exists.
std::string UnservedDisplay()
{
    for (int number = 4093; number < 4193; ++number) {
        const std::string suffix = std::to_string(number);
        std::error_code error;
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + suffix, error) &&
            !std::filesystem::exists("/tmp/.X" + suffix + "-lock", error))
            return ":" + suffix;
    }
    return {};
}

// The environment of a viewer with a home of its own below `home` and the given display
// (empty: none).
std::vector<std::string> ViewerEnvironment(const std::filesystem::path& home, const std::string& display)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "DISPLAY" && name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_DATA_HOME" &&
            name != "XDG_RUNTIME_DIR" && name != "WAYLAND_DISPLAY")
            environment.push_back(variable);
    }
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    if (!display.empty())
        environment.push_back("DISPLAY=" + display);
    return environment;
}

// Replaces the calling (child) process by the viewer with the environment and the arguments after
// the program.
void ExecuteViewer(std::vector<std::string> environment, const std::vector<std::string>& arguments)
{
    const std::string viewer = qvtest::BesideThisProgram(QV_VIEWER_PROGRAM).string();
    std::vector<std::string> argumentTexts{viewer};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
}

// Starts the viewer with a home of its own below `home` and the given display (empty: none),
// with the arguments after the program, and waits for its end.
apptest::ChildEnd StartViewer(const std::filesystem::path& home, const std::string& display,
                              const std::vector<std::string>& arguments)
{
    const std::vector<std::string> environment = ViewerEnvironment(home, display);
    return apptest::RunInChild([&] { ExecuteViewer(environment, arguments); });
}

// A home below the temporary folder, emptied, with a private runtime folder.
std::filesystem::path FreshHome(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("qv-program-entry-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(home, error);
    std::filesystem::create_directories(home / "runtime", error);
    EXPECT_FALSE(error) << error.message();
    ::chmod((home / "runtime").c_str(), 0700);
    return home;
}

std::filesystem::path LogOf(const std::filesystem::path& home)
{
    return home / "data" / "Morvask Software" / "Quenry Vada" / "Quenry.log";
}

// What the automation client prints for `arguments` against the viewer of `home`.
std::string Ask(const std::filesystem::path& home, pid_t viewer, const std::string& arguments)
{
    const std::string tool = qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string();
    return qvtest::CommandOutput("XDG_RUNTIME_DIR='" + (home / "runtime").string() + "' '" + tool + "' --pid " +
                                 std::to_string(viewer) + " " + arguments + " 2>/dev/null");
}

// Polls, up to a minute, until `done` holds: the other process answers in its own time.
bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a poll, not a timing assumption
    }
    return true;
}

TEST(ProgramEntry, TheDisplayHostIsChosenBeforeTheApplicationStarts)
{
    std::error_code error;
    {
        // Without a display the program runs on the headless host with its main window, until
        // that window is closed.
        SCOPED_TRACE("no display");
        const std::filesystem::path home = FreshHome("no display");
        const std::vector<std::string> environment = ViewerEnvironment(home, "");
        const pid_t viewer = ::fork();
        ASSERT_GE(viewer, 0);
        if (viewer == 0) {
            ExecuteViewer(environment, {"/log"});
            _exit(127);
        }
        std::string windows;
        EXPECT_TRUE(WaitFor([&] {
            windows = Ask(home, viewer, "windows");
            return windows.find("\"class\":\"QuenryWindowClass\"") != std::string::npos;
        })) << windows;
        const std::size_t at = windows.find("\"class\":\"QuenryWindowClass\"");
        const std::size_t hwnd = windows.find("\"hwnd\":", at);
        const std::string frame =
            hwnd == std::string::npos ? "0" : windows.substr(hwnd + 7, windows.find_first_of(",}", hwnd) - hwnd - 7);
        Ask(home, viewer,
            "json " + frame + " '{\"hwnd\":" + frame +
                ",\"command\":\"DO_ACTION\",\"args\":{\"id\":\"ID_APP_EXIT\",\"post\":true}}'");
        int status = 0;
        const bool ended = WaitFor([&] { return ::waitpid(viewer, &status, WNOHANG) == viewer; });
        if (!ended) {
            ::kill(viewer, SIGKILL);
            ::waitpid(viewer, nullptr, 0);
        }
        ASSERT_TRUE(ended);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = ReadWhole(LogOf(home));
        EXPECT_NE(text.find("starting log..."), std::string::npos) << text;
        EXPECT_NE(text.find("display host: headless"), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot start"), std::string::npos) << text;
    }
    {
        // A display that cannot be opened ends the program as an unusable screen does: the
        // reason in a box titled "Error", and exit code 0; the application never started, so
        // no log exists.
        SCOPED_TRACE("unserved display");
        const std::string unserved = UnservedDisplay();
        ASSERT_FALSE(unserved.empty());
        const std::filesystem::path home = FreshHome("unserved display");
        const apptest::ChildEnd end = StartViewer(home, unserved, {"/log"});
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
        EXPECT_EQ(end.errorOutput.rfind("Error: ", 0), 0u) << end.errorOutput;
        EXPECT_FALSE(std::filesystem::exists(LogOf(home), error)) << ReadWhole(LogOf(home));
        // Some text of the host's own follows the title.
        EXPECT_GT(end.errorOutput.size(), std::string("Error: \n").size());
    }
    std::filesystem::remove_all(
        std::filesystem::temp_directory_path() / ("qv-program-entry-" + std::to_string(::getpid())), error);
}
}
