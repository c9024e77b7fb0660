/*
 * Keeps a private copy of reformatted pixels and lends it as frames. The constructor does all the
 * work: it records the geometry, allocates accounted memory, copies the pixels and hands the
 * memory to the frame's release object. Leaving early keeps the geometry but an empty frame.
 */
#include "imagedata/CPR.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include <cstring>
#include <utility>

namespace ImageData {

CPR::CPR(const void* pixels, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
         std::int32_t samplesPerPixel, std::uint32_t bitsAllocated, std::int32_t photometric, double rescaleSlope,
         double rescaleIntercept)
    : Source(ManagedMemory::PoolReference::Processing)
{
    geometry.width = width;
    geometry.height = height;
    geometry.rowStride = rowStride;
    geometry.samplesPerPixel = samplesPerPixel;
    geometry.bitsAllocated = bitsAllocated;
    geometry.highBit = static_cast<std::int32_t>(bitsAllocated) - 1;
    geometry.photometric = photometric;
    SetRescaleSlope(rescaleSlope);
    SetRescaleIntercept(rescaleIntercept);

    // Widened before multiplying: 70000 rows of 70000 bytes would wrap in 32 bits.
    const std::uint64_t size = std::uint64_t{height} * rowStride;
    if (pixels == nullptr || size == 0)
        return;
    ManagedMemory::Token token = AllocateToken(size);
    if (token.IsEmpty())
        return;
    std::memcpy(token.Data(), pixels, size);
    // The address is taken before the token is moved away in the next statement.
    void* data = token.Data();
    // The fourth argument is bits per pixel: 3 samples of 8 bits give 24.
    m_frame = FrameData(this, data, size, samplesPerPixel * static_cast<std::int32_t>(bitsAllocated),
                        new ImageFrameRelease_Token(std::move(token)));
}

CPR::~CPR() = default;

FrameData CPR::GetFrame(unsigned) { return m_frame; }

utility::intrusive_ptr<Source> CPR::Clone()
{
    // The constructor copies again, so a failed allocation gives a clone without pixels.
    return utility::intrusive_ptr<Source>(new CPR(m_frame.pixels, geometry.width, geometry.height, geometry.rowStride,
                                                  geometry.samplesPerPixel, geometry.bitsAllocated,
                                                  geometry.photometric, GetRescaleSlope(), GetRescaleIntercept()));
}

}
