#pragma once
// The window/level stage after zooming: maps what the stage before zooming left unmapped, on
// view-sized frames, and passes 8-bit grey frames through with the window in the palette.
#include "imagedata/ResizeFrame.h"
#include "imagedata/WindowLevel.h"

#include <memory>
#include <mutex>

namespace ImageData {
class PreZoomWindowLevel;

class PostZoomWindowLevel final : public WindowLevel {
public:
    PostZoomWindowLevel(Graph* graph, ViewDataProvider& provider);
    PostZoomWindowLevel(Graph* graph, const DataProperties& properties);

    ~PostZoomWindowLevel() override;

    FrameData ComputeFrame() override;
    void RebuildPalette() override;
    // Drops the cached frame, the LUTs and the mapping history.
    void Release() override;

private:
    // The last mapping: the input it read (held, so that its buffer's address names it), its
    // output and the LUT. A pan keeps it: the zoom/pan stage tells which of its samples it took
    // from that input, and their mapped values are taken from the output likewise.
    struct MappingHistory {
        ~MappingHistory();
        FrameData input;
        FrameData output;
        utility::intrusive_ptr<ImageDataLut::Lut> lut;
        FrameGeometry inputFormat;
        FrameGeometry outputFormat;
    };
    // MapFrame, taking from the history what the zoom/pan stage took from the input it mapped.
    FrameData MapReusing(const FrameData& input, const FrameGeometry& inputFormat, const MappingPlan& plan,
                         const WindowLevelPreset& preset, const StoredWindow& window,
                         const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts);
    // Copies the kept samples from the history's output and maps the others; false when the
    // table refuses the frame.
    [[nodiscard]] bool MapChanged(const FrameData& input, const FrameGeometry& inputFormat, const FrameData& out,
                                  const MappingHistory& previous, const ResizeReuse& reuse,
                                  const ImageDataLut::Lut& lut) const;
    std::unique_ptr<MappingHistory> TakeHistory();

    // The stage before zooming when it is the nearest window/level stage up the chain.
    PreZoomWindowLevel* PreZoomStage() const;

    std::mutex m_historyLock;   // Guards m_history only; its frames are released after it is left.
    std::unique_ptr<MappingHistory> m_history;
};

}
