// Window/level, inversion, colour map and the graph's rebuild of a bitmap view over a phantom of
// value 100: what reaches the graph and the view's record, what is announced and what repaints.
#include "imagedata/ColorMaps.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/WindowLevel.h"
#include "tests/views/windowlevel/WindowLevelScene.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ImageData::WindowLevelPreset;
using windowleveltest::WindowLevelNotifications;
using windowleveltest::WindowLevelScene;

class BitmapViewWindowLevel : public WindowLevelScene {};

WindowLevelPreset LinearPreset(double width, double centre)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindUser;
    return preset;
}

// A table preset: the view cannot resolve it without a table of its own.
WindowLevelPreset TablePreset(double gamma)
{
    WindowLevelPreset preset = LinearPreset(80, 120);
    preset.shape = WindowLevelPreset::kShapeData;
    preset.gamma = gamma;
    return preset;
}

// Values 50 and below white, 150 and above black: the phantom's 100 is mid grey.
const WindowLevelPreset kStart = LinearPreset(100, 100);

TEST_F(BitmapViewWindowLevel, APresetWithoutGraphWaitsInTheRecordForTheGraph)
{
    const WindowLevelPreset above = LinearPreset(100, 200);
    wlView->ApplyWindowLevelPreset(above, false, true);
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_EQ(wlView->Properties().presetPlain, above);
    EXPECT_TRUE(wlView->Properties().IsStageDirty(ImageData::kStagePostZoomWindowLevel));
    // Built now, the graph shows the window: 100 lies below it and is black.
    ImageData::Graph& graph = ComputedGraph();
    EXPECT_EQ(OutputGrey(graph), 0);
}

TEST_F(BitmapViewWindowLevel, AnUnresolvedPresetOnlyChangesTheGammaItAsksFor)
{
    struct Case {
        const char* name;
        WindowLevelPreset preset;
        bool changes;            // graph, current preset, repaint and notification 36
        int grey;                // what the view shows of the phantom afterwards
        WindowLevelPreset shown; // the graph's preset afterwards
    };
    WindowLevelPreset startWithGamma = kStart;
    startWithGamma.gamma = 2.0;
    const Case cases[] = {
        {"resolved", LinearPreset(100, 200), true, 0, LinearPreset(100, 200)},
        {"unresolved, same gamma", TablePreset(1.0), false, -1, kStart},
        {"unresolved, other gamma", TablePreset(2.0), true, -1, startWithGamma},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.active = nullptr;
        wlView->ApplyWindowLevelPreset(kStart, false, true);
        ImageData::Graph& graph = ComputedGraph();
        const int startGrey = OutputGrey(graph);
        EXPECT_GT(startGrey, 100);
        EXPECT_LT(startGrey, 155);
        PaintPending();
        const std::uint32_t paints = view->GetPaintCount();

        frame.active = wlView;
        WindowLevelNotifications sent;
        wlView->ApplyWindowLevelPreset(c.preset, false, true);
        PaintPending();

        // The record takes every preset, resolved or not.
        EXPECT_EQ(wlView->Properties().presetPlain, c.preset);
        EXPECT_EQ(graph.GetWindowLevelPreset(-1), c.shown);
        EXPECT_EQ(view->GetCurrentWindowLevel(), c.shown);
        EXPECT_EQ(view->GetPaintCount(), paints + (c.changes ? 1u : 0u));
        EXPECT_EQ(sent.Codes(), c.changes ? std::vector<std::uint32_t>{36} : std::vector<std::uint32_t>{});
        if (c.grey >= 0) {
            EXPECT_EQ(OutputGrey(graph), c.grey);
        } else if (!c.changes) {
            EXPECT_EQ(OutputGrey(graph), startGrey);
        }
    }
}

// The fusion folder's answer: the active view is a fusion view over `over`.
class FusionOver : public viewstest::ViewNeighbours {
public:
    explicit FusionOver(CBaseView* over) : m_over(over) {}
    bool IsFusionViewOver(CBaseView& /*active*/, CBaseView& view) override { return &view == m_over; }

private:
    CBaseView* m_over;
};

