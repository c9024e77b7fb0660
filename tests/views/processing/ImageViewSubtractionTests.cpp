// Subtraction of an image view: switched on, the graph really subtracts the mask frame from the
// live frame (probed in the stored values before window/level), switched off it shows the live
// frame again; the anatomic background option needs a running subtraction; a single-frame image
// has nothing to subtract. The processing the shown image stores comes back with a reset.
#include "tests/views/processing/ProcessingScene.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace processingtest {
namespace {

using framestest::PhantomSpec;
using framestest::ShownScene;

// Four frames whose value falls by 100 from frame to frame and rises by 10 along each row: the
// difference of two frames is the same at every pixel, while the frames themselves are not.
PhantomSpec FallingFrames()
{
    PhantomSpec spec;
    spec.frames = 4;
    spec.value = [](int frame, int x, int) { return static_cast<std::uint16_t>(2000 - 100 * frame + 10 * x); };
    return spec;
}

// Frame number 1 is the mask of frame numbers 2 to 4.
void GiveFirstFrameAsMask(odm::Image& image)
{
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(4);
    group->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 1, 4);
    image.SetSubtractionMasks(std::move(group));
}

TEST(ImageViewSubtraction, SwitchedOnTheGraphSubtractsTheMaskFrameAndSwitchedOffShowsTheLiveFrame)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "falling.dcm", FallingFrames())));
    GiveFirstFrameAsMask(*scene.shown.image);
    ImageData::Graph* graph = scene.view.GetGraph(true);
    ASSERT_NE(graph, nullptr);
    ASSERT_FALSE(scene.view.IsSubtractionOn());

    scene.view.SwitchSubtraction(true, nullptr, nullptr, false);
    ASSERT_TRUE(scene.view.IsSubtractionOn());
    EXPECT_TRUE(scene.view.UsesImageMasks());
    EXPECT_TRUE(scene.view.IsProcessingMarked());
    graph = scene.view.GetViewGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetStage(ImageData::kSubtractionStage), nullptr);

    // Entry 1 shows frame index 2 (mask - live = 200 everywhere), entry 0 frame index 1 (100).
    scene.view.SetFrameIndex(1, false, false);
    ASSERT_EQ(scene.view.GetFrameIndex(true), 2u);
    const auto left = PreWindowLevelValue(*graph, 0, 3);
    const auto right = PreWindowLevelValue(*graph, 7, 3);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(*left, *right) << "the row's rise of 70 is subtracted away";
    scene.view.SetFrameIndex(0, false, false);
    ASSERT_EQ(scene.view.GetFrameIndex(true), 1u);
    const auto nearer = PreWindowLevelValue(*graph, 7, 3);
    ASSERT_TRUE(nearer);
    EXPECT_EQ(int(*left) - int(*nearer), 100) << "the live frame one step further from the mask";

    scene.view.SwitchSubtraction(false, nullptr, nullptr, false);
    EXPECT_FALSE(scene.view.IsSubtractionOn());
    graph = scene.view.GetViewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetStage(ImageData::kSubtractionStage), nullptr);
    // The live frame itself: its stored values, rising along the row.
    const unsigned frame = scene.view.GetFrameIndex(false);
    const auto live0 = PreWindowLevelValue(*graph, 0, 3);
    const auto live7 = PreWindowLevelValue(*graph, 7, 3);
    ASSERT_TRUE(live0 && live7);
    EXPECT_EQ(*live0, 2000 - 100 * int(frame));
    EXPECT_EQ(int(*live7) - int(*live0), 70);
}

TEST(ImageViewSubtraction, WhatCannotBeSubtractedChangesNothing)
{
    struct Case {
        const char* name;
        int frames;
        bool onBefore;
        bool switchOn;
        bool onAfter;
    };
    const Case cases[] = {
        {"a single frame has no mask to subtract", 1, false, true, false},
        {"switching off what is off", 4, false, false, false},
        {"switching on what runs with the frames' own masks", 4, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        PhantomSpec spec = FallingFrames();
        spec.frames = c.frames;
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "frames.dcm", spec)));
        GiveFirstFrameAsMask(*scene.shown.image);
        ASSERT_NE(scene.view.GetGraph(true), nullptr);
        if (c.onBefore)
            scene.view.SwitchSubtraction(true, nullptr, nullptr, false);
        ASSERT_EQ(scene.view.IsSubtractionOn(), c.onBefore);
        scene.view.marksOpen = true;
        scene.view.ClearModified(kEverySettingsMark);
        scene.view.SwitchSubtraction(c.switchOn, nullptr, nullptr, false);
        EXPECT_EQ(scene.view.IsSubtractionOn(), c.onAfter);
        EXPECT_FALSE(scene.view.IsProcessingMarked()) << "nothing the user changed";
    }
}

