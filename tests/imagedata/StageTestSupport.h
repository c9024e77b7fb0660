#pragma once
// A processing stage for the node tests: its output is a frame of known bytes allocated through
// the node's managed memory, the way every real stage produces one.
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Processing.h"
#include <atomic>
#include <cstring>
#include <functional>

namespace ImageDataTests {

class TestStage : public ImageData::Processing {
public:
    TestStage(ManagedMemory::PoolReference pool, std::uint32_t width, std::uint32_t height)
        : Processing(pool, nullptr)
    {
        geometry.width = width;
        geometry.height = height;
        geometry.bitsAllocated = 8;
        geometry.highBit = 7;
        geometry.rowStride = ImageData::FrameGeometry::AlignedRowStride(width, 8, 1);
    }
    ~TestStage() override { Unlink(); }

    bool UpdateFromProvider(ImageData::ViewDataProvider&) override { return false; }

    ImageData::FrameData ComputeFrame() override
    {
        ++computeCount;
        if (beforeCompute)
            beforeCompute();
        if (fail)
            return {};
        ImageData::FrameData input;
        if (m_input != nullptr)
            GetInputFrame(input, *m_input);
        ManagedMemory::Token token = AllocateToken(std::uint64_t{geometry.rowStride} * geometry.height);
        if (token.IsEmpty())
            return {};
        const int value = fillValue.fetch_add(1);
        std::memset(token.Data(), value & 0xFF, token.Size());
        ImageData::FrameData out;
        LendFrame(out, new ImageData::ImageFrameRelease_Token(std::move(token)));
        m_computed = true;
        return out;
    }

    std::atomic<int> computeCount{0};
    std::atomic<int> fillValue{1};
    std::atomic<bool> fail{false};
    std::function<void()> beforeCompute;   // Set before any frame is asked for.
};

}
