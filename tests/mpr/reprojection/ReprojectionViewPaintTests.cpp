// What the reprojection view paints: the background alone until a radiograph is handed over; the
// radiograph's 16-bit values as the source maps the sums, and on the screen through the default
// window's grey map; the draw context an automation client reads; and a kept screenshot with the
// corner texts.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "frames/generic/DrawContextSwitch.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using gditest::MemorySurface;
using gditest::SurfaceDc;

constexpr COLORREF kNotPainted = RGB(250, 0, 250);
constexpr std::int32_t kRampLow = 1000;
constexpr std::int32_t kRampHigh = 9000;

// The film's sums: 0 at the top-left corner, one more a pixel along each row, 65535 at the
// bottom-right corner.
std::vector<std::int32_t> RampSums()
{
    return FilmSums(256, [](int column, int row) { return row * 256 + column; });
}

// The 16-bit value the radiograph holds for a sum: (s - low) x 4095 / (high - low), truncated,
// the sums outside low .. high taken as the nearer end.
std::int64_t RampValue(std::int64_t sum)
{
    const std::int64_t above = std::clamp<std::int64_t>(sum - kRampLow, 0, kRampHigh - kRampLow);
    return above * 4095 / (kRampHigh - kRampLow);
}

// The grey the default window (width 4096 about 2047.5, linear) gives a value: 0 .. 4095 spread
// over 0 .. 255.
double DefaultWindowGrey(std::int64_t value)
{
    return static_cast<double>(value) * 255.0 / 4095.0;
}

class ReprojectionViewPaint : public ReprojectionViewScene {};

TEST_F(ReprojectionViewPaint, ANewViewPaintsTheBackgroundAloneUntilItsRadiographIsHandedOver)
{
    {
        MemorySurface surface(kSide, kSide, kNotPainted);
        SurfaceDc dc(surface);
        EXPECT_EQ(view->DrawBitmap(dc.get()), E_FAIL);
        EXPECT_EQ(surface.Count(kReprojectionBackground), kSide * kSide);
    }
    // Through the window, with the drawers: the background is all there is.
    PaintNow();
    for (const POINT probe : {POINT{0, 0}, POINT{128, 128}, POINT{255, 255}, POINT{3, 250}})
        EXPECT_EQ(ShownAt(probe.x, probe.y), kReprojectionBackground) << probe.x << ", " << probe.y;

    ASSERT_TRUE(view->SetProjectionImage(RampSums(), kRampLow, kRampHigh));
    MemorySurface surface(kSide, kSide, kNotPainted);
    SurfaceDc dc(surface);
    EXPECT_EQ(view->DrawBitmap(dc.get()), S_OK);
    EXPECT_EQ(surface.Count(kNotPainted), 0);
    // The film fills the view at zoom 1: no background is left.
    EXPECT_EQ(surface.Count(kReprojectionBackground), 0);
}

