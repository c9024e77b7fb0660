// Stepping the frames of a multi-frame image shown in an image view, and images of hostile files
// that must neither crash the view nor give wrong values.
#include "tests/views/frames/FramesImportScene.h"
#include "tests/views/frames/FramesViewScene.h"

#include "imagedata/Graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using framestest::PhantomSpec;
using imageviewtest::ImagePtr;
using imageviewtest::ImageViewUnderTest;

// The fixture adds nothing to its base. The alias below gives a second suite name to the same
// class, which lets googletest report the value tests apart from the stepping tests.
class ImageViewFrames : public framestest::FramesImportScene {};
using ImageViewShownValues = ImageViewFrames;

// Window 150/300 over the four frames of values 0, 100, 200 and 300.
ImageData::WindowLevelPreset PhantomWindow()
{
    // Centre 150 and width 300 reach from about 0 to 300, so the values of all four frames fall
    // within the window.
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
    // The frame is taken before window/level, so the result does not depend on the preset in
    // force.
    const ImageData::FrameData frame = graph->GetPreWindowLevelFrame();
    if (!frame.IsValid())
        return -1;
    // The pixel is read as unsigned 16 bits and widened to int, giving 0 to 65535; -1 can
    // therefore never be mistaken for a pixel value.
    return *static_cast<const std::uint16_t*>(frame.pixels);
}

TEST_F(ImageViewFrames, GoingToAFrameShowsItAndBeyondTheCountTheLast)
{
    ASSERT_TRUE(MakeView());
    const ImagePtr image = ImportPhantom("four.dcm", PhantomSpec{});
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    // The table below presumes four frames, so a different count ends the test here.
    ASSERT_EQ(view->GetFrameCount(), 4u);
    view->SetWindowLevel(PhantomWindow(), false);
    struct Case {
        std::int32_t index;
        unsigned frame;
    };
    // Indices past the end land on frame 3 and negative ones on frame 0. Index 99 follows a visit
    // to frame 0, and -5 follows one to frame 3, so both clamped calls have to move the view.
    const Case cases[] = {{2, 2}, {1, 1}, {3, 3}, {4, 3}, {0, 0}, {99, 3}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("GoToFrame(" + std::to_string(c.index) + ")");
        view->GoToFrame(c.index);
        EXPECT_EQ(view->GetFrameIndex(false), c.frame);
        // The index check covers what the view reports, this one what the graph computes:
        // GoToFrame(99) must give frame 3 and the stored value 300.
        EXPECT_EQ(ShownStoredValue(*view), int(100 * c.frame));
    }
}

TEST_F(ImageViewFrames, WithoutASegmentGoingToAFrameChangesNothing)
{
    ASSERT_TRUE(MakeView());
    const ImagePtr image = ImportPhantom("four.dcm", PhantomSpec{});
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    // Moving to frame 2 first proves that stepping works, and makes an unchanged index differ both
    // from the starting frame 0 and from the frame 1 asked for later.
    view->GoToFrame(2);
    ASSERT_EQ(view->GetFrameIndex(false), 2u);
    pane->SetSegment(nullptr);
    view->GoToFrame(1);
    EXPECT_EQ(view->GetFrameIndex(false), 2u);
}

TEST_F(ImageViewShownValues, CtSmallConvertsThroughItsInterceptOfMinus1024)
{
    ASSERT_TRUE(MakeView());
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    ImageViewUnderTest& shown = *view;
    // CT_small's samples are signed; the pipeline keeps them offset by 32768 in unsigned form, so
    // the file's value 1024 is the view's stored value 33792, and its modality value is
    // 1024 - 1024 = 0.
    constexpr double kOffset = 32768;
    struct Case {
        double fileValue;
        double displayed;
    };
    // The last row goes below the intercept: file value -1000 is stored as 31768 and displayed as
    // -1000 - 1024 = -2024.
    const Case cases[] = {{1024, 0}, {0, -1024}, {1064, 40}, {2048, 1024}, {-1000, -2024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileValue));
        const double stored = c.fileValue + kOffset;
        EXPECT_DOUBLE_EQ(shown.ToDisplayCentre(stored), c.displayed);
        EXPECT_DOUBLE_EQ(shown.FromDisplayCentre(c.displayed), stored);
        EXPECT_DOUBLE_EQ(shown.RescaleValue(stored, true, true), c.displayed);
        // With the last argument false the value comes back as stored. With it true the result is
        // the displayed value, whichever way the middle argument is set for this image.
        EXPECT_DOUBLE_EQ(shown.RescaleValue(stored, true, false), stored);
        EXPECT_DOUBLE_EQ(shown.RescaleValue(stored, false, true), c.displayed);
    }
    // Widths are differences: the intercept drops out.
    EXPECT_DOUBLE_EQ(shown.ToDisplayWidth(400), 400);
    EXPECT_DOUBLE_EQ(shown.FromDisplayWidth(400), 400);
}

