#pragma once
// The window/level stage after zooming: maps what the stage before zooming left unmapped, on
// view-sized frames, and passes 8-bit grey frames through with the window in the palette.
#include "imagedata/WindowLevel.h"

namespace ImageData {
class PreZoomWindowLevel;

class PostZoomWindowLevel final : public WindowLevel {
public:
    PostZoomWindowLevel(Graph* graph, ViewDataProvider& provider);
    PostZoomWindowLevel(Graph* graph, const DataProperties& properties);

    FrameData ComputeFrame() override;
    void RebuildPalette() override;

private:
    // The stage before zooming when it is the nearest window/level stage up the chain.
    [[nodiscard]] PreZoomWindowLevel* PreZoomStage() const;
};

}
