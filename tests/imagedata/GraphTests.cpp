#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"

#include "StageTestSupport.h"
#include "TestFrameSource.h"
#include "TestViewProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using ImageData::FrameData;
using ImageData::Graph;

// A test stage standing in the slot of any stage id.
class SlotStage final : public ImageDataTests::TestStage {
public:
    explicit SlotStage(std::uint32_t id) : TestStage(ManagedMemory::PoolReference::Processing, 4, 3)
    {
        m_stageType = static_cast<std::int32_t>(id);
    }
};

// A graph over a test source with a test stage in each given slot, every stage computed once.
class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override { ImageData::SetMemoryBudgets(1 << 20, 1 << 20, 1 << 20); }
    void Build(const std::vector<std::uint32_t>& ids)
    {
        source = new ImageDataTests::TestFrameSource(4, 3, 2);
        graph = new Graph();
        graph->AppendStage(std::make_unique<ImageData::FrameSelector>(graph.get(), source));
        for (std::uint32_t id : ids) {
            auto stage = std::make_unique<SlotStage>(id);
            stages[id] = stage.get();
            graph->AppendStage(std::move(stage));
        }
        output = graph->GetOutputFrame();
    }
    std::map<std::uint32_t, bool> Computed() const
    {
        std::map<std::uint32_t, bool> computed;
        for (const auto& [id, stage] : stages)
            computed[id] = stage->IsComputed();
        return computed;
    }

    utility::intrusive_ptr<ImageDataTests::TestFrameSource> source;
    utility::intrusive_ptr<Graph> graph;
    std::map<std::uint32_t, SlotStage*> stages;
    FrameData output;
};

using ImageData::kFilterStage;
using ImageData::kFusionStage;
using ImageData::kHistogramStage;
using ImageData::kPostZoomWindowLevelStage;
using ImageData::kPreZoomWindowLevelStage;
using ImageData::kRotateStage;
using ImageData::kSubFusionStage;
using ImageData::kSubtractionStage;
using ImageData::kZoomPanStage;

const std::vector<std::uint32_t> kAllStages = {kSubFusionStage, kSubtractionStage, kFilterStage, kHistogramStage,
                                               kRotateStage, kPreZoomWindowLevelStage, kZoomPanStage,
                                               kPostZoomWindowLevelStage, kFusionStage};

TEST_F(GraphFixture, InvalidationReachesExactlyTheStagesAfterTheChange)
{
    struct Case {
        const char* name;
        std::uint32_t outOfDate;   // a stage already not computed before the call; 0 none
        std::int32_t id;
        bool force;
        std::vector<std::uint32_t> stillComputed;
        bool selectorComputed;
    };
    const Case cases[] = {
        {"unforced, all computed", 0, kSubtractionStage, false, kAllStages, true},
        {"unforced after an out-of-date subtraction", kSubtractionStage, kSubtractionStage, false, {kSubFusionStage}, true},
        {"unforced, out of date before the start", kSubFusionStage, kFilterStage, false, kAllStages, true},
        {"forced from the zoom", 0, kZoomPanStage, true,
         {kSubFusionStage, kSubtractionStage, kFilterStage, kHistogramStage, kRotateStage, kPreZoomWindowLevelStage},
         true},
        {"forced from 0", 0, 0, true, {}, false},
        {"forced on the whole chain", 0, ImageData::kWholeChain, true, {}, false},
        {"forced from 2", 0, 2, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stages.clear();
        Build(kAllStages);
        if (c.outOfDate != 0)
            stages[c.outOfDate]->Invalidate();
        graph->Invalidate(c.id, c.force);
        for (std::uint32_t id : kAllStages) {
            const bool expected = id != c.outOfDate &&
                                  std::find(c.stillComputed.begin(), c.stillComputed.end(), id) != c.stillComputed.end();
            EXPECT_EQ(stages[id]->IsComputed(), expected) << "stage " << id;
        }
        EXPECT_EQ(graph->GetFrameSelector()->IsComputed(), c.selectorComputed);
    }
}

TEST_F(GraphFixture, TheOutputFrameIsComputedOnceAndShownFromTheDisplayedPool)
{
    Build(kAllStages);
    SlotStage* fusion = stages[kFusionStage];
    EXPECT_EQ(fusion->computeCount.load(), 1);
    const FrameData again = graph->GetOutputFrame();
    EXPECT_EQ(again.pixels, output.pixels);
    EXPECT_EQ(fusion->computeCount.load(), 1);
    EXPECT_EQ(fusion->TargetPool(), ManagedMemory::PoolReference::Displayed);
    EXPECT_EQ(graph->GetOutputWidth(), 4u);
    EXPECT_EQ(graph->GetOutputInput(), stages[kPostZoomWindowLevelStage]);
    EXPECT_EQ(graph->GetPreWindowLevelStage(), stages[kRotateStage]);
    EXPECT_EQ(graph->GetSource(), source.get());
}

TEST_F(GraphFixture, ReleasingUpToAStageKeepsTheSelectorAndTheLaterStages)
{
    Build(kAllStages);
    graph->ReleaseCachesUpTo(kPreZoomWindowLevelStage);
    for (std::uint32_t id : kAllStages)
        EXPECT_EQ(stages[id]->HasCachedFrame(), id > kPreZoomWindowLevelStage) << "stage " << id;
    EXPECT_TRUE(graph->GetFrameSelector()->HasCachedFrame());
}

TEST_F(GraphFixture, SavingWalksFromTheOutputToTheSelector)
{
    Build({kZoomPanStage});
    graph->GetFrameSelector()->SetFrame(1);
    ImageData::DataProperties record;
    graph->SaveState(record);
    EXPECT_EQ(record.frameIndex, 1);
    EXPECT_TRUE(record.HasStage(ImageData::kFrameSelectorStage));
}

}

