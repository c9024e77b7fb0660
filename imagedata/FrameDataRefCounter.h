#pragma once
// The shared owner of one lent buffer: how many frames refer to it, the pixel pointer the first
// of them published, and the hook that frees the buffer.
#include <atomic>
#include <cstdint>

namespace ImageData {
class FrameDataRelease_Generic;

class FrameDataRefCounter {
public:
    FrameDataRefCounter() noexcept = default;
    FrameDataRefCounter(const FrameDataRefCounter&) = delete;
    FrameDataRefCounter& operator=(const FrameDataRefCounter&) = delete;
    virtual ~FrameDataRefCounter() = default;

    std::atomic<std::int32_t> count{0};
    // Published last by the first frame over this counter; others wait for it.
    std::atomic<void*> pixels{nullptr};
    // Written before `pixels` is published, read after it is seen.
    FrameDataRelease_Generic* hook = nullptr;
};

}
