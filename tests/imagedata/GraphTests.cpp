#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"

#include "StageTestSupport.h"
#include "TestFrameSource.h"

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
        {"unforced, all computed", 0, 4, false, kAllStages, true},
        {"unforced after an out-of-date subtraction", kSubtractionStage, 4, false, {kSubFusionStage}, true},
        {"unforced, out of date before the start", kSubFusionStage, 5, false, kAllStages, true},
        {"forced from the zoom", 0, 10, true,
         {kSubFusionStage, kSubtractionStage, kFilterStage, kHistogramStage, kRotateStage, kPreZoomWindowLevelStage},
         true},
        {"forced from 0", 0, 0, true, {}, false},
        {"forced from -1", 0, -1, true, {}, false},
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
