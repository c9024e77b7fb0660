#pragma once
// The source node of one curved reformation: a copy of the pixels the reformation worker
// produced, with their geometry and rescale values. Lent frames share the copy through a
// counted owner and keep it alive after the source is gone.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/Source.h"
#include <cstdint>

namespace ImageData {

class CPR final : public Source {
public:
    // Copies height × rowStride bytes of `pixels`; without pixels, or of size 0, the source
    // lends empty frames.
    CPR(const void* pixels, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
        std::int32_t samplesPerPixel, std::uint32_t bitsAllocated, std::int32_t photometric, double rescaleSlope,
        double rescaleIntercept);
    ~CPR() override;

    // The frame index is ignored.
    FrameData GetFrame(unsigned frameIndex) override;
    bool IsLoading() override { return false; }
    // A new source over a copy of the same pixels and parameters.
    utility::intrusive_ptr<Source> Clone() override;

private:
    FrameData m_frame;   // Set once by the constructor; copies are lent without a lock.
};

}
