#pragma once
// The window/level stage before zooming: maps 16-bit data with narrow windows, padding
// suppression and VOI LUTs itself, so that the zoom stage resamples 8-bit data, and passes
// everything else through to the stage after zooming.
#include "imagedata/WindowLevel.h"

namespace ImageData {

class PreZoomWindowLevel final : public WindowLevel {
public:
    PreZoomWindowLevel(Graph* graph, ViewDataProvider& provider);
    PreZoomWindowLevel(Graph* graph, const DataProperties& properties);

    FrameData ComputeFrame() override;
    bool DefersToPostZoom() override;
    void RebuildPalette() override;

    // What the last computation did: mapped the values through a LUT (false when it passed the
    // input through or applied the two-level threshold).
    [[nodiscard]] bool MappedLastFrame() const { return m_mapped; }
    [[nodiscard]] bool ThresholdedLastFrame() const { return m_thresholded; }

private:
    std::atomic<bool> m_mapped{false};
    std::atomic<bool> m_thresholded{false};
};

}