TEST_F(ImageViewFrames, HostileFilesNeitherCrashNorGiveWrongValues)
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
    // The expected centres follow from 1000 * slope + intercept: 1000 - 24 = 976 with the zero
    // slope taken as 1, and 500 + 10 = 510 with the half slope. The other two specs leave the
    // rescale alone, so 1000 stays 1000.
    const Case cases[] = {
        {"rescale slope 0 counts as 1", slopeZero, 976},
        {"a usable slope is kept", halfSlope, 510},
        {"no plane geometry", noPlane, 1000},
        {"a frame count of 0", noFrames, 1000},
    };
    ASSERT_TRUE(MakeView());
    // One view serves all the cases, while the counter gives each imported phantom a file name of
    // its own.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = ImportPhantom("hostile-" + std::to_string(++file) + ".dcm", c.spec);
        ASSERT_TRUE(image);
        view->ShowObject(At(image), 0, false, false);
        ImageViewUnderTest& shown = *view;
        for (const std::int32_t index : {0, 1, 3, 10})
            shown.GoToFrame(index);
        // A reported count of 0 is raised to 1, so the index must then be 0; otherwise it must lie
        // below the count.
        EXPECT_LT(shown.GetFrameIndex(false), std::max(shown.GetFrameCount(), 1u));
        ASSERT_EQ(shown.GetCurrentImage(), image);
        EXPECT_DOUBLE_EQ(shown.ToDisplayCentre(1000), c.centreOf1000);
        EXPECT_DOUBLE_EQ(shown.FromDisplayCentre(c.centreOf1000), 1000);
        // Converting a width back divides by the slope, so an unreplaced zero slope would give
        // infinity here.
        EXPECT_TRUE(std::isfinite(shown.FromDisplayWidth(100)));
        shown.ClearView(false);
    }
}

// A segment whose stack (column 0) holds five single-frame images; a scroll is recorded, not made.
class FiveImageRow final : public CSegment_Image {
public:
    std::int32_t GetColumnLength(std::int32_t) const override { return 5; }
    // With no multi-frame images in the segment, frame indices count the images of the row.
    bool HasMultiFrameImages() override { return false; }
    // As nothing really scrolls, the view stays on image 1 through the whole table, and each
    // expected delta is measured from there.
    void Scroll(std::int32_t delta, std::int32_t, std::int32_t) override { scrolls.push_back(delta); }

    std::vector<std::int32_t> scrolls;
};

TEST(ImageViewFrameRow, GoingToAnImageOfTheRowIsClampedToTheRowNotToTheImagesFrames)
{
    FiveImageRow row;
    framestest::ShownScene scene;
    ASSERT_TRUE(scene.created);
    scene.pane.SetSegment(&row);
    PhantomSpec single;
    single.frames = 1;
    const std::string path = framestest::WritePhantom(scene.store, "single.dcm", single);
    // The image is entered into its series here and shown separately below, because its position
    // in the stack has to be given explicitly.
    scene.shown = framestest::EnterIntoSeries(scene.store, path);
    ASSERT_TRUE(scene.shown.image);
    // The second image of the stack: row 1 of column 0.
    scene.view.ShowObject(views::ImagePosition{scene.shown.image, 1, 0}, 0, false, false);
    ASSERT_EQ(scene.view.GetCurrentImage(), scene.shown.image);
    // The 5 is the column length reported by the row; the image itself has a single frame.
    ASSERT_EQ(scene.view.GetCineFrameCount(), 5u);
    struct Case {
        std::int32_t index;
        std::int32_t scroll; // from image 1
    };
    // The target is clamped to 0..4 and image 1 subtracted: 9 becomes 4 and scrolls by 3, -2
    // becomes 0 and scrolls by -1.
    const Case cases[] = {{3, 2}, {4, 3}, {0, -1}, {1, 0}, {9, 3}, {-2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("GoToFrame(" + std::to_string(c.index) + ")");
        row.scrolls.clear();
        scene.view.GoToFrame(c.index);
        // Comparing the whole vector demands exactly one scroll per call, so index 1 must record a
        // scroll of 0 rather than none.
        EXPECT_EQ(row.scrolls, std::vector<std::int32_t>{c.scroll});
        // The image's own single frame stays the one shown.
        EXPECT_EQ(scene.view.GetFrameIndex(false), 0u);
    }
    // The pane gets the scene's own segment back before teardown, so it no longer refers to the
    // local row.
    scene.pane.SetSegment(&scene.segment);
}
}
