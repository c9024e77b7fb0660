#pragma once
// The release hook of every computed frame: owns the managed-memory token of the buffer and the
// counter of the frames over it. Created for each output buffer and deleted by its Release.
#include "imagedata/FrameDataRefCounter.h"
#include "imagedata/FrameDataRelease_Generic.h"
#include "imagedata/Token.h"

namespace ImageData {

class ImageFrameRelease_Token final : public FrameDataRelease_Generic {
public:
    explicit ImageFrameRelease_Token(ManagedMemory::Token token) noexcept;

    // Releases the token (freeing the buffer and returning its bytes to the pool), then
    // deletes the hook.
    void Release(FrameData& frame) override;
    FrameDataRefCounter* GetRefCounter(const Data* node, void* pixels, std::uint64_t byteSize) override;

    const ManagedMemory::Token& GetToken() const noexcept { return m_token; }

private:
    ManagedMemory::Token m_token;
    FrameDataRefCounter m_counter;
};

}
