// A rectangle measured with the mouse in the real viewer: CT_small's own study opened from the
// store folder, with the viewer's home set before the start to draw rectangles in pure yellow, a
// colour the grey CT image never shows. The rectangle tool is chosen through the main window's
// command and the rectangle dragged out in the view; the screen then shows its four sides in
// yellow between the drag's corners, and its label box beside it, where the screen no longer
// shows the image as it was.
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/access/AutomationJson.h"
#include "settings/ViewKindSettings.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace e2e_measure_rectangle {

using qvtest::ImagePlace;
using qvtest::Offset;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;
using qvtest::Text;

// CT_small: 128 x 128 pixels.
constexpr int kColumns = 128;
constexpr int kRows = 128;
// The rectangles' colour the home is given.
constexpr COLORREF kMeasurementColour = RGB(255, 255, 0);
// The drag, in the view's client pixels: from the press to the release, inside the body.
constexpr POINT kPress{200, 200};
constexpr POINT kRelease{300, 260};
// Where each side is probed, as fractions of the way along it; the corners are probed too.
constexpr double kFractions[] = {0.1, 0.25, 0.5, 0.75, 0.9};
// How far off its place a probe looks: the corners go to the image's pixel grid and back, and a
// highlighted side is wider.
constexpr int kAcross = 2;

// The four corners and points along the four sides of the box from `a` to `b`.
std::vector<POINT> PointsOnSides(POINT a, POINT b)
{
    const POINT corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
    std::vector<POINT> points(std::begin(corners), std::end(corners));
    for (int side = 0; side < 4; ++side) {
        const POINT from = corners[side];
        const POINT to = corners[(side + 1) % 4];
        for (const double t : kFractions)
            points.push_back(
                {from.x + static_cast<LONG>((to.x - from.x) * t), from.y + static_cast<LONG>((to.y - from.y) * t)});
    }
    return points;
}

// The draw-context record of the rectangle the view's last paint drew as a stored measurement
// (picked or not), not as the one being made; null when it drew none.
Json::Value StoredRectangle(const Json::Value& context)
{
    const std::vector<Json::Value> records = qvtest::DrawnMeasurements(context, "RECTANGLE");
    return records.empty() ? Json::Value() : records.front();
}

// The screen rectangle of the first label box of that record; nothing when it has none.
std::optional<ScreenRect> LabelBoxOf(const Json::Value& record, const ScreenRect& client)
{
    for (const Json::Value& text : record["texts"]) {
        const ScreenRect box = Session::RectOfDrawer(text["rect"]);
        if (box.HasRoom())
            return ScreenRect{box.left + client.left, box.top + client.top, box.width, box.height};
    }
    return std::nullopt;
}

// What the label box shows against the image before the drag: how many of its pixels are in the
// measurement colour (its text), and how many others differ from the image there (its
// background or the text's shadow).
struct LabelPixels {
    int text = 0;
    int background = 0;
};
LabelPixels ReadLabel(const Screenshot& shot, const Screenshot& before, const ScreenRect& box)
{
    LabelPixels pixels;
    for (int y = box.top; y < box.Bottom(); ++y) {
        for (int x = box.left; x < box.Right(); ++x) {
            if (shot.At(x, y) == kMeasurementColour)
                ++pixels.text;
            else if (shot.At(x, y) != before.At(x, y))
                ++pixels.background;
        }
    }
    return pixels;
}

bool Overlaps(const ScreenRect& box, POINT a, POINT b)
{
    return box.left < std::max(a.x, b.x) && std::min(a.x, b.x) < box.Right() && box.top < std::max(a.y, b.y) &&
           std::min(a.y, b.y) < box.Bottom();
}

}

using qvtest::ViewerEndToEnd;

