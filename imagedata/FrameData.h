#pragma once
// A frame lent by a node: one counted reference to a pixel buffer, passed between nodes and
// views without copying. The last release of a buffer frees it through its hook.
#include <cstdint>

namespace ImageData {
class Data;
class FrameDataRefCounter;
class FrameDataRelease_Generic;

class FrameData {
public:
    FrameData() noexcept = default;
    // Lends `pixels` through the counter the hook names. When another frame already owns that
    // counter with a different buffer, the given buffer is released through the hook at once
    // and the frame refers to the first one's pixels. A null hook makes a frame without owner.
    FrameData(const Data* node, void* pixels, std::uint64_t byteSize, std::int32_t bitsPerPixel,
              FrameDataRelease_Generic* hook);
    FrameData(const FrameData& other) noexcept;
    FrameData(FrameData&& other) noexcept;
    FrameData& operator=(const FrameData& other) noexcept;
    FrameData& operator=(FrameData&& other) noexcept;
    ~FrameData();

    // Drops this reference and leaves the frame empty.
    void Reset() noexcept;

    bool IsValid() const noexcept { return pixels != nullptr; }

    FrameDataRefCounter* owner = nullptr;
    void* pixels = nullptr;
    std::uint64_t byteSize = 0;
    std::int32_t bitsPerPixel = 0;
    const Data* node = nullptr;   // The node that lent it; not counted, may be gone.
    FrameDataRelease_Generic* hook = nullptr;
};

}
