#pragma once
// A first node followed by the window/level and zoom/pan stages as a view chains them, with a
// linear window, a zoom, the interpolation settings and memory budgets large enough that nothing
// is evicted unless the test asks for it.
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/ZoomPan.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/imagedata/TestViewProvider.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ImageDataTests {

struct WindowZoomOptions {
    std::int32_t viewWidth = 800;
    std::int32_t viewHeight = 600;
    double width = 256;    // the window, in stored values
    double centre = 128;
    double zoom = 1;
    int interpolation = 1; // the setting: nearest, linear, cubic, supersampling
    bool supersampling = false;
};

class WindowZoomChain {
public:
    using MakeSource = std::function<std::unique_ptr<ImageData::Processing>(ImageData::Graph*)>;

    WindowZoomChain(const MakeSource& makeSource, const WindowZoomOptions& options)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{512} << 20, std::uint64_t{512} << 20, std::uint64_t{64} << 20);
        settings->interpolationMode = options.interpolation;
        settings->supersampling = options.supersampling;
        view.clientWidth = options.viewWidth;
        view.clientHeight = options.viewHeight;
        view.zoom = 1;
        std::unique_ptr<ImageData::Processing> first = makeSource(&graph);
        source = first.get();
        graph.AppendStage(std::move(first));
        auto preStage = std::make_unique<ImageData::PreZoomWindowLevel>(&graph, view);
        auto zoomStage = std::make_unique<ImageData::ZoomPan>(&graph, view);
        auto postStage = std::make_unique<ImageData::PostZoomWindowLevel>(&graph, view);
        pre = preStage.get();
        zoom = zoomStage.get();
        post = postStage.get();
        graph.AppendStage(std::move(preStage));
        graph.AppendStage(std::move(zoomStage));
        graph.AppendStage(std::move(postStage));
        ImageData::WindowLevelPreset preset;
        preset.width = options.width;
        preset.centre = options.centre;
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        pre->SetPreset(preset, &view);
        post->SetPreset(preset, &view);
        zoom->SetZoom(options.zoom);
    }

    ScopedTestSettings settings;
    TestViewProvider view;
    ImageData::Graph graph;
    ImageData::Processing* source = nullptr;
    ImageData::PreZoomWindowLevel* pre = nullptr;
    ImageData::ZoomPan* zoom = nullptr;
    ImageData::PostZoomWindowLevel* post = nullptr;
};

}
