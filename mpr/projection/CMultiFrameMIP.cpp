#include "mpr/projection/CSourceMIP.h"

#include "objectmodel/Image.h"

CMultiFrameMIP::CMultiFrameMIP(utility::intrusive_ptr<odm::Image> image) : m_image(std::move(image)) {}

CMultiFrameMIP::~CMultiFrameMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_sliceCache.clear();
}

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
    return 0;
}

bool CMultiFrameMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

std::int32_t CMultiFrameMIP::GetMaxDimension()
{
    return 0;
}

std::int32_t CMultiFrameMIP::GetColumns()
{
    return -1;
}

std::int32_t CMultiFrameMIP::GetRows()
{
    return -1;
}

utility::intrusive_ptr<odm::Image> CMultiFrameMIP::GetSliceImage(std::int32_t)
{
    return m_image;
}

SourceSlice CMultiFrameMIP::GetSlice(std::int32_t)
{
    return {};
}

void CMultiFrameMIP::ReleaseSlice(std::int32_t) {}
