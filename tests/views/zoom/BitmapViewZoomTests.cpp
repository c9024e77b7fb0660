// The zoom and pan of a bitmap view over a phantom of known size: the right-size magnification
// from the physical sizes, native-size display widening the zoom limits, zooming to a rectangle,
// the zoom factors from the pixel spacing and the monitor calibration, the fixed-point pan of a
// zoom drag and the settings bag's zoom.
#include "tests/views/zoom/ZoomScene.h"

#include "platform/window/InputRecord.h"
#include "tests/platform/mfc/TrackerInputFeed.h"
#include "tests/views/windowlevel/WindowLevelScene.h"

#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/ZoomPanGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using zoomtest::RightSizeFrame;
using zoomtest::ScopedCalibration;
using Vector = ImageData::Graph::Vector;

class BitmapViewZoom : public zoomtest::ZoomScene {};

TEST_F(BitmapViewZoom, RightSizeMagnifiesByThePhysicalSizesSwappedForAQuarterTurn)
{
    // 200 x 100 pixels of 0.5 mm: 100 x 50 mm. The 400 x 200 client at 0.25 mm a pixel: 100 x
    // 50 mm. Upright the image fits at 1; turned a quarter it is 50 x 100 mm and fits at 0.5.
    struct Case {
        const char* name;
        std::int32_t orientation;
        double rightSize;
        double magnification;
    };
    const Case cases[] = {
        {"upright", 0, 0.8, 0.8},
        {"a quarter turn", 2, 0.8, 1.6},
        {"a quarter turn the other way, transposed", 3, 0.8, 1.6},
        {"half turned keeps the sides", 4, 0.8, 0.8},
        {"no right size: nothing", 2, 0, 1},
    };
    const ScopedCalibration calibration(0.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeZoomView(400, 200, 200, 100);
        if (HasFatalFailure())
            return;
        RightSizeFrame frame;
        frame.rightSizeZoom = c.rightSize;
        zoomView->UseFrame(&frame);
        zoomView->pixelSpacing = zolib::Point2{0.5, 0.5};
        zoomView->SetOrientation(c.orientation);

        zoomView->SetZoomMode(5, true);
        EXPECT_EQ(zoomView->GetZoomMode(), 5);
        EXPECT_NEAR(zoomView->Magnification(), c.magnification, 1e-12);
        EXPECT_NEAR(zoomView->GetGraph(false)->GetScale(), c.magnification, 1e-12);
        zoomView->UseFrame(nullptr);
        view.reset();
    }
}

