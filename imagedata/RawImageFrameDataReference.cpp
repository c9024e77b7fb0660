#include "imagedata/RawImageFrameDataReference.h"
#include "imagedata/DICOM.h"

#include <utility>

namespace ImageData {

RawImageFrameDataReference::RawImageFrameDataReference(utility::intrusive_ptr<DICOM> source, unsigned frameIndex)
    : ManagedObject(ManagedMemory::PoolReference::Sources), m_source(std::move(source)), m_frameIndex(frameIndex)
{
}

RawImageFrameDataReference::~RawImageFrameDataReference() = default;

void RawImageFrameDataReference::AccountBytes(std::uint64_t size, const void* data)
{
    m_token = CreateToken(size, const_cast<void*>(data), nullptr);
}

void RawImageFrameDataReference::Release()
{
    // Dropping the cache entry may release the last frame over these bytes, which deletes this
    // reference and with it a reference to the source: keep the source alive until the call
    // has returned.
    const utility::intrusive_ptr<DICOM> source = m_source;
    const unsigned frameIndex = m_frameIndex;
    if (source)
        source->DropRawFrames(static_cast<int>(frameIndex));
}

}
