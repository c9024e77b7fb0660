#pragma once
// A source holding one fixed 16-bit grey image computed outside the pipeline: the reprojected
// radiograph, handed over as 32-bit sums and normalized once.
#include "imagedata/FrameData.h"
#include "imagedata/Source.h"
#include <cstddef>
#include <cstdint>

namespace ImageData {

class Reprojection : public Source {
public:
    // Copies height rows of rowStride bytes of 16-bit samples (how a clone is made). Lends
    // nothing when pixels is null or rowStride is shorter than a row.
    Reprojection(std::uint32_t width, std::uint32_t height, std::uint32_t rowStride, const void* pixels);
    // Maps every sum linearly from low .. high onto 0 .. outputMaximum (at most 65535), rows of
    // values lying sourceRowStride bytes apart. Sums outside low .. high are taken as the nearer
    // bound, and a range without width (high not above low) gives 0 everywhere.
    Reprojection(std::uint32_t width, std::uint32_t height, std::size_t sourceRowStride, const std::int32_t* values,
                 std::int32_t low, std::int32_t high, std::int32_t outputMaximum);
    ~Reprojection() override;

    // The image for any index, lent through a counted owner: a held frame stays valid after the
    // view replaced or dropped this source.
    FrameData GetFrame(unsigned frameIndex) override;
    bool IsLoading() override { return false; }
    // A new source over a copy of the pixels.
    utility::intrusive_ptr<Source> Clone() override;
    // The image is never evicted.
    void Release() override {}

private:
    // Sets the geometry and allocates the image; false when it cannot be had.
    [[nodiscard]] bool AllocateImage(std::uint32_t width, std::uint32_t height, std::uint32_t rowStride);

    FrameData m_image;   // Immutable after construction; the node's own reference to the buffer.
};

}