namespace {

using ImageDataTests::TestViewProvider;

// A view over a 4 x 3 test source with two frames, and the graph it builds.
class ViewGraphFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageData::SetMemoryBudgets(1 << 20, 1 << 20, 1 << 20);
        source = new ImageDataTests::TestFrameSource(4, 3, 2);
        view.source = source;
        view.clientWidth = 4;
        view.clientHeight = 3;
    }

    utility::intrusive_ptr<ImageDataTests::TestFrameSource> source;
    TestViewProvider view;
};

TEST_F(ViewGraphFixture, RebuildWithUnchangedAnswersKeepsEveryCachedFrame)
{
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    const FrameData first = graph->GetOutputFrame();
    ASSERT_TRUE(first.IsValid());
    std::map<std::uint32_t, void*> cached;
    for (std::uint32_t id = 0; id < ImageData::kStageSlots; ++id)
        if (ImageData::Processing* stage = graph->GetStage(id)) {
            FrameData frame;
            stage->GetFrame(frame);
            cached[id] = frame.pixels;
        }
    EXPECT_EQ(graph->Rebuild(view), graph->GetOutput());
    EXPECT_EQ(graph->Rebuild(view), graph->GetOutput());
    for (const auto& [id, pixels] : cached) {
        FrameData frame;
        graph->GetStage(id)->GetFrame(frame);
        EXPECT_EQ(frame.pixels, pixels) << "stage " << id;
    }
    EXPECT_EQ(graph->GetOutputFrame().pixels, first.pixels);
    EXPECT_EQ(graph->GetOutput(), graph->GetStage(ImageData::kFusionStage));
}

TEST_F(ViewGraphFixture, SwitchingSubtractionOffDropsTheStageTellsTheViewOnceAndRelinks)
{
    view.viewMasks = true;
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    ASSERT_NE(graph->GetStage(kSubtractionStage), nullptr);
    view.viewMasks = false;
    graph->Rebuild(view);
    EXPECT_EQ(graph->GetStage(kSubtractionStage), nullptr);
    EXPECT_EQ(view.subtractionRemovedCalls, 1);
    EXPECT_EQ(graph->GetStage(kHistogramStage)->GetInput(), graph->GetFrameSelector());
    graph->Rebuild(view);
    EXPECT_EQ(view.subtractionRemovedCalls, 1);
}

TEST_F(ViewGraphFixture, FilterAndRotationFollowTheView)
{
    view.filterOn = true;
    view.canFilter = false;
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    EXPECT_EQ(graph->GetStage(kFilterStage), nullptr);
    EXPECT_EQ(view.setFilterCalls, 1);   // switched off: the image cannot be filtered
    EXPECT_EQ(view.filterKind, 0);

    view.rotationOn = true;
    graph->Rebuild(view);
    ASSERT_NE(graph->GetStage(kRotateStage), nullptr);
    EXPECT_EQ(graph->GetPreWindowLevelStage(), graph->GetStage(kRotateStage));
    view.rotationOn = false;
    graph->Rebuild(view);
    EXPECT_EQ(graph->GetStage(kRotateStage), nullptr);
    EXPECT_EQ(graph->GetStage(kPreZoomWindowLevelStage)->GetInput(), graph->GetStage(kHistogramStage));
}

