#pragma once
// The window/level stage before zooming: maps 16-bit data with narrow windows, padding
// suppression and VOI LUTs itself, so that the zoom stage resamples 8-bit data, and passes
// everything else through to the stage after zooming.
#include "imagedata/WindowLevel.h"

namespace ImageDataLut {
class Lut;
}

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
    bool MappedLastFrame() const { return m_mapped; }
    bool ThresholdedLastFrame() const { return m_thresholded; }

    // What the zoom/pan stage needs to resample through this stage's mapping instead of its
    // frame: when the stage holds no frame and would map a 16-bit grey frame to 8 bits through a
    // table of one entry per value, it does all of its computation but the mapping. `source` gets
    // its input frame, `sourceFormat` that frame's format, `table` the 65,536 entries and `lut`
    // the LUT that owns them. The stage then counts as computed without a frame; one asked for
    // later is computed then. False, with the stage as before, when it would not map so.
    bool TakeMappingForResize(FrameData& source, FrameGeometry& sourceFormat,
                              utility::intrusive_ptr<ImageDataLut::Lut>& lut, const std::uint8_t*& table);

private:
    std::atomic<bool> m_mapped{false};
    std::atomic<bool> m_thresholded{false};
};

}
