// The stack slider and the latest-study clock of an image view in the real viewer: the made
// series cut to 12 slices, opened from a store folder of its own, with the viewer's home set
// before the start to show the slider and the clock in the left-middle cell of the "Image view"
// corner texts. Both are read among the corner-text container's drawers through the automation
// channel and found on the screen; one turn of the mouse wheel steps the series, and the knob
// moves down the track by one of its 11 spacings.
#include "platform/access/AutomationJson.h"
#include "settings/DynamicTexts.h"
#include "settings/ViewKindNames.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e_stack_slider {

using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;
using qvtest::StudyStore;

constexpr int kSlices = 12;
// The made series' first slice lies 75.7 mm below the patient origin, the others 1 mm apart
// (tests/ViewerWithStudy.h); its image planes are axial, so each slice's location is its z.
constexpr double kFirstSliceZ = -75.7;
// The "Image view" cell the template is written to: the left column, the middle row.
constexpr int kColumn = 0;
constexpr int kRow = 1;
// The slider's default share of the view's height, in percent.
constexpr int kSliderSize = 40;
// The clock's face is filled with this grey; the knob's ring is drawn in the text colour, white by
// default, over a black outline.
constexpr COLORREF kClockFace = RGB(0x64, 0x64, 0x64);
constexpr int kRingGrey = 100;

// The texts the slider shows for `slice`: its place in the stack and its location.
std::string SliderText(int slice)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d|%.1f mm", slice + 1, kSlices, kFirstSliceZ + slice);
    return text;
}

// What the slider's description says of its track and knob, in the view's client pixels.
struct SliderReading {
    std::string text;
    bool visible = false;
    double knobX = 0, knobY = 0;
    double startX = 0, startY = 0;
    double endX = 0, endY = 0;
    int diameter = 0;
    ScreenRect rect;
};

SliderReading ReadSlider(const Json::Value& slider)
{
    SliderReading reading;
    reading.text = slider["text"].asString();
    reading.visible = slider["isVisible"].asBool();
    reading.knobX = slider["sliderPosition"]["x"].asDouble();
    reading.knobY = slider["sliderPosition"]["y"].asDouble();
    reading.startX = slider["sliderStart"]["x"].asDouble();
    reading.startY = slider["sliderStart"]["y"].asDouble();
    reading.endX = slider["sliderEnd"]["x"].asDouble();
    reading.endY = slider["sliderEnd"]["y"].asDouble();
    reading.diameter = slider["sliderDiameter"].asInt();
    reading.rect = Session::RectOfDrawer(slider["rect"]);
    return reading;
}

// Whether a paint has laid the track out in the rectangle the container gives the slider: the
// description's rectangle is that of the next paint, the track that of the last one.
bool LaidOut(const SliderReading& slider)
{
    return slider.visible && slider.rect.HasRoom() && slider.endY > slider.startY && slider.startY == slider.rect.top &&
           slider.endY == slider.rect.Bottom();
}

// Whether the screen shows the knob's ring at its left edge, the point of the circle straight
// left of its centre: a pixel of at least `kRingGrey` within two pixels of it.
bool ShowsRingAt(const Screenshot& shot, const ScreenRect& view, double knobX, double knobY, int diameter)
{
    const int x = view.left + static_cast<int>(std::lround(knobX - diameter / 2.0));
    const int y = view.top + static_cast<int>(std::lround(knobY));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < shot.width && y + dy < shot.height &&
                qvtest::Grey(shot.At(x + dx, y + dy)) >= kRingGrey)
                return true;
    return false;
}

// A point of the clock's face away from its hands and its rim: (22, 22) of the 32 x 32 grid the
// face is drawn on, inside the clock's margin of a fifth of its side.
POINT ClockFacePoint(const ScreenRect& view, const ScreenRect& clock)
{
    const double side = std::min(clock.width, clock.height);
    const double margin = side * 0.2;
    const double at = (side - 2 * margin) * 22.0 / 32.0 + margin;
    return {view.left + clock.left + static_cast<int>(at), view.top + clock.top + static_cast<int>(at)};
}

}

using qvtest::ViewerEndToEnd;

