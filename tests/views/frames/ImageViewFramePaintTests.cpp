// The frame GoToFrame chose is the one on the screen: pixel probes of the painted view against
// the graph's output frame through its display palette.
#include "tests/views/frames/FramesViewScene.h"

#include "imagedata/Graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The colour the view must show at the point: the graph's output pixel under it through the
// display palette (the bitmap fills the square view, so view and output pixels coincide).
COLORREF ExpectedColour(CImageView& view, POINT point)
{
    ImageData::Graph* graph = view.GetViewGraph();
    if (graph == nullptr)
        return CLR_INVALID;
    const ImageData::FrameData frame = graph->GetOutputFrame();
    const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
    if (!frame.IsValid() || info == nullptr || graph->GetOutputBitsAllocated() != 8 ||
        std::uint32_t(point.x) >= graph->GetOutputWidth() || std::uint32_t(point.y) >= graph->GetOutputHeight())
        return CLR_INVALID;
    const auto* row =
        static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(point.y) * graph->GetOutputRowStride();
    const RGBQUAD colour = info->bmiColors[row[point.x]];
    return RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
}

TEST(ImageViewFramePaint, TheFrameGoneToIsPaintedAndBeyondTheCountTheLast)
{
    constexpr int kSide = 64;
    framestest::ShownScene scene(kSide);
    ASSERT_TRUE(scene.created);
    framestest::PhantomSpec spec;
    spec.columns = kSide;
    spec.rows = kSide;
    const std::string path = framestest::WritePhantom(scene.store, "four.dcm", spec);
    ASSERT_TRUE(scene.Show(path));
    ImageData::WindowLevelPreset window;
    window.centre = 150;
    window.width = 300;
    window.shape = ImageData::WindowLevelPreset::kShapeLinear;
    window.kind = ImageData::WindowLevelPreset::kKindUser;
    scene.view.SetWindowLevel(window, false);
    ASSERT_NE(scene.view.GetViewGraph(), nullptr);
    scene.view.GetViewGraph()->SetWindowLevelPreset(window, &scene.view);
    const POINT probe{kSide / 2, kSide / 2};
    struct Case {
        std::int32_t index;
        int frame;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {40, 3}};
    COLORREF shownOf[4] = {CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
    for (const Case& c : cases) {
        SCOPED_TRACE("GoToFrame(" + std::to_string(c.index) + ")");
        scene.view.GoToFrame(c.index);
        ::UpdateWindow(scene.view.GetSafeHwnd());
        COLORREF shown = CLR_INVALID;
        ASSERT_TRUE(scene.display->ReadWindowPixel(scene.view.GetSafeHwnd(), probe, shown));
        EXPECT_EQ(shown, ExpectedColour(scene.view, probe));
        if (shownOf[c.frame] == CLR_INVALID)
            shownOf[c.frame] = shown;
        EXPECT_EQ(shown, shownOf[c.frame]);
    }
    // Frames of values 0, 100, 200 and 300 through window 150/300 get ever brighter greys.
    for (int k = 1; k < 4; ++k)
        EXPECT_GT(GetRValue(shownOf[k]), GetRValue(shownOf[k - 1])) << "frame " << k;
}

}