TEST_F(ReprojectionViewPaint, TheRampShowsTheMappedSumsInTheGraphsSourceAndThroughTheDefaultWindowOnTheScreen)
{
    ASSERT_TRUE(view->SetProjectionImage(RampSums(), kRampLow, kRampHigh));
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    const ImageData::Processing* selector = graph->GetStage(ImageData::kFrameSelectorStage);
    ASSERT_NE(selector, nullptr);
    const ImageData::FrameGeometry& geometry = selector->geometry;
    ASSERT_EQ(geometry.width, 256u);
    ASSERT_EQ(geometry.height, 256u);
    ASSERT_EQ(geometry.bitsAllocated, 16u);
    const ImageData::FrameData frame = graph->GetSourceSideFrame();
    ASSERT_TRUE(frame.IsValid());
    int wrong = 0;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            std::uint16_t stored = 0;
            std::memcpy(&stored,
                        static_cast<const std::uint8_t*>(frame.pixels) +
                            static_cast<std::size_t>(row) * geometry.rowStride + 2 * static_cast<std::size_t>(column),
                        sizeof stored);
            const std::int64_t expected = RampValue(std::int64_t{row} * 256 + column);
            if (stored != expected && wrong++ < 5)
                ADD_FAILURE() << "(" << column << ", " << row << "): " << stored << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0);

    // The default window is the first the view shows.
    const ImageData::WindowLevelPreset window = graph->GetWindowLevelPreset(-1);
    EXPECT_EQ(window.width, 4096.0);
    EXPECT_EQ(window.centre, 2047.5);

    // On the screen: every radiograph pixel lies under one screen pixel at zoom 1, in the grey the
    // default window gives its value, within one grey level. The probes cover the clamped rows
    // at both ends and the rising rows between them; the corner texts are left out of this
    // picture.
    view->RemoveAllDrawers();
    PaintNow();
    ASSERT_EQ(graph->GetOutputWidth(), 256u);
    ASSERT_EQ(graph->GetOutputHeight(), 256u);
    ASSERT_EQ(graph->GetStageOffsetX(0), 0.0);
    ASSERT_EQ(graph->GetStageOffsetY(0), 0.0);
    double largest = 0;
    int probes = 0;
    for (int row = 0; row < kSide; row += 3)
        for (int column = 1; column < kSide - 1; column += 7) {
            const COLORREF shown = ShownAt(column, row);
            const double expected = DefaultWindowGrey(RampValue(std::int64_t{row} * 256 + column));
            for (const int channel : {int{GetRValue(shown)}, int{GetGValue(shown)}, int{GetBValue(shown)}})
                largest = std::max(largest, std::abs(channel - expected));
            ++probes;
        }
    ASSERT_GT(probes, 0);
    EXPECT_LE(largest, 1.0);
    // The ends of the ramp: black above low, white below high.
    EXPECT_EQ(ShownAt(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(ShownAt(10, 250), RGB(255, 255, 255));
}

TEST_F(ReprojectionViewPaint, TheDrawContextHasTheBackgroundAndTheCornersOfTheFilmWhereTheZoomPutsThem)
{
    frames::EnableDrawContext();
    ASSERT_TRUE(view->SetProjectionImage(RampSums(), kRampLow, kRampHigh));
    // Zoomed out to half, the 256-pixel film is 128 pixels wide in the middle of the 256-pixel
    // view: from 64 to 192 both ways, within half a pixel (the placement counts pixel centres).
    ASSERT_NE(view->GetGraph(true), nullptr);
    view->SetZoom(0.5);
    view->GetViewJson().removeMember("drawContext");
    PaintNow();
    const Json::Value& context = view->GetDrawContextJson();
    EXPECT_EQ(context["backgroundColor"].asUInt(), kReprojectionBackground);
    struct Corner {
        const char* name;
        double x;
        double y;
    };
    const Corner corners[] = {{"TopLeft", 64, 64}, {"TopRight", 192, 64}, {"BottomRight", 192, 192}};
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        const Json::Value& recorded = context["bitmapPosition"][corner.name];
        ASSERT_TRUE(recorded.isObject());
        EXPECT_NEAR(recorded["x"].asDouble(), corner.x, 0.5);
        EXPECT_NEAR(recorded["y"].asDouble(), corner.y, 0.5);
    }
    // The film is painted there, with the background around it.
    for (const POINT probe : {POINT{66, 189}, POINT{128, 128}, POINT{190, 66}})
        EXPECT_NE(ShownAt(probe.x, probe.y), kReprojectionBackground) << probe.x << ", " << probe.y;
    for (const POINT probe : {POINT{62, 128}, POINT{194, 104}, POINT{104, 194}, POINT{128, 62}})
        EXPECT_EQ(ShownAt(probe.x, probe.y), kReprojectionBackground) << probe.x << ", " << probe.y;

    // Without a radiograph only the background is recorded.
    view->ClearView(false);
    view->GetViewJson().removeMember("drawContext");
    PaintNow();
    EXPECT_EQ(view->GetDrawContextJson()["backgroundColor"].asUInt(), kReprojectionBackground);
    EXPECT_FALSE(view->GetDrawContextJson().isMember("bitmapPosition"));
}

TEST_F(ReprojectionViewPaint, TheRadiographWithItsCornerTextsIsKeptAsAScreenshot)
{
    // A ring phantom's sums: the brightest on a circle of 80 pixels, nothing 20 pixels off it.
    const std::vector<std::int32_t> sums = FilmSums(kSide, [](int column, int row) {
        const double r = std::hypot(column - 127.5, row - 127.5);
        return static_cast<std::int32_t>(std::max(0.0, 8000.0 - 400.0 * std::abs(r - 80.0)));
    });
    ASSERT_TRUE(view->SetProjectionImage(sums, 0, 8000));
    view->SetValid(true);
    PaintNow();
    // The ring's crest is near white under the default window, the centre black.
    EXPECT_GE(GetRValue(ShownAt(128 + 80, 128)), 245);
    EXPECT_EQ(ShownAt(128, 128), RGB(0, 0, 0));
    const std::filesystem::path file = qvtest::BesideThisProgram("mpr-reprojection-view.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(parent->GetSafeHwnd(), file, error)) << error;
}

}
}