TEST_F(BitmapViewWindowLevel, TheChangeIsAnnouncedOnlyWhereTheActiveViewShowsIt)
{
    ComputedGraph();
    bitmapviewtest::BitmapViewStandIn other;
    struct Case {
        const char* name;
        CBaseView* active;
        bool fusionOver;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        {"this view active", wlView, false, {36}},
        {"another view active", &other, false, {}},
        {"a fusion view over this one active", &other, true, {37}},
        {"no active view", nullptr, false, {}},
    };
    double centre = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.active = c.active;
        std::optional<viewstest::ViewNeighboursScope> fusion;
        if (c.fusionOver)
            fusion.emplace(std::make_unique<FusionOver>(wlView));
        WindowLevelNotifications sent;
        wlView->ApplyWindowLevelPreset(LinearPreset(100, centre += 10), false, true);
        fusion.reset();
        EXPECT_EQ(sent.Codes(), c.codes);
    }
    frame.active = nullptr;
}

TEST_F(BitmapViewWindowLevel, TheBaseWindowLevelSlotReachesTheGraph)
{
    ImageData::Graph& graph = ComputedGraph();
    const WindowLevelPreset below = LinearPreset(100, 0);
    view->SetWindowLevel(below, false);
    EXPECT_EQ(graph.GetWindowLevelPreset(-1), below);
    EXPECT_EQ(OutputGrey(graph), 255);
    // The base operation of relative and absolute values ends there too.
    const WindowLevelPreset above = LinearPreset(100, 200);
    view->SetWindowLevelValues(above, false, false);
    EXPECT_EQ(graph.GetWindowLevelPreset(-1), above);
    EXPECT_EQ(OutputGrey(graph), 0);
}

TEST_F(BitmapViewWindowLevel, CurrentWindowLevelIsTheGraphsPresetAndPalette)
{
    WindowLevelPreset preset;
    const BITMAPINFO256* palette = nullptr;
    EXPECT_FALSE(wlView->GetCurrentWindowLevel(preset, palette));
    ImageData::Graph& graph = ComputedGraph();
    wlView->ApplyWindowLevelPreset(LinearPreset(100, 0), false, true);
    graph.GetOutputFrame();
    ASSERT_TRUE(wlView->GetCurrentWindowLevel(preset, palette));
    EXPECT_EQ(preset, LinearPreset(100, 0));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette, graph.GetDisplayBitmapInfo(false));
    // The base's record of the view's own current preset answers beside it.
    EXPECT_EQ(static_cast<CBaseView*>(wlView)->GetCurrentWindowLevel(), LinearPreset(100, 0));
}

bool StageInverted(ImageData::Graph& graph, std::uint32_t stage)
{
    const auto* windowLevel = dynamic_cast<const ImageData::WindowLevel*>(graph.GetStage(stage));
    EXPECT_NE(windowLevel, nullptr) << stage;
    return windowLevel != nullptr && windowLevel->IsInverted();
}

