// What of an image is still to be loaded: the stored object's state, the request queued for it
// and the frames whose bytes have not arrived.
#include "objectmodel/Image.h"

#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace odm {

std::int32_t Image::GetStoredObjectState() const
{
    if (!m_object)
        return kNoObject;
    return static_cast<std::int32_t>(m_object->GetOnDemandLoadStatus());
}

void Image::SetLoadRequest(OnDemandLoad::RequestHandle request)
{
    const std::lock_guard guard(m_lock);
    m_loadRequest = std::move(request);
}

OnDemandLoad::RequestHandle Image::GetLoadRequest() const
{
    // The status is read before the image lock: the object takes its own lock for it.
    const bool loaded = !m_object || m_object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded;
    if (loaded)
        return {};
    const std::lock_guard guard(m_lock);
    return m_loadRequest;
}

bool Image::HasPendingFrames()
{
    return GetPendingFrameCount() > 0;
}

std::int32_t Image::GetPendingFrameCount()
{
    // A replaced image is shown through its replacement, whose frames are the ones that count.
    if (const utility::intrusive_ptr<Image> replacement = GetLinkedImage())
        return replacement->GetPendingFrameCount();
    if (!m_object)
        return 0;
    const LocalStudies::OnDemandLoadStatus status = m_object->GetOnDemandLoadStatus();
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    if (status == LocalStudies::OnDemandLoadStatus::WaitingForReplacement)
        return source ? std::max(source->GetFrameCount(), 0) : 0;
    if (status != LocalStudies::OnDemandLoadStatus::Waiting || !source)
        return 0;

    const std::vector<LocalStudies::ByteRangeRecord> frames = source->GetFrameByteRanges();
    std::vector<LocalStudies::ByteRangeRecord> missing;
    {
        const std::lock_guard guard(m_lock);
        missing = GetMissingRanges();
    }
    // The missing parts of overlays and tables may overlap those of frames; joined they are
    // disjoint and ordered, so that a bisection finds the first one a frame can meet.
    missing = LocalStudies::NormalizeRanges(std::move(missing));
    std::int32_t pending = 0;
    for (const LocalStudies::ByteRangeRecord& frame : frames) {
        if (frame.length == 0)
            continue;
        const std::uint64_t end = frame.offset + frame.length;
        const auto first = std::partition_point(missing.begin(), missing.end(), [&](const auto& part) {
            return part.offset + part.length <= frame.offset;
        });
        if (first != missing.end() && first->offset < end)
            ++pending;
    }
    return pending;
}

}