TEST_F(ViewGraphFixture, SelectingTheCurrentFrameInvalidatesNothing)
{
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    const FrameData shown = graph->GetOutputFrame();
    EXPECT_FALSE(graph->SetCurrentFrame(0));
    EXPECT_EQ(graph->GetOutputFrame().pixels, shown.pixels);
    EXPECT_TRUE(graph->SetCurrentFrame(1));
    EXPECT_FALSE(graph->GetStage(kFusionStage)->IsComputed());
}

TEST(GraphFromRecord, TheRecordsBitsChooseTheStages)
{
    ImageData::SetMemoryBudgets(1 << 20, 1 << 20, 1 << 20);
    struct Case {
        std::vector<std::uint32_t> bits;
        std::vector<std::uint32_t> present;
    };
    const Case cases[] = {
        {{kZoomPanStage}, {kZoomPanStage}},
        {{kPreZoomWindowLevelStage}, {kHistogramStage, kPreZoomWindowLevelStage}},
        {{kPostZoomWindowLevelStage, kRotateStage}, {kHistogramStage, kRotateStage, kPostZoomWindowLevelStage}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ImageData::DataProperties record;
        record.geometry.width = 4;
        record.geometry.height = 3;
        for (std::uint32_t bit : c.bits)
            record.EnableStage(bit);
        utility::intrusive_ptr<ImageDataTests::TestFrameSource> source(new ImageDataTests::TestFrameSource(4, 3, 1));
        utility::intrusive_ptr<Graph> graph(new Graph(record, source));
        ASSERT_NE(graph->GetFrameSelector(), nullptr);
        for (std::uint32_t id : kAllStages) {
            const bool expected = std::find(c.present.begin(), c.present.end(), id) != c.present.end();
            EXPECT_EQ(graph->GetStage(id) != nullptr, expected) << "stage " << id;
        }
    }
}

}

