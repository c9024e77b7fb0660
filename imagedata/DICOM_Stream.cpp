// The video side of the DICOM frame source: the value ranges of the video bytes and the byte
// stream the video player reads from them.
#include "imagedata/DICOM.h"

#include "imagedata/DICOMDataStream.h"
#include "imagedata/MpegStreamProbe.h"

#include <algorithm>
#include <span>
#include <utility>

namespace ImageData {

namespace {

constexpr std::int32_t kMpeg2Kind = 4;
constexpr std::int32_t kMpeg4Kind = 6;
// Enough of the stream to find transport packets or a start code.
constexpr std::uint32_t kProbedBytes = 0x20000;

}

void DICOM::SetVideoRanges(utility::intrusive_ptr<LocalStudies::ElementValueLocation> ranges, bool videoOff)
{
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> previous;
    {
        std::lock_guard guard(m_lock);
        previous = std::exchange(m_videoRanges, std::move(ranges));
        m_videoOff = videoOff;
    }
}

utility::intrusive_ptr<DICOMDataStream> DICOM::GetDataStream()
{
    {
        std::lock_guard guard(m_streamLock);
        if (m_stream)
            return m_stream;
    }
    if (m_encodingKind != kMpeg2Kind && m_encodingKind != kMpeg4Kind)
        return nullptr;
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> ranges;
    {
        std::lock_guard guard(m_lock);
        ranges = m_videoRanges;
    }
    // The offset table and one item holding the whole video; a video in several items is not
    // one readable stream.
    if (!ranges || ranges->m_fragments.size() != 2 || !m_object)
        return nullptr;
    const DicomServices::DicomFragment& item = ranges->Fragment(1);
    if (item.length == 0)
        return nullptr;

    utility::intrusive_ptr<LocalStudies::DicomDataFragment> head;
    if (!m_object->ReadFragment(ranges, item.offset, std::min(item.length, kProbedBytes), ranges->m_unit, head) ||
        !head)
        return nullptr;

    AM_MEDIA_TYPE mediaType{MEDIATYPE_Stream, kGenericStreamSubtype};
    std::uint64_t base = item.offset;
    std::uint64_t size = item.length;
    if (m_encodingKind == kMpeg2Kind) {
        const MpegStreamProbe probe = ProbeMpeg2Stream(std::span(head->Data(), head->Length()));
        mediaType.subtype = probe.subtype;
        base += probe.skip;
        size -= probe.skip;
    }
    head = nullptr;

    utility::intrusive_ptr<DICOMDataStream> created =
        DICOMDataStream::Create(mediaType, m_object, m_valueRanges, base, size);
    if (!created)
        return nullptr;
    std::lock_guard guard(m_streamLock);
    // One stream per source: a stream another thread stored meanwhile is the one to share.
    if (!m_stream)
        m_stream = std::move(created);
    return m_stream;
}

}
