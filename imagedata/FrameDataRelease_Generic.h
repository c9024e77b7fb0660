#pragma once
// The release hook of a lent buffer: names the counter that owns the buffer and frees the
// buffer once the last frame over it is gone.
#include <cstdint>

namespace ImageData {
class Data;
class FrameData;
class FrameDataRefCounter;

class FrameDataRelease_Generic {
public:
    FrameDataRelease_Generic() noexcept = default;
    FrameDataRelease_Generic(const FrameDataRelease_Generic&) = delete;
    FrameDataRelease_Generic& operator=(const FrameDataRelease_Generic&) = delete;

    // Called once the last reference to the buffer of `frame` is gone (or for a duplicate
    // buffer that lost the race to its counter). The default deletes the hook itself.
    virtual void Release(FrameData& frame);
    // The counter that owns this buffer; null leaves frames over it without owner.
    virtual FrameDataRefCounter* GetRefCounter(const Data* node, void* pixels, std::uint64_t byteSize) = 0;
    virtual ~FrameDataRelease_Generic() = default;
};

}
