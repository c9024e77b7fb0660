// Windowed displays of two real images against the toolkit's renderer: the stored values pass
// through the pre-zoom window/level stage, a fitted zoom/pan stage the size of the image and the
// post-zoom stage, and the 8-bit output seen through its palette must equal dcm2pnm's rendering
// of the same window within one grey level.
#include "DcmtkWindowReference.h"
#include "GreyPhantomStage.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/Graph.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/ZoomPan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ImageData;

namespace {


// QV_PYDICOM_TEST_FILES must be defined as a string literal when this is compiled.
std::string TestFile(const char* name) { return std::string(QV_PYDICOM_TEST_FILES) + "/" + name; }

TEST(WindowLevelAgainstDcm2pnm, WindowsOfCtAndMrImages)
{
    const std::vector<ImageDataTests::FileCase> files = ImageDataTests::ReferenceWindows();
    ImageDataTests::ScopedTestSettings settings;   // no extended grey, air suppression or smart invert
    // Scratch space for the reference renderings; without it none can be made, so the test stops
    // at once.
    ImageDataTests::ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    for (const ImageDataTests::FileCase& file : files) {
        const std::string path = TestFile(file.file);
        const ImageDataTests::StoredGreyFrame stored = ImageDataTests::ReadStoredGreyFrame(path);
        ASSERT_FALSE(stored.values.empty()) << file.file;
        for (const ImageDataTests::WindowCase& window : file.windows) {
            // A new graph for each window, so no frame, palette or zoom state carries over from
            // the previous one.
            Graph graph;
            ImageDataTests::TestViewProvider view;
            // A client area the size of the image makes fit mode scale by 1, so output pixels line
            // up one to one with those of dcm2pnm.
            view.clientWidth = static_cast<std::int32_t>(stored.width);
            view.clientHeight = static_cast<std::int32_t>(stored.height);
            view.zoom = 0;   // fit mode
            // The source needs its pixels, photometric interpretation and rescale before it is
            // moved into the graph, after which this pointer is null.
            auto source = std::make_unique<ImageDataTests::GreyPhantomStage>(&graph);
            source->SetGrey16(stored.width, stored.height, stored.values, stored.highBit);
            source->geometry.photometric = stored.photometric;
            source->SetRescaleSlope(stored.slope);
            source->SetRescaleIntercept(stored.intercept);
            graph.AppendStage(std::move(source));
            auto preStage = std::make_unique<PreZoomWindowLevel>(&graph, view);
            // The graph takes ownership, so plain pointers are kept for the calls made after the
            // move.
            PreZoomWindowLevel* pre = preStage.get();
            graph.AppendStage(std::move(preStage));
            graph.AppendStage(std::make_unique<ZoomPan>(&graph, view));
            auto postStage = std::make_unique<PostZoomWindowLevel>(&graph, view);
            PostZoomWindowLevel* post = postStage.get();
            graph.AppendStage(std::move(postStage));

            WindowLevelPreset preset;
            preset.centre = window.centre;
            preset.width = window.width;
            preset.shape = WindowLevelPreset::kShapeLinear;
            preset.kind = WindowLevelPreset::kKindUser;
            // Both stages get the same preset and inversion, because the mapping to grey may
            // happen before or after the zoom. The casts give the list one common element type.
            for (WindowLevel* level : {static_cast<WindowLevel*>(pre), static_cast<WindowLevel*>(post)}) {
                level->SetPreset(preset, &view);
                level->SetInverted(window.inverted);
            }
            FrameData frame;
            // Asking the last stage pulls the frame through the stages before it.
            post->GetFrame(frame);
            ASSERT_TRUE(frame.IsValid()) << file.file << " " << window.centre << "/" << window.width;
            // Confirms that the window took the expected route; a right picture from the wrong
            // stage would otherwise go unnoticed.
            EXPECT_EQ(pre->MappedLastFrame(), window.mappedBeforeZoom) << file.file << " " << window.width;
            const BITMAPINFO256* info = post->GetBitmapInfo();
            ASSERT_NE(info, nullptr);
            const std::vector<std::uint8_t> seen = ImageDataTests::SeenThroughPalette(frame, post->geometry, *info);

            int width = 0, height = 0;
            // The +P option makes the renderer invert as well, so both sides show the same
            // polarity.
            const std::vector<std::uint8_t> expected = ImageDataTests::RenderWithDcm2pnm(
                path, window.centre, window.width, window.inverted ? "+P" : "", folder, width, height);
            ASSERT_FALSE(expected.empty()) << "dcm2pnm failed for " << file.file;
            // Sizes must agree before pixels are compared by position.
            ASSERT_EQ(static_cast<std::uint32_t>(width), stored.width);
            ASSERT_EQ(static_cast<std::uint32_t>(height), stored.height);
            EXPECT_LE(ImageDataTests::LargestDifference(seen, expected), 1)
                << file.file << " centre " << window.centre << " width " << window.width << " inverted "
                << window.inverted;
        }
    }
}

}
