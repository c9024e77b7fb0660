#pragma once
// A source of frames with known samples for the normalized and combination tests: any depth,
// sample count and row stride, frames that can be replaced while others hold earlier ones, a
// loading state and a clone to hand out, and frames that can be lent shorter than their rows
// (allocated exactly that short, so that the address sanitizer sees any read past them).
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Source.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace ImageDataTests {

class ValueSource final : public ImageData::Source {
public:
    // rowStride 0: the aligned stride of a computed frame.
    ValueSource(std::uint32_t width, std::uint32_t height, std::uint32_t bitsAllocated, double slope = 1.0,
                double intercept = 0.0, std::uint32_t rowStride = 0, std::int32_t samplesPerPixel = 1)
    {
        geometry.width = width;
        geometry.height = height;
        geometry.bitsAllocated = bitsAllocated;
        geometry.highBit = static_cast<std::int32_t>(bitsAllocated) - 1;
        geometry.samplesPerPixel = samplesPerPixel;
        geometry.rowStride = rowStride != 0
                                 ? rowStride
                                 : ImageData::FrameGeometry::AlignedRowStride(width, bitsAllocated, samplesPerPixel);
        SetRescaleSlope(slope);
        SetRescaleIntercept(intercept);
    }
    ~ValueSource() override { Unlink(); }

    std::size_t SamplesPerFrame() const
    {
        return std::size_t{geometry.width} * geometry.height * static_cast<std::size_t>(geometry.samplesPerPixel);
    }
    // `samples` holds width × samplesPerPixel values per row, row after row.
    void SetFrame(unsigned index, std::vector<std::uint32_t> samples)
    {
        std::lock_guard lock(m_lock);
        m_frames[index] = std::move(samples);
    }
    void SetUniformFrame(unsigned index, std::uint32_t value)
    {
        SetFrame(index, std::vector<std::uint32_t>(SamplesPerFrame(), value));
    }
    // Lends frames of this many bytes (0: the full rows × stride).
    void LendBytes(std::uint64_t bytes) { m_lentBytes = bytes; }

    ImageData::FrameData GetFrame(unsigned frameIndex) override
    {
        std::vector<std::uint32_t> samples;
        {
            std::lock_guard lock(m_lock);
            const auto found = m_frames.find(frameIndex);
            if (found == m_frames.end())
                return {};
            samples = found->second;
        }
        ++lent;
        const std::uint64_t full = std::uint64_t{geometry.rowStride} * geometry.height;
        const std::uint64_t size = m_lentBytes != 0 ? m_lentBytes.load() : full;
        ManagedMemory::Token token = AllocateToken(size);
        if (token.IsEmpty())
            return {};
        auto* bytes = static_cast<std::uint8_t*>(token.Data());
        std::memset(bytes, 0, size);
        const std::size_t perRow = std::size_t{geometry.width} * static_cast<std::size_t>(geometry.samplesPerPixel);
        const std::size_t sampleBytes = geometry.bitsAllocated / 8;
        for (std::uint32_t y = 0; y < geometry.height; ++y)
            for (std::size_t x = 0; x < perRow; ++x) {
                const std::uint64_t at = std::uint64_t{y} * geometry.rowStride + x * sampleBytes;
                if (at + sampleBytes <= size)
                    std::memcpy(bytes + at, &samples[y * perRow + x], sampleBytes);   // little-endian
            }
        auto* hook = new ImageData::ImageFrameRelease_Token(std::move(token));
        const ManagedMemory::Token& held = hook->GetToken();
        return ImageData::FrameData(this, held.Data(), held.Size(),
                                    static_cast<std::int32_t>(geometry.bitsAllocated) * geometry.samplesPerPixel, hook);
    }
    bool IsLoading() override { return loading; }
    utility::intrusive_ptr<ImageData::Source> Clone() override { return clone; }

    std::atomic<int> lent{0};
    std::atomic<bool> loading{false};
    utility::intrusive_ptr<ImageData::Source> clone;   // set before the source is shared

private:
    std::mutex m_lock;   // Guards m_frames.
    std::map<unsigned, std::vector<std::uint32_t>> m_frames;
    std::atomic<std::uint64_t> m_lentBytes{0};
};

// The sample at (row, index within the row) of a frame lent with the given geometry.
inline std::uint32_t ValueAt(const ImageData::FrameData& frame, const ImageData::FrameGeometry& shape, std::uint32_t row,
                             std::size_t index)
{
    const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{row} * shape.rowStride +
                        index * (shape.bitsAllocated / 8);
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, shape.bitsAllocated / 8);
    return value;
}

}
