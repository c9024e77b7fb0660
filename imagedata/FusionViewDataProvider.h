#pragma once
// What a fusion view tells the fusion stage of its graph: the windows of both images, the
// display type and level, the additive mode, the colour maps and the fused graph. Found on the
// view's provider by dynamic type; views without it show no fusion.
#include "core/events/intrusive_ptr.h"
#include "imagedata/ColorMap.h"
#include "imagedata/WindowLevelPreset.h"

#include <cstdint>

namespace ImageData {
class Graph;
class Source;

class FusionViewDataProvider {
public:
    virtual WindowLevelPreset GetBaseWindowLevel() = 0;
    virtual WindowLevelPreset GetFusedWindowLevel() = 0;
    // The display type: 1 weighted, 2 merge, 3 threshold, 4 mask, 5 contour.
    virtual std::int32_t GetFusionMethod() = 0;
    // The level, 0 to 100: translucency of the fused image (types 1 and 2) or threshold in
    // percent of the palette (types 3 to 5).
    virtual std::int32_t GetTranslucency() = 0;
    virtual bool IsAdditive() = 0;
    // Colour maps of the base and the fused image for the modalities shown; `isDefault` tells
    // whether the map is the modality's default.
    virtual ColorMaps::ColorMap GetBaseColorMap(bool& isDefault) = 0;
    virtual ColorMaps::ColorMap GetFusedColorMap(bool& isDefault) = 0;
    // Builds the fused graph for `baseGraph`; with `fusedGraph` it is returned there, otherwise
    // attached to the base graph. `source` (may be null) replaces the fused view's source.
    virtual void ConfigureFusedGraph(Graph& baseGraph, utility::intrusive_ptr<Graph>* fusedGraph,
                                     utility::intrusive_ptr<Source> source, bool flag) = 0;

protected:
    FusionViewDataProvider() = default;
    FusionViewDataProvider(const FusionViewDataProvider&) = default;
    FusionViewDataProvider& operator=(const FusionViewDataProvider&) = default;
    // Views are never deleted through this interface.
    ~FusionViewDataProvider() = default;
};

}
