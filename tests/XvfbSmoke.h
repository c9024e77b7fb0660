#pragma once
// Smoke programs on an Xvfb screen of 1280 x 1024: xdotool drives the pointer and keys, ImageMagick's
// import takes screenshots of the root window, and checks wait within a patience for what the
// screen shows.
#include "platform/display/DisplayChoice.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/DisplaySdl.h"
#include "platform/window/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qvtest {

using namespace std::chrono_literals;

// Long enough for a loaded machine; a result that does not come fails the test.
inline constexpr auto kPatience = 30s;

inline std::filesystem::path WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-xvfb-smoke-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return std::filesystem::path(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

// Runs a command line of fixed text and returns what it printed; `status` its exit status.
inline std::string Run(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    status = pclose(pipe);
    return output;
}

inline void XDo(const std::string& arguments)
{
    int status = 0;
    const std::string output = Run("xdotool " + arguments, status);
    ASSERT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
}

// The X window that shows a window of ours, by its title.
inline std::string XWindowOf(const std::string& title)
{
    int status = 0;
    std::string output = Run("timeout 30 xdotool search --sync --name '^" + title + "$'", status);
    EXPECT_EQ(status, 0) << output;
    const auto end = output.find('\n');
    return output.substr(0, end);
}

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    COLORREF At(int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
    }
};

// The X server's screen, and the file the last screenshot's bytes are read from.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;
inline std::filesystem::path ScreenshotFile()
{
    return WorkFolder() / "screen.rgb";
}

inline Screenshot TakeScreenshot()
{
    Screenshot shot;
    const std::filesystem::path file = ScreenshotFile();
    int status = 0;
    const std::string output = Run("import -window root -depth 8 rgb:" + file.string(), status);
    EXPECT_EQ(status, 0) << output;
    std::ifstream in(file, std::ios::binary);
    shot.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    shot.width = kScreenWidth;
    shot.height = kScreenHeight;
    const std::size_t size = static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 3;
    EXPECT_EQ(shot.rgb.size(), size);
    if (shot.rgb.size() != size)
        shot.rgb.assign(size, 0);
    return shot;
}

// The screenshot last taken, as it was looked at, kept as a PNG file.
inline void KeepLastScreenshot(const std::filesystem::path& kept)
{
    int status = 0;
    const std::string output =
        Run("convert -size " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " -depth 8 rgb:'" +
                ScreenshotFile().string() + "' png:'" + kept.string() + "'",
            status);
    EXPECT_EQ(status, 0) << output;
    std::fprintf(stderr, "screenshot: %s\n", kept.c_str());
}

// Keeps what the screen showed, for a look at a failure; the folder stays when a test fails.
inline void SaveScreenshotPng(const std::string& name)
{
    static int count = 0;
    const std::filesystem::path file = WorkFolder() / (name + "-" + std::to_string(++count) + ".png");
    int status = 0;
    Run("import -window root png:" + file.string(), status);
    std::fprintf(stderr, "screenshot: %s\n", file.c_str());
}

// A screen point as xdotool takes it.
inline std::string At(POINT point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

inline std::string Hex(COLORREF color)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Takes screenshots until every probe shows its colour, or the patience runs out; the
// probes' last colours, or empty when all matched.
inline std::string ScreenShows(const std::vector<std::pair<POINT, COLORREF>>& probes)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string mismatch;
    do {
        if (const auto host = std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost()))
            host->Flush();
        const Screenshot shot = TakeScreenshot();
        mismatch.clear();
        for (const auto& [point, color] : probes) {
            const COLORREF seen = shot.At(point.x, point.y);
            if (seen != color)
                mismatch += "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ") shows " + Hex(seen)
                            + ", not " + Hex(color) + "; ";
        }
        if (mismatch.empty())
            return mismatch;
    } while (std::chrono::steady_clock::now() < deadline);
    SaveScreenshotPng("mismatch");
    return mismatch;
}

// Waits until `done` holds or the deadline passes; polls, as the desktop and the X server answer
// in their own time. Steps of one run that share a deadline give it here instead of each taking
// the patience.
inline bool WaitUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& done)
{
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);   // a poll, not a timing assumption
    }
    return true;
}

// Waits, within the patience, until `done` holds.
inline bool WaitUntil(const std::function<bool()>& done)
{
    return WaitUntil(std::chrono::steady_clock::now() + kPatience, done);
}

// Tells the script that runs the smoke program under Xvfb that the program has its screen, so a
// failure from here on is the program's and is not run again.
inline void MarkSmokeStarted()
{
    if (const char* marker = std::getenv("QV_SMOKE_STARTED"); marker != nullptr && marker[0] != '\0')
        std::ofstream{marker};
}

// The X server the smoke run is given may still be setting up its socket when the program
// starts on a loaded machine. Waits, within the patience, until the socket of DISPLAY accepts a
// connection; true when it does (or when DISPLAY names no local socket to wait for).
inline bool WaitForXServer()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] != ':')
        return true;
    const std::string path = "/tmp/.X11-unix/X" + std::string(display + 1).substr(0, std::string(display + 1).find('.'));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return true;
    std::copy(path.begin(), path.end(), address.sun_path);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (true) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            close(fd);
        if (connected)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);   // a poll for the server, not a timing assumption
    }
}

// Chooses the SDL2 display host, runs the program's tests on it and shuts it down; the tests'
// result, or 1 with the reason on stderr when no SDL2 host could be installed.
inline int RunTestsOnSdlHost()
{
    const auto host = [] { return std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost()); };
    const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
    if (!choice.installed || !host()) {
        std::fprintf(stderr, "no SDL2 display host: %s %s\n", choice.hostName.c_str(), choice.error.c_str());
        return 1;
    }
    MarkSmokeStarted();
    const int result = RUN_ALL_TESTS();
    host()->Shutdown();
    return result;
}

// The main of a test program that drives the real viewer on the X server of DISPLAY: its work
// files go when every test passed and stay, named, for a look when one failed.
inline int RunViewerTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!WaitForXServer()) {
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
        return 1;
    }
    // The screen answers: from here on a failure is the program's own.
    MarkSmokeStarted();
    const int result = RUN_ALL_TESTS();
    if (result == 0)
        std::filesystem::remove_all(WorkFolder());
    else
        std::fprintf(stderr, "work files kept in %s\n", WorkFolder().c_str());
    return result;
}
}
