/*
 * Accounts a fragment's bytes to the sources pool on construction and undoes that on release:
 * first the accounting, while the memory it describes still exists, then the fragment, and last
 * the hook with its embedded counter.
 */
#include "imagedata/ReleaseDataFragment.h"
#include "imagedata/DICOM.h"

#include <utility>

namespace ImageData {

ReleaseDataFragment::ReleaseDataFragment(utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment,
                                         utility::intrusive_ptr<DICOM> source, unsigned frameIndex)
    : m_fragment(std::move(fragment)), m_reference(std::move(source), frameIndex)
{
    if (m_fragment)
        m_reference.AccountBytes(m_fragment->Length(), m_fragment->Data());
}

void ReleaseDataFragment::Release(FrameData&)
{
    m_reference.ReleaseBytes();
    m_fragment = nullptr;
    delete this;
}

FrameDataRefCounter* ReleaseDataFragment::GetRefCounter(const Data*, void*, std::uint64_t) { return &m_reference; }

}
