// A distance measured with the mouse in the real viewer: CT_small's own study opened from the
// store folder, with the viewer's home set before the start to clear measurements without a
// question and to draw distances in pure yellow, a colour the grey CT image never shows. The
// distance tool is chosen through the main window's command, the distance placed with two
// clicks in the view, and the screen then shows a yellow line between the two clicks; the
// command that clears the image's measurements gives the image back as it was before the clicks.
#include "frames/neighbours/MeasurementTypes.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace e2e_measure_distance {

using qvtest::ImagePlace;
using qvtest::Screenshot;
using qvtest::Session;
using qvtest::Text;

// CT_small: 128 x 128 pixels.
constexpr int kColumns = 128;
constexpr int kRows = 128;
// The distances' colour the home is given.
constexpr COLORREF kMeasurementColour = RGB(255, 255, 0);
// The two clicks, in image pixels: a slanted line across the body, well inside the image.
constexpr double kFirstX = 30;
constexpr double kFirstY = 40;
constexpr double kSecondX = 100;
constexpr double kSecondY = 90;
// Where the line is probed, as fractions of the way from the first click to the second; the ends
// themselves carry the line's end marks.
constexpr double kFractions[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
// How far across the line a probe looks: a slanted line of one pixel steps between rows, and a
// highlighted one is three pixels wide.
constexpr int kAcross = 2;

std::vector<POINT> PointsAlong(POINT from, POINT to)
{
    std::vector<POINT> points;
    for (const double t : kFractions)
        points.push_back(
            {from.x + static_cast<LONG>((to.x - from.x) * t), from.y + static_cast<LONG>((to.y - from.y) * t)});
    return points;
}
}

using qvtest::ViewerEndToEnd;

// CT_small fitted into the view, the distance tool chosen: a click, a few moves and a second
// click draw a yellow line from the first click to the second, seen all along its way; clearing
// the image's measurements shows the image there again, pixel for pixel as before the clicks.
TEST_F(ViewerEndToEnd, ADistanceDrawnWithTheMouse)
{
    using namespace e2e_measure_distance;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "measure-distance");
    ASSERT_TRUE(session.WriteSettings([] {
        Settings::SetAskDeleteAnnotations(false);
        Settings::SetMeasurementColor(frames::DISTANCE, kMeasurementColour, nullptr);
    }));
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";

    std::optional<ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    const POINT first = place->At(kFirstX, kFirstY);
    const POINT second = place->At(kSecondX, kSecondY);
    const std::vector<POINT> probes = PointsAlong(first, second);

    // The image as the view shows it before the clicks, once it has done painting.
    const std::optional<Screenshot> settled = qvtest::SettledScreenshot(probes, kAcross);
    ASSERT_TRUE(settled.has_value()) << "the view keeps changing along the line";
    const Screenshot& before = *settled;
    for (const POINT& probe : probes)
        ASSERT_FALSE(qvtest::ShowsColourNear(before, probe, kMeasurementColour, kAcross))
            << "the image itself shows the measurement colour near " << Text(probe);

    ASSERT_EQ(qvtest::RunCommand(session, "ID_MEASURE_DISTANCE"), "ok");
    // The view sees the pointer come in before the first press, and the moves to the second click
    // on the way, as a hand gives them.
    qvtest::ClickThenClick(first, second);

    std::string missing;
    qvtest::WaitUntil([&] {
        return (missing = qvtest::ProbesWithoutColour(qvtest::TakeScreenshot(), probes, kMeasurementColour, kAcross))
            .empty();
    });
    qvtest::KeepScreenNow("measure-distance-drawn");
    EXPECT_EQ(missing, "") << "no line of the measurement colour from " << Text(first) << " to " << Text(second)
                           << " at these points along it";

    ASSERT_EQ(qvtest::RunCommand(session, "ID_CLEAR_MEASUREMENTS_IMAGE"), "ok");
    std::string changed;
    qvtest::WaitUntil(
        [&] { return (changed = qvtest::ProbesChanged(qvtest::TakeScreenshot(), before, probes, kAcross)).empty(); });
    qvtest::KeepScreenNow("measure-distance-cleared");
    EXPECT_EQ(changed, "") << "the image does not show again along the cleared line";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