TEST_F(BitmapViewWindowLevel, InversionWithoutGraphReachesBothStagesOnceBuilt)
{
    WindowLevelNotifications sent;
    wlView->SetInvert(true, false);
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_TRUE(wlView->Properties().inverted);
    EXPECT_TRUE(wlView->Properties().IsStageDirty(ImageData::kStagePreZoomWindowLevel));
    EXPECT_TRUE(wlView->Properties().IsStageDirty(ImageData::kStagePostZoomWindowLevel));
    EXPECT_TRUE(sent.Codes().empty());

    ImageData::Graph& graph = ComputedGraph();
    EXPECT_TRUE(StageInverted(graph, ImageData::kPreZoomWindowLevelStage));
    EXPECT_TRUE(StageInverted(graph, ImageData::kPostZoomWindowLevelStage));
    EXPECT_TRUE(view->IsInverted());
    // A rebuild keeps it: the view answers the graph's own flag.
    view->RebuildGraph(0, 0);
    EXPECT_TRUE(StageInverted(graph, ImageData::kPostZoomWindowLevelStage));

    // With the graph, the stages change at once and the view announces itself.
    wlView->ApplyWindowLevelPreset(kStart, false, true);
    const int inverted = OutputGrey(graph);
    WindowLevelNotifications told;
    wlView->SetInvert(false, false);
    EXPECT_FALSE(StageInverted(graph, ImageData::kPreZoomWindowLevelStage));
    EXPECT_FALSE(StageInverted(graph, ImageData::kPostZoomWindowLevelStage));
    EXPECT_EQ(OutputGrey(graph), 255 - inverted);
    ASSERT_EQ(told.Codes(), std::vector<std::uint32_t>{24});
    EXPECT_EQ(told.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(wlView)));
}

TEST_F(BitmapViewWindowLevel, TheRebuildIsAnnouncedWithItsPayloadOnlyWithAGraph)
{
    WindowLevelNotifications sent;
    view->RebuildGraph(0, 1);
    EXPECT_TRUE(sent.Codes().empty());
    ComputedGraph();
    view->RebuildGraph(0, 7);
    ASSERT_EQ(sent.Codes(), std::vector<std::uint32_t>{47});
    EXPECT_EQ(sent.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(wlView)));
    EXPECT_EQ(sent.received[0].second, 7u);
}

TEST_F(BitmapViewWindowLevel, TheGraphOptionsNeedAGraph)
{
    // Without a graph nothing is made for them.
    wlView->SetGraphOption1(true);
    wlView->SetGraphOption2(true);
    wlView->SetGraphOption3(0, false);
    EXPECT_EQ(view->GetGraph(false), nullptr);

    ImageData::Graph& graph = ComputedGraph();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        wlView->SetGraphOption1(on);
        wlView->SetGraphOption2(!on);
        EXPECT_EQ(graph.IsAirSuppressionOn(), on);
        EXPECT_EQ(graph.IsSmartInvertOn(), !on);
    }
}

TEST_F(BitmapViewWindowLevel, TheColourMapReachesTheGraph)
{
    wlView->SetColorMap(ColorMaps::GetColorMap(3));
    EXPECT_EQ(view->GetGraph(false), nullptr);
    ImageData::Graph& graph = ComputedGraph();
    wlView->ApplyWindowLevelPreset(LinearPreset(100, 0), false, true);
    EXPECT_EQ(OutputGrey(graph), 255);
    // The inverted grey table turns white into black.
    wlView->SetColorMap(ColorMaps::GetColorMap(3));
    EXPECT_EQ(OutputGrey(graph), 0);
}

TEST_F(BitmapViewWindowLevel, ADragsWindowLevelReachesTheScopeOnRelease)
{
    ImageData::Graph& graph = ComputedGraph();
    wlView->ApplyWindowLevelPreset(kStart, false, true);
    wlView->SaveWindowLevel();
    // The drag itself changes only the view.
    const WindowLevelPreset dragged = LinearPreset(60, 80);
    wlView->ApplyWindowLevelPreset(dragged, false, true);
    frame.active = wlView;
    WindowLevelNotifications sent;
    wlView->OnWindowLevelButtonUp(0, POINT{10, 10});
    // Without scope manager and segment the view applies it once more, then the drag ends.
    EXPECT_EQ(sent.Codes(), std::vector<std::uint32_t>{36});
    EXPECT_EQ(graph.GetWindowLevelPreset(-1), dragged);
    EXPECT_EQ(wlView->SavedWindowLevel(), WindowLevelPreset{});

    // A drag that changed nothing applies nothing.
    wlView->SaveWindowLevel();
    WindowLevelNotifications again;
    wlView->OnWindowLevelButtonUp(0, POINT{10, 10});
    EXPECT_TRUE(again.Codes().empty());
}

}
