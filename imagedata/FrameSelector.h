#pragma once
// The first node of every view's chain: it holds the chain's source and lends one frame of it,
// uncopied, to the stages that follow. The subtraction stage keeps a second one that reads the
// mask frames of the same source.
#include "core/events/intrusive_ptr.h"
#include "imagedata/Processing.h"
#include "imagedata/Source.h"

#include <cstdint>

namespace ImageData {

class FrameSelector final : public Processing {
public:
    FrameSelector(Graph* graph, ViewDataProvider& provider);
    FrameSelector(Graph* graph, utility::intrusive_ptr<Source> source);
    // Same graph, source and frame as `other`.
    explicit FrameSelector(const FrameSelector& other);
    FrameSelector& operator=(const FrameSelector&) = delete;
    ~FrameSelector() override;

    // False when `index` is already selected; otherwise selects it and drops the output.
    bool SetFrame(std::int32_t index);
    std::int32_t GetFrameIndex() const noexcept { return m_frameIndex.load(); }
    const utility::intrusive_ptr<Source>& GetSource() const noexcept { return m_source; }
    // How many frames the source lends; -1 when it has none or cannot tell.
    std::int32_t GetSourceFrameCount() const;

    bool UpdateFromProvider(ViewDataProvider& provider) override;
    FrameData ComputeFrame() override;
    void SaveState(DataProperties& properties) override;

private:
    void CopyFromSource();

    // -1 lends frame 0.
    std::atomic<std::int32_t> m_frameIndex{-1};
    // Replaced only by UpdateFromProvider, which the graph calls on the view's thread while no
    // frame is being fetched.
    utility::intrusive_ptr<Source> m_source;
};

}
