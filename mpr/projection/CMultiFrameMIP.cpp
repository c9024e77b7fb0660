#include "mpr/projection/CSourceMIP.h"

#include "mpr/projection/CMIPInfo.h"
#include "objectmodel/Image.h"

#include <algorithm>
#include <utility>

CMultiFrameMIP::CMultiFrameMIP(utility::intrusive_ptr<odm::Image> image) : m_image(std::move(image))
{
    // The image's frame source holds its frame table from the moment it is made (the table comes
    // with the stored object's pixel description), so there is nothing to prepare before frames
    // are lent.
    if (m_image)
        m_normalizedSlices.SetImages(odm::ImageList_C::ImageVector{m_image});
}

CMultiFrameMIP::~CMultiFrameMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_sliceCache.clear();
}

// The frames share one plane record at most, so no slice has a plane of its own.
const ImagePlaneGeometry* CMultiFrameMIP::GetPlane(std::int32_t)
{
    return nullptr;
}

std::int32_t CMultiFrameMIP::GetImageCount()
{
    return m_image ? 1 : 0;
}

std::int32_t CMultiFrameMIP::GetSliceCount()
{
    return m_image ? m_image->GetFrameCount(false) : 0;
}

bool CMultiFrameMIP::Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages)
{
    if (progress)
        ++*progress;
    if (!m_image)
        return false;
    info.sliceCount = GetSliceCount();
    double spacing = 0.0;
    info.sliceSpacing = m_image->GetSpacingBetweenSlices(spacing) ? spacing : 0.0;
    info.sourceImageKeys.insert(odm::SourceReference{m_image->GetSopClassUid(), m_image->GetSopInstanceKey().uid, -1});
    FillImageInformation(info, m_image);
    return HasProjectableSamples(info, messages);
}

std::int32_t CMultiFrameMIP::GetMaxDimension()
{
    return std::max(GetColumns(), GetRows());
}

std::int32_t CMultiFrameMIP::GetColumns()
{
    return m_image ? m_image->GetColumns() : -1;
}

std::int32_t CMultiFrameMIP::GetRows()
{
    return m_image ? m_image->GetRows() : -1;
}

utility::intrusive_ptr<odm::Image> CMultiFrameMIP::GetSliceImage(std::int32_t sliceIndex)
{
    return sliceIndex >= 0 && sliceIndex < GetSliceCount() ? m_image : nullptr;
}

SourceSlice CMultiFrameMIP::GetSlice(std::int32_t sliceIndex)
{
    const CSimpleLock lock(m_spinLock);
    if (!m_image || sliceIndex < 0 || sliceIndex >= m_image->GetFrameCount(false))
        return {};
    return GetCachedSlice(m_sliceCache, sliceIndex, *m_image, static_cast<std::uint32_t>(sliceIndex));
}

void CMultiFrameMIP::ReleaseSlice(std::int32_t sliceIndex)
{
    ReleaseCachedSlice(m_sliceCache, sliceIndex);
}