TEST(ImageViewSubtraction, TheBackgroundOptionNeedsARunningSubtraction)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "falling.dcm", FallingFrames())));
    GiveFirstFrameAsMask(*scene.shown.image);
    ASSERT_NE(scene.view.GetGraph(true), nullptr);
    EXPECT_FALSE(scene.view.SwitchSubtractionOption(true, false));
    EXPECT_FALSE(scene.view.ShowsAnatomicBackground());

    const bool without = false;
    scene.view.SwitchSubtraction(true, nullptr, &without, false);
    ASSERT_TRUE(scene.view.IsSubtractionOn());
    EXPECT_FALSE(scene.view.ShowsAnatomicBackground());
    EXPECT_TRUE(scene.view.SwitchSubtractionOption(true, false));
    EXPECT_TRUE(scene.view.ShowsAnatomicBackground());
    ASSERT_NE(scene.view.GetViewGraph(), nullptr);
    EXPECT_TRUE(scene.view.GetViewGraph()->IsAnatomicBackgroundOn());
    EXPECT_TRUE(scene.view.SwitchSubtractionOption(false, false));
    EXPECT_FALSE(scene.view.GetViewGraph()->IsAnatomicBackgroundOn());
}

// A segment that records the subtraction a view hands it for its scope.
class ScopeSegment final : public CSegment_Image {
public:
    void SetSubtraction(bool on, const bool*) override { subtraction.push_back(on); }
    void SetSubtractionFlag(bool on) override { option.push_back(on); }
    std::vector<bool> subtraction;
    std::vector<bool> option;
};

TEST(ImageViewSubtraction, ForItsScopeTheViewHandsTheSubtractionToTheSegment)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "falling.dcm", FallingFrames())));
    GiveFirstFrameAsMask(*scene.shown.image);
    ASSERT_NE(scene.view.GetGraph(true), nullptr);
    ScopeSegment segment;
    scene.pane.SetSegment(&segment);
    scene.view.SwitchSubtraction(true, nullptr, nullptr, true);
    EXPECT_EQ(segment.subtraction, (std::vector<bool>{true}));
    EXPECT_FALSE(scene.view.IsSubtractionOn()) << "the segment updates its views itself";
    EXPECT_FALSE(scene.view.SwitchSubtractionOption(true, true)) << "no subtraction runs in the view";
    EXPECT_TRUE(segment.option.empty());

    // A mask group goes into the image's entry and the view subtracts with it at once.
    const ImageData::SubtractionMasksGroup* own = scene.shown.image->GetSubtractionMasks();
    ASSERT_NE(own, nullptr);
    scene.view.SwitchSubtraction(true, own, nullptr, true);
    EXPECT_EQ(segment.subtraction.size(), 1u);
    EXPECT_TRUE(scene.view.IsSubtractionOn());
    EXPECT_TRUE(scene.view.UsesViewMasks());
    EXPECT_TRUE(scene.view.SwitchSubtractionOption(true, true));
    EXPECT_EQ(segment.option, (std::vector<bool>{true}));
    scene.pane.SetSegment(&scene.segment);
}

TEST(ImageViewSubtraction, AResetBringsBackTheSubtractionTheImageStores)
{
    for (const bool storedOn : {true, false}) {
        SCOPED_TRACE(storedOn ? "the image subtracts" : "the image shows its frames");
        ShownScene scene;
        ASSERT_TRUE(scene.created);
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "falling.dcm", FallingFrames())));
        GiveFirstFrameAsMask(*scene.shown.image);
        ASSERT_NE(scene.view.GetGraph(true), nullptr);
        // The view shows the opposite of what the image stores.
        if (!storedOn)
            scene.view.SwitchSubtraction(true, nullptr, nullptr, false);
        ASSERT_EQ(scene.view.IsSubtractionOn(), !storedOn);
        ImageData::ImageProcessingType stored = scene.shown.image->GetStoredProcessingType();
        stored.SetSubtraction(storedOn, nullptr, nullptr);
        scene.shown.image->SetStoredProcessingType(stored);

        scene.view.ResetProcessing();
        EXPECT_EQ(scene.view.IsSubtractionOn(), storedOn);
        ASSERT_NE(scene.view.GetViewGraph(), nullptr);
        EXPECT_EQ(scene.view.GetViewGraph()->GetStage(ImageData::kSubtractionStage) != nullptr, storedOn);
    }
}

}
}
