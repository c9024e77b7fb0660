// The filter page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh
// home: pydicom's CT_small in a store folder made at test time and opened from the command line.
// The cine tool's command shows the Tools page, which holds the filter group: its slider and its
// three labels. A click at the right end of the slider's channel pages the thumb towards
// sharpening (by a fifth of the range, to +4), and the view's picture changes at five points
// inside the image where it has edges; a double click on the channel further right, where its
// first press alone would page the thumb on to +8, takes the view back to its unfiltered image:
// the slider reads 0 (its accessible value) and the same points show what they showed at first.
// The screenshots stay as PNG files in "filter-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace filter_page_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;

// The page's slider and labels (IDC_SLIDER_LEVEL, IDC_SOFTEN_LBL, IDC_ORIGINAL_LBL,
// IDC_SHARPEN_LBL).
constexpr int kSliderId = 1017;
constexpr int kLabelIds[] = {17939, 17940, 17941};
// CT_small's size.
constexpr int kColumns = 128;
constexpr int kRows = 128;
constexpr int kProbes = 5;

using qvtest::VisibleChild;

// Five points of the image where the unfiltered picture has its strongest edges in mid greys,
// at least 16 image pixels apart: there a sharpening filter must change what the screen shows.
std::vector<POINT> EdgeProbes(const qvtest::Screenshot& shot, const qvtest::ImagePlace& place)
{
    struct Candidate {
        POINT at;
        int strength;
        int x, y;
    };
    const auto grey = [&](double x, double y) {
        const POINT at = place.At(x, y);
        return qvtest::Grey(shot.At(at.x, at.y));
    };
    std::vector<Candidate> candidates;
    for (int y = 8; y < kRows - 8; y += 2) {
        for (int x = 8; x < kColumns - 8; x += 2) {
            const int centre = grey(x, y);
            if (centre < 40 || centre > 215)
                continue;
            const int strength =
                std::abs(4 * centre - grey(x - 2, y) - grey(x + 2, y) - grey(x, y - 2) - grey(x, y + 2));
            candidates.push_back({place.At(x, y), strength, x, y});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });
    std::vector<Candidate> chosen;
    for (const Candidate& c : candidates) {
        if (chosen.size() == kProbes)
            break;
        const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const Candidate& other) {
            return std::abs(other.x - c.x) >= 16 || std::abs(other.y - c.y) >= 16;
        });
        if (apart)
            chosen.push_back(c);
    }
    std::vector<POINT> probes;
    probes.reserve(chosen.size());
    for (const Candidate& c : chosen)
        probes.push_back(c.at);
    return probes;
}

// The slider's position as its accessible value gives it; empty when it cannot be read.
std::string SliderPosition(qvtest::Session& session, std::uint64_t slider)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(slider) + " get_accValue", reply))
        return {};
    return reply["text"].isString() ? reply["text"].asString() : std::string();
}

std::vector<COLORREF> Colours(const qvtest::Screenshot& shot, const std::vector<POINT>& probes)
{
    std::vector<COLORREF> colours;
    colours.reserve(probes.size());
    for (const POINT& at : probes)
        colours.push_back(shot.At(at.x, at.y));
    return colours;
}

std::string Shown(const std::vector<POINT>& probes, const std::vector<COLORREF>& colours)
{
    std::string text;
    for (std::size_t i = 0; i < probes.size() && i < colours.size(); ++i)
        text += " " + std::to_string(probes[i].x) + "," + std::to_string(probes[i].y) + "=" + qvtest::Hex(colours[i]);
    return text;
}

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

TEST(FilterPageInViewer, TheSliderSharpensTheViewAndADoubleClickTakesItBack)
{
    qvtest::StudyStore store;
    ASSERT_TRUE(qvtest::MakeCtSmallStore(store));
    const fs::path screens = qvtest::FreshScreensFolder("filter-page-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, store.ctSmallStudyUID, view));

    // The Tools page, brought up as the menu's command for the cine tool does (a fresh home
    // starts on the Thumbnails page): the filter group shows on it with the cine group.
    qvtest::ShowToolsPage(session);
    std::uint64_t page = 0;
    Json::Value slider;
    const bool shown = qvtest::WaitUntil([&] {
        page = qvtest::FindChildWithId(session, session.Frame(), kSliderId).parent;
        slider = page != 0 ? VisibleChild(session, page, kSliderId) : Json::Value();
        return slider.isObject();
    });
    KeepScreen(screens, "tools-page.png");
    ASSERT_TRUE(shown) << "no filter slider shows" << session.Viewer().Log();
    for (const int id : kLabelIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(VisibleChild(session, page, id).isObject());
    }
    const std::uint64_t sliderWindow = slider["hwnd"].asUInt64();
    const ScreenRect sliderRect = session.Location(sliderWindow);
    ASSERT_TRUE(sliderRect.HasRoom());
    ASSERT_EQ(SliderPosition(session, sliderWindow), "0");

    // The unfiltered picture and the points to watch.
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    const qvtest::Screenshot firstShot = qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "unfiltered.png");
    const std::vector<POINT> probes = EdgeProbes(firstShot, *place);
    ASSERT_EQ(probes.size(), static_cast<std::size_t>(kProbes)) << "too few edges in the image";
    const std::vector<COLORREF> first = Colours(firstShot, probes);

    // A click near the right end of the channel: the thumb pages towards it, into sharpening.
    const int middle = sliderRect.top + sliderRect.height / 2;
    qvtest::XDo("mousemove " + qvtest::At(POINT{sliderRect.Right() - 6, middle}));
    qvtest::XDo("click 1");
    std::vector<COLORREF> sharpened;
    const bool changed = qvtest::WaitUntil([&] {
        sharpened = Colours(qvtest::TakeScreenshot(), probes);
        for (std::size_t i = 0; i < sharpened.size(); ++i)
            if (sharpened[i] == first[i])
                return false;
        return true;
    });
    qvtest::KeepLastScreenshot(screens / "sharpened.png");
    EXPECT_TRUE(changed) << "unfiltered:" << Shown(probes, first) << "; after the click:" << Shown(probes, sharpened)
                         << session.Viewer().Log();
    EXPECT_EQ(SliderPosition(session, sliderWindow), "4") << "a page is a fifth of the range";

    // A double click still right of the thumb, six pixels from the first click (outside the
    // double-click rectangle, so that the two are no pair): without the double click its first
    // press would page the thumb on to +8 and the view stay sharpened.
    qvtest::XDo("mousemove " + qvtest::At(POINT{sliderRect.Right() - 12, middle}));
    qvtest::XDo("click --repeat 2 --delay 60 1");
    std::vector<COLORREF> reset;
    std::string position;
    const bool back = qvtest::WaitUntil([&] {
        position = SliderPosition(session, sliderWindow);
        return (reset = Colours(qvtest::TakeScreenshot(), probes)) == first && position == "0";
    });
    qvtest::KeepLastScreenshot(screens / "reset.png");
    EXPECT_TRUE(back) << "unfiltered:" << Shown(probes, first) << "; after the double click:" << Shown(probes, reset)
                      << "; the slider at " << position;

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
