#pragma once
// The source node that presents the frames of one image of a normalized image list in the
// representation all images of that list share. When the list's slopes, intercepts and sample
// sizes agree the image's own frames pass through; otherwise every stored value is mapped
// linearly onto 16-bit values spanning the list's common real-value range, where an output
// value v stands for offset + scale * v.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "imagedata/NormalizedProvider.h"
#include "imagedata/Source.h"
#include <cstdint>
#include <mutex>

namespace ImageData {

class Normalized : public Source {
public:
    using Provider = NormalizedProvider;

    // Reads every parameter from the provider once. Without a provider or an image source the
    // node keeps its defaults and lends nothing.
    explicit Normalized(utility::intrusive_ptr<Provider> provider);
    ~Normalized() override;

    // The cached frame when its index matches, else computed outside the cache lock and cached.
    // Normalized frames are lent through a counted owner, so a frame held by a caller stays
    // valid when another index replaces it in the cache or the node is evicted.
    FrameData GetFrame(unsigned frameIndex) override;
    // The image source's loading state when normalizing; a passed-through frame is the source's
    // own, which reports its state itself.
    bool IsLoading() override;
    // A new node over a clone of the provider.
    utility::intrusive_ptr<Source> Clone() override;
    // Eviction hook: drops the cached frame (after leaving the cache lock) and touches the
    // image source.
    void Release() override;

    // samplesPerPixel * bitsAllocated of the output when a multiple of 8, else 0.
    std::uint32_t GetBitsPerPixel() const;
    // 1 or 2, else 0.
    std::uint32_t GetBytesPerPixel() const;
    // With fullRange the range of the output samples (255 or 65535, and 0); without it the
    // list's largest and smallest real value as output values (0 .. 65536).
    std::uint32_t GetLargestStored(bool fullRange) const;
    std::uint32_t GetSmallestStored(bool fullRange) const;
    // The output's stored range: 0 .. 65535 when normalizing, else the image's (truncated).
    std::int32_t GetMaximumStored() const noexcept { return m_maximumStoredOutput; }
    std::int32_t GetMinimumStored() const noexcept { return m_minimumStoredOutput; }

    bool IsNormalizing() const noexcept { return m_normalize; }
    // An output value v stands for the real value GetOffset() + GetScale() * v. The node's own
    // rescale stays 1 and 0: consumers that need real values use the list's common range.
    double GetScale() const noexcept { return m_scale; }
    double GetOffset() const noexcept { return m_offset; }

private:
    void ComputeFactors();
    // A real value as an output value (not rounded or clamped).
    double ToOutput(double real) const;
    // A stored value of the image as an output value, multiplied out before dividing so that
    // the ends of the stored range land exactly on the ends of the image's output range.
    double StoredToOutput(double stored) const;
    FrameData ComputeFrame(unsigned frameIndex);
    FrameData NormalizeFrame(const FrameData& sourceFrame);

    // Fixed at construction.
    utility::intrusive_ptr<Provider> m_provider;
    utility::intrusive_ptr<Source> m_source;
    FrameGeometry m_sourceGeometry;
    double m_minimumValue = 0.0;
    double m_maximumValue = 0.0;
    double m_minimumStored = 0.0;
    double m_maximumStored = 0.0;
    double m_commonLow = 0.0;
    double m_commonHigh = 0.0;
    double m_imageSlope = 1.0;
    double m_imageIntercept = 0.0;
    double m_scale = 1.0;
    double m_offset = 0.0;
    // commonHigh - commonLow when it gives a finite, non-zero scale, else 0.
    double m_commonSpan = 0.0;
    // The linear map of the image's stored values onto output values.
    double m_factor = 1.0;
    double m_addend = 0.0;
    std::int32_t m_maximumStoredOutput = 0;
    std::int32_t m_minimumStoredOutput = 0;
    std::int32_t m_listMaximum = 0;
    std::int32_t m_listMinimum = 0;
    double m_minimumSlope = 1.0;
    double m_maximumSlope = 1.0;
    double m_minimumIntercept = 0.0;
    double m_maximumIntercept = 0.0;
    std::uint32_t m_sourceBits = 0;
    std::uint32_t m_commonBits = 0;
    bool m_normalize = false;

    // Guards m_cachedFrame and m_cachedIndex only. Nothing is computed, called or released
    // under it: the last release of a frame takes the memory lock, which comes first.
    std::mutex m_cacheLock;
    FrameData m_cachedFrame;
    std::int64_t m_cachedIndex = -1;
};

}
