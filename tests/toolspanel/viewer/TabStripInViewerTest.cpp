// The tools panel's tab strip in the viewer the tree builds, on an Xvfb screen of 1280 x 1024
// with a fresh home: pydicom's CT_small in a store folder made at test time and opened from the
// command line. In one session the Layout tab, dragged onto the Tools tab with the mouse, takes
// its place; a click on the Tools tab, found where the strip tells automation it lies, brings up
// its page, and a click on the rotate group's "rotate right" button turns the view's picture by
// a quarter turn clockwise. After the exit command the stored tab order lists Layout before
// Tools. The screenshot of the new order with the turned picture stays as a PNG file in
// "tab-strip-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"
#include "settings/ToolBoxState.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerSettingsWriter.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/toolspanel/viewer/AccessibleText.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tab_strip_in_viewer_test {

using toolstest::AccessibleText;

namespace fs = std::filesystem;
using qvtest::ScreenRect;

constexpr int kToolsPaneId = 857;
// The rotate group's "rotate right" button (IDC_FILTER_ROTATE_RIGHT).
constexpr int kRotateRightId = 17919;
// CT_small's size.
constexpr int kColumns = 128;
constexpr int kRows = 128;

// The visible child of `window` whose accessible name is `name`; 0 for none.
std::uint64_t ChildNamed(qvtest::Session& session, std::uint64_t window, const std::string& name)
{
    Json::Value reply;
    if (window == 0 || !session.Viewer().TryAsk("children " + std::to_string(window), reply))
        return 0;
    for (const Json::Value& child : reply["children"]) {
        const std::uint64_t handle = child["hwnd"].asUInt64();
        if (child["visible"].asBool() && AccessibleText(session, handle, "get_accName", 0) == name)
            return handle;
    }
    return 0;
}

// The pages of the strip's tabs in tab order, by their accessible names.
std::vector<std::string> TabNames(qvtest::Session& session, std::uint64_t strip)
{
    std::vector<std::string> names;
    for (int child = 1; child < 20; ++child) {
        std::string name = AccessibleText(session, strip, "get_accName", child);
        if (name.empty())
            break;
        names.push_back(std::move(name));
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : "|") + name;
    return text;
}

// Where tab `index` (in tab order) of the strip lies on the screen, as the strip tells
// automation clients; empty when it does not answer.
ScreenRect TabPlace(qvtest::Session& session, std::uint64_t strip, int index)
{
    Json::Value reply;
    if (index < 0 || !session.Viewer().TryAsk(
                         "acc " + std::to_string(strip) + " accLocation --child " + std::to_string(index + 1), reply))
        return {};
    return qvtest::Session::RectOf(reply);
}
// A point of a tab's fill near its top end, clear of its image.
POINT TabFillPoint(const ScreenRect& tab)
{
    return POINT{tab.left + tab.width / 2, tab.top + 6};
}

int IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found != names.end() ? static_cast<int>(found - names.begin()) : -1;
}

// How the screen shows the turn. The pixel at (x, y) after a quarter turn clockwise came from
// (y, rows - 1 - x). The points read lie every 4 image pixels, clear of the image's edge, where
// the first picture is flat (its 3 x 3 image pixels around the point within 4 grey levels), so
// that the magnified picture's blending at edges, which need not be the same once turned, plays
// no part; among them those where the first picture itself differs by more than 10 grey levels
// tell a turned picture from one that did not turn.
struct TurnReading {
    int points = 0;
    int telling = 0;
    int matching = 0;
    std::string firstMismatch;
};
TurnReading ReadTurn(const qvtest::Screenshot& before, const qvtest::Screenshot& after, const qvtest::ImagePlace& place)
{
    const auto grey = [&](const qvtest::Screenshot& shot, int x, int y) {
        const POINT at = place.At(x, y);
        return qvtest::Grey(shot.At(at.x, at.y));
    };
    TurnReading reading;
    for (int y = 4; y < kRows - 4; y += 4) {
        for (int x = 4; x < kColumns - 4; x += 4) {
            const int fromX = y;
            const int fromY = kRows - 1 - x;
            int lowest = 255;
            int highest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int value = grey(before, fromX + dx, fromY + dy);
                    lowest = std::min(lowest, value);
                    highest = std::max(highest, value);
                }
            if (highest - lowest > 4)
                continue;
            const int expected = grey(before, fromX, fromY);
            const int shown = grey(after, x, y);
            ++reading.points;
            reading.telling += std::abs(grey(before, x, y) - expected) > 10 ? 1 : 0;
            if (std::abs(shown - expected) <= 1)
                ++reading.matching;
            else if (reading.firstMismatch.empty())
                reading.firstMismatch = "image (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                                        std::to_string(shown) + ", " + std::to_string(expected) + " expected";
        }
    }
    return reading;
}

