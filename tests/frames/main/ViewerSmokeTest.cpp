// The viewer the tree builds, started as `make run` starts it, on an Xvfb screen of 1280 x 1024:
// its main window appears at its first size with the menu bar, the MDI client and the status
// bar, the screen shows it, and the exit command through the automation channel ends the
// program with status 0. CTest starts this program through xvfb-run; the viewer gets a fresh
// home of its own, in which only the offer of the studies explorer at the start is switched off,
// so that the bare main window is what the screen shows.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerSettingsWriter.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qvtest::kPatience;

constexpr int kMenuBarId = 59398;
constexpr int kStatusBarId = 59393;
constexpr int kToolsPaneId = 857;

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

// The viewer's runtime folder, where its automation channel listens.
fs::path g_runtime;

// Runs the automation client with `arguments` against the process; its JSON reply, or null.
Json::Value Ask(pid_t process, const std::string& arguments)
{
    int status = 0;
    const std::string tool = qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string();
    std::string output = qvtest::Run("XDG_RUNTIME_DIR='" + g_runtime.string() + "' '" + tool + "' --pid " +
                                         std::to_string(process) + " " + arguments,
                                     status);
    if (const auto end = output.find('\n'); end != std::string::npos)
        output.resize(end);
    Json::Value reply;
    std::string error;
    if (status != 0 || !platform::ParseJsonObject(output, reply, error))
        ADD_FAILURE() << "qvauto " << arguments << ": " << output << error;
    return reply;
}

ScreenRect LocationOf(pid_t process, std::uint64_t window)
{
    const Json::Value reply = Ask(process, "acc " + std::to_string(window) + " accLocation");
    const Json::Value& location = reply["location"];
    if (!location.isArray() || location.size() != 4)
        return {};
    return {location[0].asInt(), location[1].asInt(), location[2].asInt(), location[3].asInt()};
}

class ViewerSmoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = qvtest::WorkFolder() / "home";
        fs::remove_all(m_home);
        for (const char* folder : {"config", "data", "state", "cache", "runtime"})
            fs::create_directories(m_home / folder);
        ::chmod((m_home / "runtime").c_str(), 0700);
        g_runtime = m_home / "runtime";
    }
    void TearDown() override
    {
        if (m_viewer > 0) {
            ::kill(m_viewer, SIGKILL);
            ::waitpid(m_viewer, nullptr, 0);
        }
    }

    // Starts the viewer beside its English pack with the fresh home and this display.
    void StartViewer()
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name.rfind("XDG_", 0) != 0)
                environment.push_back(variable);
        }
        environment.push_back("HOME=" + m_home.string());
        environment.push_back("XDG_CONFIG_HOME=" + (m_home / "config").string());
        environment.push_back("XDG_DATA_HOME=" + (m_home / "data").string());
        environment.push_back("XDG_STATE_HOME=" + (m_home / "state").string());
        environment.push_back("XDG_CACHE_HOME=" + (m_home / "cache").string());
        environment.push_back("XDG_RUNTIME_DIR=" + (m_home / "runtime").string());
        std::string program = qvtest::BesideThisProgram(QV_VIEWER_PROGRAM).string();
        m_viewer = ::fork();
        ASSERT_GE(m_viewer, 0);
        if (m_viewer == 0) {
            std::vector<char*> envp;
            envp.reserve(environment.size() + 1);
            for (std::string& text : environment)
                envp.push_back(text.data());
            envp.push_back(nullptr);
            char* argv[] = {program.data(), nullptr};
            ::execve(argv[0], argv, envp.data());
            _exit(127);
        }
    }

    // Waits within the patience for the viewer to end; its exit status, or -1.
    int WaitForEnd()
    {
        int status = 0;
        bool ended = false;
        qvtest::WaitUntil([&] {
            ended = ::waitpid(m_viewer, &status, WNOHANG) == m_viewer;
            return ended;
        });
        if (!ended)
            return -1;
        m_viewer = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path m_home;
    pid_t m_viewer = 0;
};

