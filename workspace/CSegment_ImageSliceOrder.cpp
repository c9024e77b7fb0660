// The slices of a synchronised follower in plane order, and the slice nearest to a plane.
#include "workspace/CSegment_Image.h"

void CSegment_Image::UpdateSliceOrder() {}

CSegment::ImagePtr CSegment_Image::FindSliceNearPlane(const zolib::Plane&, std::vector<ImagePtr>*) const
{
    return nullptr;
}
