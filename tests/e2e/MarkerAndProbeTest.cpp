// A marker and a probe put down with the mouse in the real viewer: CT_small's own study opened from
// the store folder, with the viewer's home set before the start to draw markers in pure yellow and
// probes in pure cyan, colours the grey CT image never shows. The marker tool is chosen through the
// main window's command, pressed at one point and clicked at another: the screen shows the line
// between them with the arrow's barbs at the tip and none at the start. Then the spot density tool
// and one click: the probe's cross shows there, its arms one hundredth of the image's shown width.
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/access/AutomationJson.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace e2e_marker_and_probe {

using qvtest::ImagePlace;
using qvtest::Offset;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;
using qvtest::Text;

// CT_small: 128 x 128 pixels.
constexpr int kColumns = 128;
constexpr int kRows = 128;
constexpr COLORREF kMarkerColour = RGB(255, 255, 0);
constexpr COLORREF kProbeColour = RGB(0, 255, 255);
// In the view's client pixels: the marker's press and its tip's click, and the probe's click.
constexpr POINT kPress{200, 200};
constexpr POINT kTip{300, 250};
constexpr POINT kProbe{250, 300};
// The arrow's barbs: 5 pixels long for a line one pixel wide, 30 degrees off the line.
constexpr double kBarb = 5.0;
// How far off its place a probe looks: a slanted line of one pixel steps between rows.
constexpr int kAcross = 1;

// Points along the line from `a` to `b`, its ends left out.
std::vector<POINT> PointsAlong(POINT a, POINT b)
{
    std::vector<POINT> points;
    for (const double t : {0.2, 0.4, 0.6, 0.8})
        points.push_back({a.x + static_cast<LONG>(std::lround((b.x - a.x) * t)),
                          a.y + static_cast<LONG>(std::lround((b.y - a.y) * t))});
    return points;
}

// The ends of the two barbs an arrow at `tip` of a line from `other` would have: the line's
// direction back from the tip turned 30 degrees either way.
std::vector<POINT> BarbEnds(POINT tip, POINT other)
{
    const double dx = other.x - tip.x;
    const double dy = other.y - tip.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double cosine = std::cos(M_PI / 6);
    const double sine = std::sin(M_PI / 6);
    std::vector<POINT> ends;
    for (const double turn : {sine, -sine}) {
        const double bx = ux * cosine - uy * turn;
        const double by = uy * cosine + ux * turn;
        ends.push_back(
            {tip.x + static_cast<LONG>(std::lround(bx * kBarb)), tip.y + static_cast<LONG>(std::lround(by * kBarb))});
    }
    return ends;
}

}

using qvtest::ViewerEndToEnd;