// 12 slices with the slider and the clock in the left-middle cell: the slider shows the first
// slice at the top of a track 40 % of the view high, the clock shows because the one open study is
// the latest; a turn of the wheel down steps to the second slice, which the slider names, its knob
// one of the track's 11 spacings further down.
TEST_F(ViewerEndToEnd, TheStackSliderFollowsTheWheel)
{
    using namespace e2e_stack_slider;
    const StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "stack-slider-store", kSlices);
    ASSERT_TRUE(std::filesystem::exists(store.folder / "DICOMDIR"));

    Session session(store, qvtest::WorkFolder() / "stack-slider");
    ASSERT_TRUE(
        session.WriteSettings([] { Settings::SetDynamicTextLine(Settings::kImageViewKind, kColumn, kRow, L"16|19"); }));
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    ASSERT_EQ(session.SliceOfView(view), 0) << "the study opens on its first slice";
    const ScreenRect at = session.Location(view);

    // The readings are looked at through const references, which add no null members to what a
    // failure prints.
    Json::Value foundSlider;
    Json::Value foundClock;
    const Json::Value& slider = foundSlider;
    const Json::Value& clock = foundClock;
    const auto read = [&] {
        const Json::Value drawers = session.CornerTextDrawers(view);
        foundSlider = Session::DrawerOfType(drawers, "MammoStackSlider");
        foundClock = Session::DrawerOfType(drawers, "LatestStudyDrawer");
    };
    // The container describes the clock, a text drawer, by its type, cell, rectangle and text, with
    // no visibility of its own: a clock that hides itself is left out of the layout, so the one
    // shown is the one with room, and the screen shows its face there.
    const auto clockShown = [&] { return Session::RectOfDrawer(clock["rect"]).HasRoom(); };
    qvtest::WaitUntil([&] {
        read();
        if (slider["text"].asString() != SliderText(0) || !LaidOut(ReadSlider(slider)) || !clockShown())
            return false;
        const SliderReading first = ReadSlider(slider);
        const POINT face = ClockFacePoint(at, Session::RectOfDrawer(clock["rect"]));
        const Screenshot shot = qvtest::TakeScreenshot();
        return ShowsRingAt(shot, at, first.knobX, first.knobY, first.diameter) && shot.At(face.x, face.y) == kClockFace;
    });
    Screenshot shot = qvtest::TakeScreenshot();
    qvtest::KeepScreenNow("stack-slider-first-slice");
    ASSERT_TRUE(slider.isObject()) << "the container lists no stack slider";
    ASSERT_TRUE(clock.isObject()) << "the container lists no latest-study clock";
    const SliderReading first = ReadSlider(slider);
    EXPECT_TRUE(first.visible) << platform::WriteJson(slider);
    EXPECT_EQ(first.text, SliderText(0));
    EXPECT_EQ(slider["x"].asInt(), kColumn);
    EXPECT_EQ(slider["y"].asInt(), kRow);
    ASSERT_TRUE(LaidOut(first)) << platform::WriteJson(slider);
    EXPECT_GT(first.diameter, 0);
    // The track runs down the rectangle one knob diameter in from the view's left edge; the first
    // image puts the knob at its top.
    EXPECT_EQ(first.rect.height, static_cast<int>(kSliderSize / 100.0 * at.height)) << "view " << at.height;
    EXPECT_EQ(first.startX, first.rect.left + first.diameter);
    EXPECT_EQ(first.endX, first.startX);
    EXPECT_EQ(first.knobX, first.startX);
    EXPECT_EQ(first.knobY, first.startY);
    EXPECT_TRUE(ShowsRingAt(shot, at, first.knobX, first.knobY, first.diameter)) << "no knob on the screen";
    // The one open study is the latest: the clock shows, its face where the layout puts it.
    EXPECT_TRUE(clockShown()) << platform::WriteJson(clock);
    const POINT face = ClockFacePoint(at, Session::RectOfDrawer(clock["rect"]));
    EXPECT_EQ(qvtest::Hex(shot.At(face.x, face.y)), qvtest::Hex(kClockFace))
        << "the clock's face at " << face.x << ", " << face.y;

    session.Wheel(5);
    std::string seen;
    EXPECT_TRUE(session.ShowsSlice(view, 1, seen)) << seen;
    // The knob is placed at the paint that shows the second slice, and the screen shows it there
    // once that paint has come through.
    qvtest::WaitUntil([&] {
        read();
        const SliderReading moved = ReadSlider(slider);
        if (moved.text != SliderText(1) || !LaidOut(moved) || moved.knobY == first.knobY)
            return false;
        const Screenshot screen = qvtest::TakeScreenshot();
        return ShowsRingAt(screen, at, moved.knobX, moved.knobY, moved.diameter) &&
               !ShowsRingAt(screen, at, first.knobX, first.knobY, first.diameter);
    });
    shot = qvtest::TakeScreenshot();
    qvtest::KeepScreenNow("stack-slider-second-slice");
    const SliderReading second = ReadSlider(slider);
    EXPECT_EQ(second.text, SliderText(1)) << platform::WriteJson(slider);
    ASSERT_TRUE(LaidOut(second)) << platform::WriteJson(slider);
    EXPECT_EQ(second.startY, first.startY) << "the track moved";
    EXPECT_EQ(second.endY, first.endY) << "the track moved";
    EXPECT_EQ(second.knobX, first.knobX);
    // Index 1 of 12: one of the track's count - 1 spacings below its top.
    EXPECT_NEAR(second.knobY - first.knobY, (second.endY - second.startY) / (kSlices - 1), 1e-3)
        << platform::WriteJson(slider);
    EXPECT_TRUE(ShowsRingAt(shot, at, second.knobX, second.knobY, second.diameter)) << "no knob where it moved to";
    EXPECT_FALSE(ShowsRingAt(shot, at, first.knobX, first.knobY, first.diameter)) << "the knob is still at the top";
    EXPECT_TRUE(clockShown()) << platform::WriteJson(clock);
    const POINT faceAfter = ClockFacePoint(at, Session::RectOfDrawer(clock["rect"]));
    EXPECT_EQ(qvtest::Hex(shot.At(faceAfter.x, faceAfter.y)), qvtest::Hex(kClockFace))
        << "the clock's face at " << faceAfter.x << ", " << faceAfter.y << " after the step";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
