#include "mpr/projection/CSourceMIP.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

CMultiSliceMIP::CMultiSliceMIP(odm::SeriesSubset subset) : m_subset(std::move(subset)) {}

CMultiSliceMIP::~CMultiSliceMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_sliceCache.clear();
}

bool CMultiSliceMIP::BuildStack(std::map<double, utility::intrusive_ptr<odm::Image>>*, double*, double*, double*,
                                std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

const ImagePlaneGeometry* CMultiSliceMIP::GetPlane(std::int32_t)
{
    return nullptr;
}

std::int32_t CMultiSliceMIP::GetImageCount()
{
    return static_cast<std::int32_t>(m_images.size());
}

std::int32_t CMultiSliceMIP::GetSliceCount()
{
    return static_cast<std::int32_t>(m_sliceIndexTable.size());
}

bool CMultiSliceMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

std::int32_t CMultiSliceMIP::GetMaxDimension()
{
    return 0;
}

bool CMultiSliceMIP::IsTilted()
{
    return m_tilted;
}

std::int32_t CMultiSliceMIP::GetColumns()
{
    return -1;
}

std::int32_t CMultiSliceMIP::GetRows()
{
    return -1;
}

const std::vector<utility::intrusive_ptr<odm::Image>>* CMultiSliceMIP::GetImages()
{
    return &m_images;
}

const std::vector<std::int32_t>* CMultiSliceMIP::GetSliceIndexTable()
{
    return &m_sliceIndexTable;
}

utility::intrusive_ptr<odm::Image> CMultiSliceMIP::GetSliceImage(std::int32_t)
{
    return nullptr;
}

SourceSlice CMultiSliceMIP::GetSlice(std::int32_t)
{
    return {};
}

void CMultiSliceMIP::ReleaseSlice(std::int32_t) {}
