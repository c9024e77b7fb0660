// The MPR segment: plane queries from its section view, synchronisation under the experimental
// setting, and the lead of its group when its view moves.
#include "workspace/CSegment_MPR.h"

#include "workspace/ISectionView.h"

CSegment_MPR::CSegment_MPR()
{
    m_isMprKind = true;
}

CSegment_MPR::~CSegment_MPR() = default;

ISectionView* CSegment_MPR::GetSectionView() const
{
    return PinnedViewAs<ISectionView>();
}

bool CSegment_MPR::GetImagePlaneAtPosition(PackedPosition, zolib::Plane&) const
{
    return false;
}

bool CSegment_MPR::GetImagePlaneOfView(const ISegmentView*, zolib::Plane&) const
{
    return false;
}

void CSegment_MPR::SetPanes(const std::vector<ISegmentPane*>& panes)
{
    CSegment_Pinned::SetPanes(panes);
}

void CSegment_MPR::CopyFrom(const CSegment& other, bool rereadSlab)
{
    CSegment_Pinned::CopyFrom(other, rereadSlab);
}

bool CSegment_MPR::RefusesSynchronisation(std::int32_t) const
{
    return true;
}

void CSegment_MPR::OnBeforeMove(bool) {}

bool CSegment_MPR::PlaceSectionPlane(const zolib::Plane&, bool, const zolib::Point3*, const zolib::Point3*)
{
    return false;
}
