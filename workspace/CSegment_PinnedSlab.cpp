// The slab of a pinned view: a section view's through its section, a curved-reformation view's
// in the settings, an image view's as the 2D segment keeps it.
#include "workspace/CSegment_Pinned.h"

void CSegment_Pinned::SetSlabMode(std::int32_t mode)
{
    CSegmentWithImageSet::SetSlabMode(mode);
}

void CSegment_Pinned::SetSlab(std::int32_t mode, double thickness, bool flag)
{
    CSegmentWithImageSet::SetSlab(mode, thickness, flag);
}

PackedPosition CSegment_Pinned::ApplySlab(std::int32_t mode, double thickness, std::int32_t imageIndex)
{
    return CSegmentWithImageSet::ApplySlab(mode, thickness, imageIndex);
}

void CSegment_Pinned::SetDefaultSlabMode(std::int32_t mode)
{
    CSegmentWithImageSet::SetDefaultSlabMode(mode);
}

std::int32_t CSegment_Pinned::GetDefaultSlabMode() const
{
    return CSegmentWithImageSet::GetDefaultSlabMode();
}

double CSegment_Pinned::GetMinSlabThickness() const
{
    return CSegmentWithImageSet::GetMinSlabThickness();
}

double CSegment_Pinned::GetMaxSlabThickness() const
{
    return CSegmentWithImageSet::GetMaxSlabThickness();
}

double CSegment_Pinned::GetSeriesSlabThickness() const
{
    return CSegmentWithImageSet::GetSeriesSlabThickness();
}

void CSegment_Pinned::SetSeriesSlabThickness(double thickness)
{
    CSegmentWithImageSet::SetSeriesSlabThickness(thickness);
}

std::uint8_t CSegment_Pinned::GetGroupFlag() const
{
    return CSegmentWithImageSet::GetGroupFlag();
}