TEST_F(BitmapViewZoom, RightSizeNeedsTheSizesAndTheCalibration)
{
    struct Case {
        const char* name;
        double calibration;
        zolib::Point2 spacing;
    };
    const Case cases[] = {
        {"no calibrated monitor", 0, {0.5, 0.5}},
        {"no pixel spacing", 0.25, {0, 0}},
        {"a negative spacing", 0.25, {-0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedCalibration calibration(c.calibration);
        MakeZoomView(400, 200, 200, 100);
        if (HasFatalFailure())
            return;
        RightSizeFrame frame;
        frame.rightSizeZoom = 0.8;
        zoomView->UseFrame(&frame);
        zoomView->pixelSpacing = c.spacing;
        zoomView->SetZoomMode(5, true);
        EXPECT_DOUBLE_EQ(zoomView->Magnification(), 1);
        zoomView->UseFrame(nullptr);
        view.reset();
    }
}

TEST_F(BitmapViewZoom, NativeSizeAtAnEffectiveZoomOf03LowersTheMinimumForGood)
{
    // 150 x 150 pixels in a 500 x 500 client: one image pixel per view pixel is zoom 0.3.
    MakeZoomView(500, 500, 150, 150);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(zoomView->IsZoomInLimits(0.3));

    zoomView->SetNativeSize(true);
    EXPECT_TRUE(zoomView->GetGraph(false)->IsFitMode());
    EXPECT_NEAR(zoomView->GetEffectiveZoom(), 0.3, 1e-12);
    EXPECT_NEAR(zoomView->GetZoom(), 0.3, 1e-12);
    EXPECT_NEAR(zoomView->MinimumZoom(), 0.3, 1e-12);
    double minimum = 0, maximum = 0;
    zoomView->GetZoomLimits(minimum, maximum);
    EXPECT_NEAR(minimum, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(maximum, 16);

    // Leaving native size and zooming in keeps the lowered minimum.
    zoomView->SetNativeSize(false);
    zoomView->SetZoom(2);
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 2);
    EXPECT_TRUE(zoomView->IsZoomInLimits(0.3));
    EXPECT_FALSE(zoomView->IsZoomInLimits(0.29));
    EXPECT_TRUE(zoomView->IsZoomInLimits(16));
    EXPECT_FALSE(zoomView->IsZoomInLimits(16.01));
}

TEST_F(BitmapViewZoom, ZoomModesOfNativeSizeAndFreeZoom)
{
    MakeZoomView(500, 500, 150, 150);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->SetZoomAndPan(2.5, 0.1, 0.2);
    zoomView->SetZoomMode(3, true);
    EXPECT_TRUE(zoomView->GetGraph(false)->IsFitMode());
    EXPECT_NEAR(zoomView->GetZoom(), 0.3, 1e-12);
    // Leaving it: free zoom at 1, no pan.
    zoomView->SetZoomMode(0, true);
    EXPECT_FALSE(zoomView->GetGraph(false)->IsFitMode());
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1);
    double x = -1, y = -1;
    zoomView->GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
}

TEST_F(BitmapViewZoom, ResetViewShowsTheImageUnturnedAtZoomOneThroughOneRebuild)
{
    MakeZoomView(400, 400, 100, 100);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->SetZoomAndPan(3, 0.2, -0.1);
    zoomView->SetOrientation(2);
    zoomView->RebuildGraph(0, 0);
    const windowleveltest::WindowLevelNotifications sent;

    zoomView->ResetView();
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1);
    double x = -1, y = -1;
    zoomView->GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(zoomView->GetProcessingType().orientation, 0);
    // No processing and the default rotation reach the graph together: its listeners hear of
    // one new geometry, not of a half-reset one first.
    const std::vector<std::uint32_t> codes = sent.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 47u), 1);
}

TEST_F(BitmapViewZoom, ZoomToRectZoomsToTheBandWithinTheLimitsAndCentresIt)
{
    // 640 x 640 pixels fitted into a 640 x 640 client at zoom 1: a band of n pixels asks for
    // zoom 640 / n.
    struct Case {
        RECT band;
        double zoom;
    };
    const Case cases[] = {
        {{100, 200, 116, 216}, 16},                            // would be 40
        {{0, 0, 320, 320}, 2},      {{400, 300, 240, 460}, 4}, // given the wrong way round; 160 high
        {{300, 300, 460, 340}, 4},                             // 160 x 40 grows to 160 x 160
        {{320, 320, 321, 321}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.band.left) + ", " + std::to_string(c.band.top));
        MakeZoomView(640, 640, 640, 640);
        if (HasFatalFailure())
            return;
        ImageData::Graph& graph = *zoomView->GetGraph(false);
        const double centreX = (c.band.left + c.band.right) / 2.0;
        const double centreY = (c.band.top + c.band.bottom) / 2.0;
        const Vector underCentre = graph.ViewToNormalized(Vector{centreX, centreY}, false, false);

        zoomView->ZoomToRect(c.band);
        EXPECT_NEAR(zoomView->GetZoom(), c.zoom, 1e-9);
        // The band's centre is now the client's.
        const Vector shown = graph.NormalizedToView(underCentre, false, false);
        EXPECT_NEAR(shown.x, 320, 1.0);
        EXPECT_NEAR(shown.y, 320, 1.0);
        view.reset();
    }
}

TEST_F(BitmapViewZoom, AZoomRectangleDragComparesWithTheZoomAndPanAtItsPress)
{
    // The release hands a changed zoom or pan on; a click that draws no rectangle changes
    // nothing, so what it compares with must be the values of its own press.
    MakeZoomView(400, 400, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->SetZoomAndPan(2.5, 0.1, 0.2);
    auto input = [](platform::InputKind kind, POINT point) {
        platform::InputRecord record;
        record.kind = kind;
        record.point = point;
        record.button = platform::MouseButton::Left;
        record.time = 100;
        return record;
    };
    mfctest::InputFeed::Start(
        {input(platform::InputKind::ButtonDown, {30, 30}), input(platform::InputKind::ButtonUp, {30, 30})});
    zoomView->OnZoomRectButtonDown(MK_LBUTTON, POINT{30, 30});
    mfctest::InputFeed::Stop();
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 2.5);
    EXPECT_DOUBLE_EQ(zoomView->ZoomAtDragStart(), 2.5);
    EXPECT_DOUBLE_EQ(zoomView->PanAtDragStart().x, 0.1);
    EXPECT_DOUBLE_EQ(zoomView->PanAtDragStart().y, 0.2);
}