TEST_F(ViewerSmoke, TheViewerShowsItsMainWindowAndEndsWithTheExitCommand)
{
    ASSERT_TRUE(qvtest::WriteStudiesSearchAtStart(m_home, false));
    const qvtest::Screenshot before = qvtest::TakeScreenshot();
    StartViewer();
    ASSERT_GT(m_viewer, 0);

    // The window on the X screen, at its first size.
    int status = 0;
    std::string found = qvtest::Run("timeout 30 xdotool search --sync --name '^Quenry Vada'", status);
    ASSERT_EQ(status, 0) << found;
    const std::string xWindow = found.substr(0, found.find('\n'));
    const std::string geometry = qvtest::Run("xdotool getwindowgeometry " + xWindow, status);
    EXPECT_NE(geometry.find("Geometry: 1020x730"), std::string::npos) << geometry;
    // Where the window lies on the screen, for the grid of points inside it.
    int windowLeft = 0;
    int windowTop = 0;
    if (const auto at = geometry.find("Position: "); at != std::string::npos)
        std::sscanf(geometry.c_str() + at, "Position: %d,%d", &windowLeft, &windowTop);

    // The program's own view of it, polled: the X window may show before the program lists
    // every child as visible.
    std::uint64_t frame = 0;
    std::uint64_t menu = 0;
    std::uint64_t statusBar = 0;
    std::uint64_t client = 0;
    Json::Value windows;
    Json::Value children;
    const bool listed = qvtest::WaitUntil([&] {
        frame = menu = statusBar = client = 0;
        windows = Ask(m_viewer, "windows");
        for (const Json::Value& window : windows["windows"]) {
            if (window["class"].asString() == "QuenryWindowClass" && window["owner"].asUInt64() == 0 &&
                window["visible"].asBool() && window["enabled"].asBool())
                frame = window["hwnd"].asUInt64();
        }
        if (frame == 0)
            return false;
        children = Ask(m_viewer, "children " + std::to_string(frame));
        for (const Json::Value& child : children["children"]) {
            if (!child["visible"].asBool())
                continue;
            if (child["id"].asInt() == kMenuBarId)
                menu = child["hwnd"].asUInt64();
            else if (child["id"].asInt() == kStatusBarId)
                statusBar = child["hwnd"].asUInt64();
            else if (child["class"].asString() == "MDICLIENT")
                client = child["hwnd"].asUInt64();
        }
        return menu != 0 && statusBar != 0 && client != 0;
    });
    ASSERT_TRUE(listed) << "a visible, enabled window of class QuenryWindowClass with a visible menu bar, status bar "
                           "and MDI client: "
                        << platform::WriteJson(windows) << " " << platform::WriteJson(children);
    const ScreenRect inside = LocationOf(m_viewer, frame);
    const ScreenRect menuRect = LocationOf(m_viewer, menu);
    const ScreenRect statusRect = LocationOf(m_viewer, statusBar);
    const ScreenRect clientRect = LocationOf(m_viewer, client);
    EXPECT_EQ(menuRect.top, inside.top);
    EXPECT_EQ(statusRect.Bottom(), inside.Bottom());
    EXPECT_GE(clientRect.top, menuRect.Bottom());
    EXPECT_LE(clientRect.Bottom(), statusRect.top);
    EXPECT_GT(clientRect.height, 0);

    // The MDI client holds the main working area, a visible child window of its own.
    const Json::Value areas = Ask(m_viewer, "children " + std::to_string(client));
    bool areaShown = false;
    for (const Json::Value& child : areas["children"])
        areaShown = areaShown || (child["visible"].asBool() && child["text"].asString() == "WorkingArea");
    EXPECT_TRUE(areaShown) << platform::WriteJson(areas);

    // The tools pane holds the tools panel; at the first start its Thumbnails page holds the
    // thumbnails palette, hidden behind the selected Tools page, which has no window of its own
    // and leaves the page area to the screen's black. Every page lies on that area, so the hidden
    // Thumbnails page's window gives its place.
    std::uint64_t toolsPane = 0;
    for (const Json::Value& child : children["children"])
        if (child["visible"].asBool() && child["id"].asInt() == kToolsPaneId)
            toolsPane = child["hwnd"].asUInt64();
    ASSERT_NE(toolsPane, 0u) << "no visible tools pane: " << platform::WriteJson(children);
    ScreenRect pageArea;
    std::string seen;
    const bool paged = qvtest::WaitUntil([&] {
        const Json::Value panes = Ask(m_viewer, "children " + std::to_string(toolsPane));
        seen = platform::WriteJson(panes);
        for (const Json::Value& inPane : panes["children"]) {
            const std::uint64_t panel = inPane["hwnd"].asUInt64();
            // Compared without a line end, should the text carry one.
            const std::string name = Ask(m_viewer, "acc " + std::to_string(panel) + " get_accName")["text"].asString();
            seen += " named " + name;
            if (!inPane["visible"].asBool() || name.substr(0, name.find_first_of("\r\n")) != "ToolsTabs")
                continue;
            const Json::Value pages = Ask(m_viewer, "children " + std::to_string(panel));
            seen += " " + platform::WriteJson(pages);
            for (const Json::Value& page : pages["children"])
                if (page["text"].asString() == "Thumbnails")
                    pageArea = LocationOf(m_viewer, page["hwnd"].asUInt64());
        }
        return pageArea.width > 0 && pageArea.height > 0;
    });
    ASSERT_TRUE(paged) << "no Thumbnails page with room in the tools panel: " << seen;
    const ScreenRect paneRect = LocationOf(m_viewer, toolsPane);
    EXPECT_GE(pageArea.left, paneRect.left);
    EXPECT_LE(pageArea.Right(), paneRect.Right());
    EXPECT_LT(paneRect.Right(), clientRect.left) << "the tools pane lies left of the MDI client";

    // What the screen shows: the window over most of what was there outside the MDI client and
    // the panel's page area, whose black is the bare screen's; the client's empty view is probed
    // on its own below.
    const auto within = [](const ScreenRect& area, int x, int y) {
        return x >= area.left && x < area.Right() && y >= area.top && y < area.Bottom();
    };
    const auto leftOut = [&](int x, int y) { return within(clientRect, x, y) || within(pageArea, x, y); };
    const auto changedShare = [&](const qvtest::Screenshot& shot) {
        int points = 0;
        int changed = 0;
        for (int y = windowTop + 5; y < windowTop + 730; y += 10) {
            for (int x = windowLeft + 5; x < windowLeft + 1020; x += 10) {
                if (leftOut(x, y))
                    continue;
                ++points;
                changed += shot.At(x, y) != before.At(x, y) ? 1 : 0;
            }
        }
        return static_cast<double>(changed) / points;
    };
    qvtest::Screenshot after;
    EXPECT_TRUE(qvtest::WaitUntil([&] {
        after = qvtest::TakeScreenshot();
        return changedShare(after) >= 0.9;
    })) << changedShare(after);
    int saved = 0;
    qvtest::Run("import -window root png:'" + qvtest::BesideThisProgram("viewer-smoke.png").string() + "'", saved);
    EXPECT_EQ(saved, 0);

    // The title bar in the default look's caption colour beside its text, with the warning in
    // red in the title.
    const auto count = [&](const ScreenRect& area, const std::function<bool(COLORREF)>& wanted) {
        int matching = 0;
        for (int y = area.top; y < area.Bottom(); ++y)
            for (int x = area.left; x < area.Right(); ++x)
                matching += wanted(after.At(x, y)) ? 1 : 0;
        return matching;
    };
    constexpr COLORREF kCaption = RGB(0xBF, 0xDB, 0xFF);
    const auto warningRed = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 120 && GetBValue(c) < 120; };
    EXPECT_EQ(qvtest::Hex(after.At(windowLeft + 700, windowTop + 12)), qvtest::Hex(kCaption));
    EXPECT_EQ(qvtest::Hex(after.At(windowLeft + 4, windowTop + 26)), qvtest::Hex(kCaption));
    EXPECT_GE(count({windowLeft + 100, windowTop + 4, 250, 20}, warningRed), 20);

    // The first button of the main toolbar: the bar's face at its corner and its picture's
    // dark blue strokes inside it.
    ScreenRect firstButton;
    for (const Json::Value& child : children["children"]) {
        if (child["text"].asString() != "Main Toolbar")
            continue;
        const Json::Value located =
            Ask(m_viewer, "acc " + std::to_string(child["hwnd"].asUInt64()) + " accLocation --child 1");
        const Json::Value& place = located["location"];
        if (place.isArray() && place.size() == 4)
            firstButton = {place[0].asInt(), place[1].asInt(), place[2].asInt(), place[3].asInt()};
    }
    ASSERT_GT(firstButton.width, 0);
    constexpr COLORREF kToolbarFace = RGB(0xC8, 0xDF, 0xF9);
    EXPECT_EQ(qvtest::Hex(after.At(firstButton.left + 1, firstButton.top + 1)), qvtest::Hex(kToolbarFace));
    EXPECT_GE(count(firstButton, [](COLORREF c) { return GetBValue(c) < 160 && GetRValue(c) < 80; }), 10);

    // The empty start's view: the selected view's green frame just inside its edge, and its
    // "No image" text in the grey the view derives from its black background.
    ScreenRect view;
    std::vector<std::uint64_t> open{client};
    while (!open.empty() && view.width == 0) {
        const std::uint64_t next = open.back();
        open.pop_back();
        const Json::Value below = Ask(m_viewer, "children " + std::to_string(next));
        for (const Json::Value& child : below["children"]) {
            if (!child["visible"].asBool())
                continue;
            const std::uint64_t handle = child["hwnd"].asUInt64();
            open.push_back(handle);
            int asked = 0;
            const std::string description = qvtest::Run("XDG_RUNTIME_DIR='" + g_runtime.string() + "' '" +
                                                            qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string() +
                                                            "' --pid " + std::to_string(m_viewer) + " acc " +
                                                            std::to_string(handle) + " get_accDescription",
                                                        asked);
            if (description.find("viewState") != std::string::npos)
                view = LocationOf(m_viewer, handle);
        }
    }
    ASSERT_GT(view.width, 0) << "no view in the working area";
    constexpr COLORREF kActiveFrame = RGB(0, 0xFF, 0);
    constexpr COLORREF kNoImageText = RGB(0x20, 0x20, 0x20);
    const int middleX = view.left + view.width / 2;
    const int middleY = view.top + view.height / 2;
    const auto green = [](COLORREF c) { return c == kActiveFrame; };
    EXPECT_GE(count({view.left - 2, middleY, 6, 1}, green), 1) << view.left;
    EXPECT_GE(count({view.Right() - 4, middleY, 6, 1}, green), 1) << view.Right();
    EXPECT_GE(count({middleX, view.top - 2, 1, 6}, green), 1) << view.top;
    EXPECT_GE(count({view.left + view.width / 4, middleY - view.height / 8, view.width / 2, view.height / 4},
                    [](COLORREF c) { return c == kNoImageText; }),
              200);
    EXPECT_EQ(qvtest::Hex(after.At(view.left + 20, view.top + 20)), "000000") << "the view's black background";

    // The exit command closes the window and ends the program. The client reads the answer
    // after the request ran, with two more calls; the posted exit may end the program between
    // them, and the client then reports the lost connection (status 3) instead of "ok". The
    // exit status, the window gone and no crash report below tell a clean end from a crash.
    const std::string tool = qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string();
    const std::string exit =
        qvtest::Run("XDG_RUNTIME_DIR='" + g_runtime.string() + "' '" + tool + "' --pid " + std::to_string(m_viewer) +
                        " json " + std::to_string(frame) + " '{\"hwnd\":" + std::to_string(frame) +
                        ",\"command\":\"DO_ACTION\",\"args\":{\"id\":\"ID_APP_EXIT\","
                        "\"post\":true}}'",
                    status);
    const int clientStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (clientStatus == 0)
        EXPECT_EQ(exit.substr(0, exit.find('\n')), "{\"status\":\"ok\"}");
    else
        EXPECT_EQ(clientStatus, 3) << exit;
    EXPECT_EQ(WaitForEnd(), 0);
    const std::string gone = qvtest::Run("xdotool search --name '^Quenry Vada'", status);
    EXPECT_NE(status, 0) << gone;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(m_home / "data", error))
        EXPECT_NE(entry.path().extension(), ".rpt") << entry.path();
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
