#pragma once
// The release hook of a frame's encoded bytes lent by a DICOM source: keeps the fragment read
// from the stored object and the counted reference that accounts it. Deleted by its Release,
// once the last frame over the bytes is gone.
#include "core/events/intrusive_ptr.h"
#include "dicom/DicomDataFragment.h"
#include "imagedata/FrameDataRelease_Generic.h"
#include "imagedata/RawImageFrameDataReference.h"

namespace ImageData {

class ReleaseDataFragment final : public FrameDataRelease_Generic {
public:
    ReleaseDataFragment(utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment,
                        utility::intrusive_ptr<DICOM> source, unsigned frameIndex);

    // Returns the accounted bytes, drops the fragment and deletes the hook.
    void Release(FrameData& frame) override;
    FrameDataRefCounter* GetRefCounter(const Data* node, void* pixels, std::uint64_t byteSize) override;

    RawImageFrameDataReference& Reference() noexcept { return m_reference; }
    const LocalStudies::DicomDataFragment& Fragment() const noexcept { return *m_fragment; }

private:
    ~ReleaseDataFragment() override = default;

    utility::intrusive_ptr<LocalStudies::DicomDataFragment> m_fragment;
    RawImageFrameDataReference m_reference;
};

}
