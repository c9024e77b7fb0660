// The graph's window-changed report: what a preset change through the graph or through one
// window/level stage leaves for the next take, and what counts as no change.
#include "GreyPhantomStage.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/Graph.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace ImageData;
using ImageDataTests::GreyPhantomStage;

namespace {

WindowLevelPreset Window(double width, double centre)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindUser;
    return preset;
}

// A 16-bit phantom followed by both window/level stages, with a first window set through the
// graph and its report taken, so that every case starts from a graph that reports nothing.
class WindowChangedChain : public ::testing::Test {
public:
    // Public: the cases' changes reach the chain through a reference to the fixture.
    void SetUp() override
    {
        auto phantom = std::make_unique<GreyPhantomStage>(&graph);
        phantom->SetGrey16(2, 1, {0, 1000}, 15);
        graph.AppendStage(std::move(phantom));
        auto preStage = std::make_unique<PreZoomWindowLevel>(&graph, view);
        auto postStage = std::make_unique<PostZoomWindowLevel>(&graph, view);
        pre = preStage.get();
        post = postStage.get();
        graph.AppendStage(std::move(preStage));
        graph.AppendStage(std::move(postStage));
    }

    ImageDataTests::ScopedTestSettings settings;
    ImageDataTests::TestViewProvider view;
    Graph graph;
    PreZoomWindowLevel* pre = nullptr;
    PostZoomWindowLevel* post = nullptr;
};

TEST(GraphWindowLevelChanged, GraphsWithoutWindowLevelStagesReportNothing)
{
    Graph empty;
    EXPECT_FALSE(empty.TakeWindowLevelChanged());
    Graph phantomOnly;
    auto phantom = std::make_unique<GreyPhantomStage>(&phantomOnly);
    phantom->SetGrey16(1, 1, {5}, 15);
    phantomOnly.AppendStage(std::move(phantom));
    phantomOnly.SetWindowLevelPreset(Window(100, 50), nullptr);
    EXPECT_FALSE(phantomOnly.TakeWindowLevelChanged());
}

TEST_F(WindowChangedChain, AFreshGraphReportsNoChange)
{
    EXPECT_FALSE(graph.TakeWindowLevelChanged());
}

TEST_F(WindowChangedChain, ReportsEachChangeOnce)
{
    struct Case {
        const char* what;
        std::function<void(WindowChangedChain&)> change;
        bool reported;
    };
    const Case cases[] = {
        {"a new window through the graph",
         [](WindowChangedChain& c) { c.graph.SetWindowLevelPreset(Window(400, 40), &c.view); }, true},
        {"the same window again", [](WindowChangedChain& c) { c.graph.SetWindowLevelPreset(Window(300, 30), &c.view); },
         false},
        {"a new name alone",
         [](WindowChangedChain& c) {
             WindowLevelPreset renamed = Window(300, 30);
             renamed.name = "renamed";
             c.graph.SetWindowLevelPreset(renamed, &c.view);
         },
         false},
        {"a new centre only", [](WindowChangedChain& c) { c.graph.SetWindowLevelPreset(Window(300, 31), &c.view); },
         true},
        {"a new shape",
         [](WindowChangedChain& c) {
             WindowLevelPreset sigmoid = Window(300, 30);
             sigmoid.shape = WindowLevelPreset::kShapeSigmoid;
             c.graph.SetWindowLevelPreset(sigmoid, &c.view);
         },
         true},
        {"the pre-zoom stage alone", [](WindowChangedChain& c) { c.pre->SetPreset(Window(500, 60), &c.view); }, true},
        {"the post-zoom stage alone", [](WindowChangedChain& c) { c.post->SetPreset(Window(500, 60), &c.view); }, true},
        {"an inversion, which is no window change", [](WindowChangedChain& c) { c.graph.SetInverted(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graph.SetWindowLevelPreset(Window(300, 30), &view);
        graph.SetInverted(false);
        graph.TakeWindowLevelChanged();
        ASSERT_FALSE(graph.TakeWindowLevelChanged());

        c.change(*this);
        EXPECT_EQ(graph.TakeWindowLevelChanged(), c.reported);
        // The take cleared what it reported, in both stages.
        EXPECT_FALSE(graph.TakeWindowLevelChanged());
    }
}

TEST_F(WindowChangedChain, TheAutomaticWindowKeepsItsOwnReport)
{
    graph.SetWindowLevelPreset(Window(300, 30), &view);
    graph.TakeWindowLevelChanged();
    graph.TakeAutoWindowChanged(true);
    graph.SetWindowLevelPreset(Window(700, 70), &view);
    // Taking the window's report leaves the automatic window's alone, and the reverse.
    EXPECT_FALSE(graph.TakeAutoWindowChanged(true));
    EXPECT_TRUE(graph.TakeWindowLevelChanged());
}

}