TEST_F(ViewerEndToEnd, AMarkerWithItsArrowAndAProbesCrossPutDownWithTheMouse)
{
    using namespace e2e_marker_and_probe;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "marker-and-probe");
    ASSERT_TRUE(session.WriteSettings([] {
        Settings::SetMeasurementColor(frames::MARKER, kMarkerColour, nullptr);
        Settings::SetMeasurementColor(frames::PROBE, kProbeColour, nullptr);
    }));
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";

    std::optional<ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    const ScreenRect client = session.Location(view);
    const POINT press = Offset(kPress, client);
    const POINT tip = Offset(kTip, client);
    const POINT probe = Offset(kProbe, client);
    const POINT imageStart = place->At(0, 0);
    const POINT imageEnd = place->At(kColumns - 1, kRows - 1);
    for (const POINT point : {press, tip, probe})
        ASSERT_TRUE(point.x > imageStart.x && point.x < imageEnd.x && point.y > imageStart.y && point.y < imageEnd.y)
            << Text(point) << " is not on the image from " << Text(imageStart) << " to " << Text(imageEnd);

    const std::vector<POINT> line = PointsAlong(press, tip);
    const std::vector<POINT> barbs = BarbEnds(tip, press);
    // Where barbs would lie at the start, had it an arrow too.
    const std::vector<POINT> startBarbs = BarbEnds(press, tip);
    // One hundredth of the image's shown width on each side of the probe's point.
    const int arm = static_cast<int>(std::trunc((imageEnd.x - imageStart.x + 1) * 0.01));
    ASSERT_GE(arm, 2) << "the image is shown too small for its cross's arms to be told from its centre";
    const auto armEnds = [arm](POINT centre) {
        return std::vector<POINT>{{centre.x - arm, centre.y},
                                  {centre.x + arm, centre.y},
                                  {centre.x, centre.y - arm},
                                  {centre.x, centre.y + arm}};
    };
    const std::vector<POINT> arms = armEnds(probe);

    std::vector<POINT> all = line;
    all.insert(all.end(), barbs.begin(), barbs.end());
    all.insert(all.end(), startBarbs.begin(), startBarbs.end());
    all.insert(all.end(), arms.begin(), arms.end());
    const std::optional<Screenshot> settled = qvtest::SettledScreenshot(all, kAcross);
    ASSERT_TRUE(settled.has_value()) << "the view keeps changing where the marker and the probe go";
    for (const POINT& point : all)
        for (const COLORREF colour : {kMarkerColour, kProbeColour})
            ASSERT_FALSE(qvtest::ShowsColourNear(*settled, point, colour, kAcross))
                << "the image itself shows a measurement colour near " << Text(point);

    // The marker: a press, the pointer to the tip, a click there.
    ASSERT_EQ(qvtest::RunCommand(session, "ID_MEASURE_MARKER"), "ok");
    qvtest::ClickThenClick(press, tip);

    std::string missing;
    qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        missing = qvtest::ProbesWithoutColour(shot, line, kMarkerColour, kAcross) +
                  qvtest::ProbesWithoutColour(shot, barbs, kMarkerColour, kAcross);
        return missing.empty();
    });
    const Screenshot marked = qvtest::TakeScreenshot();
    qvtest::KeepScreenNow("marker-drawn");
    EXPECT_EQ(missing, "") << "no marker line from " << Text(press) << " to " << Text(tip)
                           << " with barbs at its tip at these points";
    for (const POINT& point : startBarbs)
        EXPECT_FALSE(qvtest::ShowsColourNear(marked, point, kMarkerColour, 0))
            << "the start carries a barb at " << Text(point);

    // The marker asks for its text; none is given.
    qvtest::XDo("key Return");

    // The probe: one click.
    ASSERT_EQ(qvtest::RunCommand(session, "ID_SPOT_DENSITY"), "ok");
    qvtest::PointerOnto(probe);
    qvtest::Click();
    // The click's point goes into image coordinates and comes back; where the image lies at a
    // half pixel on the screen, the cross's centre may come back a pixel off the click's, as the
    // marker's line may. Its arms are then measured from the centre it has.
    POINT centre = probe;
    qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        missing = qvtest::ProbesWithoutColour(shot, arms, kProbeColour, 0) +
                  qvtest::ProbesWithoutColour(shot, {probe}, kProbeColour, 0);
        for (int dy = -kAcross; dy <= kAcross && !missing.empty(); ++dy)
            for (int dx = -kAcross; dx <= kAcross && !missing.empty(); ++dx) {
                const POINT near{probe.x + dx, probe.y + dy};
                if (qvtest::ProbesWithoutColour(shot, armEnds(near), kProbeColour, 0).empty() &&
                    qvtest::ProbesWithoutColour(shot, {near}, kProbeColour, 0).empty()) {
                    centre = near;
                    missing.clear();
                }
            }
        return missing.empty();
    });
    qvtest::KeepScreenNow("probe-drawn");
    EXPECT_EQ(missing, "") << "no cross of arms " << arm << " within " << kAcross << " pixel of " << Text(probe)
                           << ", nor at these points about it; the image at (" << place->left << ", " << place->top
                           << ") scaled " << place->scaleX << " x " << place->scaleY << " in the view at "
                           << Text(POINT{client.left, client.top});
    // Past its arms' ends the image shows again.
    const Screenshot crossed = qvtest::TakeScreenshot();
    EXPECT_FALSE(qvtest::ShowsColourNear(crossed, POINT{centre.x - arm - 2, centre.y}, kProbeColour, 0));
    EXPECT_FALSE(qvtest::ShowsColourNear(crossed, POINT{centre.x, centre.y + arm + 3}, kProbeColour, 0));

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