TEST_F(BitmapViewZoom, AnEmptyBandOrAViewWithoutGraphChangesNothing)
{
    MakeZoomView(640, 640, 640, 640);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->ZoomToRect(RECT{10, 10, 10, 200});
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1);
    zoomView->ForgetGraph();
    zoomView->ZoomToRect(RECT{0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1);
}

TEST_F(BitmapViewZoom, ZoomFactorsFromTheSpacingAndTheCalibratedMonitor)
{
    // 200 x 200 pixels in a 400 x 400 client.
    struct Case {
        const char* name;
        zolib::Point2 spacing;
        double zoom;
        zolib::Point2 displayPixel; // millimetres one view pixel shows
        zolib::Point2 aspect;
        zolib::Point2 trueSize; // at 0.25 mm a monitor pixel
    };
    const Case cases[] = {
        {"0.5 mm, zoom 1", {0.5, 0.5}, 1, {0.25, 0.25}, {2, 2}, {1, 1}},
        {"0.5 mm, zoom 2", {0.5, 0.5}, 2, {0.125, 0.125}, {4, 4}, {2, 2}},
        {"rows twice as far apart", {0.5, 1.0}, 1, {0.5, 0.5}, {1, 2}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeZoomView(400, 400, 200, 200);
        if (HasFatalFailure())
            return;
        zoomView->pixelSpacing = c.spacing;
        zoomView->SetZoom(c.zoom);
        zolib::Point2 spacing, displayPixel, aspect, trueSize;
        {
            const ScopedCalibration calibration(0.25);
            ASSERT_TRUE(zoomView->GetZoomFactors(&spacing, &displayPixel, &aspect, &trueSize));
            EXPECT_DOUBLE_EQ(spacing.x, c.spacing.x);
            EXPECT_DOUBLE_EQ(spacing.y, c.spacing.y);
            EXPECT_NEAR(displayPixel.x, c.displayPixel.x, 1e-12);
            EXPECT_NEAR(displayPixel.y, c.displayPixel.y, 1e-12);
            EXPECT_NEAR(aspect.x, c.aspect.x, 1e-12);
            EXPECT_NEAR(aspect.y, c.aspect.y, 1e-12);
            EXPECT_NEAR(trueSize.x, c.trueSize.x, 1e-12);
            EXPECT_NEAR(trueSize.y, c.trueSize.y, 1e-12);
            double x = 0, y = 0;
            ASSERT_TRUE(zoomView->GetZoomFactors(x, y));
            EXPECT_NEAR(x, c.trueSize.x, 1e-12);
        }
        // Without a calibrated monitor there is no true size; the rest stays.
        const ScopedCalibration none(0);
        EXPECT_FALSE(zoomView->GetZoomFactors(nullptr, nullptr, nullptr, &trueSize));
        double x = 0, y = 0;
        EXPECT_FALSE(zoomView->GetZoomFactors(x, y));
        ASSERT_TRUE(zoomView->GetZoomFactors(nullptr, &displayPixel, &aspect, nullptr));
        EXPECT_NEAR(displayPixel.x, c.displayPixel.x, 1e-12);
        view.reset();
    }
}

TEST_F(BitmapViewZoom, WithoutSpacingOnlyTheAspectIsKnown)
{
    MakeZoomView(400, 400, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    const ScopedCalibration calibration(0.25);
    zolib::Point2 aspect, displayPixel;
    ASSERT_TRUE(zoomView->GetZoomFactors(nullptr, nullptr, &aspect, nullptr));
    EXPECT_NEAR(aspect.x, 2, 1e-12);
    EXPECT_NEAR(aspect.y, 2, 1e-12);
    EXPECT_FALSE(zoomView->GetZoomFactors(nullptr, &displayPixel, nullptr, nullptr));
    zolib::Point2 physical;
    EXPECT_FALSE(zoomView->GetPhysicalImageSize(physical));
    EXPECT_DOUBLE_EQ(physical.x, 200); // the pixel size alone
    // No image size at all: nothing.
    zoomView->pixelSize = SIZE{0, 0};
    EXPECT_FALSE(zoomView->GetZoomFactors(nullptr, nullptr, &aspect, nullptr));
}

TEST_F(BitmapViewZoom, AZoomDragKeepsTheImagePointUnderThePress)
{
    // As the zoom drag computes it: the press point as an image point of the shown image, the
    // zoom 100 pixels up from the drag-start zoom, the pan about that point.
    struct Case {
        const char* name;
        std::uint32_t alignment;
        POINT press;
        double startZoom;
        int dy;
    };
    const Case cases[] = {
        {"centred, 100 up", 0x11, {120, 90}, 1, -100},
        {"centred, 60 down from 3", 0x11, {400, 250}, 3, 60},
        {"left and top aligned", 0x22, {50, 300}, 1.5, -40},
        {"right aligned", 0x41, {590, 20}, 1, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeZoomView(600, 400, 300, 250);
        if (HasFatalFailure())
            return;
        zoomView->SetOrientationBits(c.alignment, false);
        zoomView->SetZoom(c.startZoom);
        ImageData::Graph& graph = *zoomView->GetGraph(false);
        double width = 0, height = 0;
        std::int32_t w = 0, h = 0;
        graph.GetScaledImageSize(w, h);
        width = w;
        height = h;
        const Vector pressed = graph.ViewToNormalized(Vector{double(c.press.x), double(c.press.y)}, false, true);
        const Vector before = graph.NormalizedToView(pressed, false, true);

        const double factor = std::pow(1.009, std::abs(c.dy));
        double zoom = c.dy < 0 ? c.startZoom + (factor - 1) : c.startZoom - (factor - 1);
        zoom = std::floor(zoom * 1000) / 1000;
        double panX = 0, panY = 0;
        zoomView->GetPan(panX, panY);
        const ImageData::DataProperties::Vector pan = ImageData::ComputeFixedPointPan(
            zoom, c.startZoom, zoomView->GetScale(), {panX, panY}, nullptr, nullptr,
            ImageData::DataProperties::Rect{0, 0, 600, 400}, width, height, {pressed.x * width, pressed.y * height},
            static_cast<std::int32_t>(c.alignment));
        zoomView->SetZoomAndPan(zoom, pan.x, pan.y);

        EXPECT_DOUBLE_EQ(zoomView->GetZoom(), zoom);
        const Vector after = graph.NormalizedToView(pressed, false, true);
        EXPECT_NEAR(after.x, before.x, 1.0);
        EXPECT_NEAR(after.y, before.y, 1.0);
        EXPECT_NEAR(after.x, c.press.x + 0.5, 1.0);
        EXPECT_NEAR(after.y, c.press.y + 0.5, 1.0);
        view.reset();
    }
}

TEST_F(BitmapViewZoom, ANonFiniteZoomOrPanFromASettingsBagIsIgnored)
{
    MakeZoomView(400, 400, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->SetZoomAndPan(1.5, 0.1, 0.05);
    const double kInfinity = std::numeric_limits<double>::infinity();
    const double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {kNotANumber, kInfinity, -kInfinity, -1.0}) {
        SCOPED_TRACE(bad);
        ImageData::ViewSettings settings;
        settings.SetZoom(bad);
        zoomView->ApplyViewSettings(&settings, false);
        EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1.5);
    }
    for (const double bad : {kNotANumber, kInfinity, -kInfinity}) {
        SCOPED_TRACE(bad);
        ImageData::ViewSettings settings;
        settings.SetZoomAndPan(1.5, bad, 0.2);
        zoomView->ApplyViewSettings(&settings, false);
        double x = 0, y = 0;
        zoomView->GetPan(x, y);
        EXPECT_DOUBLE_EQ(x, 0.1);
        EXPECT_DOUBLE_EQ(y, 0.05);
    }
    // A finite bag is taken.
    ImageData::ViewSettings good;
    good.SetZoomAndPan(3, 0.2, 0.3);
    zoomView->ApplyViewSettings(&good, false);
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 3);
    double x = 0, y = 0;
    zoomView->GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0.2);
    EXPECT_DOUBLE_EQ(y, 0.3);
    // The direct setters refuse the same values.
    zoomView->SetZoom(kNotANumber);
    zoomView->SetPan(kInfinity, 0);
    zoomView->SetMagnification(kNotANumber);
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 3);
    zoomView->GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0.2);
    EXPECT_DOUBLE_EQ(zoomView->GetScale(), 1);
}

