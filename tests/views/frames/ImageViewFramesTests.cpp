// Stepping the frames of a multi-frame image shown in an image view, and images of hostile files
// that must neither crash the view nor give wrong values.
#include "tests/views/frames/FramesViewScene.h"

#include "imagedata/Graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using framestest::PhantomSpec;
using framestest::ShownScene;

// Window 150/300 over the four frames of values 0, 100, 200 and 300.
ImageData::WindowLevelPreset PhantomWindow()
{
    ImageData::WindowLevelPreset preset;
    preset.centre = 150;
    preset.width = 300;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

// The stored value of the frame the view's graph computes now, read before window/level at its
// first pixel; -1 when there is none.
int ShownStoredValue(CImageView& view)
{
    ImageData::Graph* graph = view.GetViewGraph();
    if (graph == nullptr)
        return -1;
    const ImageData::FrameData frame = graph->GetPreWindowLevelFrame();
    if (!frame.IsValid())
        return -1;
    return *static_cast<const std::uint16_t*>(frame.pixels);
}

TEST(ImageViewFrames, GoingToAFrameShowsItAndBeyondTheCountTheLast)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    const std::string path = framestest::WritePhantom(scene.store, "four.dcm", PhantomSpec{});
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(scene.Show(path));
    ASSERT_EQ(scene.view.GetFrameCount(), 4u);
    scene.view.SetWindowLevel(PhantomWindow(), false);
    struct Case {
        std::int32_t index;
        unsigned frame;
    };
    const Case cases[] = {{2, 2}, {1, 1}, {3, 3}, {4, 3}, {0, 0}, {99, 3}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("GoToFrame(" + std::to_string(c.index) + ")");
        scene.view.GoToFrame(c.index);
        EXPECT_EQ(scene.view.GetFrameIndex(false), c.frame);
        EXPECT_EQ(ShownStoredValue(scene.view), int(100 * c.frame));
    }
}

TEST(ImageViewFrames, WithoutASegmentGoingToAFrameChangesNothing)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    const std::string path = framestest::WritePhantom(scene.store, "four.dcm", PhantomSpec{});
    ASSERT_TRUE(scene.Show(path));
    scene.view.GoToFrame(2);
    ASSERT_EQ(scene.view.GetFrameIndex(false), 2u);
    scene.pane.SetSegment(nullptr);
    scene.view.GoToFrame(1);
    EXPECT_EQ(scene.view.GetFrameIndex(false), 2u);
}

TEST(ImageViewValues, CtSmallConvertsThroughItsInterceptOfMinus1024)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm", "CT"));
    // CT_small's samples are signed; the pipeline keeps them offset by 32768 in unsigned form, so
    // the file's value 1024 is the view's stored value 33792, and its modality value is
    // 1024 - 1024 = 0.
    constexpr double kOffset = 32768;
    struct Case {
        double fileValue;
        double displayed;
    };
    const Case cases[] = {{1024, 0}, {0, -1024}, {1064, 40}, {2048, 1024}, {-1000, -2024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileValue));
        const double stored = c.fileValue + kOffset;
        EXPECT_DOUBLE_EQ(scene.view.ToDisplayCentre(stored), c.displayed);
        EXPECT_DOUBLE_EQ(scene.view.FromDisplayCentre(c.displayed), stored);
        EXPECT_DOUBLE_EQ(scene.view.RescaleValue(stored, true, true), c.displayed);
        EXPECT_DOUBLE_EQ(scene.view.RescaleValue(stored, true, false), stored);
        EXPECT_DOUBLE_EQ(scene.view.RescaleValue(stored, false, true), c.displayed);
    }
    // Widths are differences: the intercept drops out.
    EXPECT_DOUBLE_EQ(scene.view.ToDisplayWidth(400), 400);
    EXPECT_DOUBLE_EQ(scene.view.FromDisplayWidth(400), 400);
}

TEST(ImageViewFrames, HostileFilesNeitherCrashNorGiveWrongValues)
{
    struct Case {
        const char* name;
        PhantomSpec spec;
        double centreOf1000; // ToDisplayCentre(1000)
    };
    PhantomSpec slopeZero;
    slopeZero.rescaleSlope = "0";
    slopeZero.rescaleIntercept = "-24";
    PhantomSpec halfSlope;
    halfSlope.rescaleSlope = "0.5";
    halfSlope.rescaleIntercept = "10";
    PhantomSpec noPlane;
    noPlane.planeGeometry = false;
    PhantomSpec noFrames;
    noFrames.numberOfFrames = "0";
    const Case cases[] = {
        {"rescale slope 0 counts as 1", slopeZero, 976},
        {"a usable slope is kept", halfSlope, 510},
        {"no plane geometry", noPlane, 1000},
        {"a frame count of 0", noFrames, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        const std::string path = framestest::WritePhantom(scene.store, "hostile.dcm", c.spec);
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(scene.Show(path));
        for (const std::int32_t index : {0, 1, 3, 10})
            scene.view.GoToFrame(index);
        EXPECT_LT(scene.view.GetFrameIndex(false), std::max(scene.view.GetFrameCount(), 1u));
        if (scene.view.GetCurrentImage()) {
            EXPECT_DOUBLE_EQ(scene.view.ToDisplayCentre(1000), c.centreOf1000);
            const double back = scene.view.FromDisplayCentre(c.centreOf1000);
            EXPECT_DOUBLE_EQ(back, 1000);
            EXPECT_TRUE(std::isfinite(scene.view.FromDisplayWidth(100)));
        }
        scene.view.ClearView(false);
    }
}

}