namespace {

TEST_F(ViewGraphFixture, AMagnifierSharesTheChainUpToItsPointAndOwnsOnlyItsOwnStages)
{
    view.rotationOn = true;
    utility::intrusive_ptr<Graph> viewGraph(new Graph(view));
    const FrameData shown = viewGraph->GetOutputFrame();
    ImageData::Processing* rotate = viewGraph->GetStage(kRotateStage);
    ImageData::Processing* histogram = viewGraph->GetStage(kHistogramStage);
    ASSERT_NE(rotate, nullptr);

    ImageData::DataProperties record(rotate);
    for (std::uint32_t bit : {kFilterStage, kPreZoomWindowLevelStage, kZoomPanStage, kPostZoomWindowLevelStage})
        record.EnableStage(bit);
    {
        utility::intrusive_ptr<Graph> magnifier(new Graph(record, rotate));
        EXPECT_EQ(magnifier->GetFrameSelector(), viewGraph->GetFrameSelector());
        EXPECT_EQ(magnifier->GetStage(kRotateStage), rotate);
        EXPECT_EQ(magnifier->GetStage(kHistogramStage), histogram);
        // Stages before the shared point are never made for the magnifier.
        EXPECT_EQ(magnifier->GetStage(kFilterStage), nullptr);
        ASSERT_NE(magnifier->GetStage(kPreZoomWindowLevelStage), nullptr);
        EXPECT_NE(magnifier->GetStage(kPreZoomWindowLevelStage), viewGraph->GetStage(kPreZoomWindowLevelStage));
        EXPECT_EQ(magnifier->GetStage(kPreZoomWindowLevelStage)->GetInput(), rotate);
        EXPECT_EQ(magnifier->GetOutput(), magnifier->GetStage(kPostZoomWindowLevelStage));
        EXPECT_TRUE(magnifier->GetOutputFrame().IsValid());
        EXPECT_EQ(rotate->GetInput(), histogram);
    }
    // The view's chain is whole after the magnifier is gone.
    EXPECT_EQ(viewGraph->GetStage(kPreZoomWindowLevelStage)->GetInput(), rotate);
    EXPECT_EQ(viewGraph->GetOutputFrame().pixels, shown.pixels);
    viewGraph->Invalidate(ImageData::kWholeChain, true);
    EXPECT_TRUE(viewGraph->GetOutputFrame().IsValid());
}

// The view's graph may go, or drop the stage the magnifier reads, while the magnifier still
// holds its graph: the magnifier's graph then shows nothing and is released without reading the
// stages that went (ASan reports any read of them).
TEST_F(ViewGraphFixture, AMagnifierLetsGoOfTheChainWhenTheViewsStagesGo)
{
    enum class Loss { ViewGraphReleased, SharedStageDropped };
    for (const Loss loss : {Loss::ViewGraphReleased, Loss::SharedStageDropped}) {
        SCOPED_TRACE(loss == Loss::ViewGraphReleased ? "view graph released" : "shared stage dropped");
        view.rotationOn = true;
        utility::intrusive_ptr<Graph> viewGraph(new Graph(view));
        ASSERT_TRUE(viewGraph->GetOutputFrame().IsValid());
        ImageData::Processing* rotate = viewGraph->GetStage(kRotateStage);
        ASSERT_NE(rotate, nullptr);
        ImageData::DataProperties record(rotate);
        for (std::uint32_t bit : {kPreZoomWindowLevelStage, kZoomPanStage, kPostZoomWindowLevelStage})
            record.EnableStage(bit);
        utility::intrusive_ptr<Graph> magnifier(new Graph(record, rotate));
        ASSERT_TRUE(magnifier->GetOutputFrame().IsValid());

        if (loss == Loss::ViewGraphReleased) {
            viewGraph = nullptr;
        } else {
            view.rotationOn = false;
            viewGraph->Rebuild(view);
            ASSERT_EQ(viewGraph->GetStage(kRotateStage), nullptr);
        }
        EXPECT_EQ(magnifier->GetStage(kRotateStage), nullptr);
        EXPECT_EQ(magnifier->GetFrameSelector(), nullptr);
        EXPECT_EQ(magnifier->GetPreWindowLevelStage(), nullptr);
        EXPECT_EQ(magnifier->GetStage(kPreZoomWindowLevelStage)->GetInput(), nullptr);
        EXPECT_FALSE(magnifier->GetOutputFrame().IsValid());
        magnifier->Invalidate(ImageData::kWholeChain, true);
        magnifier = nullptr;
        if (viewGraph != nullptr) {
            // The view's own chain is untouched by the magnifier's going.
            EXPECT_TRUE(viewGraph->GetOutputFrame().IsValid());
            viewGraph = nullptr;
        }
    }
}
}

namespace {

TEST_F(ViewGraphFixture, ARecordReadFromTheViewKeepsItsGraphsDisplayState)
{
    utility::intrusive_ptr<Graph> graph(new Graph(view));
    view.graph = graph.get();
    graph->SetAirSuppression(true);
    view.inverted = true;
    view.zoom = 2.0;
    view.panX = 3;
    view.panY = -1;
    view.panCorrectionX = 0.5;

    struct Case {
        std::int32_t kind;
        bool stored;
    };
    for (const Case c : {Case{ImageData::WindowLevelPreset::kKindUser, true},
                         Case{ImageData::WindowLevelPreset::kKindImage, false}}) {
        view.preset = ImageData::WindowLevelPreset();
        view.preset.kind = c.kind;
        view.preset.centre = 77;
        view.preset.width = 20;
        ImageData::DataProperties record;
        record.ReadFromView(view);
        // Air suppression is the graph's own state, not its automatic window.
        EXPECT_TRUE(record.airSuppression);
        EXPECT_FALSE(record.automaticWindow);
        EXPECT_TRUE(record.inverted);
        EXPECT_EQ(record.zoom, 2.0);
        EXPECT_EQ(record.pan.x, 3.5);
        EXPECT_EQ(record.pan.y, -1);
        EXPECT_TRUE(record.IsStageDirty(kZoomPanStage));
        EXPECT_EQ(record.presetPlain.centre == 77, c.stored) << "kind " << c.kind;
    }

    ASSERT_TRUE(graph->SetCurrentFrame(1));
    ImageData::DataProperties saved;
    saved.anatomicBackground = true;
    saved.SaveGraphState(view);
    EXPECT_FALSE(saved.anatomicBackground);
    EXPECT_EQ(saved.frameIndex, 1);
    EXPECT_TRUE(saved.HasStage(ImageData::kFrameSelectorStage));
}

}
