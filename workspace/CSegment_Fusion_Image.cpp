/*
 * Reports the fusion segment kind and returns the fusion record by value, so editing the result
 * leaves the segment unchanged.
 */
#include "workspace/CSegment_Fusion_Image.h"

#include "workspace/CSegmentManager.h"

CSegment_Fusion_Image::CSegment_Fusion_Image() = default;
CSegment_Fusion_Image::~CSegment_Fusion_Image() = default;

std::int32_t CSegment_Fusion_Image::GetSegmentType() const
{
    return CSegmentManager::kFusionSegment;
}

FusionSettings CSegment_Fusion_Image::GetFusionSettings() const
{
    return m_fusionSettings;
}