// The viewer started on CT_small with its picture shown, and its tab strip found: the strip's
// window, its place on the screen and its tabs' names, read again until two reads agree, so that
// the tabs the start-up adds are there.
struct StartedViewer {
    std::uint64_t view = 0;
    std::uint64_t strip = 0;
    ScreenRect stripRect;
    std::vector<std::string> names;
    qvtest::ImagePlace place;
};

::testing::AssertionResult StartWithStrip(qvtest::Session& session, const qvtest::StudyStore& store,
                                          StartedViewer& started)
{
    if (auto result = qvtest::StartOnStudy(session, store, store.ctSmallStudyUID, started.view); !result)
        return result;
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(started.view, kColumns, kRows)).has_value(); });
    if (!place)
        return ::testing::AssertionFailure() << "the view names no bitmap place" << session.Viewer().Log();
    started.place = *place;
    std::vector<std::string> previous;
    ScreenRect previousRect;
    const bool found = qvtest::WaitUntil([&] {
        const Json::Value pane = qvtest::FindChildWithId(session, session.Frame(), kToolsPaneId).child;
        const std::uint64_t panel = pane.isObject() ? ChildNamed(session, pane["hwnd"].asUInt64(), "ToolsTabs") : 0;
        started.strip = ChildNamed(session, panel, "ToolsTabControl");
        started.names = started.strip != 0 ? TabNames(session, started.strip) : std::vector<std::string>();
        started.stripRect = started.strip != 0 ? session.Location(started.strip) : ScreenRect();
        const bool steady = started.names == previous && started.stripRect.left == previousRect.left &&
                            started.stripRect.top == previousRect.top &&
                            started.stripRect.height == previousRect.height;
        previous = started.names;
        previousRect = started.stripRect;
        return steady && started.stripRect.HasRoom() && IndexOf(started.names, "Tools") >= 0 &&
               IndexOf(started.names, "Layout") >= 0;
    });
    if (!found)
        return ::testing::AssertionFailure()
               << "no strip with Tools and Layout tabs: " << Joined(started.names) << session.Viewer().Log();
    return ::testing::AssertionSuccess();
}

void ExitViewer(qvtest::Session& session)
{
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    ASSERT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}

