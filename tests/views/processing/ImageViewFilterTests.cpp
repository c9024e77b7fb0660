// The spatial filter of an image view: asked for, the graph filters the shown image (probed in
// the stored values before window/level over a phantom with one vertical edge): sharpening
// pushes the two sides of the edge apart, softening draws them together, and neither changes the
// flat parts away from the edge; no filter shows the stored values again. A view without an image
// has nothing to filter, nor has one showing a palette image (indices expanded to colour by its
// source, written with the DCMTK API at test time).
#include "tests/views/processing/ProcessingScene.h"

#include "imagedata/StageId.h"
#include "tests/imagedata/PaletteColourFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace processingtest {
namespace {

using framestest::PhantomSpec;
using framestest::ShownScene;

constexpr std::uint16_t kDark = 1000;
constexpr std::uint16_t kBright = 2000;
constexpr std::uint32_t kSoften = 8;
constexpr std::uint32_t kSharpen = 16;

// One frame of 16 x 16: the left half dark, the right half bright.
PhantomSpec OneEdge()
{
    PhantomSpec spec;
    spec.frames = 1;
    spec.columns = 16;
    spec.rows = 16;
    spec.value = [](int, int x, int) { return x < 8 ? kDark : kBright; };
    return spec;
}

TEST(ImageViewFilter, TheGraphFiltersTheShownImageAsAskedAndShowsItsStoredValuesWithoutAFilter)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "edge.dcm", OneEdge())));
    ASSERT_TRUE(scene.view.CanFilter());
    ASSERT_NE(scene.view.GetGraph(true), nullptr);

    struct Case {
        const char* what;
        std::uint32_t kind;
        std::int32_t level;
    };
    const Case cases[] = {
        {"sharpen, the strongest", kSharpen, 9},
        {"soften, the strongest", kSoften, 9},
        {"no filter", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.view.SetProcessingFlags(c.kind, c.level, false);
        ImageData::Graph* graph = scene.view.GetViewGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetStage(ImageData::kFilterStage) != nullptr, c.kind != 0);
        const auto flat = PreWindowLevelValue(*graph, 2, 8);
        const auto dark = PreWindowLevelValue(*graph, 7, 8);
        const auto bright = PreWindowLevelValue(*graph, 8, 8);
        ASSERT_TRUE(flat && dark && bright);
        EXPECT_EQ(*flat, kDark) << "three pixels from the edge";
        if (c.kind == kSharpen) {
            EXPECT_LT(*dark, kDark);
            EXPECT_GT(*bright, kBright);
        } else if (c.kind == kSoften) {
            EXPECT_GT(*dark, kDark);
            EXPECT_LT(*bright, kBright);
        } else {
            EXPECT_EQ(*dark, kDark);
            EXPECT_EQ(*bright, kBright);
        }
    }
}

TEST(ImageViewFilter, AViewWithoutAnImageHasNothingToFilter)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    EXPECT_FALSE(scene.view.CanFilter());
}

TEST(ImageViewFilter, APaletteImageGetsNoFilterStageWhateverTheViewAsksFor)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    const std::string path = scene.store.File("palette.dcm");
    ASSERT_TRUE(qvtest::WritePaletteColourFile(path));
    ASSERT_TRUE(scene.Show(path));
    ASSERT_EQ(scene.shown.image->GetFrameSource()->geometry.samplesPerPixel, 3) << "delivered as colour";
    EXPECT_FALSE(scene.view.CanFilter());
    for (const std::uint32_t kind : {kSharpen, kSoften}) {
        SCOPED_TRACE(kind);
        scene.view.SetProcessingFlags(kind, 9, false);
        std::uint32_t flags = 0;
        std::int32_t level = 0;
        scene.view.GetProcessingFlags(flags, level);
        ASSERT_EQ(flags & 0x18u, kind) << "the view keeps what it was asked for";
        ImageData::Graph* graph = scene.view.GetViewGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetStage(ImageData::kFilterStage), nullptr);
    }
}
}
}