TEST_F(BitmapViewZoom, WithoutAGraphTheValuesWaitInTheDataProperties)
{
    MakeZoomView(400, 400, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->ForgetGraph();
    zoomView->ownedGraph.reset();
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 1);
    zoomView->SetZoomAndPan(2, 0.25, 0.125);
    EXPECT_DOUBLE_EQ(zoomView->GetZoom(), 2);
    // The graph made next starts from them.
    ImageData::Graph* graph = zoomView->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(graph->GetZoom(), 2);
    double x = 0, y = 0;
    graph->GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(y, 0.125);
}

}

namespace {

class ZoomManagerAnswers : public zoomtest::ZoomScene {};

TEST_F(ZoomManagerAnswers, TheViewTellsItsSizeInMillimetresItsStageZoomAndItsAnchorShift)
{
    // 200 x 100 pixels in a 400 x 400 client, centred: width-limited, extents (1, 0.5).
    MakeZoomView(400, 400, 200, 100);
    ASSERT_FALSE(HasFatalFailure());
    IFrameBitmapView& frames = *zoomView;
    zolib::Point2 size;
    EXPECT_FALSE(frames.GetPhysicalImageSize(size));
    zoomView->pixelSpacing = zolib::Point2{0.5, 0.25};
    ASSERT_TRUE(frames.GetPhysicalImageSize(size));
    EXPECT_DOUBLE_EQ(size.x, 100);
    EXPECT_DOUBLE_EQ(size.y, 25);

    // From zoom 1 to 2 the centred anchor moves by half of what the view no longer holds.
    double x = 0, y = 0;
    frames.GetReanchoringShift(1, 2, x, y);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(y, 0.125);

    zoomView->SetZoomAndPan(2, 0.3, 0.1);
    double zoom = 0;
    frames.GetRoamingZoomPan(zoom, x, y);
    EXPECT_DOUBLE_EQ(zoom, 2);
    EXPECT_DOUBLE_EQ(x, 0.3);
    EXPECT_DOUBLE_EQ(y, 0.1);
    // In native-size display: the zoom and pan that show the same picture.
    zoomView->SetNativeSize(true);
    frames.GetRoamingZoomPan(zoom, x, y);
    EXPECT_DOUBLE_EQ(zoom, 0.5);
}

TEST_F(ZoomManagerAnswers, TheZoomModeBridgeResetsTheZoomOnlyWhenAsked)
{
    // 150 x 150 in 500 x 500 shows native size at 0.3. Leaving it for free zoom keeps that zoom
    // unless the zoom manager asks for the reset to zoom 1.
    const struct {
        bool reset;
        double zoom;
    } cases[] = {{false, 0.3}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reset ? "reset" : "no reset");
        MakeZoomView(500, 500, 150, 150);
        if (HasFatalFailure())
            return;
        zoomView->SetZoomMode(3, true);
        ASSERT_TRUE(zoomView->GetGraph(false)->IsFitMode());
        static_cast<IFrameBitmapView&>(*zoomView).SetZoomMode(0, c.reset);
        EXPECT_EQ(zoomView->GetZoomMode(), 0);
        EXPECT_FALSE(zoomView->GetGraph(false)->IsFitMode());
        EXPECT_NEAR(zoomView->GetZoom(), c.zoom, 1e-12);
        view.reset();
    }
}
}

