#pragma once
// A source of 8-bit grey frames whose every sample is its frame number plus one, allocated
// through the sources pool like a real source's frames; it counts the frames it lends.
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Source.h"

#include <atomic>
#include <cstring>

namespace ImageDataTests {

class TestFrameSource final : public ImageData::Source {
public:
    TestFrameSource(std::uint32_t width, std::uint32_t height, unsigned frames) : m_frames(frames)
    {
        geometry.width = width;
        geometry.height = height;
        geometry.bitsAllocated = 8;
        geometry.highBit = 7;
        geometry.samplesPerPixel = 1;
        geometry.rowStride = ImageData::FrameGeometry::AlignedRowStride(width, 8, 1);
    }
    ~TestFrameSource() override { Unlink(); }

    ImageData::FrameData GetFrame(unsigned frameIndex) override
    {
        if (frameIndex >= m_frames)
            return {};
        ++lent;
        ManagedMemory::Token token = AllocateToken(std::uint64_t{geometry.rowStride} * geometry.height);
        if (token.IsEmpty())
            return {};
        std::memset(token.Data(), static_cast<int>(frameIndex + 1), token.Size());
        auto* hook = new ImageData::ImageFrameRelease_Token(std::move(token));
        const ManagedMemory::Token& held = hook->GetToken();
        return ImageData::FrameData(this, held.Data(), held.Size(), 8, hook);
    }
    bool IsLoading() override { return false; }
    utility::intrusive_ptr<ImageData::Source> Clone() override { return nullptr; }
    void Refresh() override { ++refreshes; }

    std::atomic<int> lent{0};
    std::atomic<int> refreshes{0};

private:
    unsigned m_frames;
};

}
