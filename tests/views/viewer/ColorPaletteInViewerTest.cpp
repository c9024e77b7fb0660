// The colour palette beside the pane in the viewer the tree builds, on an Xvfb screen of
// 1280 x 1024: pydicom's CT_small in a store folder made at test time, the viewer's home set
// before its start to show the palettes on the right of their panes, the study opened from the
// command line. The working area's palette answers "ColorPalette" and describes the grey map;
// the screen shows a grey ramp, dark at the bottom. A right click on the bar opens the colour-map
// menu, where four Down keys and Enter choose hot iron: the description names it, the bar shows
// red above green, and the image is no longer grey. The screenshots stay as PNG files in
// "color-palette-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "settings/Profile.h"
#include "settings/ViewToolSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;

// CT_small: 128 x 128 pixels.
constexpr int kColumns = 128;
constexpr int kRows = 128;

// The accessible name a window answers; empty when it answers none.
std::string AccessibleName(qvtest::Session& session, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(window) + " get_accName", reply))
        return {};
    return reply["text"].asString();
}

// The visible palette among the children of the working area; 0 when there is none.
std::uint64_t FindPalette(qvtest::Session& session)
{
    for (const Json::Value& window : session.Descendants(session.Frame())) {
        const std::uint64_t area = window["hwnd"].asUInt64();
        if (AccessibleName(session, area) != "WorkingArea")
            continue;
        Json::Value children;
        if (!session.Viewer().TryAsk("children " + std::to_string(area), children))
            continue;
        for (const Json::Value& child : children["children"]) {
            const std::uint64_t palette = child["hwnd"].asUInt64();
            if (child["visible"].asBool() && AccessibleName(session, palette) == "ColorPalette")
                return palette;
        }
    }
    return 0;
}

// The type the palette's description gives its first bar; empty without one.
std::string FirstBarType(qvtest::Session& session, std::uint64_t palette)
{
    const Json::Value maps = session.Description(palette)["colormaps"];
    return maps.isArray() && !maps.empty() ? maps[0]["type"].asString() : std::string();
}

// Two points on the middle column of the bar, near its top and its bottom.
std::pair<POINT, POINT> BarProbes(const ScreenRect& bar)
{
    const int x = bar.left + bar.width / 2;
    return {POINT{x, bar.top + bar.height / 8}, POINT{x, bar.Bottom() - 1 - bar.height / 8}};
}

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

TEST(ColorPaletteInViewer, ShowsTheGreyRampAndTakesHotIronFromItsMenu)
{
    qvtest::StudyStore store;
    ASSERT_TRUE(qvtest::MakeCtSmallStore(store));
    const fs::path screens = qvtest::FreshScreensFolder("color-palette-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.WriteSettings([] {
        Settings::SetWorkingAreaColorPaletteShowColorPalette(true);
        Profile::WriteInt(L"Settings\\WorkingArea\\ColorPalette", L"Align", 1);
    }));
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, store.ctSmallStudyUID, view));

    std::uint64_t palette = 0;
    qvtest::WaitUntil([&] { return (palette = FindPalette(session)) != 0; });
    ASSERT_NE(palette, 0u) << "no palette among the working area's children";
    ASSERT_TRUE(qvtest::WaitUntil([&] { return FirstBarType(session, palette) == "GRAY"; }))
        << platform::WriteJson(session.Description(palette));
    const Json::Value description = session.Description(palette);
    EXPECT_TRUE(description["visible"].asBool());
    EXPECT_TRUE(description["vertical"].asBool());
    EXPECT_FALSE(description["invert"].asBool());

    // The bar's inner rectangle on the screen.
    const ScreenRect window = session.Location(palette);
    const ScreenRect bar = qvtest::Session::RectOfDrawer(description["colormaps"][0]["rect"]);
    ASSERT_TRUE(bar.HasRoom()) << platform::WriteJson(description);
    const ScreenRect onScreen{window.left + bar.left, window.top + bar.top, bar.width, bar.height};
    const auto probes = BarProbes(onScreen);
    const POINT top = probes.first;
    const POINT bottom = probes.second;
    std::string seen;
    const bool ramp = qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        const COLORREF high = shot.At(top.x, top.y);
        const COLORREF low = shot.At(bottom.x, bottom.y);
        seen = qvtest::Hex(high) + " over " + qvtest::Hex(low);
        return qvtest::IsGrey(high) && qvtest::IsGrey(low) && qvtest::Grey(low) + 100 < qvtest::Grey(high);
    });
    KeepScreen(screens, "grey-ramp.png");
    ASSERT_TRUE(ramp) << "the bar at " << qvtest::Text(top) << " and " << qvtest::Text(bottom) << " shows " << seen;

    // A point of the image in a mid grey, to be coloured by hot iron.
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    std::optional<POINT> probe;
    {
        const Screenshot shot = qvtest::TakeScreenshot();
        for (int y = 16; y < kRows && !probe; y += 8)
            for (int x = 16; x < kColumns && !probe; x += 8) {
                const POINT at = place->At(x, y);
                const COLORREF colour = shot.At(at.x, at.y);
                if (qvtest::IsGrey(colour) && qvtest::Grey(colour) > 60 && qvtest::Grey(colour) < 200)
                    probe = at;
            }
    }
    ASSERT_TRUE(probe.has_value()) << "no mid grey in the image";

    // The menu at the bar, then hot iron: "* Gray", grey, grey inverted, hot iron. The menu
    // comes as a new visible top-level window of the viewer.
    const auto visibleWindows = [&] {
        std::vector<std::uint64_t> shown;
        Json::Value windows;
        if (session.Viewer().TryAsk("windows", windows))
            for (const Json::Value& entry : windows["windows"])
                if (entry["visible"].asBool())
                    shown.push_back(entry["hwnd"].asUInt64());
        return shown;
    };
    const std::vector<std::uint64_t> before = visibleWindows();
    qvtest::XDo("mousemove " + qvtest::At(onScreen.Centre()));
    qvtest::XDo("click 3");
    const bool menuShown = qvtest::WaitUntil([&] {
        for (const std::uint64_t shown : visibleWindows())
            if (std::find(before.begin(), before.end(), shown) == before.end())
                return true;
        return false;
    });
    KeepScreen(screens, "menu.png");
    ASSERT_TRUE(menuShown) << "no colour-map menu";
    for (int i = 0; i < 4; ++i)
        qvtest::XDo("key Down");
    qvtest::XDo("key Return");

    const bool hotIron = qvtest::WaitUntil([&] { return FirstBarType(session, palette) == "HotIron"; });
    ASSERT_TRUE(hotIron) << platform::WriteJson(session.Description(palette));
    const bool coloured = qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        const COLORREF high = shot.At(top.x, top.y);
        const COLORREF shown = shot.At(probe->x, probe->y);
        seen = qvtest::Hex(high) + ", the image " + qvtest::Hex(shown);
        return GetRValue(high) > GetGValue(high) && !qvtest::IsGrey(shown);
    });
    KeepScreen(screens, "hot-iron.png");
    EXPECT_TRUE(coloured) << "the bar's top at " << qvtest::Text(top) << " and the image at " << qvtest::Text(*probe)
                          << " show " << seen;
    const COLORREF low = qvtest::TakeScreenshot().At(bottom.x, bottom.y);
    EXPECT_GT(GetRValue(low), GetGValue(low)) << qvtest::Hex(low);
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