namespace {

class BitmapViewZoomOtherGraph : public zoomtest::ZoomScene {
protected:
    // A graph of the same image as the view's, as a magnifier makes one.
    utility::intrusive_ptr<ImageData::Graph> CopyOfViewGraph()
    {
        ImageData::DataProperties properties;
        zoomView->GetGraph(false)->SaveState(properties);
        return utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(properties, phantom));
    }
};

TEST_F(BitmapViewZoomOtherGraph, ZoomGraphToRectShowsTheRectangleMagnifiedAboutItsCentre)
{
    struct Case {
        double viewZoom;
        double magnifierZoom;
    };
    const Case cases[] = {{1, 1}, {1, 2}, {2, 1}, {2, 3}};
    const RECT rect{100, 50, 200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewZoom) + " / " + std::to_string(c.magnifierZoom));
        MakeZoomView(400, 300, 200, 200);
        if (HasFatalFailure())
            return;
        zoomView->SetZoom(c.viewZoom);
        ImageData::Graph& graph = *zoomView->GetGraph(false);
        graph.GetOutputFrame();
        const utility::intrusive_ptr<ImageData::Graph> other = CopyOfViewGraph();
        zoomView->ZoomGraphToRect(*other, rect, c.magnifierZoom);
        // Each image point of the rectangle lies, in the other graph's rectangle-sized view, at
        // its distance from the rectangle's centre in this view times the magnifier's zoom from
        // that view's centre (both mappings put a point in the middle of its pixel).
        for (const Vector point : {Vector{100, 50}, Vector{150, 100}, Vector{200, 150}, Vector{130, 140}}) {
            const Vector image = graph.ViewToNormalized(point, false, false);
            const Vector here = graph.NormalizedToView(image, false, false);
            const Vector shown = other->NormalizedToView(image, false, false);
            EXPECT_NEAR(shown.x, 50.5 + (here.x - 150) * c.magnifierZoom, 1e-6) << point.x << ", " << point.y;
            EXPECT_NEAR(shown.y, 50.5 + (here.y - 100) * c.magnifierZoom, 1e-6) << point.x << ", " << point.y;
        }
        view.reset();
    }
}

