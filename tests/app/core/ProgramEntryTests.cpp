// The viewer's entry, run as a program of its own: the display host it chooses and how it ends
// when it cannot start.
#include "tests/app/core/ChildProcess.h"
#include "tests/TestProgramPaths.h"

#include "app/core/CQuenryApp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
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

// Starts the viewer with a home of its own below `home` and the given display (empty: none),
// with the arguments after the program.
apptest::ChildEnd StartViewer(const std::filesystem::path& home, const std::string& display,
                              const std::vector<std::string>& arguments)
{
    const std::string viewer = qvtest::BesideThisProgram(QV_VIEWER_PROGRAM).string();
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
    std::vector<std::string> argumentTexts{viewer};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    return apptest::RunInChild([&] {
        std::vector<char*> argv;
        for (std::string& text : argumentTexts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& text : environment)
            envp.push_back(text.data());
        envp.push_back(nullptr);
        ::execve(argv[0], argv.data(), envp.data());
    });
}

TEST(ProgramEntry, TheDisplayHostIsChosenBeforeTheApplicationStarts)
{
    const std::string unserved = UnservedDisplay();
    ASSERT_FALSE(unserved.empty());
    const struct {
        const char* name;
        std::string display;
        int exitCode;
        // On the error stream; the host's error text comes after it.
        const char* errorStart;
        // In the log: empty when no log may exist, since the application never started.
        const char* logged;
    } cases[] = {
        // Without a display the program runs on the headless host and gets as far as its main
        // frame, which this build does not hold.
        {"no display", "", kNoMainFrameExitCode, "Quenry Vada cannot start: this build holds no main window",
         "display host: headless"},
        // A display that cannot be opened ends the program as an unusable screen does: the
        // reason in a box titled "Error", and exit code 0.
        {"unserved display", unserved, 0, "Error: ", ""},
    };
    std::error_code error;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qv-program-entry-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path home = root / c.name;
        std::filesystem::remove_all(home, error);
        std::filesystem::create_directories(home / "runtime", error);
        ASSERT_FALSE(error) << error.message();
        ::chmod((home / "runtime").c_str(), 0700);

        const apptest::ChildEnd end = StartViewer(home, c.display, {"/log"});
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, c.exitCode) << end.errorOutput;
        EXPECT_EQ(end.errorOutput.rfind(c.errorStart, 0), 0u) << end.errorOutput;

        const std::filesystem::path log = home / "data" / "Morvask Software" / "Quenry Vada" / "Quenry.log";
        if (*c.logged == '\0') {
            EXPECT_FALSE(std::filesystem::exists(log, error)) << ReadWhole(log);
            // Some text of the host's own follows the title.
            EXPECT_GT(end.errorOutput.size(), std::string("Error: \n").size());
        } else {
            const std::string text = ReadWhole(log);
            EXPECT_NE(text.find("starting log..."), std::string::npos) << text;
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
            // The failed start is in the log too.
            EXPECT_NE(text.find("ERROR: Quenry Vada cannot start"), std::string::npos) << text;
        }
    }
    std::filesystem::remove_all(root, error);
}
}
