#pragma once
// A processing stage that lends a frame of known samples (a phantom), copied into a buffer of
// the node's managed memory at every computation as a real stage's output would be.
#include "PoolTestSupport.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Processing.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace ImageDataTests {

// Frame geometry and bytes of a phantom; rows padded to 16 bytes like a stage's output rows.
struct Phantom {
    ImageData::FrameGeometry geometry;
    std::vector<std::uint8_t> bytes;

    // `value` (column, row, sample) gives every sample; 16-bit samples when bits is 16.
    static Phantom Make(std::uint32_t width, std::uint32_t height, std::int32_t samples, std::uint32_t bits,
                        const std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::int32_t)>& value)
    {
        Phantom p;
        p.geometry.width = width;
        p.geometry.height = height;
        p.geometry.samplesPerPixel = samples;
        p.geometry.bitsAllocated = bits;
        p.geometry.highBit = static_cast<std::int32_t>(bits) - 1;
        p.geometry.photometric = samples == 1 ? 1 : 2;
        p.geometry.rowStride = ImageData::FrameGeometry::AlignedRowStride(width, bits, samples);
        p.bytes.assign(std::size_t{p.geometry.rowStride} * height, 0);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                for (std::int32_t s = 0; s < samples; ++s)
                    p.Set(x, y, s, value(x, y, s));
        return p;
    }

    std::uint32_t Get(std::uint32_t x, std::uint32_t y, std::int32_t s = 0) const
    {
        return SampleOf(geometry, bytes.data(), x, y, s);
    }
    void Set(std::uint32_t x, std::uint32_t y, std::int32_t s, std::uint32_t v)
    {
        const std::size_t at = Offset(geometry, x, y, s);
        if (geometry.bitsAllocated == 16) {
            const auto word = static_cast<std::uint16_t>(v);
            std::memcpy(&bytes[at], &word, 2);
        } else {
            bytes[at] = static_cast<std::uint8_t>(v);
        }
    }

    static std::size_t Offset(const ImageData::FrameGeometry& g, std::uint32_t x, std::uint32_t y, std::int32_t s)
    {
        const std::size_t sampleBytes = g.bitsAllocated / 8;
        return std::size_t{y} * g.rowStride + (std::size_t{x} * static_cast<std::size_t>(g.samplesPerPixel) +
                                               static_cast<std::size_t>(s)) * sampleBytes;
    }
    // One sample of a frame described by `g`.
    static std::uint32_t SampleOf(const ImageData::FrameGeometry& g, const void* pixels, std::uint32_t x,
                                  std::uint32_t y, std::int32_t s)
    {
        const auto* at = static_cast<const std::uint8_t*>(pixels) + Offset(g, x, y, s);
        if (g.bitsAllocated == 16) {
            std::uint16_t word = 0;
            std::memcpy(&word, at, 2);
            return word;
        }
        return *at;
    }
    // Every sample of a frame in row order, without the row padding.
    static std::vector<std::uint32_t> SamplesOf(const ImageData::FrameGeometry& g, const void* pixels)
    {
        std::vector<std::uint32_t> samples;
        for (std::uint32_t y = 0; y < g.height; ++y)
            for (std::uint32_t x = 0; x < g.width; ++x)
                for (std::int32_t s = 0; s < g.samplesPerPixel; ++s)
                    samples.push_back(SampleOf(g, pixels, x, y, s));
        return samples;
    }
    std::vector<std::uint32_t> Samples() const { return SamplesOf(geometry, bytes.data()); }
};

class PhantomStage : public ImageData::Processing {
public:
    explicit PhantomStage(Phantom phantom, ManagedMemory::PoolReference pool = ManagedMemory::PoolReference::Processing)
        : Processing(pool, nullptr), m_phantom(std::move(phantom))
    {
        geometry = m_phantom.geometry;
    }
    ~PhantomStage() override { Unlink(); }

    bool UpdateFromProvider(ImageData::ViewDataProvider&) override { return false; }

    ImageData::FrameData ComputeFrame() override
    {
        ++computeCount;
        if (beforeCompute)
            beforeCompute();
        ManagedMemory::Token token = AllocateToken(m_phantom.bytes.size());
        if (token.IsEmpty())
            return {};
        std::memcpy(token.Data(), m_phantom.bytes.data(), m_phantom.bytes.size());
        ImageData::FrameData out;
        LendFrame(out, new ImageData::ImageFrameRelease_Token(std::move(token)));
        m_computed = true;
        return out;
    }

    std::atomic<int> computeCount{0};
    std::function<void()> beforeCompute;   // Set before any frame is asked for.

private:
    const Phantom m_phantom;
};

// Budgets that hold everything a stage test makes, so that cached frames stay until the test
// drops them; tests of eviction set their own.
class StageFixture : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        ImageData::SetMemoryBudgets(kMiB * kMiB, kMiB * kMiB, kMiB * kMiB);
    }
};

}