TEST_F(BitmapViewZoomOtherGraph, PanFromRectMapsIntoTheOtherGraphAndPushesEdgesOut)
{
    MakeZoomView(400, 400, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->SetZoom(2);
    zoomView->GetGraph(false)->GetOutputFrame();
    const utility::intrusive_ptr<ImageData::Graph> other = CopyOfViewGraph();
    other->SetZoom(1);
    other->SetPan(0, 0);
    // Zoom 2 centred shows the middle half of the image; the other graph shows all of it.
    RECT mapped{};
    zoomView->PanFromRect(RECT{0, 0, 400, 400}, *other, mapped, false);
    EXPECT_NEAR(mapped.left, 100, 1);
    EXPECT_NEAR(mapped.top, 100, 1);
    EXPECT_NEAR(mapped.right, 300, 1);
    EXPECT_NEAR(mapped.bottom, 300, 1);
    // With overhang the client's edges stand for the image beyond them: -0.1 and 1.1.
    zoomView->PanFromRect(RECT{0, 0, 400, 400}, *other, mapped, true);
    EXPECT_NEAR(mapped.left, -40, 1);
    EXPECT_NEAR(mapped.top, -40, 1);
    EXPECT_NEAR(mapped.right, 440, 1);
    EXPECT_NEAR(mapped.bottom, 440, 1);
    // A rectangle inside the client keeps its corners.
    zoomView->PanFromRect(RECT{100, 100, 300, 300}, *other, mapped, true);
    EXPECT_NEAR(mapped.left, 150, 1);
    EXPECT_NEAR(mapped.right, 250, 1);
}

}