// CT_small fitted into the view, the rectangle tool chosen: a press, a drag and a release draw a
// yellow box with its corners at the press and the release, seen all along its four sides, and
// its label box beside it, outside the box, with its text in yellow on a background that is not
// the image's.
TEST_F(ViewerEndToEnd, ARectangleDraggedWithTheMouse)
{
    using namespace e2e_measure_rectangle;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "measure-rectangle");
    ASSERT_TRUE(
        session.WriteSettings([] { Settings::SetMeasurementColor(frames::RECTANGLE, kMeasurementColour, nullptr); }));
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";

    std::optional<ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";
    const ScreenRect client = session.Location(view);
    const POINT press = Offset(kPress, client);
    const POINT release = Offset(kRelease, client);
    // Both corners on the image, or the drag would measure beside it.
    const POINT imageStart = place->At(0, 0);
    const POINT imageEnd = place->At(kColumns - 1, kRows - 1);
    for (const POINT corner : {press, release})
        ASSERT_TRUE(corner.x > imageStart.x && corner.x < imageEnd.x && corner.y > imageStart.y &&
                    corner.y < imageEnd.y)
            << Text(corner) << " is not on the image from " << Text(imageStart) << " to " << Text(imageEnd);
    const std::vector<POINT> probes = PointsOnSides(press, release);

    // The image as the view shows it before the drag, once it has done painting.
    const std::optional<Screenshot> settled = qvtest::SettledScreenshot(probes, kAcross);
    ASSERT_TRUE(settled.has_value()) << "the view keeps changing along the sides";
    const Screenshot& before = *settled;
    for (const POINT& probe : probes)
        ASSERT_FALSE(qvtest::ShowsColourNear(before, probe, kMeasurementColour, kAcross))
            << "the image itself shows the measurement colour near " << Text(probe);

    ASSERT_EQ(qvtest::RunCommand(session, "ID_MEASURE_RECTANGLE"), "ok");
    // The view sees the pointer come in before the press, and the moves of the drag on the way
    // to the release, as a hand gives them.
    qvtest::PointerOnto(press);
    qvtest::XDo("mousedown 1");
    qvtest::MoveInSteps(press, release, 4);
    qvtest::XDo("mouseup 1");

    std::string missing;
    qvtest::WaitUntil([&] {
        return (missing = qvtest::ProbesWithoutColour(qvtest::TakeScreenshot(), probes, kMeasurementColour, kAcross))
            .empty();
    });
    EXPECT_EQ(missing, "") << "no box of the measurement colour from " << Text(press) << " to " << Text(release)
                           << " at these points of its sides";

    // The release ends the making: the view draws the rectangle as a stored measurement.
    Json::Value context;
    qvtest::WaitUntil([&] {
        context = session.Description(view)["drawContext"];
        return !StoredRectangle(context).isNull();
    });
    const bool stored = !StoredRectangle(context).isNull();

    std::optional<ScreenRect> label;
    LabelPixels pixels;
    if (stored)
        qvtest::WaitUntil([&] {
            label = LabelBoxOf(StoredRectangle(session.Description(view)["drawContext"]), client);
            if (!label)
                return false;
            pixels = ReadLabel(qvtest::TakeScreenshot(), before, *label);
            return pixels.text > 0 && pixels.background > 0;
        });
    qvtest::KeepScreenNow("measure-rectangle-drawn");
    ASSERT_TRUE(stored) << "the release left no stored rectangle; the view drew " << platform::WriteJson(context);
    ASSERT_TRUE(label.has_value()) << "the view drew no label box for the rectangle: "
                                   << platform::WriteJson(session.Description(view)["drawContext"]);
    EXPECT_FALSE(Overlaps(*label, press, release))
        << "the label box at " << Text(POINT{label->left, label->top}) << " lies on the box";
    EXPECT_GT(pixels.text, 0) << "no text of the measurement colour in the label box at "
                              << Text(POINT{label->left, label->top});
    EXPECT_GT(pixels.background, 0) << "the label box at " << Text(POINT{label->left, label->top})
                                    << " shows the image as it was around its text";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
