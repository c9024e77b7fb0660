#include "mpr/projection/CSourceMIP.h"

#include "objectmodel/Image.h"
#include "studies/StudyContainers.h"

CROISliceMIP::CROISliceMIP(std::unique_ptr<CSourceMIP> source) : CSourceSourceMIP(std::move(source)) {}

CROISliceMIP::~CROISliceMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_maskedSlices.clear();
}

bool CROISliceMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

SourceSlice CROISliceMIP::GetSlice(std::int32_t)
{
    return {};
}

void CROISliceMIP::ReleaseSlice(std::int32_t sliceIndex)
{
    m_source->ReleaseSlice(sliceIndex);
}

std::unique_ptr<std::byte[]> CROISliceMIP::BuildMaskedCopy(const SourceSlice&, const ImagePlaneGeometry&)
{
    return nullptr;
}
