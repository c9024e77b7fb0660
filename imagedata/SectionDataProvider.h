#pragma once
// How the section code hands one computed section to its source node. Implemented above this
// library; the source owns its own clone and calls it from one thread at a time.
#include <cstdint>
#include <memory>

namespace ImageData {

class SectionDataProvider {
public:
    SectionDataProvider() = default;
    SectionDataProvider& operator=(const SectionDataProvider&) = delete;
    virtual ~SectionDataProvider() = default;

    // A new provider of the same section.
    virtual std::unique_ptr<SectionDataProvider> Clone() const = 0;
    // Pixels.
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    virtual std::int32_t GetBitsAllocated() const = 0;
    // The geometry's photometric code of the volume's images; 1 when there are none.
    virtual std::int32_t GetPhotometric() const = 0;
    // Bytes per row of GetPixels.
    virtual std::int32_t GetRowStride() const = 0;
    virtual double GetRescaleSlope() const = 0;
    virtual double GetRescaleIntercept() const = 0;
    // No section image is available.
    virtual bool IsEmpty() const = 0;
    // The section changed since it was last computed; asking does not clear it.
    virtual bool HasPendingUpdate() const = 0;
    // Computes the pending section images and clears the pending state.
    virtual void ComputePending() = 0;
    // Row stride × height bytes, valid until the next ComputePending; null when empty.
    virtual const void* GetPixels() const = 0;
    // One byte per pixel, non-zero where the section covers the volume; null without a mask.
    virtual const std::uint8_t* GetCoverageMask() const = 0;
    virtual std::int32_t GetCoverageMaskStride() const = 0;

protected:
    // For a provider's Clone only: copies are never made through the interface.
    SectionDataProvider(const SectionDataProvider&) = default;
};

}
