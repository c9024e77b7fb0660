#pragma once
// A source of phantom frames with known samples: any depth and sample count, one row-major
// vector of samples per frame (width × samplesPerPixel per row), lent through the sources pool
// like a real source's frames.
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Source.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace ImageDataTests {

class PhantomFrameSource final : public ImageData::Source {
public:
    PhantomFrameSource(std::uint32_t width, std::uint32_t height, std::uint32_t bitsAllocated,
                       std::int32_t samplesPerPixel = 1, std::int32_t highBit = -1)
    {
        geometry.width = width;
        geometry.height = height;
        geometry.bitsAllocated = bitsAllocated;
        geometry.highBit = highBit >= 0 ? highBit : static_cast<std::int32_t>(bitsAllocated) - 1;
        geometry.samplesPerPixel = samplesPerPixel;
        geometry.rowStride = ImageData::FrameGeometry::AlignedRowStride(width, bitsAllocated, samplesPerPixel);
    }
    ~PhantomFrameSource() override { Unlink(); }

    // Appends a frame; `samples` holds width × samplesPerPixel values per row, row after row.
    void AddFrame(std::vector<std::uint32_t> samples) { m_frames.push_back(std::move(samples)); }
    // Appends a frame whose every sample is `value`.
    void AddUniformFrame(std::uint32_t value)
    {
        AddFrame(std::vector<std::uint32_t>(std::size_t{geometry.width} * geometry.height *
                                                static_cast<std::size_t>(geometry.samplesPerPixel),
                                            value));
    }

    ImageData::FrameData GetFrame(unsigned frameIndex) override
    {
        if (frameIndex >= m_frames.size())
            return {};
        ++lent;
        ManagedMemory::Token token = AllocateToken(std::uint64_t{geometry.rowStride} * geometry.height);
        if (token.IsEmpty())
            return {};
        auto* bytes = static_cast<std::uint8_t*>(token.Data());
        std::memset(bytes, 0, token.Size());
        const std::size_t perRow = std::size_t{geometry.width} * static_cast<std::size_t>(geometry.samplesPerPixel);
        const std::vector<std::uint32_t>& samples = m_frames[frameIndex];
        for (std::uint32_t y = 0; y < geometry.height; ++y)
            for (std::size_t x = 0; x < perRow; ++x) {
                const std::uint32_t value = samples[y * perRow + x];
                std::uint8_t* at = bytes + std::size_t{y} * geometry.rowStride + x * (geometry.bitsAllocated / 8);
                std::memcpy(at, &value, geometry.bitsAllocated / 8);   // little-endian
            }
        auto* hook = new ImageData::ImageFrameRelease_Token(std::move(token));
        const ManagedMemory::Token& held = hook->GetToken();
        return ImageData::FrameData(this, held.Data(), held.Size(),
                                    static_cast<std::int32_t>(geometry.bitsAllocated) * geometry.samplesPerPixel, hook);
    }
    bool IsLoading() override { return false; }
    utility::intrusive_ptr<ImageData::Source> Clone() override { return nullptr; }

    std::atomic<int> lent{0};

private:
    std::vector<std::vector<std::uint32_t>> m_frames;   // filled before any frame is lent
};

// The sample at (row, index within the row) of a lent frame.
inline std::uint32_t SampleAt(const ImageData::FrameData& frame, const ImageData::FrameGeometry& shape,
                              std::uint32_t row, std::size_t index)
{
    const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{row} * shape.rowStride +
                        index * (shape.bitsAllocated / 8);
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, shape.bitsAllocated / 8);
    return value;
}

}