namespace {

class OrientationPan : public zoomtest::ZoomScene {};

TEST_F(OrientationPan, ThePanLosesTheOffsetOfTheAxesTheOrientationReverses)
{
    // 200 x 100 pixels in a 400 x 400 client at zoom 2: half of each extent lies outside.
    struct Case {
        const char* name;
        std::int32_t orientation;
        zolib::Point2 spacing;
        double x, y;
    };
    const Case cases[] = {
        {"as stored", 0, {0.5, 0.5}, 0.3, 0.1},
        {"half turned: extents (1, 0.5)", 4, {0.5, 0.5}, 0.3 - 0.5, 0.1 - 0.25},
        {"upside down", 1, {0.5, 0.5}, 0.3, 0.1 - 0.25},
        {"quarter turn: shown 100 x 200, extents (0.5, 1)", 2, {0.5, 0.5}, 0.3 - 0.25, 0.1},
        {"upside down, rows closer: 200 x 50", 1, {1.0, 0.5}, 0.3, 0.1 - 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeZoomView(400, 400, 200, 100);
        if (HasFatalFailure())
            return;
        zoomView->pixelSpacing = c.spacing;
        zoomView->SetOrientation(c.orientation);
        double x = 0.3, y = 0.1;
        CBitmapView::AdjustPanForOrientation(2, x, y, zoomView);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
        // Zoom 0 (native size) and a missing view change nothing.
        double same = 0.3, other = 0.1;
        CBitmapView::AdjustPanForOrientation(0, same, other, zoomView);
        CBitmapView::AdjustPanForOrientation(2, same, other, nullptr);
        EXPECT_DOUBLE_EQ(same, 0.3);
        EXPECT_DOUBLE_EQ(other, 0.1);
        view.reset();
    }
}

TEST_F(OrientationPan, ASettingsBagTakesItsOwnOrientationFirst)
{
    MakeZoomView(400, 400, 200, 100);
    ASSERT_FALSE(HasFatalFailure());
    zoomView->pixelSpacing = zolib::Point2{0.5, 0.5};
    auto bag = [](double zoom, std::int32_t orientation) {
        ImageData::ViewSettings settings;
        settings.SetZoomAndPan(zoom, 0.3, 0.1);
        if (orientation >= 0) {
            settings.processing.orientation = orientation;
            settings.processing.orientationSet = true;
            settings.processingPresent = true;
        }
        return settings;
    };
    struct Case {
        const char* name;
        std::int32_t viewOrientation;
        std::int32_t bagOrientation; // -1: none in the bag
        double x, y;
    };
    const Case cases[] = {
        {"the view's orientation", 4, -1, -0.2, -0.15},
        {"the bag's orientation", 0, 4, -0.2, -0.15},
        // A quarter turn from the view: the view shows 200 x 100, the bag's orientation 100 x 200
        // (extents (0.5, 1)); exchanged once more it would be 200 x 100 and give -0.2.
        {"the bag a quarter turn from the view", 0, 2, 0.3 - 0.25, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoomView->SetOrientation(c.viewOrientation);
        ImageData::ViewSettings settings = bag(2, c.bagOrientation);
        CBitmapView::AdjustSettingsPan(settings, zoomView);
        double x = 0, y = 0;
        ASSERT_TRUE(settings.GetPan(x, y));
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
    // Without a zoom in the bag nothing changes.
    ImageData::ViewSettings panOnly;
    panOnly.SetPan(0.3, 0.1);
    CBitmapView::AdjustSettingsPan(panOnly, zoomView);
    double x = 0, y = 0;
    ASSERT_TRUE(panOnly.GetPan(x, y));
    EXPECT_DOUBLE_EQ(x, 0.3);
}

}

namespace {

class BitmapViewAlignment : public zoomtest::ZoomScene {};

TEST_F(BitmapViewAlignment, ANewAlignmentReachesTheStageAndTheSameOneKeepsThePan)
{
    MakeZoomView(400, 300, 200, 200);
    ASSERT_FALSE(HasFatalFailure());
    ImageData::Graph& graph = *zoomView->GetGraph(false);
    zoomView->SetZoomAndPan(2, 0.1, 0.05);
    zoomView->SetOrientationBits(0x11, false);
    double x = 0, y = 0;
    graph.GetPan(x, y);
    EXPECT_DOUBLE_EQ(x, 0.1);
    EXPECT_DOUBLE_EQ(y, 0.05);

    // Left and top: the anchors and the stage follow; the image's corner is the client's.
    zoomView->SetOrientationBits(0x22, false);
    EXPECT_EQ(graph.GetAlignment(), 0x22);
    EXPECT_DOUBLE_EQ(zoomView->GetHorizontalAnchor(), 0);
    EXPECT_DOUBLE_EQ(zoomView->GetVerticalAnchor(), 0);
    const Vector corner = graph.NormalizedToView(Vector{0, 0}, false, false);
    EXPECT_NEAR(corner.x, 0.5, 1e-9);
    EXPECT_NEAR(corner.y, 0.5, 1e-9);
}

}
