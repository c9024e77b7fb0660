#pragma once
// A first node of known grey or byte pixels for stage tests: every computation lends a fresh
// copy of `pixels` with the stage's geometry, rescale values and stage type as the test set them.
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Processing.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ImageDataTests {

class GreyPhantomStage : public ImageData::Processing {
public:
    explicit GreyPhantomStage(ImageData::Graph* graph = nullptr, std::int32_t stageType = 1)
        : Processing(ManagedMemory::PoolReference::Sources, graph)
    {
        m_stageType = stageType;
    }
    ~GreyPhantomStage() override { Unlink(); }

    // 16-bit grey samples, row after row, rows of width * 2 bytes.
    void SetGrey16(std::uint32_t width, std::uint32_t height, const std::vector<std::uint16_t>& values,
                   std::int32_t highBit = 15)
    {
        SetFormat(width, height, 16, 1, highBit);
        pixels.resize(values.size() * 2);
        std::memcpy(pixels.data(), values.data(), pixels.size());
    }
    // 8-bit samples, `samples` per pixel, rows of width * samples bytes.
    void SetBytes(std::uint32_t width, std::uint32_t height, std::int32_t samples, const std::vector<std::uint8_t>& values)
    {
        SetFormat(width, height, 8, samples, 7);
        pixels = values;
    }
    void SetFormat(std::uint32_t width, std::uint32_t height, std::uint32_t bits, std::int32_t samples,
                   std::int32_t highBit)
    {
        geometry.width = width;
        geometry.height = height;
        geometry.bitsAllocated = bits;
        geometry.samplesPerPixel = samples;
        geometry.highBit = highBit;
        geometry.rowStride = width * (bits / 8) * static_cast<std::uint32_t>(samples);
    }

    bool UpdateFromProvider(ImageData::ViewDataProvider&) override { return false; }

    ImageData::FrameData ComputeFrame() override
    {
        ++computeCount;
        if (pixels.empty())
            return {};
        ManagedMemory::Token token = AllocateToken(pixels.size());
        if (token.IsEmpty())
            return {};
        std::memcpy(token.Data(), pixels.data(), pixels.size());
        ImageData::FrameData out;
        LendFrame(out, new ImageData::ImageFrameRelease_Token(std::move(token)));
        m_computed = true;
        return out;
    }

    std::vector<std::uint8_t> pixels;
    std::atomic<int> computeCount{0};
};

// The samples of a lent frame of `width` x `height` with `rowStride`, `bytes` per sample.
inline std::vector<std::uint32_t> FrameSamples(const ImageData::FrameData& frame, std::uint32_t width,
                                               std::uint32_t height, std::uint32_t rowStride, std::uint32_t bytes,
                                               std::uint32_t samplesPerPixel = 1)
{
    std::vector<std::uint32_t> values;
    if (!frame.IsValid())
        return values;
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::uint64_t{rowStride} * y;
        for (std::uint32_t i = 0; i < width * samplesPerPixel; ++i) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + i * bytes, bytes);
            values.push_back(v);
        }
    }
    return values;
}

}
