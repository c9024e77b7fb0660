#pragma once
// The shared owner of one frame's encoded bytes lent by a DICOM source: the counter of the frames
// over them, and a managed object of the sources pool that accounts the bytes, so that the pool
// evicts the least recently used frames of every source. Evicting it makes its source forget the
// frame.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameDataRefCounter.h"
#include "imagedata/ManagedObject.h"
#include "imagedata/Token.h"

#include <cstdint>

namespace ImageData {

class DICOM;

class RawImageFrameDataReference final : public FrameDataRefCounter, public ManagedMemory::ManagedObject {
public:
    // Keeps the source alive while any frame over these bytes exists, so that an eviction can
    // always reach it.
    RawImageFrameDataReference(utility::intrusive_ptr<DICOM> source, unsigned frameIndex);
    ~RawImageFrameDataReference() override;

    // Accounts `size` bytes at `data` (owned elsewhere) to the sources pool. Takes the memory
    // lock: never called under a node's lock.
    void AccountBytes(std::uint64_t size, const void* data);
    // Returns the accounted bytes to the pool.
    void ReleaseBytes() noexcept { m_token.Release(); }

    // Eviction: the source drops its cache entry of this frame. Called with the memory lock held.
    void Release() override;

    unsigned FrameIndex() const noexcept { return m_frameIndex; }

private:
    utility::intrusive_ptr<DICOM> m_source;
    const unsigned m_frameIndex;
    ManagedMemory::Token m_token;
};

}