TEST(TabStripInViewer, TheLayoutTabDraggedOntoToolsTakesItsPlaceThenToolsRotateRightTurnsTheView)
{
    qvtest::StudyStore store;
    ASSERT_TRUE(qvtest::MakeCtSmallStore(store));
    const fs::path screens = qvtest::FreshScreensFolder("tab-strip-viewer-screens");
    const fs::path home = qvtest::WorkFolder() / "home";
    qvtest::Session session(store, home);
    StartedViewer started;
    ASSERT_TRUE(StartWithStrip(session, store, started));
    const int tools = IndexOf(started.names, "Tools");
    const int layout = IndexOf(started.names, "Layout");
    ASSERT_EQ(layout, tools + 1) << Joined(started.names);
    const qvtest::Screenshot startShot = qvtest::TakeScreenshot();
    const auto tabPlace = [&](int index) { return TabPlace(session, started.strip, index); };
    const ScreenRect toolsTab = tabPlace(tools);
    const ScreenRect layoutTab = tabPlace(layout);
    ASSERT_TRUE(toolsTab.HasRoom() && layoutTab.HasRoom()) << "the strip names no place of its tabs";
    // The selected tab's fill differs from the others'.
    const auto pixelAt = [](const qvtest::Screenshot& shot, POINT at) { return shot.At(at.x, at.y); };
    // The fresh home's first start shows the Thumbnails page, on the first tab.
    ASSERT_EQ(started.names.front(), "Thumbnails") << Joined(started.names);
    const COLORREF selectedFill = pixelAt(startShot, TabFillPoint(tabPlace(0)));
    ASSERT_NE(selectedFill, pixelAt(startShot, TabFillPoint(toolsTab))) << "the selected tab stands out";

    // Layout pressed, dragged up over Tools in a few moves, and let go there.
    const POINT from = layoutTab.Centre();
    const POINT to = toolsTab.Centre();
    qvtest::XDo("mousemove " + qvtest::At(from) + " mousedown 1");
    qvtest::XDo("mousemove " + qvtest::At({from.x, from.y - 4}) + " mousemove " +
                qvtest::At({from.x, (from.y + to.y) / 2}) + " mousemove " + qvtest::At(to));
    qvtest::XDo("mouseup 1");
    std::vector<std::string> reordered;
    const bool moved = qvtest::WaitUntil([&] {
        reordered = TabNames(session, started.strip);
        return IndexOf(reordered, "Layout") == tools && IndexOf(reordered, "Tools") == tools + 1;
    });
    ASSERT_TRUE(moved) << "before: " << Joined(started.names) << "; after the drag: " << Joined(reordered)
                       << session.Viewer().Log();
    EXPECT_EQ(reordered.size(), started.names.size());
    // The screen shows the dragged Layout tab selected at the place Tools had.
    const POINT layoutFill = TabFillPoint(tabPlace(tools));
    const bool shown = qvtest::WaitUntil([&] { return pixelAt(qvtest::TakeScreenshot(), layoutFill) == selectedFill; });
    EXPECT_TRUE(shown) << "the tab at " << qvtest::At(layoutFill) << " is not drawn selected";

    // A click on the Tools tab, now below Layout, brings up its page with the rotate group; its
    // "rotate right" turns the view a quarter turn clockwise.
    const ScreenRect movedTools = tabPlace(tools + 1);
    ASSERT_TRUE(movedTools.HasRoom());
    qvtest::XDo("mousemove " + qvtest::At(movedTools.Centre()) + " click 1");
    qvtest::FoundChild button;
    qvtest::WaitUntil(
        [&] { return (button = qvtest::FindChildWithId(session, session.Frame(), kRotateRightId)).parent != 0; });
    ASSERT_NE(button.parent, 0u) << "no rotate right button shows" << session.Viewer().Log();
    const ScreenRect buttonRect = session.Location(button.child["hwnd"].asUInt64());
    ASSERT_TRUE(buttonRect.HasRoom());
    qvtest::XDo("mousemove " + qvtest::At(buttonRect.Centre()) + " click 1");

    const TurnReading unturned = ReadTurn(startShot, startShot, started.place);
    ASSERT_GE(unturned.telling, 20) << "too few points tell a turned picture from the first one";
    ASSERT_GE(4 * unturned.telling, 3 * unturned.points) << "most points must tell the turn";
    // A picture that did not turn matches at a quarter of the points at most; a turned one within
    // one grey level at nearly all of them (a few lie where the turned picture's blending differs).
    TurnReading reading;
    const bool turned = qvtest::WaitUntil([&] {
        reading = ReadTurn(startShot, qvtest::TakeScreenshot(), started.place);
        return reading.points > 0 && 100 * reading.matching >= 95 * reading.points;
    });
    // The strip in its new order with Tools selected, and the turned picture.
    qvtest::KeepLastScreenshot(screens / "reordered-and-rotated.png");
    EXPECT_TRUE(turned) << reading.matching << " of " << reading.points
                        << " points turned; first other: " << reading.firstMismatch << session.Viewer().Log();
    EXPECT_EQ(TabNames(session, started.strip), reordered) << "the click keeps the order";

    ASSERT_NO_FATAL_FAILURE(ExitViewer(session));

    // The stored order, read from the home's settings store by a process of its own.
    const fs::path orderFile = qvtest::WorkFolder() / "stored-tabs-order.txt";
    fs::remove(orderFile);
    ASSERT_TRUE(qvtest::WriteViewerSettings(home, [&] {
        std::vector<std::wstring> pages;
        Settings::GetToolBoxTabsOrder(pages);
        std::ofstream out(orderFile);
        for (const std::wstring& page : pages)
            out << platform::WideToUtf8(page) << "\n";
        if (!out)
            _exit(4);
    }));
    std::vector<std::string> stored;
    std::ifstream in(orderFile);
    for (std::string line; std::getline(in, line);)
        stored.push_back(line);
    const int storedLayout = IndexOf(stored, "Layout");
    const int storedTools = IndexOf(stored, "Tools");
    EXPECT_GE(storedLayout, 0) << Joined(stored);
    EXPECT_LT(storedLayout, storedTools) << Joined(stored);
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
